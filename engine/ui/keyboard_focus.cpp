/*
 * Lets the keyboard move a focus over the menu items on screen and press the focused one. For each
 * key it acts on, `keyPressed` builds anew the list of items a touch could reach, so hidden,
 * disabled or covered ones drop out, and then shows, moves or presses the focus. A press is sent
 * as a touch through the touch dispatcher, so the item reacts as it would to a finger. The ring
 * that marks the focus is a node in the running scene which reads the focused item through a
 * pointer to `m_item`.
 */
#include "engine/ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/director.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/ui/menu.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

namespace {

// Above every pop-up of every screen.
constexpr int kRingZOrder = 1 << 20;
constexpr float kRingGap = 6.f;
constexpr float kRingWidth = 3.f;
const Color4F kRingColour{1.f, 0.86f, 0.2f, 1.f};
// Rows of buttons: centres this close in height read as one row.
constexpr float kRowTolerance = 24.f;

// The item's box on the screen.
Rect screenBox(const MenuItem* item) {
    const Size s = item->getContentSize();
    const Vec2 a = item->convertToWorldSpace({0.f, 0.f});
    const Vec2 b = item->convertToWorldSpace({s.width, s.height});
    // The minimum and the absolute values keep the size positive when an item is mirrored by a
    // negative scale.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A hidden node ends the walk for its whole subtree, so menus below it are never collected.
void collectMenus(Node* node, std::vector<Menu*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* menu = dynamic_cast<Menu*>(node)) out.push_back(menu);
    for (Node* child : node->getChildren()) collectMenus(child, out);
}

// Asks the touch dispatcher who would claim a touch at the item's centre. An item under a pop-up,
// or overlapped at its centre by another item, therefore does not count.
bool reachable(const Menu* menu, const MenuItem* item) {
    if (!item->isVisibleInTree() || !item->isEnabled()) return false;
    const Vec2 centre = itemCentre(item);
    return Director::getInstance()->getTouchDispatcher()->claimantAt(centre) == menu &&
           menu->itemAt(centre) == item;
}

// A ring drawn around the focused item, following it as it moves or pulses.
class FocusRing : public DrawNode {
  public:
    // Takes the address of the focus's slot rather than the item, so the ring follows a change of
    // focus without being told.
    static FocusRing* create(const RefPtr<MenuItem>* item) {
        auto* ring = new FocusRing;
        ring->m_item = item;
        if (!ring->init()) {
            delete ring;
            return nullptr;
        }
        ring->autorelease();
        return ring;
    }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override {
        const MenuItem* item = m_item->get();
        // A pop-up over the item hides the ring with it; the next key finds the pop-up's buttons.
        const auto* menu = item ? dynamic_cast<const Menu*>(item->getParent()) : nullptr;
        // Returning before the base `visit` draws nothing for this frame but leaves the ring in
        // the scene, ready to show again.
        if (!menu || !item->isRunning() || !reachable(menu, item)) return;
        const Rect box = screenBox(item);
        // The segments are rebuilt only when the box has changed; an item at rest reuses those
        // already drawn.
        if (!(box == m_box)) {
            m_box = box;
            clear();
            const float x0 = box.origin.x - kRingGap, y0 = box.origin.y - kRingGap;
            const float x1 = box.origin.x + box.size.width + kRingGap;
            const float y1 = box.origin.y + box.size.height + kRingGap;
            const Vec2 corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i)
                drawSegment(corners[i], corners[(i + 1) % 4], kRingWidth, kRingColour);
        }
        DrawNode::visit(renderer, parentTransform, parentDirty);
    }

  private:
    const RefPtr<MenuItem>* m_item = nullptr;  // the focus's own slot, which outlives the ring's use
    Rect m_box;
};

}  // namespace

