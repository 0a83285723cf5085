#pragma once

#include <vector>

namespace engine {

// Keys the engine reports. Letters and digits are their ASCII codes; the rest are named.
enum class KeyCode : int {
    None = 0,
    Back = 1,  // Escape on desktop, the back key on phones
    Menu = 2,
    Left = 3,
    Right = 4,
    Up = 5,
    Down = 6,
    Tab = 9,
    Space = ' ',
    Enter = 13,
    F3 = 0x103,
    F11 = 0x10B,
    BackTab = 0x209,  // Shift+Tab
    // 'A'..'Z' and '0'..'9' as themselves
};

inline KeyCode keyForChar(char c) {
    return static_cast<KeyCode>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// The phone's back and menu keys.
class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Any key going down or up (desktop keyboards and game controllers).
class KeyboardDelegate {
  public:
    virtual ~KeyboardDelegate() = default;
    virtual void keyPressed(KeyCode) {}
    virtual void keyReleased(KeyCode) {}
};

// Every registered delegate hears every key, in registration order. Delegates added while a key is
// being handed out hear the next one; removed ones are not called again.
class KeyboardDispatcher {
  public:
    void addKeypadDelegate(KeypadDelegate* d);
    void removeKeypadDelegate(KeypadDelegate* d);
    void addKeyboardDelegate(KeyboardDelegate* d);
    void removeKeyboardDelegate(KeyboardDelegate* d);
    bool isRegistered(const void* d) const;

    // From the backend: the Back and Menu keys go to keypad delegates on press, everything to
    // keyboard delegates.
    void handleKey(KeyCode code, bool pressed);
    // Off: keys reach no delegate (a replay playing back, for one, takes no live input).
    void setDispatchEvents(bool on) { m_enabled = on; }

  private:
    template <class T>
    struct Slot {
        T* delegate;
        bool removed;
    };
    std::vector<Slot<KeypadDelegate>> m_keypad;
    std::vector<Slot<KeyboardDelegate>> m_keyboard;
    int m_dispatching = 0;
    bool m_enabled = true;
};

}  // namespace engine
