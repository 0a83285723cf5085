/*
 * Tests whether a menu item can be pressed, and presses a node by sending touches at its centre
 * through the director's dispatcher.
 */
#include "Match/AxBotPress.h"

#include "engine/core/director.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_dispatcher.h"

namespace bot_press {

bool pressable(const engine::MenuItemSprite* item) {
    return item && item->isVisibleInTree() && item->isEnabled();
}

void tap(const engine::Node* node, int id) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Both phases go out within one call under the same id, so no touch stays held afterwards.
    touches->handleTouch(engine::TouchPhase::Began, id, at);
    touches->handleTouch(engine::TouchPhase::Ended, id, at);
}

}  // namespace bot_press
