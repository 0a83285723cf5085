#include "Scenes/AxSceneRouter.h"

#include "Match/AxGameScene.h"
#include "Scenes/AxFirstScene.h"
#include "engine/base/log.h"
#include "engine/core/director.h"

namespace {
// Until the loading scenes and the role scene exist, the role scene is the scene the app opens
// with, and the next match is a fresh match scene.
struct Routes {
    AxSceneRouter::SceneMaker roleScene = createFirstScene;
    AxSceneRouter::SceneMaker nextMatch = AxGameScene::createScene;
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
