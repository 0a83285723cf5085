/*
 * Keeps one replaceable maker for the match scene and hands out an empty scene when the maker is
 * unset or returns null.
 */
#include "Scenes/AxMatchSceneFactory.h"

#include "engine/base/log.h"
#include "engine/nodes/scene.h"

namespace {
AxMatchSceneMaker& maker() {
    static AxMatchSceneMaker m;
    return m;
}
}  // namespace

void setMatchSceneMaker(AxMatchSceneMaker m) {
    maker() = std::move(m);
}

engine::Scene* createMatchScene() {
    if (maker()) {
        if (engine::Scene* scene = maker()()) return scene;
    }
    engine::logWarning("no match scene to start: an empty scene stands in");
    return engine::Scene::create();
}
