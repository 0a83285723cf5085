/*
 * Turns a progress value, 0 to 1, into changes on a node. A factory hands back an autoreleased
 * action, startWithTarget() notes the node's state, and update() works from that state rather than
 * from the last tick, so moves, scales, turns, fades and tints gather no rounding error. Sequence,
 * Spawn and Repeat retain their inner actions and drive them through the same start, update and
 * stop calls. RepeatForever has no length of its own and passes on raw time through step()
 * instead.
 */
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/node.h"

namespace engine {

namespace {
constexpr float kSlack = 1e-5f;

template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}

// Drops nulls, so the loops over the list need no check, and takes one reference per entry. An
// action listed twice is retained twice, which releaseAll() balances.
std::vector<FiniteTimeAction*> retainAll(std::vector<FiniteTimeAction*> actions) {
    std::erase(actions, nullptr);
    for (auto* a : actions) a->retain();
    return actions;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (auto* a : actions) a->release();
    actions.clear();
}

// The bytes are promoted to int, so fading down works: 200 to 100 at 0.25 gives 175. The clamp
// matters when an ease overshoots: 0 to 255 at 1.1 would be about 281, which does not fit a byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}
}  // namespace

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleased(a);
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Sequence();
    s->m_actions = retainAll(std::move(actions));
    // The length is summed once, here; an empty list gives 0.
    float total = 0.f;
    for (auto* a : s->m_actions) total += a->getDuration();
    s->initWithDuration(total);
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    releaseAll(m_actions);
}

// Only rewinds. Each inner action is started by update() when its turn comes, so it reads the node
// as the action before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStart = 0.f;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Actions before the current one were stopped by update() as they ended, and later ones have
    // not been started.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * m_duration;
    float& start = m_currentStart;
    // One tick may pass through several actions. With lengths 0.1, 0.5 and 0.2, a first tick to
    // 0.65 s finishes the first two and gives the third (0.65 - 0.6) / 0.2 = 0.25.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        if (!m_currentStarted) {
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float d = a->getDuration();
        const float end = start + d;
        // At full progress everything left is finished, whatever rounding did to the summed ends.
        // An ending action gets exactly 1, so it lands on its final value.
        if (t >= 1.f || now + kSlack >= end) {
            a->update(1.f);
            a->stop();
            start = end;
            ++m_current;
            m_currentStarted = false;
            // A call back may have stopped the whole sequence (say, by removing its target).
            if (!m_target) return;
            continue;
        }
        a->update(d > 0.f ? (now - start) / d : 1.f);
        break;
    }
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    s->m_actions = retainAll(std::move(actions));
    float longest = 0.f;
    for (auto* a : s->m_actions) longest = std::max(longest, a->getDuration());
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    releaseAll(m_actions);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // update() and stop() index these flags, so the start must come first. Unlike in a sequence,
    // all actions start at once, from the state the node has now.
    m_finished.assign(m_actions.size(), false);
    for (auto* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = a->getDuration();
        if (t >= 1.f || now + kSlack >= d) {
            a->update(1.f);
            a->stop();
            m_finished[i] = true;
        } else {
            // For progress from 0 up, an action of no length ends in the branch above, so d is not
            // zero here.
            a->update(now / d);
        }
    }
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    r->m_inner = action;
    if (action) action->retain();
    // Zero times counts as one. A null action gives a length of 0 and an update that does nothing.
    r->m_times = std::max(1u, times);
    r->initWithDuration(action ? action->getDuration() * static_cast<float>(r->m_times) : 0.f);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_inner) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update() has already stopped the inner action, so it is not stopped
    // twice.
    if (m_inner && m_done < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!m_inner) return;
    const float rounds = t * static_cast<float>(m_times);
    // With 3 times and t = 0.5, rounds is 1.5: the first round is finished, the inner action
    // restarted and then given 0.5. Restarting makes it read the node afresh, so a repeated MoveBy
    // carries on from where it ended.
    while (m_done < m_times && (t >= 1.f || rounds + kSlack >= static_cast<float>(m_done + 1))) {
        m_inner->update(1.f);
        m_inner->stop();
        ++m_done;
        if (m_done < m_times) m_inner->startWithTarget(m_target);
    }
    // A round ended within the slack leaves the difference slightly below zero, hence the clamp.
    if (m_done < m_times) m_inner->update(std::clamp(rounds - static_cast<float>(m_done), 0.f, 1.f));
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    r->m_inner = action;
    if (action) action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_inner) return;
    m_inner->step(dt);
    // The step may have stopped this action, for instance by removing the node, so the target is
    // checked before restarting.
    if (m_inner->isDone() && m_target) {
        // An inner action of 0.5 s that has reached 0.52 s starts its next round 0.02 s in. The
        // remainder is taken before the restart and stepped once, so at most one new round starts
        // per tick.
        const float overflow = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() > 0.f && overflow > kSlack) m_inner->step(overflow);
    }
}

