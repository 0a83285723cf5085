#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Data/TxEquipType.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxMatchRules.h"
#include "Match/AxSeat.h"

// Everything needed to play one match again: the match rules it was played under, the seed rand()
// had when the match was built, both outfits (item index per equipment type, the character last),
// the carried score the running score started from, who played each side and the computer's level,
// every input of the sides that press buttons (a person, the bot, a remote player) by tick, the
// state hash of every tick, and the hash at the end. A side the computer played is played by the
// computer again: its rules are part of the match.
struct AxReplay {
    static constexpr int kVersion = 2;
    // Far above any score a match carries, and far enough below INT_MAX that a match's points and
    // bonuses added to it stay in range.
    static constexpr int kHighestStartScore = 100'000'000;
    // A long match of half an hour is about two megabytes of trail.
    static constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
    // The last tick a replay may end in: four and a half hours of play, longer than a trail the
    // largest file holds, so a replay never waits longer than that for an input or its end.
    static constexpr std::uint64_t kMaxTicks = 1'000'000;

    struct Event {
        std::uint64_t tick = 0;  // the match tick the input was taken in
        int side = 1;            // 1 or 2
        AxSeatInput input;  // the side's whole input of that tick; until the next event of the side, the same
                            // held buttons and nothing pressed
        bool operator==(const Event&) const = default;
    };

    int rules = kMatchRulesVersion;
    AxSeatKind seats[2] = {AxSeatKind::Person, AxSeatKind::Computer};
    AxLevel level = AxLevel::Normal;
    unsigned seed = 0;
    std::array<int, kEquipTypeCount> outfit1{};
    std::array<int, kEquipTypeCount> outfit2{};
    int startScore = 0;
    std::vector<Event> inputs;         // in tick order
    std::uint64_t firstTrailTick = 0;  // the tick of trail[0]
    std::vector<std::uint64_t> trail;  // hashMatch at the start of each tick, before it runs
    std::uint64_t endTick = 0;         // the tick the match ended in (the trail's last, if it has one)
    std::uint64_t endHash = 0;         // hashMatch when it ended

    bool operator==(const AxReplay&) const = default;
};

// The file is text: a header line "shuttleduel-replay <version>", one line per field, and a last
// line holding a checksum of everything before it, so a damaged or cut file is told from a good one.
std::string formatReplay(const AxReplay& replay);
// Appends the checksum line to the lines of a replay (formatReplay does this itself).
std::string sealReplay(std::string lines);
// On failure returns nullopt and sets `error` to one line naming what is wrong.
std::optional<AxReplay> parseReplay(const std::string& text, std::string& error);

// Written atomically: a crash leaves the old file or the new one, never half of one.
bool writeReplayFile(const std::string& path, const AxReplay& replay, std::string& error);
std::optional<AxReplay> readReplayFile(const std::string& path, std::string& error);
