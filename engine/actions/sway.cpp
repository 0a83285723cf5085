#include "engine/actions/sway.h"

#include <algorithm>

#include "engine/nodes/node.h"

namespace engine {

namespace {
// The tick slack the interval actions use: six ticks of 1/60 s count as 0.1 s.
constexpr float kSlack = 1e-5f;
}  // namespace

Sway* Sway::create(float seconds) {
    auto* a = new Sway();
    a->m_seconds = seconds;
    a->autorelease();
    return a;
}

void Sway::add(Node* node, float degrees, const Vec2& delta) {
    const bool turns = degrees != 0.f, moves = delta.x != 0.f || delta.y != 0.f;
    if (!node || (!turns && !moves)) return;
    Part part;
    part.node = RefPtr<Node>(node);
    part.degrees = degrees;
    part.delta = delta;
    part.turns = turns;
    part.moves = moves;
    m_parts.push_back(std::move(part));
}

void Sway::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.f;
    m_leg = 0;
    m_legStarted = false;
    m_legStart = 0.f;
}

// Every float below is worked out in the order the composed actions work it out, so the two give
// the same nodes, bit for bit.
void Sway::step(float dt) {
    if (!m_target || m_parts.empty()) return;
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

void Sway::advance(float dt) {
    const float round = roundSeconds();
    m_elapsed += dt;
    float t = round > 0.f ? m_elapsed / round : 1.f;
    if (m_elapsed + kSlack >= round) t = 1.f;
    playRound(std::clamp(t, 0.f, 1.f));
}

void Sway::playRound(float t) {
    const float now = t * roundSeconds();
    while (m_leg < 2) {
        if (!m_legStarted) {
            for (Part& p : m_parts) {
                p.startRotation = p.node->getRotation();
                p.startPosition = p.node->getPosition();
            }
            m_spawnsEnded = false;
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
    const float sign = m_leg == 0 ? 1.f : -1.f;
    // A spawn's turn and move each end at their own end and then hold.
    const float now = u * m_seconds;
    const bool spawnEnds = u >= 1.f || now + kSlack >= m_seconds;
    const float v = spawnEnds ? 1.f : now / m_seconds;
    for (Part& p : m_parts) {
        if (p.turns && p.moves) {
            if (m_spawnsEnded) continue;
            p.node->setRotation(p.startRotation + sign * p.degrees * v);
            p.node->setPosition(p.startPosition + p.delta * sign * v);
        } else if (p.turns) {
            p.node->setRotation(p.startRotation + sign * p.degrees * u);
        } else {
            p.node->setPosition(p.startPosition + p.delta * sign * u);
        }
    }
    if (spawnEnds) m_spawnsEnded = true;
}

}  // namespace engine
