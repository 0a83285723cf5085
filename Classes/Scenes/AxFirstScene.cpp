#include "Scenes/AxFirstScene.h"

#include "Match/AxMatchRunner.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

// Until the loading scene is built the app opens on an empty court-green screen. A program that plays
// its own matches (autoplay, a recording, a replay) goes straight to them.
engine::Scene* createFirstScene() {
    if (AxMatchRunner* runner = AxMatchRunner::current()) return runner->firstScene();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({24, 96, 72, 255}));
    return scene;
}
