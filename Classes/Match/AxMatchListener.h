#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Match/AxSeat.h"

class AxGameScene;

// What a finished match tells whoever runs matches (the autoplay runner, the replay checker).
struct AxMatchSummary {
    int player1Character = 0;  // character (skill type) of each side
    int player2Character = 0;
    bool player1Won = false;
    std::vector<std::pair<int, int>> roundPoints;  // (player 1, player 2) per round played
    int rallies = 0;                               // points played
    int superHitPoints = 0;                        // points won by a super shot the receiver never touched
    int player1Smashes = 0;                        // player 1's hits in mid-air
    int player1SuperHits = 0;                      // player 1's super hits
    std::uint64_t ticks = 0;                       // match ticks from the first banner to the last point
};

// Hears a match from the side: the program's own match runner and the replay recorder. Every tick
// begins with the seats' inputs taken (matchInput hears each side whose input is not what it was in
// the last tick, or that pressed something), then `matchTick`, still before anything of the match
// moves (the physics step, the actions and the match's own update). One listener for the process;
// none by default.
class AxMatchListener {
  public:
    virtual ~AxMatchListener() = default;
    virtual void matchStarted(AxGameScene&) {}
    virtual void matchTick(AxGameScene&, std::uint64_t /*tick*/) {}
    // A side's input of this tick (`side` 1 or 2).
    virtual void matchInput(AxGameScene&, std::uint64_t /*tick*/, int /*side*/, const AxSeatInput&) {}
    // The match went back to its state of `tick` (a restore: online, to play again what the other
    // player's late inputs changed): what was heard of later ticks is void; they are heard again as
    // they are played again.
    virtual void matchRestored(AxGameScene&, std::uint64_t /*tick*/) {}
    virtual void matchEnded(AxGameScene&, const AxMatchSummary&) {}
    // False for a match that must play from its inputs alone (recorded, or played back): the gift
    // box is then not offered, since what it gives (and the numbers it draws) is no input a replay
    // holds.
    virtual bool offersGiftBox() const { return true; }

    static AxMatchListener* current();
    static void setCurrent(AxMatchListener* listener);  // not owned; null to stop listening
};
