#pragma once

#include <map>
#include <string>
#include <utility>
#include <string>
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
    Backspace = 8,
    Tab = 9,
    Space = ' ',
    Enter = 13,
    F3 = 0x103,
    F11 = 0x10B,
    BackTab = 0x209,  // Shift+Tab
    RightCtrl = 0x120,
    RightShift = 0x121,
    // '.' and '/' as themselves
    // 'A'..'Z' and '0'..'9' as themselves
};

constexpr KeyCode keyForChar(char c) {
    return static_cast<KeyCode>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// A key as a player reads it on its cap: "A", "7", "Space", "\u2190", "Esc", "RCtrl".
std::string keyLabel(KeyCode key);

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

// A field being typed into: while it holds the keyboard (KeyboardDispatcher::setTextInput) it alone
// hears the keys going down, and the text they make.
class TextInputDelegate {
  public:
    virtual ~TextInputDelegate() = default;
    // Text typed, in UTF-8 (one or more characters, as the platform composed them).
    virtual void textEntered(const std::string& utf8) = 0;
    // A key went down while this field holds the keyboard (Return, Backspace, Escape as Back...).
    virtual void textKeyPressed(KeyCode) {}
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
    // keyboard delegates. `device` is 0 for the keyboard, else the game controller's own identity
    // (a number that stays its own while it is plugged in); delegates read it with keyDevice().
    void handleKey(KeyCode code, bool pressed, int device = 0);
    // The device of the key being handed out now.
    int keyDevice() const { return m_device; }

    // Game controllers, by identity: each one plugged in takes the lowest free slot (0 the first,
    // 1 the second...) and keeps it until it is unplugged; a controller unplugged lets go of every
    // key it held first.
    void deviceConnected(int device);
    void deviceRemoved(int device);
    // The slot of a controller plugged in, or -1.
    int controllerSlot(int device) const;
    // From the backend: text typed (UTF-8). Only a field that holds the keyboard hears it.
    void handleText(const std::string& utf8);
    // `field` holds the keyboard until it lets go (nullptr) or another takes it: keys going down reach
    // it alone, not the screens (so Escape leaves the field, not the screen); keys going up still
    // reach every delegate, so none is left holding a key. The field must let go before it dies.
    void setTextInput(TextInputDelegate* field) { m_textInput = field; }
    TextInputDelegate* textInput() const { return m_textInput; }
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
    TextInputDelegate* m_textInput = nullptr;
    int m_dispatching = 0;
    bool m_enabled = true;
    int m_device = 0;
    std::map<int, int> m_slots;                    // controller -> slot
    std::vector<std::pair<int, KeyCode>> m_held;  // (device, key) of the controllers' keys held
};

}  // namespace engine
