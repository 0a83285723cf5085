#include "Scenes/AxFirstScene.h"

#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Match/AxMatchRunner.h"
#include "Scenes/Loading/AxLoadresScene.h"

// The app opens on the start loading, which leads to the home screen. A program that plays its own
// matches (autoplay, a recording, a replay) goes straight to the first of them instead.
engine::Scene* createFirstScene() {
    if (AxMatchRunner* runner = AxMatchRunner::current()) return runner->firstScene();
    return AxLoadresScene::createScene(AxLoadingType::AppStart);
}

void dressRandomOpponent() {
    AxPublicData* data = AxPublicData::instance();
    data->randomEquip();
    data->setCheckedEquip(false, kEquipHero, std::rand() % 10);
}
