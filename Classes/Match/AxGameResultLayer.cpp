/*
 * Shows how a match ended and, for one player, pays the match's coins and shows them with the
 * score. Everything is built once, after the enter transition: initLayer picks the one-player or
 * the two-player layout, and rewards waiting in the settings then roll the coin number up. A layer
 * made by createAgain shows the same result a second time, so it skips the payment, the score
 * reset, the random equipment and the rewards. The buttons for back, play and watch all go through
 * leave, which locks the layer and changes the scene a moment later.
 */
#include "Match/AxGameResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchBanner.h"
#include "Match/AxMatchWatch.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxGameUtils.h"
#include "Scenes/AxSceneRouter.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {
// The native advertisement's box (668 x 217 in a 320-point-high screen) on the left of the content.
constexpr float kAdWidth = 668.f, kAdHeight = 217.f, kAdScreenHeight = 320.f;
// Raises the content by this much when there is an advertisement; place adds it to the height.
constexpr float kAdShift = 30.f;
// The names under which the two rolls are scheduled. onExit and rollCoins stop them by the same
// names.
constexpr const char* kVideoRollKey = "updateVideoAdReward";
constexpr const char* kRateRollKey = "updateRateReward";

engine::LabelAtlas* vsDigits(int value) {
    return AxGameUtils::createLabelAtlas(std::to_string(value), "gamelayer/axResultvsnum.png", 37, 44, '+');
}

engine::LabelAtlas* resultDigits(int value) {
    return AxGameUtils::createLabelAtlas(std::to_string(value), "gamelayer/axResultnum.png", 17, 24, '+');
}

// The node stays at scale 0 through the delay and then takes 0.25 s to grow. With delays of 0,
// 0.25 and 0.5 s, each menu button starts as the one before it is done.
void grow(engine::Node* node, float delay) {
    node->setScale(0.f);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.25f, 1.f)));
}

// A reward left for this layer (by the video or the rating offer) is taken once: the key goes back to 0.
int takeReward(const settings::Key<int>& key) {
    const int reward = settings::get(key);
    // Nothing waiting: the key is left as it is and no write is made.
    if (reward <= 0) return 0;
    settings::set(key, 0);
    // Written out at once, so that a reward already taken does not come back if the game closes
    // before the next save.
    settings::flush();
    return reward;
}
}  // namespace

