/*
 * Actions that do their whole work in one update call and ignore the progress value: they call a
 * function or change the target's visibility, position or parent, so all but CallFunc need
 * m_target set.
 */
#include "engine/actions/instant_actions.h"

#include "engine/nodes/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->m_fn = std::move(fn);
    a->autorelease();
    return a;
}

// An empty function is skipped, since calling an empty std::function throws.
void CallFunc::update(float) {
    if (m_fn) m_fn();
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}
void Show::update(float) {
    m_target->setVisible(true);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}
void Hide::update(float) {
    m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}
void RemoveSelf::update(float) {
    m_target->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    a->autorelease();
    return a;
}
void Place::update(float) {
    m_target->setPosition(m_position);
}

}  // namespace engine
