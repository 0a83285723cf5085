/*
 * Runs a tick counter that frees old skill sheets on the first tick, loads the needed ones on the
 * second, and then waits before it replaces itself with the match. The hero choices and the record
 * of which skill sheets are loaded live in AxPublicData, so they outlast this layer. Whether an
 * advertisement was shown in init decides both the length of the wait and the clean-up at its end.
 */
#include "Scenes/Loading/AxLoadingScene.h"

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchResources.h"
#include "Scenes/AxScreenParts.h"
#include "Scenes/Loading/AxLoadingResources.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

engine::Scene* AxLoadingScene::createScene() {
    return screen::sceneOf(create());
}

AxLoadingScene* AxLoadingScene::create() {
    return engine::createAutoreleased<AxLoadingScene>();
}

bool AxLoadingScene::init() {
    if (!Layer::init()) return false;
    m_bNativeAdShown = loading::showNativeAdIfAny();
    if (!m_bNativeAdShown) {
        if (engine::Sprite* picture = engine::Sprite::create("axLoading.png")) {
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            picture->setPosition(win.width / 2.f, win.height / 2.f);
            addChild(picture);
        }
    }
    m_nTicks = 0;
    schedule([this](float) { tick(); }, 0.f, "tick");
    return true;
}

// releaseRes and loadRes raise the counter themselves, so each runs once and the release comes a
// tick before the load. The third call counts to 3, and the match starts on the 50th call, or on
// the 150th with an advertisement.
void AxLoadingScene::tick() {
    if (m_nTicks == 0) {
        releaseRes();
        return;
    }
    if (m_nTicks == 1) {
        loadRes();
        return;
    }
    ++m_nTicks;
    if (m_nTicks < (m_bNativeAdShown ? kStartTickWithAd : kStartTick)) return;
    // Stops the ticks first, so that no later one can start the match a second time.
    unschedule("tick");
    if (m_bNativeAdShown) loading::hideNativeAd();
    startGame();
}

void AxLoadingScene::releaseRes() {
    ++m_nTicks;
    AxPublicData* data = AxPublicData::instance();
    releaseSkillSheetsUnusedBy(data->getCheckedEquip(true, kEquipHero),
                               data->getCheckedEquip(false, kEquipHero));
}

// The player's sheet loads only when the hero differs from the recorded one. With player 3 already
// recorded and opponent 5, only sheet 5 is loaded; with both at 3 nothing is, because the two
// share one sheet.
void AxLoadingScene::loadRes() {
    ++m_nTicks;
    AxPublicData* data = AxPublicData::instance();
    const int player = data->getCheckedEquip(true, kEquipHero);
    const int ai = data->getCheckedEquip(false, kEquipHero);
    if (player != data->playerSkillSheet) {
        loading::loadSheet(skillSheetName(player));
        data->playerSkillSheet = player;
    }
    data->aiSkillSheet = ai;
    if (ai != player) loading::loadSheet(skillSheetName(ai));
}

void AxLoadingScene::startGame() {
    engine::Director::getInstance()->replaceScene(AxGameScene::createScene());
}
