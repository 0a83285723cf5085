#include "Scenes/AxTaskBoard.h"

#include "engine/base/log.h"
#include "engine/nodes/node.h"

void openTaskBoard(engine::Node* parent, int zOrder, int tag, engine::Ref* target,
                   engine::SEL_MenuHandler handler) {
    (void)parent;
    (void)zOrder;
    (void)tag;
    (void)target;
    (void)handler;
    engine::log("task board not built yet");
}
