/*
 * Turns a request to leave a match into a scene replacement. A request is reported to the
 * observer, looked up in one shared table of makers, and the scene that maker builds goes to the
 * director. The table starts with the two loading scenes and can be changed or restored while the
 * program runs.
 */
#include "Scenes/AxSceneRouter.h"

#include "Scenes/Loading/AxLoadingScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"

namespace {
// The role scene comes through the full loading scene (the menu sheets), the next match through the
// short one (the opponent's skill sheet).
struct Routes {
    AxSceneRouter::SceneMaker roleScene = [] { return AxLoadresScene::createScene(AxLoadingType::Role); };
    AxSceneRouter::SceneMaker nextMatch = [] { return AxLoadingScene::createScene(); };
    AxSceneRouter::Observer observer;
};

Routes& routes() {
    static Routes r;
    return r;
}

// Returns a reference into the shared table, so setSceneMaker can assign through it.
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
    // An empty maker and a maker that returns null end the same way: the running scene stays.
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
