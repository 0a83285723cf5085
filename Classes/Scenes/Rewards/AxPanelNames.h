#pragma once

#include <cstring>

// The reward panels the program can open for trying them (--panel NAME), in the order the sample
// scene lists them. Kept free of other includes: the command line reads it too.
namespace panel_names {

inline constexpr const char* kTasks = "tasks";
inline constexpr const char* kWheel = "wheel";
inline constexpr const char* kGiftBox = "giftbox";
inline constexpr const char* kVideo = "video";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kAll[] = {kTasks, kWheel, kGiftBox, kVideo, kRate};

inline bool isPanelName(const char* name) {
    for (const char* known : kAll)
        if (std::strcmp(name, known) == 0) return true;
    return false;
}

}  // namespace panel_names
