/*
 * Plays a node inside a new scene for a set number of frames, or an empty scene when the node is
 * null, then drains the release pool.
 */
#include "fuzz/fuzz_stage.h"

#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"

namespace fuzz {

void runOnStage(engine::Node* node, int frames) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    if (node) scene->addChild(node);
    director->runWithScene(scene);
    for (int i = 0; i < frames; ++i) director->drawScene();
    engine::ReleasePool::instance().drain();
}

}  // namespace fuzz
