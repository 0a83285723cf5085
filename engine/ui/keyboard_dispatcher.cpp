/*
 * Passes key events to registered delegates, which may add or remove delegates, themselves
 * included, from inside a callback. While a key is being handed out, removal only marks a slot,
 * and the marked slots are erased when the outermost handleKey finishes.
 */
#include "engine/ui/keyboard_dispatcher.h"

#include <algorithm>

namespace engine {

namespace {
// Adding twice has no effect. A delegate removed and added again during a dispatch gets a new slot
// at the end, losing its old place.
template <class V, class T>
void addTo(V& v, T* d) {
    for (auto& s : v)
        if (s.delegate == d && !s.removed) return;
    v.push_back({d, false});
}

// Erasing during a dispatch would shift the slots under handleKey's index, so the slot is only
// marked then.
template <class V, class T>
void removeFrom(V& v, T* d, bool dispatching) {
    for (auto& s : v)
        if (s.delegate == d) s.removed = true;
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

void KeyboardDispatcher::handleKey(KeyCode code, bool pressed) {
    // Releases are dropped too, so a key held while events are switched off may never be reported
    // as released.
    if (!m_enabled) return;
    // A count rather than a flag, because a delegate may call handleKey itself; the inner call
    // must not erase slots the outer one is still walking.
    ++m_dispatching;
    if (pressed && (code == KeyCode::Back || code == KeyCode::Menu)) {
        const size_t n = m_keypad.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_keypad[i].removed) continue;
            // Copied out before the call, since the callback may add a delegate and reallocate the
            // vector; indexing survives that where an iterator would not.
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
}

}  // namespace engine
