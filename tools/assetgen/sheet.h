#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// One named picture of a sprite sheet.
struct Frame {
    std::string name;
    Image image;
};

// A sprite sheet: "dir/name" gives dir/name.plist and dir/name.png under the asset folder.
struct Sheet {
    std::string name;
    std::vector<Frame> frames;
};

// A picture written as its own file ("dir/file.png" under the asset folder).
struct StandaloneImage {
    std::string path;
    Image image;
};

// Packs the frames into one atlas and writes the texture and its frame list. Frames are stored
// unrotated and trimmed to their visible part and a transparent pixel round it (offset and original
// size in the list), one pixel apart. False (with a log line) when they do not fit 2048 x 2048 or a
// write fails.
bool writeSheet(const Sheet& sheet, const std::filesystem::path& assetDir);

}  // namespace assetgen
