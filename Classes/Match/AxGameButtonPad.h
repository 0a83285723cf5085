#pragma once

#include <map>

#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPadDelegate.h"
#include "engine/nodes/layer.h"

// The on-screen game pad: a full-window multi-touch layer with up to six buttons. Several fingers
// can hold different buttons at once; a finger sliding from one button to another releases the
// first and presses the second (also when it lifts somewhere else than it last moved). Every
// press and release goes to the delegate. A disabled (or hidden) pad ignores touches, so a button
// held while it is disabled is never released; it still follows where the fingers are, so the
// match can take a button still held when the pad comes back.
class AxGameButtonPad : public engine::Layer {
  public:
    // Any button may be null. Buttons get their types in slot order: up, down, left, right, A, B.
    static AxGameButtonPad* create(AxGameButton* up, AxGameButton* down, AxGameButton* left,
                                   AxGameButton* right, AxGameButton* a, AxGameButton* b,
                                   AxGameButtonPadDelegate* delegate);
    static AxGameButtonPad* create(AxGameButton* up, AxGameButton* down, AxGameButton* left,
                                   AxGameButton* right, AxGameButton* a, AxGameButtonPadDelegate* delegate);
    // The match's pad: no up and down.
    static AxGameButtonPad* create(AxGameButton* left, AxGameButton* right, AxGameButton* a, AxGameButton* b,
                                   AxGameButtonPadDelegate* delegate);
    bool initGameButtonPad(AxGameButton* up, AxGameButton* down, AxGameButton* left, AxGameButton* right,
                           AxGameButton* a, AxGameButton* b, AxGameButtonPadDelegate* delegate);

    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool getEnabled() const { return m_bEnabled; }

    // A press (release) of the button of that type exactly as a tap on it would give: nothing while the
    // pad is disabled or hidden, the button hidden or disabled, or a pop-up over it; otherwise the
    // button takes its look and the delegate hears it. True when it went through. For keys, a
    // controller and the autoplay bot.
    bool pressButton(ButtonType type);
    bool releaseButton(ButtonType type);
    AxGameButton* buttonOfType(ButtonType type) const;
    // Whether a finger is down on the visible button of that type now (enabled or not).
    bool isHeldByFinger(ButtonType type) const;
    // Whether a tap could press the button now (pressButton's test), and whether a lifting finger
    // could let go of it (releaseButton's, the button being held).
    bool canPress(ButtonType type) const { return tappable(type) != nullptr; }
    bool canRelease(ButtonType type) const;

    // The first visible button whose box holds the point (window space), or none.
    AxGameButton* itemForTouch(const engine::Vec2& point) const;
    AxGameButton* itemForTouch(const engine::Touch* touch) const;

    void touchesBegan(const engine::TouchList& touches) override;
    void touchesMoved(const engine::TouchList& touches) override;
    void touchesEnded(const engine::TouchList& touches) override;
    void touchesCancelled(const engine::TouchList& touches) override;

    AxGameButtonPad() = default;

  private:
    bool takesTouches() const;
    // The button of that type if a tap could reach it now.
    AxGameButton* tappable(ButtonType type) const;
    // Releases the button the finger left and presses the one it reached, if they differ.
    void slide(const engine::Touch* touch);
    // The button takes its pressed (released) look and the delegate hears of it.
    void press(AxGameButton* button);
    void release(AxGameButton* button);

    // Where each finger down on the pad is, by touch id.
    void followFingers(const engine::TouchList& touches, bool lifted);

    bool m_bEnabled = false;
    AxGameButtonPadDelegate* m_pDelegate = nullptr;  // not owned
    std::map<int, engine::Vec2> m_fingers;
};
