#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

// A node turning by `degrees` and moving by `delta` over `seconds`, then back over as long again,
// round after round until stopped: what
//   RepeatForever(Sequence(Spawn(RotateBy(s, d), MoveBy(s, v)), Spawn(RotateBy(s, -d), MoveBy(s, -v))))
// does (a leg with no turn or no move is that action alone), value for value and tick for tick,
// in one action. Characters breathe and run with a dozen of these at once; built of five
// actions each, their steps were a sixth of a match's tick.
class Sway : public Action {
  public:
    static Sway* create(float seconds, float degrees, const Vec2& delta);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}

  private:
    bool turns() const { return m_degrees != 0.f; }
    bool moves() const { return m_delta.x != 0.f || m_delta.y != 0.f; }
    float roundSeconds() const;
    // The round's step by `dt`, as the sequence of the two legs takes it.
    void advance(float dt);
    // The round's progress `t` (0 to 1, there and back), as the sequence of the two legs spreads it.
    void playRound(float t);
    // Progress `u` of the current leg, spread over its turn and move as a spawn of the two does.
    void playLeg(float u);
    void setLeg(float u);

    float m_seconds = 0.f;  // of a leg
    float m_degrees = 0.f;
    Vec2 m_delta;

    float m_elapsed = 0.f;  // in this round
    int m_leg = 0;          // 0 there, 1 back, 2 the round is over
    bool m_legStarted = false;
    float m_legStart = 0.f;  // seconds into the round
    float m_startRotation = 0.f;
    Vec2 m_startPosition;
    bool m_turnDone = false, m_moveDone = false;  // within a leg of both
};

}  // namespace engine
