/*
 * Turns touches, and presses asked for by code, into presses and releases of the child buttons,
 * and hands each to the delegate as a direction or an action. A touch event first updates the map
 * of finger positions; then, if the pad takes touches, the button under each finger is looked up
 * and pressed or released. The pad does not record which finger pressed which button: a move or a
 * lift works it out again from the touch's previous and current points. pressButton and
 * releaseButton make their own checks and end in the same press and release as a finger.
 */
#include "Match/AxGameButtonPad.h"

#include <memory>

#include "Match/AxPopupCover.h"
#include "engine/core/director.h"
#include "engine/ui/touch_dispatcher.h"

AxGameButtonPad* AxGameButtonPad::create(AxGameButton* up, AxGameButton* down, AxGameButton* left,
                                         AxGameButton* right, AxGameButton* a, AxGameButton* b,
                                         AxGameButtonPadDelegate* delegate) {
    // The unique_ptr frees the pad if its set-up fails. Once autorelease has handed the pad to the
    // engine, release() gives up the pointer so that it is not deleted twice.
    auto pad = std::make_unique<AxGameButtonPad>();
    if (!pad->initGameButtonPad(up, down, left, right, a, b, delegate)) return nullptr;
    pad->autorelease();
    return pad.release();
}

AxGameButtonPad* AxGameButtonPad::create(AxGameButton* up, AxGameButton* down, AxGameButton* left,
                                         AxGameButton* right, AxGameButton* a,
                                         AxGameButtonPadDelegate* delegate) {
    return create(up, down, left, right, a, nullptr, delegate);
}

AxGameButtonPad* AxGameButtonPad::create(AxGameButton* left, AxGameButton* right, AxGameButton* a,
                                         AxGameButton* b, AxGameButtonPadDelegate* delegate) {
    return create(nullptr, nullptr, left, right, a, b, delegate);
}

bool AxGameButtonPad::initGameButtonPad(AxGameButton* up, AxGameButton* down, AxGameButton* left,
                                        AxGameButton* right, AxGameButton* a, AxGameButton* b,
                                        AxGameButtonPadDelegate* delegate) {
    if (!engine::Layer::init()) return false;
    // All fingers, as sets, ahead of ordinary menus.
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchPriority(engine::TouchDispatcher::kMenuPriority);
    setTouchEnabled(true);
    m_bEnabled = true;

    setContentSize(engine::Director::getInstance()->getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);

    // Runs in step with the array below, so the slot a button is passed in decides its type and
    // which delegate call it makes. A null slot is skipped without moving the others: with no up
    // and down, the left button still gets ButtonLeft (4).
    const ButtonType types[] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight, ButtonA, ButtonB};
    AxGameButton* buttons[] = {up, down, left, right, a, b};
    for (int i = 0; i < 6; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->setButtonType(types[i]);
        addChild(buttons[i]);
    }
    m_pDelegate = delegate;
    return true;
}

AxGameButton* AxGameButtonPad::itemForTouch(const engine::Vec2& point) const {
    // Where two boxes overlap, the child that comes first in the list wins. A disabled button is
    // returned like any other, so callers that care test isEnabled themselves.
    for (engine::Node* child : getChildren()) {
        auto* button = dynamic_cast<AxGameButton*>(child);
        if (!button || !button->isVisible()) continue;
        // In the button's own space its box starts at 0,0, so the test needs no knowledge of where
        // the button stands.
        const engine::Vec2 local = button->convertToNodeSpace(point);
        const engine::Size size = button->getContentSize();
        if (engine::Rect{0.f, 0.f, size.width, size.height}.containsPoint(local)) return button;
    }
    return nullptr;
}

AxGameButton* AxGameButtonPad::itemForTouch(const engine::Touch* touch) const {
    return touch ? itemForTouch(touch->getLocation()) : nullptr;
}

bool AxGameButtonPad::takesTouches() const {
    return isTouchEnabled() && m_bEnabled && isVisibleInTree();
}

AxGameButton* AxGameButtonPad::buttonOfType(ButtonType type) const {
    for (engine::Node* child : getChildren()) {
        auto* button = dynamic_cast<AxGameButton*>(child);
        if (button && button->getButtonType() == type) return button;
    }
    return nullptr;
}

AxGameButton* AxGameButtonPad::tappable(ButtonType type) const {
    if (!takesTouches()) return nullptr;
    AxGameButton* button = buttonOfType(type);
    // A hidden or disabled button is refused here, because buttonOfType looks at the type alone.
    if (!button || !button->isVisible() || !button->isEnabled()) return nullptr;
    return isCoveredByPopup(button, getTouchPriority()) ? nullptr : button;
}

