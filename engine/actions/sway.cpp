#include "engine/actions/sway.h"

#include <algorithm>

#include "engine/nodes/node.h"

namespace engine {

namespace {
// The tick slack the interval actions use: six ticks of 1/60 s count as 0.1 s.
constexpr float kSlack = 1e-5f;
}  // namespace

Sway* Sway::create(float seconds, float degrees, const Vec2& delta) {
    auto* a = new Sway();
    a->m_seconds = seconds;
    a->m_degrees = degrees;
    a->m_delta = delta;
    a->autorelease();
    return a;
}

void Sway::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.f;
    m_leg = 0;
    m_legStarted = false;
    m_legStart = 0.f;
}

// Every float below is worked out in the order the composed actions work it out, so the two give
// the same node, bit for bit.
void Sway::step(float dt) {
    if (!m_target) return;
    const float round = roundSeconds();
    // Most ticks fall inside a leg that has started: the round's walk through its legs comes down
    // to the leg's progress (a leg has started only in a round of more than no time).
    if (const float elapsed = m_elapsed + dt; m_legStarted && elapsed + kSlack < round) {
        const float t = std::clamp(elapsed / round, 0.f, 1.f), now = t * round;
        if (t < 1.f && now + kSlack < m_legStart + m_seconds) {
            m_elapsed = elapsed;
            playLeg((now - m_legStart) / m_seconds);
            return;
        }
    }
    advance(dt);
    if (m_elapsed + kSlack >= round) {
        // The time left over goes into the next round (which does not start a third in this tick).
        const float overflow = m_elapsed - round;
        startWithTarget(m_target);
        if (round > 0.f && overflow > kSlack) advance(overflow);
    }
}

float Sway::roundSeconds() const {
    return turns() || moves() ? m_seconds + m_seconds : 0.f;
}

void Sway::advance(float dt) {
    const float round = roundSeconds();
    m_elapsed += dt;
    float t = round > 0.f ? m_elapsed / round : 1.f;
    if (m_elapsed + kSlack >= round) t = 1.f;
    playRound(std::clamp(t, 0.f, 1.f));
}

void Sway::playRound(float t) {
    if (!turns() && !moves()) return;
    const float now = t * roundSeconds();
    while (m_leg < 2) {
        if (!m_legStarted) {
            m_startRotation = m_target->getRotation();
            m_startPosition = m_target->getPosition();
            m_turnDone = m_moveDone = false;
            m_legStarted = true;
        }
        const float end = m_legStart + m_seconds;
        if (t >= 1.f || now + kSlack >= end) {
            playLeg(1.f);
            m_legStart = end;
            ++m_leg;
            m_legStarted = false;
            continue;
        }
        playLeg(m_seconds > 0.f ? (now - m_legStart) / m_seconds : 1.f);
        break;
    }
}

void Sway::playLeg(float u) {
    if (!turns() || !moves()) {
        setLeg(u);
        return;
    }
    // A spawn of the two: each ends at its own end, and then holds.
    const float now = u * m_seconds;
    const bool ends = u >= 1.f || now + kSlack >= m_seconds;
    const float v = ends ? 1.f : now / m_seconds;
    const float sign = m_leg == 0 ? 1.f : -1.f;
    if (!m_turnDone) m_target->setRotation(m_startRotation + sign * m_degrees * v);
    if (!m_moveDone) m_target->setPosition(m_startPosition + m_delta * sign * v);
    m_turnDone = m_moveDone = ends;
}

void Sway::setLeg(float u) {
    const float sign = m_leg == 0 ? 1.f : -1.f;
    if (turns()) m_target->setRotation(m_startRotation + sign * m_degrees * u);
    if (moves()) m_target->setPosition(m_startPosition + m_delta * sign * u);
}

}  // namespace engine
