#include "Scenes/AxSceneRouter.h"

#include "Match/AxGameScene.h"
#include "Scenes/AxFirstScene.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

namespace {
// A blank scene that opens `next` one frame later. A match scene takes the physics world with it
// when it is destroyed, which is after the scene replacing it has entered: going from a match
// straight into a scene that builds a world would lose the new world. Here the old match is gone
// before the next scene is made, as with the loading scenes.
engine::Scene* throughBlankScene(AxSceneRouter::SceneMaker next) {
    engine::Scene* blank = engine::Scene::create();
    blank->addChild(engine::LayerColor::create({0, 0, 0, 255}));
    blank->scheduleOnce(
        [next](float) {
            if (engine::Scene* scene = next()) engine::Director::getInstance()->replaceScene(scene);
        },
        0.f, "next");
    return blank;
}

// Until the loading scenes and the role scene exist, the role scene is the scene the app opens
// with, and the next match is a fresh match scene.
struct Routes {
    AxSceneRouter::SceneMaker roleScene = [] { return throughBlankScene(createFirstScene); };
    AxSceneRouter::SceneMaker nextMatch = [] { return throughBlankScene(AxGameScene::createScene); };
    AxSceneRouter::Observer observer;
};

Routes& routes() {
    static Routes r;
    return r;
}

AxSceneRouter::SceneMaker& makerFor(AxSceneRouter::Destination destination) {
    return destination == AxSceneRouter::Destination::RoleScene ? routes().roleScene : routes().nextMatch;
}

const char* nameOf(AxSceneRouter::Destination destination) {
    return destination == AxSceneRouter::Destination::RoleScene ? "role scene" : "next match";
}
}  // namespace

void AxSceneRouter::go(Destination destination) {
    if (routes().observer) routes().observer(destination);
    const SceneMaker& maker = makerFor(destination);
    engine::Scene* scene = maker ? maker() : nullptr;
    if (!scene) {
        engine::log("AxSceneRouter: no scene for the %s", nameOf(destination));
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

void AxSceneRouter::setSceneMaker(Destination destination, SceneMaker maker) {
    makerFor(destination) = std::move(maker);
}

void AxSceneRouter::setObserver(Observer observer) {
    routes().observer = std::move(observer);
}

void AxSceneRouter::reset() {
    routes() = Routes{};
}
