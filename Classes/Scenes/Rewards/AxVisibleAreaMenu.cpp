/*
 * Limits a menu to touches inside a given window, so buttons scrolled out of view cannot be
 * pressed.
 */
#include "Scenes/Rewards/AxVisibleAreaMenu.h"

AxVisibleAreaMenu* AxVisibleAreaMenu::create() {
    return engine::createAutoreleased<AxVisibleAreaMenu>();
}

void AxVisibleAreaMenu::setVisibleArea(engine::Node* window, const engine::Size& size) {
    m_pWindow = window;
    m_windowSize = size;
}

bool AxVisibleAreaMenu::touchBegan(engine::Touch* touch) {
    if (m_pWindow) {
        // Measured in the window's own coordinates, with its edges counted as inside. Without a
        // window, the menu answers everywhere.
        const engine::Vec2 p = m_pWindow->convertToNodeSpace(touch->getLocation());
        if (p.x < 0 || p.y < 0 || p.x > m_windowSize.width || p.y > m_windowSize.height) return false;
    }
    return engine::Menu::touchBegan(touch);
}