AxGameResultLayer* AxGameResultLayer::create(const AxResultData& data) {
    auto layer = std::make_unique<AxGameResultLayer>(data);
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

// For a result that was already paid. Both fields are set before the layer can enter the stage,
// because createLabel reads them there to show coinsPaid instead of paying again.
AxGameResultLayer* AxGameResultLayer::createAgain(const AxResultData& data, int coinsPaid) {
    auto layer = std::make_unique<AxGameResultLayer>(data);
    layer->m_bAgain = true;
    layer->m_nMatchCoins = coinsPaid;
    if (!layer->init()) return nullptr;
    layer->autorelease();
    return layer.release();
}

// With two players the platform is not even asked. The answer is kept for the layer's life, since
// the pictures, the positions and showAd must all follow the same layout.
AxGameResultLayer::AxGameResultLayer(const AxResultData& data)
    : AxModalLayer(kTouchPriority),
      m_data(data),
      m_bNativeAd(!data.twoPlayers && AxGameCenter::getInstance()->isExistNativeAd(2, 1)) {}

bool AxGameResultLayer::init() {
    if (!AxModalLayer::init()) return false;
    setColor({0, 0, 0});
    setOpacity(200);
    return true;
}

void AxGameResultLayer::onEnterTransitionDidFinish() {
    AxModalLayer::onEnterTransitionDidFinish();
    if (m_pMenu) return;  // built once, even if put back on stage
    // Has to come before the rest: showAd measures the background made here, and createLabel
    // resets the coin counter, which would wipe out a reward added earlier.
    initLayer();
    showAd();
    // A repeated result leaves waiting rewards in the settings, where the next new result can take
    // them.
    if (m_bAgain) return;
    if (const int reward = takeReward(settings::kRateRewardCoin)) {
        // Raises the number to be shown; no coins are paid on this path. If both rewards are
        // waiting they add up in the one counter: 80 match coins with rewards of 50 and 30 roll to
        // 160.
        m_coinCounter.add(reward);
        schedule([this](float dt) { updateRateReward(dt); }, 0.f, kRateRollKey);
    }
    if (const int reward = takeReward(settings::kVideoRewardCoin)) {
        m_coinCounter.add(reward);
        schedule([this](float dt) { updateVideoAdReward(dt); }, 0.f, kVideoRollKey);
    }
}

void AxGameResultLayer::onExit() {
    unschedule(kRateRollKey);
    unschedule(kVideoRollKey);
    // leave has done this already when a button was used; here it also covers a layer taken away
    // in some other way.
    AxGameCenter::getInstance()->hideNativeAd();
    showBanner();
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(true);
    AxModalLayer::onExit();
}

// Takes two positions as fractions of the window, the first for the plain layout and the second
// for the one beside an advertisement. For the background in a window of 1000 by 600, that gives
// (500, 300) without an advertisement and (781.25, 330) with one, the last 30 being kAdShift.
engine::Vec2 AxGameResultLayer::place(float x, float y, float adX, float adY) const {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (m_bNativeAd) return {win.width * adX, win.height * adY + kAdShift};
    return {win.width * x, win.height * y};
}

void AxGameResultLayer::initLayer() {
    // The two-player layout has no score or coins, so this way also passes by the payment, the
    // score reset and the random equipment.
    if (m_data.twoPlayers) {
        initTwoPlayerLayer();
        return;
    }
    const bool won = !m_data.lost();
    const char* background = m_bNativeAd ? (won ? "resultwinbgad.png" : "resultlosebgad.png")
                                         : (won ? "resultwinbg.png" : "resultlosebg.png");
    const char* title = m_bNativeAd ? (won ? "resultwinad.png" : "resultlosead.png")
                                    : (won ? "resultwin.png" : "resultlose.png");
    m_pBackground = AxGameUtils::createSprite(background);
    if (m_pBackground) {
        m_pBackground->setPosition(place(0.5f, 0.5f, 0.78125f, 0.5f));
        addChild(m_pBackground);
    }
    if (engine::Sprite* titleSprite = AxGameUtils::createSprite(title)) {
        titleSprite->setPosition(place(0.5f, 0.75f, 0.78125f, 0.75f));
        addChild(titleSprite);
    }

    char portrait[32];
    // The number is padded to four digits, so 7 gives profile0007.png. The buffer has room for any
    // int: at most 7 + 11 + 4 characters and the closing zero, 23 in all.
    std::snprintf(portrait, sizeof portrait, "profile%04d.png",
                  AxPublicData::instance()->getCheckedEquip(true, 5));
    if (engine::Sprite* profile = AxGameUtils::createSprite(portrait)) {
        profile->setPosition(place(0.5f, 0.58625f, 0.78125f, 0.58625f));
        addChild(profile);
    }

    addVersus();

    createLabel();
    createMenu();
    // A win shown again after watching must not draw equipment a second time.
    if (won && !m_bAgain) AxPublicData::instance()->randomEquip();
}

void AxGameResultLayer::addVersus() {
    if (engine::Sprite* versus = AxGameUtils::createSprite("resultvsbg.png")) {
        versus->setScale(0.9f);
        versus->setPosition(place(0.5f, 0.4375f, 0.78125f, 0.4375f));
        addChild(versus);
        // The digits and the sign are children of the versus picture and placed by its own size,
        // so they keep their places on it when it is moved or scaled to 0.9.
        const engine::Size size = versus->getContentSize();
        const float y = size.height / 2.f;
        if (engine::LabelAtlas* rounds1 = vsDigits(m_data.player1Rounds)) {
            rounds1->setAnchorPoint({0.5f, 0.5f});
            rounds1->setPosition(size.width * 0.3f, y);
            versus->addChild(rounds1);
        }
        if (engine::Sprite* sign = AxGameUtils::createSprite("resultvs.png")) {
            sign->setPosition(size.width * 0.5f, y);
            versus->addChild(sign);
        }
        if (engine::LabelAtlas* rounds2 = vsDigits(m_data.player2Rounds)) {
            rounds2->setAnchorPoint({0.5f, 0.5f});
            rounds2->setPosition(size.width * 0.7f, y);
            versus->addChild(rounds2);
        }
    }
}

void AxGameResultLayer::initTwoPlayerLayer() {
    // lost() speaks for player 1, so its opposite names the winner. The same flag picks the title
    // and whose portrait is shown.
    const bool player1Won = !m_data.lost();
    // The winning background serves both outcomes, since one of the two players has won either
    // way.
    if ((m_pBackground = AxGameUtils::createSprite("resultwinbg.png"))) {
        m_pBackground->setPosition(place(0.5f, 0.5f, 0.5f, 0.5f));
        addChild(m_pBackground);
    }
    if (engine::LabelBMFont* title = engine::LabelBMFont::create(
            player1Won ? "PLAYER 1 WINS" : "PLAYER 2 WINS", "readyFont/readyfont.fnt")) {
        title->setName("winner");
        title->setScale(0.8f);
        title->setPosition(place(0.5f, 0.75f, 0.5f, 0.75f));
        addChild(title);
    }
    char portrait[32];
    std::snprintf(portrait, sizeof portrait, "profile%04d.png",
                  AxPublicData::instance()->getCheckedEquip(player1Won, 5));
    if (engine::Sprite* profile = AxGameUtils::createSprite(portrait)) {
        profile->setPosition(place(0.5f, 0.58625f, 0.5f, 0.58625f));
        addChild(profile);
    }
    addVersus();
    createMenu();
}

void AxGameResultLayer::createLabel() {
    if (engine::Sprite* caption = AxGameUtils::createSprite("resultscore.png")) {
        // The caption is anchored at its right edge and the number at its left, so a longer number
        // grows to the right and the gap between them stays the same.
        caption->setAnchorPoint({1.f, 0.5f});
        caption->setPosition(place(0.4f, 0.34f, 0.76125f, 0.34f));
        addChild(caption);
    }
    m_scoreCounter.reset(m_data.score);
    m_pScoreLabel = resultDigits(m_data.score);
    if (m_pScoreLabel) {
        m_pScoreLabel->setAnchorPoint({0.f, 0.5f});
        m_pScoreLabel->setPosition(place(0.41f, 0.34f, 0.78125f, 0.34f));
        addChild(m_pScoreLabel);
    }
    if (!m_bAgain) {
        // The carried score is on the leaderboard now; the next match starts from nothing.
        AxPublicData::instance()->setScore(0);
        // The remainder runs from 0 to 24, so a match pays 75 to 99 coins.
        m_nMatchCoins = 75 + std::rand() % 25;
        // A save that cannot be written pays nothing, and the layer shows what was paid.
        if (!AxPayment::payResultCoins(m_nMatchCoins)) m_nMatchCoins = 0;
    }
    // Starts from the amount already on show, so that a reward added later rolls up from there and
    // not from zero.
    m_coinCounter.reset(m_nMatchCoins);

    if (engine::Sprite* coin = AxGameUtils::createSprite("resultgold.png")) {
        coin->setAnchorPoint({1.f, 0.5f});
        // Without an advertisement the coins share the score's row, further right; beside one
        // there is less width, so they go to a row of their own below it (0.24 against 0.34).
        coin->setPosition(place(0.6f, 0.34f, 0.76125f, 0.24f));
        addChild(coin);
    }
    m_pCoinLabel = resultDigits(m_nMatchCoins);
    if (m_pCoinLabel) {
        m_pCoinLabel->setAnchorPoint({0.f, 0.5f});
        m_pCoinLabel->setPosition(place(0.61f, 0.34f, 0.78125f, 0.24f));
        addChild(m_pCoinLabel);
    }
}

void AxGameResultLayer::createMenu() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0.f, 0.f);
    m_pMenu->setTouchPriority(m_nTouchPriority);
    addChild(m_pMenu, 1);

    if (engine::MenuItemSprite* back =
            AxGameUtils::createMenuItemSprite("btn_resultreturn.png", "btn_resultreturn_clicked.png", this,
                                              menu_selector(AxGameResultLayer::onClickBack), m_pMenu, 1.f)) {
        const engine::Size size = back->getContentSize();
        // Half the button's size plus 20 leaves a margin of 20 to both edges: a button of 200 by
        // 80 has its middle at (120, 60).
        back->setPosition(size.width / 2.f + 20.f, size.height / 2.f + 20.f);
        grow(back, 0.f);
    }
    // Two players always go on to the next match (the result's "next").
    const bool won = !m_data.lost() || m_data.twoPlayers;
    // The outcome changes the pictures alone; the handler, and so the destination, is the same
    // after a win and a loss.
    if (engine::MenuItemSprite* play = AxGameUtils::createMenuItemSprite(
            won ? "btn_resultresume.png" : "btn_resultreplay.png",
            won ? "btn_resultresume_clicked.png" : "btn_resultreplay_clicked.png", this,
            menu_selector(AxGameResultLayer::onClickPlay), m_pMenu, 1.f)) {
        const engine::Size size = play->getContentSize();
        play->setPosition(win.width - size.width / 2.f - 20.f, size.height / 2.f + 20.f);
        grow(play, 0.25f);
    }
    const auto* match = dynamic_cast<const AxGameScene*>(getParent());
    // The watch button needs a match as the parent and a replay in it. Otherwise the menu is
    // complete with the two buttons above.
    if (!match || !match->replayToWatch()) return;
    m_pWatchButton =
        AxGameUtils::createMenuItemSprite("btn_resultwatch.png", "btn_resultwatch_clicked.png", this,
                                          menu_selector(AxGameResultLayer::onClickWatch), m_pMenu, 1.f);
    if (m_pWatchButton) {
        m_pWatchButton->setName("watch");
        const engine::Size size = m_pWatchButton->getContentSize();
        m_pWatchButton->setPosition(win.width / 2.f, size.height / 2.f + 20.f);
        grow(m_pWatchButton, 0.5f);
    }
}

