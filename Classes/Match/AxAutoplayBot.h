#pragma once

#include <cstdint>
#include <random>

#include "Match/AxMatchListener.h"

class AxGameScene;

// Plays player 1's side as a person would, from what the screen shows: where the shuttle is and
// where it is going, both players, whose serve it is and whether the skill button shows. It holds
// the pad's direction buttons, taps swing and jump, and taps the skill button when it shows, all
// through the match's controls (giveMatchInput), so it can do nothing a player could not.
//
// Its hesitations come from its own generator, never from rand(): a match with the bot draws the
// same rand() numbers as one a person plays.
class AxAutoplayBot {
  public:
    explicit AxAutoplayBot(unsigned seed);

    // A new match: nothing held, nothing planned.
    void reset();
    // One tick: looks at the match and gives this tick's inputs (call it first in the tick).
    void play(AxGameScene& scene);

    // Where the bot means to stand (points), for tests and watching.
    float targetX() const { return m_targetX; }

  private:
    void give(AxGameScene& scene, AxMatchInput::Kind kind, int button = 0);
    // Holds the direction button that walks towards `x` (the hand-reverse swap taken into account),
    // or none when already there.
    void walkTowards(AxGameScene& scene, float x);
    void holdDirection(AxGameScene& scene, int button);
    // Taps a jump or swing button: pressed now, released a couple of ticks later.
    void tap(AxGameScene& scene, int button);
    void releaseTaps(AxGameScene& scene);
    void serve(AxGameScene& scene);
    void rally(AxGameScene& scene);
    void useSkill(AxGameScene& scene);
    int chance(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    std::mt19937 m_random;
    int m_heldDirection = 0;    // ButtonLeft, ButtonRight or 0
    int m_tapHeld[2] = {0, 0};  // ticks left before the jump (0) and swing (1) buttons are let go
    int m_serveDelay = -1;      // ticks before the serve; -1 while none is planned
    int m_skillDelay = -1;
    float m_targetX = 0.f;
    float m_aimOffset = 0.f;  // how far behind the shuttle this rally's player likes to stand
    bool m_jumpPlanned = false;
    bool m_shotAway = false;  // its last shot is on the other side
};
