/*
 * Builds a pad button out of one or two pictures and switches it between a released and a pressed
 * look. Both pictures are children from the start, so a press only changes visibility or scale.
 */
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
        // The size is overwritten on each pass, so with two pictures the pressed one sets the box
        // that the pad tests touches against.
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
    showPressed(true);
}

void AxGameButton::unselected() {
    engine::MenuItem::unselected();
    showPressed(false);
}

void AxGameButton::showPressed(bool pressed) {
    if (m_pSelectedSprite) {
        if (m_pNormalSprite) m_pNormalSprite->setVisible(!pressed);
        m_pSelectedSprite->setVisible(pressed);
    } else if (m_pNormalSprite) {
        // Only the picture shrinks; the button's own box stays put, so a finger near the edge
        // still counts.
        m_pNormalSprite->setScale(pressed ? 0.9f : 1.f);
    }
}
