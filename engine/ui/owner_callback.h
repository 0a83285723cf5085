#pragma once

#include "engine/ui/menu_item.h"

namespace engine {

// The owner a pop-up or a panel answers when it is done, as a menu item answers its target: a
// target and its handler, called with the one that answers. Empty until set; the target outlives
// what holds it.
struct OwnerCallback {
    Ref* target = nullptr;
    SEL_MenuHandler handler = nullptr;

    // Calls the handler with `sender`; false when no callback is set.
    bool operator()(Ref* sender) const {
        if (!target || !handler) return false;
        (target->*handler)(sender);
        return true;
    }
};

}  // namespace engine
