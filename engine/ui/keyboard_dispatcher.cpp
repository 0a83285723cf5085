/*
 * Hands keys and typed text from the backend to the registered delegates, and tracks which
 * controller holds which keys and which slot. `handleKey` is the centre: it records controller
 * keys, gives a press to the text field if one holds the keyboard, and otherwise walks the two
 * delegate lists. A delegate may add, remove or send keys from inside its callback; removals are
 * only marked then, and the outermost `handleKey` erases them. Delegates are plain pointers that
 * are not owned, so each must be removed before it dies.
 */
#include "engine/ui/keyboard_dispatcher.h"

#include <algorithm>

namespace engine {

std::string keyLabel(KeyCode key) {
    const int code = static_cast<int>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == '.' || code == '/')
        return std::string(1, char(code));
    switch (key) {
        case KeyCode::Back:
            return "Esc";
        case KeyCode::Menu:
            return "Menu";
        case KeyCode::Left:
            return "\u2190";
        case KeyCode::Right:
            return "\u2192";
        case KeyCode::Up:
            return "\u2191";
        case KeyCode::Down:
            return "\u2193";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Enter:
            return "Return";
        case KeyCode::F3:
            return "F3";
        case KeyCode::F11:
            return "F11";
        case KeyCode::BackTab:
            return "Shift+Tab";
        case KeyCode::RightCtrl:
            return "RCtrl";
        case KeyCode::RightShift:
            return "RShift";
        default:
            return "?";
    }
}

namespace {
// Adding a delegate twice has no effect. One removed and added again during a dispatch gets a
// fresh entry at the end, as the marked one is about to be erased.
template <class V, class T>
void addTo(V& v, T* d) {
    for (auto& s : v)
        if (s.delegate == d && !s.removed) return;
    v.push_back({d, false});
}

template <class V, class T>
void removeFrom(V& v, T* d, bool dispatching) {
    for (auto& s : v)
        if (s.delegate == d) s.removed = true;
    // Erasing during a dispatch would shift the entries under the indices `handleKey` is walking.
    if (!dispatching) std::erase_if(v, [](const auto& s) { return s.removed; });
}
}  // namespace

void KeyboardDispatcher::addKeypadDelegate(KeypadDelegate* d) {
    addTo(m_keypad, d);
}
void KeyboardDispatcher::removeKeypadDelegate(KeypadDelegate* d) {
    removeFrom(m_keypad, d, m_dispatching > 0);
}
void KeyboardDispatcher::addKeyboardDelegate(KeyboardDelegate* d) {
    addTo(m_keyboard, d);
}
void KeyboardDispatcher::removeKeyboardDelegate(KeyboardDelegate* d) {
    removeFrom(m_keyboard, d, m_dispatching > 0);
}

bool KeyboardDispatcher::isRegistered(const void* d) const {
    auto match = [d](const auto& s) { return !s.removed && static_cast<const void*>(s.delegate) == d; };
    return std::any_of(m_keypad.begin(), m_keypad.end(), match) ||
           std::any_of(m_keyboard.begin(), m_keyboard.end(), match);
}

void KeyboardDispatcher::handleText(const std::string& utf8) {
    if (m_enabled && m_textInput && !utf8.empty()) m_textInput->textEntered(utf8);
}

void KeyboardDispatcher::deviceConnected(int device) {
    if (device == 0 || m_slots.count(device)) return;
    // With slots 0 and 1 taken and the first controller unplugged, the next one plugged in gets 0
    // and the other keeps 1.
    int slot = 0;
    while (std::any_of(m_slots.begin(), m_slots.end(), [slot](const auto& e) { return e.second == slot; }))
        ++slot;
    m_slots[device] = slot;
}

void KeyboardDispatcher::deviceRemoved(int device) {
    // The keys are copied first because `handleKey` erases from `m_held`. The slot goes last, so
    // delegates hearing these releases can still ask for it.
    std::vector<KeyCode> held;
    for (const auto& [d, key] : m_held)
        if (d == device) held.push_back(key);
    for (KeyCode key : held) handleKey(key, false, device);
    m_slots.erase(device);
}

int KeyboardDispatcher::controllerSlot(int device) const {
    const auto it = m_slots.find(device);
    return it == m_slots.end() ? -1 : it->second;
}

void KeyboardDispatcher::handleKey(KeyCode code, bool pressed, int device) {
    if (device != 0) {
        const std::pair<int, KeyCode> entry{device, code};
        // Erasing before adding keeps one entry per held key when a press repeats. This comes
        // before the enabled check, so the record stays right while dispatch is off.
        std::erase(m_held, entry);
        if (pressed) m_held.push_back(entry);
    }
    if (!m_enabled) return;
    if (pressed && m_textInput) {
        m_textInput->textKeyPressed(code);
        return;
    }
    const int outerDevice = std::exchange(m_device, device);
    ++m_dispatching;
    if (pressed && (code == KeyCode::Back || code == KeyCode::Menu)) {
        // The count is fixed up front, so delegates added by a callback wait for the next key.
        // Indices are used because such an addition may reallocate the vector.
        const size_t n = m_keypad.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_keypad[i].removed) continue;
            KeypadDelegate* d = m_keypad[i].delegate;
            if (code == KeyCode::Back) {
                d->keyBackClicked();
            } else {
                d->keyMenuClicked();
            }
        }
    }
    const size_t n = m_keyboard.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_keyboard[i].removed) continue;
        KeyboardDelegate* d = m_keyboard[i].delegate;
        if (pressed) {
            d->keyPressed(code);
        } else {
            d->keyReleased(code);
        }
    }
    if (--m_dispatching == 0) {
        std::erase_if(m_keypad, [](const auto& s) { return s.removed; });
        std::erase_if(m_keyboard, [](const auto& s) { return s.removed; });
    }
    // A nested `handleKey` puts back the outer key's device, so delegates still to be called read
    // the right one.
    m_device = outerDevice;
}

}  // namespace engine
