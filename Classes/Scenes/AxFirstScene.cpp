#include "Scenes/AxFirstScene.h"

#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Match/AxMatchRunner.h"

// Until the loading scenes are built the app opens straight on a match: player 1 in the worn outfit
// against a random opponent, the match's sheets loaded first. A program that plays its own matches
// (autoplay, a recording, a replay) goes to the first of them instead.
engine::Scene* createFirstScene() {
    if (AxMatchRunner* runner = AxMatchRunner::current()) return runner->firstScene();
    dressRandomOpponent();
    loadMatchSheets();
    return AxGameScene::createScene();
}

void dressRandomOpponent() {
    AxPublicData* data = AxPublicData::instance();
    data->randomEquip();
    data->setCheckedEquip(false, 5, std::rand() % 10);
}
