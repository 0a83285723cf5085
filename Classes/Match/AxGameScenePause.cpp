// Holding the match still under a pop-up, and the back key that opens and closes them.
#include "Match/AxGamePauseLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxOnlineRules.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"

// Gives the back key one meaning at a time and keeps the pause state. A replay is skipped, an
// online match asks about leaving, an open wheel or task board closes, and otherwise the pause
// layer opens. Pop-ups hold the match through pauseMatch, and removeChild lets it run again when
// one of them leaves.
void AxGameScene::keyBackClicked() {
    if (m_watch) {
        skipReplay();
        return;
    }
    if (m_bTutorial || isMatchDecided()) return;
    if (isOnlineMatch(*this)) {
        askToLeaveOnline(*this);
        return;
    }
    if (auto* wheel = dynamic_cast<AxGameTurntableLayer*>(getChildByTag(kTagTurntable))) {
        if (wheel->spinning) return;
        // The callback runs while the wheel is still in the scene, and the reference keeps it
        // alive until this block is done with it.
        engine::RefPtr<AxGameTurntableLayer> keep(wheel);
        callbackGetTurntableRewards(wheel);
        wheel->removeFromParentAndCleanup(true);
        return;
    }
    if (engine::Node* board = getChildByTag(kTagTaskBoard)) {
        board->removeFromParentAndCleanup(true);
        resumeMatch();
        return;
    }
    for (int tag : {kTagResult, kTagPause, kTagGiftBox})
        if (getChildByTag(tag)) return;
    openPauseLayer();
}

void AxGameScene::openPauseLayer() {
    if (m_bTutorial || isMatchDecided() || getChildByTag(kTagPause) || !isOwnMatch()) return;
    AxGamePauseLayer* layer = AxGamePauseLayer::create();
    if (!layer) return;
    // Paused only once the layer exists, so a failed creation leaves the match running.
    pauseMatch();
    AxGameCenter* platform = AxGameCenter::getInstance();
    if (platform->isExistInterstitial(3)) platform->showInterstitial(true, 1, 3, 0);
    layer->setCallBack(this, menu_selector(AxGameScene::callbackClickPauseReturn),
                       menu_selector(AxGameScene::callbackClickPauseResume),
                       menu_selector(AxGameScene::callbackClickPauseReplay));
    addChild(layer, 2000, kTagPause);
    if (platform->isExistInterstitial(3)) platform->showInterstitial(true, 2, 3, 0);
}

void AxGameScene::pauseMatch() {
    // The pause is a flag, not a count: after two pauses, one resume sets the match going.
    if (m_bMatchPaused) return;
    m_bMatchPaused = true;
    if (auto* physics = gbox2d::GB2Engine::peekInstance()) physics->pause();
    m_scenePause.pause(this);
}

void AxGameScene::resumeMatch() {
    if (!m_bMatchPaused) return;
    m_bMatchPaused = false;
    if (auto* physics = gbox2d::GB2Engine::peekInstance()) physics->resume();
    m_scenePause.resume();
}

// However a pop-up that holds the match leaves (its own button, the back key, its owner), the match
// runs again.
void AxGameScene::removeChild(engine::Node* child, bool cleanup) {
    // The tag is read first because the removal may free the child.
    const int tag = child ? child->getTag() : -1;
    engine::Layer::removeChild(child, cleanup);
    if (tag == kTagPause || tag == kTagTaskBoard || tag == kTagTurntable || tag == kTagGiftBox) resumeMatch();
}