bool AxGameButtonPad::pressButton(ButtonType type) {
    AxGameButton* button = tappable(type);
    if (button) press(button);
    return button != nullptr;
}

bool AxGameButtonPad::canRelease(ButtonType type) const {
    // A lifting finger reaches the pad that took its touch whatever has come over the button since
    // (the tutorial's spotlight hides itself on the press and then blocks every new touch), so a
    // key's release lets go of a held button on what the pad's own touch end asks.
    if (!takesTouches()) return false;
    AxGameButton* button = buttonOfType(type);
    return button && button->isVisible() && button->isEnabled();
}

bool AxGameButtonPad::releaseButton(ButtonType type) {
    AxGameButton* button = buttonOfType(type);
    // The button may be null here; canRelease is false in that case, so isSelected is not reached.
    // A button that is not held also stops here, and the delegate hears no release without a
    // press.
    if (!canRelease(type) || !button->isSelected()) return false;
    release(button);
    return true;
}

void AxGameButtonPad::press(AxGameButton* button) {
    // The look changes before the delegate is told, and also when there is no delegate.
    button->selected();
    if (!m_pDelegate) return;
    const ButtonType type = button->getButtonType();
    // ButtonRight (8) is below ButtonA (16) and goes out as a direction; ButtonA itself goes out
    // as an action.
    if (isDirectionButton(type)) {
        m_pDelegate->onPressedLR(type);
    } else {
        m_pDelegate->onPressedAB(type);
    }
}

void AxGameButtonPad::release(AxGameButton* button) {
    button->unselected();
    if (!m_pDelegate) return;
    const ButtonType type = button->getButtonType();
    if (isDirectionButton(type)) {
        m_pDelegate->onReleasedLR(type);
    } else {
        m_pDelegate->onReleasedAB(type);
    }
}

void AxGameButtonPad::followFingers(const engine::TouchList& touches, bool lifted) {
    for (const engine::Touch* touch : touches) {
        if (lifted)
            m_fingers.erase(touch->getID());
        else
            m_fingers[touch->getID()] = touch->getLocation();
    }
}

bool AxGameButtonPad::isHeldByFinger(ButtonType type) const {
    // Works from the finger positions, not from the button's look, so it also finds a finger that
    // came down while the pad was disabled.
    for (const auto& [id, at] : m_fingers) {
        const AxGameButton* button = itemForTouch(at);
        if (button && button->getButtonType() == type) return true;
    }
    return false;
}

void AxGameButtonPad::touchesBegan(const engine::TouchList& touches) {
    // Comes before the test below, so that a finger landing on a disabled pad is still known to
    // isHeldByFinger.
    followFingers(touches, false);
    if (!takesTouches()) return;
    for (const engine::Touch* touch : touches) {
        AxGameButton* button = itemForTouch(touch);
        if (!button || !button->isEnabled()) continue;
        press(button);
    }
}

void AxGameButtonPad::slide(const engine::Touch* touch) {
    AxGameButton* now = itemForTouch(touch->getLocation());
    AxGameButton* before = itemForTouch(touch->getPreviousLocation());
    // Both may be null, which is a finger moving over empty space. From left to right the delegate
    // hears left released, then right pressed; from left to empty space it hears the release
    // alone.
    if (now == before) return;
    // isEnabled is not asked here, so a button disabled while held still gets its release when the
    // finger slides off.
    if (before) release(before);
    if (now && now->isEnabled()) press(now);
}

void AxGameButtonPad::touchesMoved(const engine::TouchList& touches) {
    followFingers(touches, false);
    if (!takesTouches()) return;
    for (const engine::Touch* touch : touches) slide(touch);
}

void AxGameButtonPad::touchesEnded(const engine::TouchList& touches) {
    // The finger is forgotten even if the pad takes no touches; otherwise isHeldByFinger would go
    // on reporting a finger that has gone.
    followFingers(touches, true);
    if (!takesTouches()) return;
    for (const engine::Touch* touch : touches) {
        // A finger may lift a little away from where it last moved, even off the button it holds;
        // following it there first releases that button instead of leaving it held for ever.
        slide(touch);
        AxGameButton* button = itemForTouch(touch);
        if (!button || !button->isEnabled()) continue;
        release(button);
    }
}

void AxGameButtonPad::touchesCancelled(const engine::TouchList& touches) {
    // A cancelled touch counts as a lift: the finger is forgotten and its button let go.
    touchesEnded(touches);
}
