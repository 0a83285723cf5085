#include "Scenes/AxFirstScene.h"

#include "Scenes/Loading/AxLoadresScene.h"

engine::Scene* createFirstScene() {
    return AxLoadresScene::createScene(AxLoadingType::AppStart);
}