// Converting the middle of the local box, not averaging a screen box, gives the right point under
// rotation and scale too.
Vec2 itemCentre(const MenuItem* item) {
    const Size s = item->getContentSize();
    return item->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

KeyboardFocus::KeyboardFocus() = default;

KeyboardFocus::~KeyboardFocus() {
    // The scene also holds the ring, which points at `m_item`; it has to leave the scene before
    // that member is gone.
    if (m_ring) m_ring->removeFromParentAndCleanup(true);
}

std::vector<MenuItem*> KeyboardFocus::reachableItems() const {
    std::vector<MenuItem*> out;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // Mid-change the buttons are on their way out or not yet in.
    if (!scene || director->hasPendingScene() || dynamic_cast<TransitionScene*>(scene)) return out;
    std::vector<Menu*> menus;
    collectMenus(scene, menus);
    for (Menu* menu : menus)
        for (MenuItem* item : menu->items())
            if (reachable(menu, item)) out.push_back(item);
    // Reading order: higher rows first, since y grows upwards, then left to right. Centres at
    // (100, 300) and (50, 290) differ by 10 in height, so x decides and the second comes first.
    std::stable_sort(out.begin(), out.end(), [](const MenuItem* a, const MenuItem* b) {
        const Vec2 pa = itemCentre(a), pb = itemCentre(b);
        if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

// The item stays in `m_item` while it is out of reach, so closing a pop-up that covered it brings
// the focus back.
MenuItem* KeyboardFocus::focused() const {
    if (!m_item) return nullptr;
    const auto items = reachableItems();
    return std::find(items.begin(), items.end(), m_item.get()) != items.end() ? m_item.get() : nullptr;
}

void KeyboardFocus::focus(MenuItem* item) {
    m_item = RefPtr<MenuItem>(item);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!m_ring) m_ring = RefPtr<Node>(FocusRing::create(&m_item));
    if (!m_ring || !scene) return;
    // One ring serves all scenes: after a scene change it is taken from its old parent and added
    // to the running one.
    if (m_ring->getParent() != scene) {
        m_ring->removeFromParentAndCleanup(true);
        scene->addChild(m_ring.get(), kRingZOrder);
    }
}

void KeyboardFocus::keyPressed(KeyCode key) {
    if (key != KeyCode::Left && key != KeyCode::Right && key != KeyCode::Up && key != KeyCode::Down &&
        key != KeyCode::Tab && key != KeyCode::BackTab && key != KeyCode::Enter)
        return;
    if (!open()) return;
    const std::vector<MenuItem*> items = reachableItems();
    if (items.empty()) return;
    MenuItem* current =
        m_item && std::find(items.begin(), items.end(), m_item.get()) != items.end() ? m_item.get() : nullptr;
    if (!current) {
        auto def =
            std::find_if(items.begin(), items.end(), [](MenuItem* i) { return i->isKeyboardDefault(); });
        // Return with nothing focused presses the default item at once. Without a default it only
        // shows the focus, as the other keys do.
        if (key == KeyCode::Enter && def != items.end()) {
            press(*def);
            return;
        }
        // The first key shows where the focus is before it moves anywhere.
        focus(def != items.end() ? *def : items.front());
        return;
    }
    if (key == KeyCode::Enter) {
        press(current);
        return;
    }
    move(key, items);
}

// The focused item must be in `items`, as `keyPressed` has checked; otherwise `at` would be one
// past the end.
void KeyboardFocus::move(KeyCode key, const std::vector<MenuItem*>& items) {
    MenuItem* current = m_item.get();
    const auto at = std::find(items.begin(), items.end(), current) - items.begin();
    const auto n = static_cast<long>(items.size());
    if (key == KeyCode::Tab || key == KeyCode::BackTab) {
        // Going back by adding n - 1 avoids a negative remainder: from item 0 of 5, (0 + 4) % 5
        // gives 4, the last one.
        const long step = key == KeyCode::Tab ? 1 : n - 1;
        focus(items[static_cast<size_t>((at + step) % n)]);
        return;
    }
    // The nearest item whose centre lies that way, a sideways offset counting double.
    const Vec2 from = itemCentre(current);
    const Vec2 dir = key == KeyCode::Left    ? Vec2{-1.f, 0.f}
                     : key == KeyCode::Right ? Vec2{1.f, 0.f}
                     : key == KeyCode::Up    ? Vec2{0.f, 1.f}
                                             : Vec2{0.f, -1.f};
    MenuItem* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        if (item == current) continue;
        const Vec2 d = itemCentre(item) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Leaves out items behind the current one or level with it across the direction of travel.
        if (along <= 1.f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Going right, an item offset by (100, 0) costs 100 and one offset by (60, 30) costs 60 +
        // 2 * 30 = 120, so the straight one wins though it is farther along. On equal costs the
        // earlier in reading order is kept.
        const float cost = along + 2.f * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = item;
        }
    }
    // With nothing that way the focus stays put; only Tab and Shift+Tab wrap round.
    if (best) focus(best);
}

void KeyboardFocus::press(MenuItem* item) {
    // The handler may change the screen; the ring moves on with the next key.
    const Vec2 at = itemCentre(item);
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    // Both phases use the point taken beforehand, so the item is not read again after a handler
    // may have removed it.
    touches->handleTouch(TouchPhase::Began, kPressTouchId, at);
    touches->handleTouch(TouchPhase::Ended, kPressTouchId, at);
}

}  // namespace engine