// ---------------------------------------------------------------- moves

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d);
    a->m_delta = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // Sets an absolute position, so two moves running on the same node overwrite each other
    // instead of adding up.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float d, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->m_end = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    // The base start fills m_start, which the delta needs; MoveBy's update() then does the moving.
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(d);
    a->m_delta = delta;
    a->m_height = height;
    a->m_jumps = std::max(1, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Progress within the current hop. From the end on it is held at 0, so an overshooting ease
    // does not begin another hop.
    float frac = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    if (t >= 1.f) frac = 0.f;
    // The parabola 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With two jumps, t =
    // 0.25 is the top of the first: the full height plus a quarter of the delta.
    const float y = m_height * 4.f * frac * (1.f - frac) + m_delta.y * t;
    m_target->setPosition(m_start + Vec2{m_delta.x * t, y});
}

// ---------------------------------------------------------------- scales

ScaleTo* ScaleTo::create(float d, float s) {
    return create(d, s, s);
}

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->m_endX = sx;
    a->m_endY = sy;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(m_startX + m_deltaX * t);
    m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float d, float s) {
    return create(d, s, s);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->m_endX = sx;  // factors until started
    a->m_endY = sy;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    // Skips ScaleTo's start, which would take the factors for final scales. They stay factors, so
    // every start multiplies again: scale 2 with factor 1.5 ends at 3, and a second run at 4.5.
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// ---------------------------------------------------------------- rotations

RotateTo* RotateTo::create(float d, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->m_end = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first. From 350 to 10 the difference is -340, corrected to +20, so
    // the node ends at 370, the same angle as 10.
    m_start = std::fmod(target->getRotation(), 360.f);
    m_delta = m_end - m_start;
    if (m_delta > 180.f) m_delta -= 360.f;
    if (m_delta < -180.f) m_delta += 360.f;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->m_delta = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are kept here, so 720 degrees spins twice.
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

// ---------------------------------------------------------------- fades and tints

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->m_to = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d);
    a->m_to = 255;
    return autoreleased(a);
}

void FadeIn::startWithTarget(Node* target) {
    // The fade begins at the opacity the node has now, not at 0.
    FadeTo::startWithTarget(target);
}

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d);
    a->m_to = 0;
    return autoreleased(a);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->m_to = {r, g, b};
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(
        {lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)});
}

// ---------------------------------------------------------------- blink

Blink* Blink::create(float d, int blinks) {
    auto* a = new Blink();
    a->initWithDuration(d);
    // At least one blink, since update() divides by this.
    a->m_times = std::max(1, blinks);
    return autoreleased(a);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // Stopping halfway could leave the node hidden, so its visibility is put back while the target
    // is still at hand.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    const float slice = 1.f / static_cast<float>(m_times);
    // Each slice is hidden in its first half and visible in its second. With two blinks a slice is
    // 0.5: t = 0.6 hides the node, t = 0.8 shows it.
    const float m = std::fmod(t, slice);
    m_target->setVisible(t >= 1.f ? m_originalVisible : m > slice / 2.f);
}

}  // namespace engine
