/*
 * Wraps an interval action and bends its progress before passing it on. Start, stop and update are
 * forwarded to the retained inner action, and each subclass supplies the curve in ease. The create
 * functions share one macro, which returns nullptr for a null inner action, so the forwarding code
 * relies on m_inner being set.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>

namespace engine {

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    m_inner = inner;
    inner->retain();
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The curve is skipped at the end, so the inner action finishes on exactly 1 whatever rounding the
// curve has.
void ActionEase::update(float t) {
    m_inner->update(t >= 1.f ? 1.f : ease(t));
}

#define ENGINE_EASE_CREATE(Type)     \
    auto* a = new Type();            \
    if (!a->initWithAction(inner)) { \
        delete a;                    \
        return nullptr;              \
    }                                \
    a->autorelease();

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    ENGINE_EASE_CREATE(EaseIn)
    a->m_rate = rate;
    return a;
}
float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    ENGINE_EASE_CREATE(EaseOut)
    a->m_rate = rate;
    return a;
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / m_rate);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    ENGINE_EASE_CREATE(EaseInOut)
    a->m_rate = rate;
    return a;
}
// Two mirrored halves meet at 0.5: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, m_rate);
    return 1.f - 0.5f * std::pow(2.f - t, m_rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    ENGINE_EASE_CREATE(EaseSineIn)
    return a;
}
float EaseSineIn::ease(float t) const {
    return 1.f - std::cos(t * 1.5707963f);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    ENGINE_EASE_CREATE(EaseSineOut)
    return a;
}
float EaseSineOut::ease(float t) const {
    return std::sin(t * 1.5707963f);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    ENGINE_EASE_CREATE(EaseBackOut)
    return a;
}
// Shifting t to -1..0 makes the cubic run from 0 to 1; at 0.5 it gives about 1.088, past the end.
float EaseBackOut::ease(float t) const {
    constexpr float overshoot = 1.70158f;
    t -= 1.f;
    return t * t * ((overshoot + 1.f) * t + overshoot) + 1.f;
}

#undef ENGINE_EASE_CREATE

}  // namespace engine
