#pragma once

#include <cstdint>
#include <random>

#include "Match/AxSeat.h"

class AxGameScene;
class AxGamePlayer;

// The bot's fields from tick to tick: its plans and its generator (a seat's state, AxSeatState).
struct AxBotFields {
    std::mt19937 m_random;
    int m_side = 1;
    AxSeatInput m_input;               // this tick's buttons
    std::uint8_t m_heldDirection = 0;  // kSeatLeft, kSeatRight or 0
    int m_tapHeld[2] = {0, 0};         // ticks left before the jump (0) and swing (1) buttons are let go
    int m_serveDelay = -1;             // ticks before the serve; -1 while none is planned
    int m_skillDelay = -1;
    float m_targetX = 0.f;
    float m_aimOffset = 0.f;  // how far behind the shuttle this rally's player likes to stand
    bool m_jumpPlanned = false;
    bool m_shotAway = false;  // its last shot is on the other side
};

// A seat that plays a side (player 1's, or player 2's, mirrored) as a person would, from what the screen
// shows: where the shuttle is and where it is going, both players, whose serve it is and whether the skill
// button shows. It holds the direction buttons, taps swing and jump, and taps the skill button when it shows;
// the match takes them as a person's, so it can do nothing a player could not.
//
// Its hesitations come from its own generator, never from the match's (AxGameScene::random): a match
// with the bot draws the same match numbers as one a person plays.
class AxAutoplayBot : public AxSeat, private AxBotFields {
  public:
    explicit AxAutoplayBot(unsigned seed);

    AxSeatKind kind() const override { return AxSeatKind::Bot; }
    // One tick: looks at the match and holds and taps this tick's buttons.
    AxSeatInput input(const AxGameScene& scene, int side) override;
    // A new match: nothing held, nothing planned.
    void reset();
    void saveState(AxSeatState& out) const override { out.put(static_cast<const AxBotFields&>(*this)); }
    void restoreState(const AxSeatState& in) override { in.take(static_cast<AxBotFields&>(*this)); }

    // Where the bot means to stand (points, as seen from the left side), for tests and watching.
    float targetX() const { return m_targetX; }

  private:
    void play(const AxGameScene& scene);
    float seen(const AxGameScene& scene, float x) const;
    const AxGamePlayer* me(const AxGameScene& scene) const;
    bool controlsOn(const AxGameScene& scene) const;
    void press(std::uint8_t button);
    void release(std::uint8_t button);
    // Holds the direction button that walks towards `x` (the hand-reverse swap taken into account),
    // or none when already there.
    void walkTowards(const AxGameScene& scene, float x);
    void holdDirection(std::uint8_t button);
    // Taps a jump or swing button: pressed now, released a couple of ticks later.
    void tap(std::uint8_t button);
    void releaseTaps();
    void serve(const AxGameScene& scene);
    void rally(const AxGameScene& scene);
    void useSkill(const AxGameScene& scene);
    int chance(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
};
