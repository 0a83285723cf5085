/*
 * Creates the task board and sets its callback before adding it to the parent; without a parent or
 * board nothing happens.
 */
#include "Scenes/AxTaskBoard.h"

#include "Scenes/Rewards/AxTaskLayer.h"
#include "engine/nodes/node.h"

void openTaskBoard(engine::Node* parent, int zOrder, int tag, engine::Ref* target,
                   engine::SEL_MenuHandler handler) {
    if (!parent) return;
    AxTaskLayer* board = AxTaskLayer::create();
    if (!board) return;
    board->setCallBack(target, handler);
    parent->addChild(board, zOrder, tag);
}
