#pragma once

#include <algorithm>

// Time as the engine's actions count it, for the match's own clocks that take an action's place (a
// rule timer, a skill's effect, the super hitter's rise): the same float sums and the same slack, so
// each step comes on the very tick the action's step came.

// An action finishes within this much of its end (engine/actions).
constexpr float kActionSlack = 1e-5f;

// Where a sequence of actions `total` seconds long stands after `elapsed` seconds of its steps.
inline float sequenceNow(float elapsed, float total) {
    if (total <= 0.f || elapsed + kActionSlack >= total) return total;
    return std::clamp(elapsed / total, 0.f, 1.f) * total;
}

// Whether a part of that sequence ending at `end` seconds is over.
inline bool sequenceReached(float elapsed, float total, float end) {
    const float now = sequenceNow(elapsed, total);
    return now >= total || now + kActionSlack >= end;
}
