#include "Scenes/Rewards/AxVisibleAreaMenu.h"

#include <memory>

AxVisibleAreaMenu* AxVisibleAreaMenu::create() {
    auto menu = std::make_unique<AxVisibleAreaMenu>();
    if (!menu->init()) return nullptr;
    menu->autorelease();
    return menu.release();
}

void AxVisibleAreaMenu::setVisibleArea(engine::Node* window, const engine::Size& size) {
    m_pWindow = window;
    m_windowSize = size;
}

bool AxVisibleAreaMenu::touchBegan(engine::Touch* touch) {
    if (m_pWindow) {
        const engine::Vec2 p = m_pWindow->convertToNodeSpace(touch->getLocation());
        if (p.x < 0 || p.y < 0 || p.x > m_windowSize.width || p.y > m_windowSize.height) return false;
    }
    return engine::Menu::touchBegan(touch);
}
