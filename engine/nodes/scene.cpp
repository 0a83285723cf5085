/*
 * Sets up the root node, taking its size from the director's window size once, at init.
 */
#include "engine/nodes/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
