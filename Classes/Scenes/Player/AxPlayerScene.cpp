/*
 * Switches between choosing the characters and the shop laid over that choice. The scene starts
 * with the role layer, whose "next" callback opens the shop; the shop's close callback removes it
 * and has the role layer bring its gold and task badge up to date. The shop pointer doubles as the
 * record of whether the shop is open, so it must be cleared whenever the shop is removed.
 */
#include "Scenes/Player/AxPlayerScene.h"

#include "Match/AxMatchBanner.h"
#include "SDK/Cores/AxAudioManager.h"
#include "Scenes/AxScreenParts.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "engine/nodes/scene.h"

engine::Scene* AxPlayerScene::createScene() {
    return screen::sceneOf(create());
}

AxPlayerScene* AxPlayerScene::create() {
    return engine::createAutoreleased<AxPlayerScene>();
}

bool AxPlayerScene::init() {
    if (!Layer::init()) return false;
    addRoleLayer();
    return m_pRoleLayer != nullptr;
}

void AxPlayerScene::addRoleLayer() {
    m_pRoleLayer = AxRoleLayer::create();
    if (!m_pRoleLayer) return;
    m_pRoleLayer->setCallBack(this, menu_selector(AxPlayerScene::cbClickRoleLayerNext));
    addChild(m_pRoleLayer);
}

// A second "next" while the shop is open adds nothing.
void AxPlayerScene::addEquipLayer() {
    if (m_pEquipLayer) return;
    m_pEquipLayer = AxEquipLayer::create();
    if (!m_pEquipLayer) return;
    m_pEquipLayer->setCallBack(this, menu_selector(AxPlayerScene::cbClickEquipLayerClose));
    addChild(m_pEquipLayer, kShopZ, kShopTag);
}

void AxPlayerScene::cbClickRoleLayerNext(engine::Ref*) {
    addEquipLayer();
}

void AxPlayerScene::cbClickEquipLayerClose(engine::Ref*) {
    if (m_pEquipLayer) {
        m_pEquipLayer->removeFromParentAndCleanup(true);
        m_pEquipLayer = nullptr;
    }
    if (m_pRoleLayer) m_pRoleLayer->callbackGetTaskRewards(nullptr);
}

void AxPlayerScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    match_banner::show();
    AxAudioManager::instance()->playBgMusic("sound/menu.mp3");
}

void AxPlayerScene::onExit() {
    match_banner::hide();
    Layer::onExit();
}

// The key does nothing once the role layer is on its way to the home screen. Otherwise one press
// undoes one step: from a pop-up in the shop, the first press removes the pop-up, the second the
// shop, and the third leaves without a fade.
void AxPlayerScene::keyBackClicked() {
    if (!m_pRoleLayer || m_pRoleLayer->isLeaving()) return;
    if (engine::Node* popup = m_pRoleLayer->getChildByTag(AxRoleLayer::kPopupTag)) {
        popup->removeFromParentAndCleanup(true);
    } else if (m_pEquipLayer && m_pEquipLayer->getChildByTag(AxEquipLayer::kPopupTag)) {
        m_pEquipLayer->removeChildByTag(AxEquipLayer::kPopupTag, true);
    } else if (m_pEquipLayer) {
        cbClickEquipLayerClose(m_pEquipLayer);
    } else {
        m_pRoleLayer->leaveForHome(false);
    }
}
