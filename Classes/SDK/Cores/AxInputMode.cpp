/*
 * Remembers whether keys or touches were used last, in one object made on first request. After
 * listen() has registered it, the dispatchers call keyPressed and touchBegan, which both go
 * through setUsingKeys.
 */
#include "SDK/Cores/AxInputMode.h"

#include <climits>
#include <memory>

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/touch_dispatcher.h"

namespace {
std::unique_ptr<AxInputMode>& slot() {
    static std::unique_ptr<AxInputMode> mode;
    return mode;
}
}  // namespace

AxInputMode* AxInputMode::instance() {
    if (!slot()) slot() = std::make_unique<AxInputMode>();
    return slot().get();
}

void AxInputMode::releaseInstance() {
    if (!slot()) return;
    // The dispatchers must drop their pointers before reset() destroys the object; without a
    // director there are none to ask.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getKeyboardDispatcher()->removeKeyboardDelegate(slot().get());
        director->getTouchDispatcher()->removeDelegate(slot().get());
    }
    slot().reset();
}

void AxInputMode::listen() {
    engine::Director* director = engine::Director::getInstance();
    director->getKeyboardDispatcher()->addKeyboardDelegate(this);
    // Asked before anyone, claiming nothing.
    director->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN, false);
}

void AxInputMode::setUsingKeys(bool keys) {
    // Repeated input of one kind stops here, so observers hear changes only. The flag is set
    // before the post, so a handler calling usingKeys() gets the new answer.
    if (keys == m_bKeys) return;
    m_bKeys = keys;
    engine::NotificationCenter::getInstance()->postNotification(kChanged);
}

void AxInputMode::keyPressed(engine::KeyCode) {
    setUsingKeys(true);
}

bool AxInputMode::touchBegan(engine::Touch* touch) {
    // Return pressing the ringed button is the keyboard's touch, not the player's.
    if (touch->getID() != engine::KeyboardFocus::kPressTouchId) setUsingKeys(false);
    return false;
}
