#include "SDK/Cores/AxRadioMenu.h"

#include <cstdarg>

#include "engine/base/log.h"

AxRadioMenu* AxRadioMenu::create() {
    return createWithArray({});
}

AxRadioMenu* AxRadioMenu::create(engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    AxRadioMenu* menu = item ? createWithItems(item, args) : createWithArray({});
    va_end(args);
    return menu;
}

AxRadioMenu* AxRadioMenu::createWithItem(engine::MenuItem* item) {
    return create(item, nullptr);
}

AxRadioMenu* AxRadioMenu::createWithItems(engine::MenuItem* first, va_list rest) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item = first; item; item = va_arg(rest, engine::MenuItem*)) items.push_back(item);
    return createWithArray(items);
}

AxRadioMenu* AxRadioMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    AxRadioMenu* menu = engine::createAutoreleased<AxRadioMenu>(items);
    if (menu && !menu->items().empty()) menu->setSelectedByIndex(1);
    return menu;
}

void AxRadioMenu::unselectAllBut(engine::MenuItem* keep) {
    for (engine::MenuItem* item : items())
        if (item != keep) item->unselected();
}

void AxRadioMenu::setSelectedByIndex(int index) {
    sortAllChildren();
    const std::vector<engine::MenuItem*> list = items();
    if (index < 1 || index > static_cast<int>(list.size())) {
        engine::log("index > =0 and index <count");
        return;
    }
    unselectAllBut(nullptr);
    list[static_cast<size_t>(index - 1)]->selected();
}

bool AxRadioMenu::touchBegan(engine::Touch* touch) {
    // The menu claims and presses as any menu does; a touch that misses keeps the last choice, which
    // the plain menu would forget.
    engine::MenuItem* choice = m_selectedItem;
    if (!engine::Menu::touchBegan(touch)) {
        m_selectedItem = choice;
        return false;
    }
    unselectAllBut(m_selectedItem);
    return true;
}

void AxRadioMenu::touchMoved(engine::Touch*) {
    // The pressed item stays the choice wherever the finger goes.
}

void AxRadioMenu::touchEnded(engine::Touch* touch) {
    if (m_state != State::TrackingTouch) engine::log("[Menu ccTouchEnded] -- invalid state");
    m_state = State::Waiting;
    forgetRemovedSelection();
    // The handler may remove the menu or the item; both stay alive until it returns.
    engine::RefPtr<engine::Menu> keep(this);
    engine::RefPtr<engine::MenuItem> pressed(m_selectedItem);
    if (pressed) pressed->activate();
    if (engine::MenuItem* under = itemForTouch(touch)) unselectAllBut(under);
}

void AxRadioMenu::touchCancelled(engine::Touch*) {
    if (m_state != State::TrackingTouch) engine::log("[Menu ccTouchCancelled] -- invalid state");
    m_state = State::Waiting;
}
