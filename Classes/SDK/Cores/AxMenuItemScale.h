#pragma once

#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

// A one-image button whose image shrinks (or grows) while the finger is on it. The item is as big
// as its image and calls its handler when released over it.
class AxMenuItemScale : public engine::MenuItem {
  public:
    // `shrink`: the image goes to 0.9 while pressed; otherwise it grows to 1.1.
    static AxMenuItemScale* create(engine::Sprite* image, engine::Ref* target,
                                   engine::SEL_MenuHandler handler, bool shrink);
    static AxMenuItemScale* create(engine::Sprite* image, bool shrink);
    ~AxMenuItemScale() override = default;

    // A null image is refused (creation fails).
    using engine::MenuItem::init;
    bool init(engine::Sprite* image, engine::Ref* target, engine::SEL_MenuHandler handler, bool shrink);

    void selected() override;
    void unselected() override;

    engine::Sprite* getImage() const { return m_pImage; }
    float getPressScale() const { return m_fPressScale; }

  private:
    engine::Sprite* m_pImage = nullptr;  // a child
    float m_fPressScale = 0.9f;
};
