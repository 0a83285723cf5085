#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class AxGameScene;

// One thing player 1's side asked of the match: a game-pad press or release, the skill button or the
// auto-mode toggle. Every way of playing (touches on the pad, keys, a controller, the autoplay bot, a
// replay) reaches the match as these, so a replay only has to log and feed them back.
struct AxMatchInput {
    enum Kind : std::uint8_t {
        PressLR = 0,
        ReleaseLR = 1,
        PressAB = 2,
        ReleaseAB = 3,
        Skill = 4,
        AutoToggle = 5,
    };
    Kind kind = PressLR;
    int button = 0;  // the ButtonType for the pad kinds, 0 otherwise

    bool operator==(const AxMatchInput&) const = default;
};

// What a finished match tells whoever runs matches (the autoplay runner, the replay checker).
struct AxMatchSummary {
    int player1Character = 0;  // character (skill type) of each side
    int player2Character = 0;
    bool player1Won = false;
    std::vector<std::pair<int, int>> roundPoints;  // (player 1, player 2) per round played
    int rallies = 0;                               // points played
    int superHitPoints = 0;                        // points won by a super shot the receiver never touched
    std::uint64_t ticks = 0;                       // match ticks from the first banner to the last point
};

// Hears a match from the side: the autoplay bot and the replay recorder. `matchTick` comes first in
// every tick, before anything of the match moves (before the physics step, the actions and the
// match's own update), so input given there acts exactly as a touch that arrived before that tick.
// One listener for the process; none by default.
class AxMatchListener {
  public:
    virtual ~AxMatchListener() = default;
    virtual void matchStarted(AxGameScene&) {}
    virtual void matchTick(AxGameScene&, std::uint64_t /*tick*/) {}
    // Every input the match accepted, with the tick it arrived in.
    virtual void matchInput(AxGameScene&, std::uint64_t /*tick*/, const AxMatchInput&) {}
    virtual void matchEnded(AxGameScene&, const AxMatchSummary&) {}

    static AxMatchListener* current();
    static void setCurrent(AxMatchListener* listener);  // not owned; null to stop listening
};
