#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Data/TxEquipType.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxReplayFile.h"
#include "Match/AxResultData.h"

class AxGameScene;
namespace engine {
class Scene;
}

// A match watched again from its result: its replay plays in the window as it was played, and the
// same result comes back at its end. Watching changes nothing of the save, on disk or in memory: no
// coins, no task, no unlock, no score counted again; what the players wear and the score carried
// into the next match are as they were before.
struct AxMatchWatch {
    // A tick of the frame loop while skipping plays this many ticks of the match (a long match of
    // 15,000 ticks runs to its end in about a second).
    static constexpr int kSkipTicksPerTick = 240;

    AxReplay replay;      // closed: its seats, its level and its end
    AxResultData result;  // the result it was watched from, shown again at its end
    int coinsPaid = 0;    // what that result paid for the match (shown again, not paid again)

    // What the game held before the players were dressed as the replay says.
    struct Held {
        std::optional<std::array<int, kEquipTypeCount>> player1Outfit;  // worn for matches, if any
        std::array<int, kEquipTypeCount> opponentOutfit{};
        int score = 0;
        AxMatchSetup setup;
    };
    Held held;
    bool ended = false;
};

// The scene that plays the replay again, dressed as it says (what was worn before kept in the watch);
// none when an item the replay names is not in this save.
engine::Scene* watchAgainScene(const AxReplay& replay, const AxResultData& result, int coinsPaid);

// The watched match has ended (or must stop): time runs at its own pace again and the game holds
// what it held before the watch. Once.
void endWatch(AxMatchWatch& watch);
