#pragma once

#include "Match/AxGameButtonType.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

// One on-screen button of the game pad: a picture, and a pressed picture (or, without one, the
// picture shrunk to 0.9). The pad, not a menu, decides when it is pressed.
class AxGameButton : public engine::MenuItem {
  public:
    static AxGameButton* create(engine::Sprite* normal, engine::Sprite* selected);
    static AxGameButton* create(engine::Sprite* normal);
    bool initButton(engine::Sprite* normal, engine::Sprite* selected);

    void setButtonType(ButtonType type) { m_eButtonType = type; }
    ButtonType getButtonType() const { return m_eButtonType; }

    // The pressed and released looks.
    void selected() override;
    void unselected() override;

    engine::Sprite* getNormalSprite() const { return m_pNormalSprite; }
    engine::Sprite* getSelectedSprite() const { return m_pSelectedSprite; }

    AxGameButton() = default;

  private:
    // The pressed picture in place of the picture, or without one the picture shrunk.
    void showPressed(bool pressed);

    engine::Sprite* m_pNormalSprite = nullptr;    // a child
    engine::Sprite* m_pSelectedSprite = nullptr;  // a child, or none
    ButtonType m_eButtonType = static_cast<ButtonType>(0);
};
