#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/ui/keyboard_dispatcher.h"

namespace engine {

class MenuItem;
class Node;

// The keyboard's way through the buttons of any screen: the arrows move a visible ring to the
// nearest button in their direction, Tab and Shift+Tab to the next and the previous one in reading
// order, and Return presses the ringed button (or, before any is ringed, the screen's keyboard
// default, MenuItem::setKeyboardDefault). A button counts when a finger could press it now: an
// enabled, visible item of a running menu that is the first swallowing touch handler at the item's
// centre, so buttons under a pop-up are skipped. A press is a touch at that centre through the
// touch dispatcher, exactly what a click there does. The director owns one, registered as a keyboard
// delegate for its lifetime.
class KeyboardFocus : public KeyboardDelegate {
  public:
    KeyboardFocus();
    ~KeyboardFocus() override;

    // While `open` answers false, keys are left alone (a match uses the arrows to play). Empty: open.
    void setGate(std::function<bool()> open) { m_gate = std::move(open); }

    void keyPressed(KeyCode key) override;

    // The ringed item, or nullptr when there is none or it can no longer be pressed.
    MenuItem* focused() const;
    // Every item the focus can reach now, in reading order (top row first, left to right).
    std::vector<MenuItem*> reachableItems() const;
    // Touch id of the focus's presses, apart from the mouse (0) and fingers (1 up).
    static constexpr int kPressTouchId = 9000;

  private:
    bool open() const { return !m_gate || m_gate(); }
    void focus(MenuItem* item);
    void move(KeyCode key, const std::vector<MenuItem*>& items);
    void press(MenuItem* item);

    RefPtr<MenuItem> m_item;
    RefPtr<Node> m_ring;
    std::function<bool()> m_gate;
};

// Where an item's centre is on the screen, in design points.
Vec2 itemCentre(const MenuItem* item);

}  // namespace engine
