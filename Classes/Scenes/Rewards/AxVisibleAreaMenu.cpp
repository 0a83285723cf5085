/*
 * Puts one test in front of the base menu's touch handling: the touch has to fall inside the
 * window's box before the menu looks at its items.
 */
#include "Scenes/Rewards/AxVisibleAreaMenu.h"

AxVisibleAreaMenu* AxVisibleAreaMenu::create() {
    return engine::createAutoreleased<AxVisibleAreaMenu>();
}

void AxVisibleAreaMenu::setVisibleArea(engine::Node* window, const engine::Size& size) {
    m_pWindow = window;
    m_windowSize = size;
}

bool AxVisibleAreaMenu::shows(const engine::Vec2& location) const {
    if (!m_pWindow) return true;
    // Converted anew for each touch, so a window that has moved is still tested where it now
    // stands.
    const engine::Vec2 p = m_pWindow->convertToNodeSpace(location);
    // The edges count as inside: with a width of 400, x 400 passes and x 401 does not.
    return p.x >= 0 && p.y >= 0 && p.x <= m_windowSize.width && p.y <= m_windowSize.height;
}

bool AxVisibleAreaMenu::touchBegan(engine::Touch* touch) {
    return shows(touch->getLocation()) && engine::Menu::touchBegan(touch);
}

bool AxVisibleAreaMenu::claimsTouchAt(const engine::Vec2& location) const {
    return shows(location) && engine::Menu::claimsTouchAt(location);
}
