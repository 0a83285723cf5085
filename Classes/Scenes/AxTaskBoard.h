#pragma once

#include "engine/ui/menu_item.h"

namespace engine {
class Node;
}

// Opens the task board over `parent` at the pop-up place of that screen (z-order and tag); the board
// calls `handler` on `target` after a reward has been claimed so the opener refreshes its badge.
void openTaskBoard(engine::Node* parent, int zOrder, int tag, engine::Ref* target,
                   engine::SEL_MenuHandler handler);
