#include "Scenes/AxFirstScene.h"

#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

// Until the loading scene is built the app opens on an empty court-green screen.
engine::Scene* createFirstScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({24, 96, 72, 255}));
    return scene;
}