void AxGameResultLayer::showAd() {
    if (!m_bNativeAd) return;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // As wide as the free left part allows, at the box's proportions, centred on it.
    const float room =
        win.width * 0.78125f - (m_pBackground ? m_pBackground->getContentSize().width / 2.f : 0.f);
    // The narrower of the free room less 20 on each side and half the design size scaled to the
    // window's height. In a window of 1136 by 640 with a background 400 wide, the room is 887.5 -
    // 200 = 687.5, so the width is 647.5 and not 668, and the height about 210.
    const float width = std::min(room - 40.f, kAdWidth * win.height / kAdScreenHeight * 0.5f);
    const float height = width * kAdHeight / kAdWidth;
    // The platform takes the box as fractions of the window.
    AxGameCenter::getInstance()->showNativeAd(20.f / win.width, (win.height - height) / 2.f / win.height,
                                              width / win.width, height / win.height, 2);
    hideBanner();
}

void AxGameResultLayer::showBanner() {
    match_banner::show();
}

void AxGameResultLayer::hideBanner() {
    match_banner::hide();
}

void AxGameResultLayer::updateVideoAdReward(float dt) {
    rollCoins(dt);
}

void AxGameResultLayer::updateRateReward(float dt) {
    rollCoins(dt);
}

// Both rewards roll the one coin counter; the first roll to reach its value stops both.
void AxGameResultLayer::rollCoins(float) {
    const int shown = m_coinCounter.getTickValue();
    // The label is missing if its digits could not be made; the count still runs to its end and
    // stops the rolls.
    if (m_pCoinLabel) m_pCoinLabel->setString(std::to_string(shown));
    if (shown == m_coinCounter.getCurrentValue()) {
        unschedule(kRateRollKey);
        unschedule(kVideoRollKey);
    }
}

