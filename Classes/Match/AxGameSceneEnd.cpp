// The end of a point and of the match: the win or lose picture, the match's bookkeeping (score,
// leaderboard, character unlocks), the rating and video offers, the result layer, the gift box
// offered at the start and the ways out of the scene.
#include <utility>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxRecords.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxKeptReplay.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchListener.h"
#include "Match/AxMatchWatch.h"
#include "Match/AxOnlineRules.h"
#include "Match/AxUnlockLayer.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/AxSceneRouter.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"

namespace {
constexpr int kWinBonus = 500;
constexpr int kCharacters = 10;
constexpr float kLeaveDelay = 0.05f;

// Beating the computer character to beat next moves the unlock table on; every tenth step unlocks
// the next own character. `animate`: a new own character was unlocked (there is one to show).
struct UnlockStep {
    int u1;
    int u2;
    int unlocked;
    bool animate;
};

UnlockStep nextUnlock(int u1, int u2) {
    if (u2 + 1 < kCharacters) return {u1, u2 + 1, u1 + 1, false};
    if (u1 + 1 < kCharacters) return {u1 + 1, 0, u1 + 2, true};
    return {kCharacters - 1, 0, kCharacters, false};
}

void storeInt(const settings::Key<int>& key, int value) {
    settings::set(key, value);
    settings::flush();
}

// The video or rating offer over the ended match; without one, the result layer at once.
template <class Offer>
void showOffer(AxGameScene* scene, engine::SEL_MenuHandler handler, int tag, bool won) {
    Offer* offer = Offer::create();
    if (!offer) {
        scene->showGameResultLayer(won);
        return;
    }
    offer->setCallBack(scene, handler);
    scene->addChild(offer, 2000, tag);
}

// The offer has answered: it goes, a reward it paid is left for the result layer to roll in (only
// what was paid), and the result layer comes in every case.
void closeOffer(AxGameScene* scene, engine::Node* offer, bool paid, const settings::Key<int>& rewardKey,
                int reward) {
    engine::RefPtr<engine::Node> keep(offer);
    if (offer) offer->removeFromParentAndCleanup(true);
    if (paid) {
        storeInt(rewardKey, reward);
        scene->callbackGetTaskRewards(nullptr);
    }
    if (AxGameResultLayer* result = AxGameResultLayer::create(scene->resultData()))
        scene->addChild(result, 2000, AxGameScene::kTagResult);
}
}  // namespace

AxResultData AxGameScene::resultData() const {
    return {m_currScore1.getCurrentValue(), m_nPlayer1Rounds, m_nPlayer2Rounds, isTwoPlayerMatch()};
}

void AxGameScene::noteMatchEnd(bool player1Won) {
    m_summary.player1Character = m_pGamePlayer1 ? static_cast<int>(m_pGamePlayer1->getTxSkillType()) : 0;
    m_summary.player2Character = m_pGamePlayer2 ? static_cast<int>(m_pGamePlayer2->getTxSkillType()) : 0;
    m_summary.player1Won = player1Won;
}

// Taken where a runner takes a replay's end, so the kept replay and a recorded one end alike.
void AxGameScene::keepEndOfReplay() {
    if (m_keptReplay) closeReplay(*m_keptReplay, *this);
}

bool AxGameScene::isMatchDecided() const {
    return m_bGameOver || m_nPlayer1Rounds >= 2 || m_nPlayer2Rounds >= 2;
}

void AxGameScene::showWinLose(bool player1Won) {
    if (m_bReplaying) return;  // seen when the tick was first played
    const bool won = player1Won == (ownSide() == 1);
    // Two people at one machine share the screen: it names the side that won the point.
    const char* name = isLocalTwoPlayerMatch() ? (player1Won ? "point1" : "point2") : won ? "win" : "lose";
    engine::Sprite* picture = axObjectSprite(std::string(name) + ".png");
    picture->setName(name);
    picture->setPosition(m_winSize.width / 2.f, m_winSize.height / 2.f);
    picture->setOpacity(0);
    addChild(picture, 2000);
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([picture] { picture->setOpacity(255); }),
        engine::FadeOut::create(2.f), engine::RemoveSelf::create()));
}

