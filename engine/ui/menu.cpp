/*
 * Turns one finger's touch into selecting and activating items, and lays the items out in a column
 * or a row. A touch starts in touchBegan, moves the selection in touchMoved and finishes in
 * touchEnded or touchCancelled; m_state makes the last three do nothing unless a touch is being
 * tracked. m_selectedItem is a plain pointer to a child, so forgetRemovedSelection and removeChild
 * drop it once the item leaves. itemAt is the hit test behind both the touches and claimsTouchAt.
 */
#include "engine/ui/menu.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init() {
    return init(std::vector<MenuItem*>{});
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = TouchDispatcher::kMenuPriority;
    m_swallowsTouches = true;
    setTouchEnabled(true);
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2.f, win.height / 2.f);
    m_cascadeColor = true;
    m_cascadeOpacity = true;
    int z = 0;
    // Later items get a higher z and so lie on top. A null entry is skipped and uses up no z: {a,
    // nullptr, b} gives a 0 and b 1.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (Node* c : m_children)
        if (auto* item = dynamic_cast<MenuItem*>(c)) out.push_back(item);
    return out;
}

MenuItem* Menu::itemAt(const Vec2& location) const {
    // Children are drawn in order, so the last one is on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        const Size s = item->getContentSize();
        if (Rect{0.f, 0.f, s.width, s.height}.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (m_state != State::Waiting || !m_enabled || !isVisibleInTree()) return false;
    // itemAt walks the children from the back of the list, so they must be in drawing order before
    // it runs.
    sortAllChildren();
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) return false;
    m_state = State::TrackingTouch;
    m_selectedItem->selected();
    return true;
}

bool Menu::claimsTouchAt(const Vec2& location) const {
    return m_state == State::Waiting && m_enabled && isRunning() && isVisibleInTree() && itemAt(location);
}

void Menu::forgetRemovedSelection() {
    // Items can leave the menu while a finger is down (removeAllChildren, a handler); never touch
    // one that is no longer a child.
    if (m_selectedItem && std::find(m_children.begin(), m_children.end(), m_selectedItem) == m_children.end())
        m_selectedItem = nullptr;
}

void Menu::touchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch) return;
    forgetRemovedSelection();
    MenuItem* item = itemForTouch(touch);
    if (item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    // Off every item this becomes nullptr while the touch stays tracked, so sliding back onto an
    // item selects it again and a release outside activates nothing.
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::touchEnded(Touch*) {
    if (m_state != State::TrackingTouch) return;
    // Back to Waiting before the handler runs: if it takes the menu off the stage, stopTracking in
    // onExit finds nothing to end.
    m_state = State::Waiting;
    forgetRemovedSelection();
    // The handler may remove the menu or the item; both stay alive until it returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item(m_selectedItem);
    m_selectedItem = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    stopTracking();
}

void Menu::stopTracking() {
    if (m_state != State::TrackingTouch) return;
    forgetRemovedSelection();
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = State::Waiting;
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == m_selectedItem) m_selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // A subclass may keep its choice while waiting; it must not outlive the item either.
    forgetRemovedSelection();
    // A finger still down when the menu leaves the screen lets its item go without activating it.
    stopTracking();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    const auto list = items();
    // Starts at minus one padding because n items have n - 1 gaps. Heights 40 and 60 with padding
    // 5 give 105, so y starts at 52.5 and the items land at 32.5 and -22.5. These are centres, so
    // the layout expects items anchored in their middle.
    float height = -padding;
    for (MenuItem* i : list) height += i->getContentSize().height * i->getScaleY() + padding;
    float y = height / 2.f;
    for (MenuItem* i : list) {
        const float h = i->getContentSize().height * i->getScaleY();
        i->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto list = items();
    // Widths 100 and 50 with padding 10 give 160: from x = -80 the items are centred at -30 and
    // 55.
    float width = -padding;
    for (MenuItem* i : list) width += i->getContentSize().width * i->getScaleX() + padding;
    float x = -width / 2.f;
    for (MenuItem* i : list) {
        const float w = i->getContentSize().width * i->getScaleX();
        i->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

}  // namespace engine