void AxGameResultLayer::onClickBack(engine::Ref*) {
    leave("sound/normalClick.ogg", &AxGameResultLayer::gotoLoadresScene);
}

void AxGameResultLayer::onClickPlay(engine::Ref*) {
    leave("sound/next.ogg", &AxGameResultLayer::gotoLoadingScene);
}

void AxGameResultLayer::onClickWatch(engine::Ref*) {
    leave("sound/normalClick.ogg", &AxGameResultLayer::gotoWatch);
}

void AxGameResultLayer::gotoWatch(float) {
    // The replay is looked up afresh, because the one seen when the menu was built may be gone by
    // now.
    const auto* match = dynamic_cast<const AxGameScene*>(getParent());
    const AxReplay* replay = match ? match->replayToWatch() : nullptr;
    // Hands on the result and the coins paid, the same two values createAgain takes.
    engine::Scene* scene = replay ? watchAgainScene(*replay, m_data, m_nMatchCoins) : nullptr;
    if (!scene) {
        // Nothing to watch after all: the result stays, and its ways out with it.
        m_bLeaving = false;
        // leave switched the menu off as well as setting the flag. Both have to be undone, or the
        // remaining buttons would stay dead.
        if (m_pMenu) m_pMenu->setEnabled(true);
        // Hidden so that the same failed try cannot be repeated.
        if (m_pWatchButton) m_pWatchButton->setVisible(false);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

void AxGameResultLayer::leave(const char* sound, void (AxGameResultLayer::*go)(float)) {
    // The way out is taken once, however many taps land in the 0.05 s before the scene changes.
    if (m_bLeaving) return;
    m_bLeaving = true;
    // Switches off the whole menu, so the other buttons also stop answering while the change is
    // pending.
    if (m_pMenu) m_pMenu->setEnabled(false);
    AxAudioManager::instance()->playGameEffect(sound);
    AxGameCenter::getInstance()->hideNativeAd();
    showBanner();
    // The change runs from the scheduler, outside the callback of the menu item that was tapped.
    // The member function passed as go decides where it leads.
    scheduleOnce([this, go](float dt) { (this->*go)(dt); }, 0.05f, "leave");
}

void AxGameResultLayer::gotoLoadresScene(float) {
    AxSceneRouter::go(AxSceneRouter::Destination::RoleScene);
}

void AxGameResultLayer::gotoLoadingScene(float) {
    AxSceneRouter::go(AxSceneRouter::Destination::NextMatch);
}
