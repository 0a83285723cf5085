#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// Nodes that each turn by their `degrees` and move by their `delta` over `seconds`, then back over
// as long again, round after round until stopped, in one time: for every node what
//   RepeatForever(Sequence(Spawn(RotateBy(s, d), MoveBy(s, v)), Spawn(RotateBy(s, -d), MoveBy(s, -v))))
// run on it does (a leg with no turn or no move is that action alone), value for value and tick
// for tick, in one action. A character breathes and runs with a dozen limbs at once; built of five
// actions a limb, their steps were a sixth of a match's tick.
//
// The sway runs on one node (usually one of its own): pausing or stopping that node's actions
// holds or stops all of them.
class Sway : public Action {
  public:
    static Sway* create(float seconds);
    // Another node in the sway (held while the sway lives); one that neither turns nor moves is
    // left out. Before the sway runs.
    void add(Node* node, float degrees, const Vec2& delta);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}

  private:
    struct Part {
        RefPtr<Node> node;
        float degrees = 0.f;
        Vec2 delta;
        bool turns = false, moves = false;
        float startRotation = 0.f;  // where its leg started
        Vec2 startPosition;
    };
    float roundSeconds() const { return m_parts.empty() ? 0.f : m_seconds + m_seconds; }
    // The round's step by `dt`, as the sequence of the two legs takes it.
    void advance(float dt);
    // The round's progress `t` (0 to 1, there and back), as the sequence spreads it over its legs.
    void playRound(float t);
    // Progress `u` of the current leg on every node: a node that turns and moves as a spawn of the
    // two spreads it, one that does one of them as that action alone.
    void playLeg(float u);

    float m_seconds = 0.f;  // of a leg
    std::vector<Part> m_parts;

    float m_elapsed = 0.f;  // in this round
    int m_leg = 0;          // 0 there, 1 back, 2 the round is over
    bool m_legStarted = false;
    float m_legStart = 0.f;      // seconds into the round
    bool m_spawnsEnded = false;  // in this leg, the spawns' turns and moves are at their ends
};

}  // namespace engine
