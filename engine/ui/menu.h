#pragma once

#include <vector>

#include "engine/nodes/layer.h"
#include "engine/ui/menu_item.h"

namespace engine {

// Holds menu items and hands them touches. It registers as a swallowing single-touch handler at
// TouchDispatcher::kMenuPriority (-128) unless given another priority with setTouchPriority, while
// it is on stage. A touch that begins on an enabled, visible item (of a visible, enabled menu
// whose ancestors are all visible) is claimed: the item is selected, follows the finger (the item
// under it is the selected one) and, if the finger is released on an item, that item activates.
// Like every layer it is placed by its corner; by default that corner is the window's centre.
class Menu : public Layer {
  public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    // Lines the items up through the menu's origin with `padding` points between them.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    bool touchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& location) const override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    Menu() = default;

  protected:
    enum class State { Waiting, TrackingTouch };

  public:
    // The enabled, visible item whose box holds the point (topmost first); nullptr if none.
    virtual MenuItem* itemAt(const Vec2& location) const;
    std::vector<MenuItem*> items() const;

  protected:
    MenuItem* itemForTouch(Touch* touch) const { return itemAt(touch->getLocation()); }
    void forgetRemovedSelection();
    // Ends a touch in progress: the item under it is unselected, not activated.
    void stopTracking();

    State m_state = State::Waiting;
    MenuItem* m_selectedItem = nullptr;  // a child, or nullptr
    bool m_enabled = true;
};

}  // namespace engine
