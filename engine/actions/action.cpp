/*
 * Keeps the time of an action: starting resets its progress, each step turns the elapsed seconds
 * into a fraction for update, and isDone tells when the duration has been reached.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

namespace {
// Tick lengths are floats: six ticks of 1/60 s must count as the 0.1 s they are.
constexpr float kSlack = 1e-5f;
}  // namespace

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.f);
}

bool ActionInterval::initWithDuration(float d) {
    m_duration = d;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.f;
}

bool ActionInterval::isDone() const {
    return m_elapsed + kSlack >= m_duration;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = m_duration > 0.f ? m_elapsed / m_duration : 1.f;
    // Uses the same slack as isDone, so the tick that ends the action gives update exactly 1, not
    // 0.99999.
    if (m_elapsed + kSlack >= m_duration) t = 1.f;
    update(std::clamp(t, 0.f, 1.f));
}

}  // namespace engine