void AxGameScene::setGameOver(bool player1Won) {
    if (m_bGameOver) return;
    m_bGameOver = true;
    setKeypadEnabled(false);
    setGameButtonPadEnable(false);
    unscheduleUpdate();

    AxPublicData* data = AxPublicData::instance();
    AxGameCenter* platform = AxGameCenter::getInstance();
    // The win bonus is part of the score the result layer shows, so it is credited with it (also in
    // a match that pays nothing: its replay plays as a local one and ends in the same state).
    if (player1Won) m_currScore1.add(kWinBonus);
    // A restore to before the end and the end played again (a rollback): the match ends in the same
    // state, but what the end shows, pays and tells happened once.
    if (std::exchange(m_bEndShown, true)) {
        noteMatchEnd(player1Won);
        return;
    }
    if (m_watch) {
        noteMatchEnd(player1Won);
        endWatchedMatch();
        return;
    }
    if (isTwoPlayerMatch() && !isOnlineMatch(*this)) {
        // A local match cannot farm rewards: no score, no coins, no tasks, no unlocks, no offers.
        AxAudioManager::instance()->playGameEffect("sound/win.ogg");
        noteMatchEnd(player1Won);
        keepEndOfReplay();
        if (AxMatchListener* listener = AxMatchListener::current()) {
            listener->matchEnded(*this, m_summary);
            return;
        }
        if (AxGameResultLayer* layer = AxGameResultLayer::create(resultData()))
            addChild(layer, 2000, kTagResult);
        return;
    }
    bool unlockAnimation = false;
    int unlocked1 = 0;
    // Online, the match ends here: nothing of it is paid, counted or unlocked in the save.
    if (!isOnlineMatch(*this)) {
        const int total = settings::added(settings::kLastScore, m_currScore1.getCurrentValue());
        storeInt(settings::kLastScore, total);
        platform->submitScore(total);
        data->setScoreStatus(3, total);
        storeInt(settings::kScoreCount, total);
        callbackGetTaskRewards(nullptr);

        if (player1Won) {
            AxAudioManager::instance()->playGameEffect("sound/win.ogg");
            platform->setWinCount(platform->getWinCount() + 1);
            const int u1 = settings::get(settings::kUnlock1), u2 = settings::get(settings::kUnlock2);
            const int beaten = m_pGamePlayer2 ? static_cast<int>(m_pGamePlayer2->getTxSkillType()) : -1;
            if (u2 == beaten) {
                const UnlockStep step = nextUnlock(u1, u2);
                if (step.u2 == 0) {
                    data->setCheckedEquip(true, 5, step.u1);
                    data->setCheckedEquip(false, 5, 0);
                }
                settings::set(settings::kUnlock1, step.u1);
                storeInt(settings::kUnlock2, step.u2);
                data->setUnlockCharacter(0, step.unlocked);
                storeInt(settings::kUnlockRoleCount, step.unlocked);
                if (step.u1 <= step.u2) {
                    data->setUnlockAICharacter(2, step.unlocked);
                    storeInt(settings::kUnlockAiRoleCount, step.unlocked);
                }
                callbackGetTaskRewards(nullptr);
                unlockAnimation = step.animate;
                unlocked1 = step.u1;
            }
        } else {
            AxAudioManager::instance()->playGameEffect("sound/lose.ogg");
            platform->setLoseCount(platform->getLoseCount() + 1);
        }
    }

    noteMatchEnd(player1Won);
    // The records count what the save counts.
    if (!isOnlineMatch(*this))
        records::note({m_summary.player1Character, player1Won, m_currScore1.getCurrentValue(),
                       m_summary.rallies, m_summary.player1Smashes, m_summary.player1SuperHits});
    keepEndOfReplay();
    // Whoever runs matches back to back (the autoplay bot, a replay) takes it from here.
    if (AxMatchListener* listener = AxMatchListener::current()) {
        listener->matchEnded(*this, m_summary);
        return;
    }

    if (unlockAnimation) {
        engine::log("unlock");
        AxUnlockLayer* layer = AxUnlockLayer::create();
        addChild(layer, 2000);
        layer->unlockAnimate(unlocked1);
        return;
    }
    if (player1Won) {
        const int wins = platform->getWinCount();
        const bool rated = settings::get(settings::kClickRateButton);
        if ((!rated && wins % 3 == 0) || (rated && wins % 7 == 0)) {
            showRateGuideLayer();
        } else {
            showGameResultLayer(true);
        }
        return;
    }
    if (platform->isExistVideoAd(2) && platform->getLoseCount() % 2 == 0) {
        showWatchVideoAdLayer();
    } else {
        showGameResultLayer(false);
    }
}

