#pragma once

#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch.h"

// What the player plays with now: keys (a keyboard, or a game controller, which the backend reports
// as keys) or touches (a finger or the mouse), whichever was used last. While keys are in use the
// on-screen pad fades out of the way and the game's words name the keys instead of taps. A change
// posts kChanged. Touches begin as the way in, as on a phone.
class AxInputMode : public engine::KeyboardDelegate, public engine::TargetedTouchDelegate {
  public:
    static constexpr const char* kChanged = "inputModeChanged";

    static AxInputMode* instance();
    static void releaseInstance();

    // Hears the running director's keys and touches (a new director, as in tests, needs it again).
    void listen();
    bool usingKeys() const { return m_bKeys; }
    void setUsingKeys(bool keys);

    void keyPressed(engine::KeyCode key) override;
    // Notes the touch and leaves it to everyone else.
    bool touchBegan(engine::Touch* touch) override;

  private:
    bool m_bKeys = false;
};
