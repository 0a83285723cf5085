#pragma once

#include "engine/ui/menu.h"

// A menu inside a scroll view (or any clipped window): it answers a touch only where its window shows
// it, so an item scrolled out of sight takes no touch from what lies over it on screen.
class AxVisibleAreaMenu : public engine::Menu {
  public:
    static AxVisibleAreaMenu* create();

    // The node whose box (0, 0, its size) is the visible window; not retained, it must be an
    // ancestor. nullptr: the menu answers everywhere, like any menu.
    void setVisibleArea(engine::Node* window, const engine::Size& size);

    bool touchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2& location) const override;

    AxVisibleAreaMenu() = default;

  private:
    bool shows(const engine::Vec2& location) const;

    engine::Node* m_pWindow = nullptr;
    engine::Size m_windowSize;
};
