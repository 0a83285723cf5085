#include "Match/AxGameButton.h"

#include <memory>

AxGameButton* AxGameButton::create(engine::Sprite* normal, engine::Sprite* selected) {
    auto button = std::make_unique<AxGameButton>();
    if (!button->initButton(normal, selected)) return nullptr;
    button->autorelease();
    return button.release();
}

AxGameButton* AxGameButton::create(engine::Sprite* normal) {
    return create(normal, nullptr);
}

bool AxGameButton::initButton(engine::Sprite* normal, engine::Sprite* selected) {
    if (!engine::MenuItem::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // Each picture fills the button.
    for (engine::Sprite* picture : {normal, selected}) {
        if (!picture) continue;
        const engine::Size size = picture->getContentSize();
        picture->setPosition(size.width / 2.f, size.height / 2.f);
        setContentSize(size);
        addChild(picture);
    }
    m_pNormalSprite = normal;
    m_pSelectedSprite = selected;
    if (selected) selected->setVisible(false);
    setEnabled(true);
    return true;
}

void AxGameButton::selected() {
    engine::MenuItem::selected();
    if (m_pSelectedSprite) {
        if (m_pNormalSprite) m_pNormalSprite->setVisible(false);
        m_pSelectedSprite->setVisible(true);
    } else if (m_pNormalSprite) {
        m_pNormalSprite->setScale(0.9f);
    }
}

void AxGameButton::unselected() {
    engine::MenuItem::unselected();
    if (m_pSelectedSprite) {
        if (m_pNormalSprite) m_pNormalSprite->setVisible(true);
        m_pSelectedSprite->setVisible(false);
    } else if (m_pNormalSprite) {
        m_pNormalSprite->setScale(1.f);
    }
}