void AxGameScene::showGameResultLayer(bool won) {
    engine::log("AxGameScene::showGameResultLayer");
    AxGameCenter* platform = AxGameCenter::getInstance();
    const int slot = won ? 7 : 8;
    if (platform->isExistInterstitial(slot)) platform->showInterstitial(true, 1, slot, 0);
    if (AxGameResultLayer* layer = AxGameResultLayer::create(resultData())) addChild(layer, 2000, kTagResult);
    if (platform->isExistInterstitial(slot)) platform->showInterstitial(true, 2, slot, 0);
}

void AxGameScene::showWatchVideoAdLayer() {
    engine::log("AxGameScene::showWatchVideoAdLayer");
    showOffer<AxWatchVideoLayer>(this, menu_selector(AxGameScene::cbWatchedVideoAd), kTagWatchVideo, false);
}

void AxGameScene::cbWatchedVideoAd(engine::Ref* layer) {
    auto* offer = dynamic_cast<AxWatchVideoLayer*>(layer);
    closeOffer(this, offer, offer && offer->watched && AxPayment::payVideoCoins(), settings::kVideoRewardCoin,
               AxPayment::kVideoCoins);
}

void AxGameScene::showRateGuideLayer() {
    engine::log("AxGameScene::showRateGuideLayer");
    showOffer<AxRateLayer>(this, menu_selector(AxGameScene::cbShowRateGuideLayer), kTagRate, true);
}

void AxGameScene::cbShowRateGuideLayer(engine::Ref* layer) {
    auto* offer = dynamic_cast<AxRateLayer*>(layer);
    closeOffer(this, offer, offer && offer->rated && AxPayment::payRateCoins(), settings::kRateRewardCoin,
               AxPayment::kRateCoins);
}

void AxGameScene::showGiftBoxLayer(float) {
    if (m_bTutorial || isTwoPlayerMatch() || isMatchDecided() || !isOwnMatch() ||
        !AxGameCenter::getInstance()->isExistGiftAd(0))
        return;
    if (const AxMatchListener* listener = AxMatchListener::current(); listener && !listener->offersGiftBox())
        return;
    // Not over another pop-up: closing the box would let the match run under it.
    for (int tag : {kTagPause, kTagTaskBoard, kTagTurntable})
        if (getChildByTag(tag)) return;
    AxGiftBoxLayer* layer = AxGiftBoxLayer::create();
    if (!layer) return;
    pauseMatch();
    // The box can give a round away: no input a replay holds.
    forgetKeptReplay();
    layer->setCallBack(this, menu_selector(AxGameScene::callbackClickOpenGiftBox));
    addChild(layer, 2000, kTagGiftBox);
}

