#include "Scenes/AxFirstScene.h"

#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"

// Until the loading scenes are built the app opens straight on a match: player 1 in the worn outfit
// against a random opponent, the match's sheets loaded first.
engine::Scene* createFirstScene() {
    AxPublicData* data = AxPublicData::instance();
    data->randomEquip();
    data->setCheckedEquip(false, 5, std::rand() % 10);
    loadMatchSheets();
    return AxGameScene::createScene();
}