void AxGameScene::callbackClickOpenGiftBox(engine::Ref* obj) {
    resumeMatch();
    auto* box = dynamic_cast<AxGiftBoxLayer*>(obj);
    if (!box) return;
    if (box->kind == 1) {
        if (m_bPointOver) return;
        m_bWaitKickOff = true;
        AxAudioManager::instance()->playGameEffect("sound/score.ogg");
        m_nWinBallCount = m_nPlayer1Score = box->amount;
        showScore(m_pScoreLabel1, m_nPlayer1Score);
        showSkillAnimation(true);
        showWinLose(true);
        // The score jumps to the round's end at once: the player is told where it came from.
        AxNotice::showString(AxGiftBoxLayer::kRoundWinText, box->amount);
        m_bPointOver = true;
        // The round win decides the rally as a landing would: a shuttle still in flight is out of play
        // and its landing scores nothing in the next round.
        AxPublicData::instance()->rallyEnded = true;
        if (m_pGameBall) {
            m_pGameBall->setActive(false);
            m_pGameBall->setVisible(false);
        }
        if (!compareResult()) startRuleTimer(2.f, AxRuleEvent::Serve, 1);
        return;
    }
    if (box->kind < 2 || box->kind > 10) return;
    if (!AxPayment::payGiftBoxPrize(box->kind, box->itemId, box->amount)) return;
    AxAudioManager::instance()->playGameEffect(box->kind <= 5 ? "sound/coin_update1.ogg"
                                                              : "sound/turntablerewards.ogg");
    callbackGetTaskRewards(nullptr);
}

void AxGameScene::callbackClickPauseResume(engine::Ref*) {
    resumeMatch();
}

void AxGameScene::callbackClickPauseReturn(engine::Ref*) {
    resumeMatch();
    scheduleOnce([this](float dt) { gotoLoadresScene(dt); }, kLeaveDelay, "gotoLoadresScene");
}

void AxGameScene::callbackClickPauseReplay(engine::Ref*) {
    resumeMatch();
    scheduleOnce([this](float dt) { gotoLoadingScene(dt); }, kLeaveDelay, "gotoLoadingScene");
}

void AxGameScene::gotoLoadresScene(float) {
    AxSceneRouter::go(AxSceneRouter::Destination::RoleScene);
}

void AxGameScene::gotoLoadingScene(float) {
    AxSceneRouter::go(AxSceneRouter::Destination::NextMatch);
}

bool AxGameScene::isLocalTwoPlayerMatch() const {
    return isTwoPlayerMatch() && seatKind(1) != AxSeatKind::Remote && seatKind(2) != AxSeatKind::Remote &&
           !isOnlineMatch(*this);
}

bool AxGameScene::isOwnMatch() const {
    return !m_watch && !isOnlineMatch(*this);
}

const AxReplay* AxGameScene::replayToWatch() const {
    if (m_watch) return &m_watch->replay;
    if (!m_keptReplay || !m_bKeptReplayWatchable || m_keptReplay->endTick == 0) return nullptr;
    return &*m_keptReplay;
}

void AxGameScene::skipReplay() {
    if (!m_watch || m_watch->ended) return;
    engine::Director::getInstance()->setTicksPerTick(AxMatchWatch::kSkipTicksPerTick);
}

void AxGameScene::endWatchedMatch() {
    AxMatchWatch& watch = *m_watch;
    endWatch(watch);
    if (hashMatch(*this) != watch.replay.endHash || m_nTick != watch.replay.endTick)
        engine::log("watch again: the replay ended at tick %llu, apart from its match (tick %llu)",
                    static_cast<unsigned long long>(m_nTick),
                    static_cast<unsigned long long>(watch.replay.endTick));
    if (engine::Node* badge = getChildByName("replay badge")) badge->removeFromParentAndCleanup(true);
    // The result it was watched from, as it was: nothing is paid or counted again.
    if (AxGameResultLayer* layer = AxGameResultLayer::createAgain(watch.result, watch.coinsPaid))
        addChild(layer, 2000, kTagResult);
}
