// The whole game as a player goes through it, by taps on the buttons and by the back key: from a
// fresh install through the tutorial, and from a save past it through a shop visit and a match the
// autoplay bot plays to its result, and back home.
#include <functional>
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxRecords.h"
#include "Data/AxSettingsKeys.h"
#include "Data/TxEquipType.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxPersonSeat.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Home/AxRecordsLayer.h"
#include "Scenes/Loading/AxLoadingScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxPropsDescLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/transition.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/saved_settings.h"

namespace shell_test {
namespace {

class FlowTest : public ShellFixture {
  protected:
    bool settled() const {
        return !find<engine::TransitionScene>() && !engine::Director::getInstance()->hasPendingScene();
    }
    template <class T>
    void waitFor(int frames = 400) {
        ASSERT_TRUE(stepUntil([&] { return find<T>() && settled(); }, frames)) << "screen never came";
    }
    AxGameScene* match() const { return find<AxGameScene>(); }
    AxGameResultLayer* result() const {
        return match() ? dynamic_cast<AxGameResultLayer*>(match()->getChildByTag(AxGameScene::kTagResult))
                       : nullptr;
    }
    void tapResultButton(int index) {
        tap(static_cast<engine::Node*>(result()->getMenu()->getChildren().at(static_cast<size_t>(index))));
    }
    // Home, start, role, next: the shop.
    void goToShop() {
        tapNamed("start");
        waitFor<AxPlayerScene>();
        tapNamed("next");
        ASSERT_NE(find<AxEquipLayer>(), nullptr);
    }
};

TEST_F(FlowTest, FromASavePastTheTutorialShopPlayWinAndBackHome) {
    testing_support::writeSavedSettings(m_dataDir, testing_support::kTutorialDone);
    bootToHome();
    AxPublicData* data = AxPublicData::instance();
    data->setGold(5000);
    goToShop();

    // Buy and wear a hat.
    tapNamed("tab_hat");
    AxEquipLayer* shop = find<AxEquipLayer>();
    int item = 0;
    while (!data->isLock(kEquipHat, item)) ++item;
    tap(shop->getListItem(item));
    tapNamed("buy");
    EXPECT_FALSE(data->isLock(kEquipHat, item));
    tap(shop->getListItem(item));
    tapNamed("equip");
    EXPECT_EQ(data->getCheckedEquip(true, kEquipHat), item);

    tapNamed("play");
    waitFor<AxGameScene>();
    EXPECT_FALSE(match()->getTutorial());

    // The bot plays player 1 to the end of the match, as a person would through the pad.
    AxAutoplayBot bot(7);
    ASSERT_TRUE(stepUntil(
        [&] {
            if (AxGameScene* m = match(); m && !m->isGameOver() && m->personSeat(1))
                m->personSeat(1)->hold(bot.input(*m, 1));
            return result() != nullptr;
        },
        60 * 60 * 10))
        << "the match never ended";
    EXPECT_GE(match()->getPlayer1Rounds() + match()->getPlayer2Rounds(), 2);
    const AxMatchSummary played = match()->getSummary();
    step(60);
    tapResultButton(0);  // back: to role selection through the menu loading
    waitFor<AxPlayerScene>();
    EXPECT_EQ(find<AxPlayerScene>()->getEquipLayer(), nullptr);
    pressBack();
    waitFor<AxHomeScene>();

    // The trophy shows the match in the records of the character that played it.
    const int character = data->getCheckedEquip(true, kEquipHero);
    const AxRecord record = records::read(character);
    EXPECT_EQ(record.matches, 1);
    EXPECT_EQ(record.wins, played.player1Won ? 1 : 0);
    EXPECT_EQ(record.rallies, played.rallies);
    EXPECT_GT(record.bestScore, 0);
    tapNamed("rank");
    auto* board = find<AxRecordsLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->cellText(1 + character, 1), "1");
    EXPECT_EQ(board->cellText(1 + character, 3), std::to_string(played.rallies));
    EXPECT_EQ(board->cellText(12 - 1, 6), std::to_string(record.bestScore)) << "the line of all characters";
    pressBack();
    EXPECT_EQ(find<AxRecordsLayer>(), nullptr);
}

TEST_F(FlowTest, AFreshInstallGoesThroughTheTutorialThenNextLeadsThroughTheShortLoading) {
    bootToHome();
    goToShop();
    tapNamed("play");
    waitFor<AxGameScene>();
    AxGameScene* m = match();
    ASSERT_TRUE(m->getTutorial());
    step(120);
    AxGameButtonPad* pad = m->getGameButtonPad();
    // Left, right, jump, then the swing serves; the power step shows the skill button.
    for (int tag : {AxGameScene::kTagPadLeft, AxGameScene::kTagPadRight, AxGameScene::kTagPadJump}) {
        tapAt(pad->getChildByTag(tag)->getPosition() + engine::Vec2{0.f, 45.f});
        step(30);
    }
    tapAt(pad->getChildByTag(AxGameScene::kTagPadHit)->getPosition() + engine::Vec2{0.f, 45.f});
    ASSERT_TRUE(stepUntil([&] { return logged("power btn position") > 0; }, 600));
    ASSERT_TRUE(m->getSkillButton()->isVisible());
    tap(m->getSkillButton());
    EXPECT_TRUE(m->getGamePlayer1()->getSuperHit());
    tapAt(pad->getChildByTag(AxGameScene::kTagPadHit)->getPosition() + engine::Vec2{0.f, 45.f});
    ASSERT_TRUE(stepUntil([&] { return match() && !match()->getTutorial(); }, 60 * 10))
        << "the tutorial never ended";
    EXPECT_FALSE(settings::get(settings::kTutorial));

    // A lost match, then next: the short loading and a fresh match.
    step(120);
    match()->setGameOver(false);
    ASSERT_TRUE(stepUntil([&] { return result() != nullptr; }, 600));
    step(60);
    tapResultButton(1);
    ASSERT_TRUE(stepUntil([&] { return find<AxLoadingScene>() != nullptr; }, 60));
    waitFor<AxGameScene>(200);
    EXPECT_FALSE(match()->isGameOver());
}

// The last own character against the last opponent: the won match makes the player's character 9
// (the opponent just beaten), and next goes through the short loading into a match where player 1's
// skill sheet is there for its super hit.
TEST_F(FlowTest, NextAfterTheWinThatMakesThePlayerNineKeepsItsSkillSheet) {
    testing_support::writeSavedSettings(m_dataDir, testing_support::kTutorialDone);
    bootToHome();
    settings::set(settings::kUnlock1, 9);
    settings::set(settings::kUnlock2, 9);
    AxPublicData* data = AxPublicData::instance();
    data->setCheckedEquip(true, kEquipHero, 8);
    data->setCheckedEquip(false, kEquipHero, 9);
    goToShop();
    tapNamed("play");
    waitFor<AxGameScene>();
    step(120);
    match()->setGameOver(true);
    ASSERT_TRUE(stepUntil([&] { return result() != nullptr; }, 600));
    ASSERT_EQ(data->getCheckedEquip(true, kEquipHero), 9);
    step(60);
    tapResultButton(1);  // next
    ASSERT_TRUE(stepUntil([&] { return find<AxLoadingScene>() != nullptr; }, 60));
    waitFor<AxGameScene>(200);
    EXPECT_EQ(data->playerSkillSheet, 9);
    EXPECT_TRUE(
        engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("skillanims/skillanim9.plist"));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("effect0900.png"), nullptr);
}

// Keys alone: Return presses PLAY and each screen's way forward, the arrows stay the player's in a
// rally, P pauses, the focus then moves over the pause layer only, and Escape resumes.
TEST_F(FlowTest, TheKeyboardAloneGoesFromHomeIntoAMatchPausesAndResumes) {
    testing_support::writeSavedSettings(m_dataDir, testing_support::kTutorialDone);
    bootToHome();
    auto key = [this](engine::KeyCode k) {
        m_game->backend().injectKey(k, true);
        m_game->backend().injectKey(k, false);
        step();
    };
    engine::KeyboardFocus* focus = engine::Director::getInstance()->getKeyboardFocus();
    key(engine::KeyCode::Enter);
    waitFor<AxPlayerScene>();
    key(engine::KeyCode::Enter);  // next
    ASSERT_TRUE(stepUntil([&] { return find<AxEquipLayer>() != nullptr; }));
    key(engine::KeyCode::Enter);  // play
    waitFor<AxGameScene>();
    step(240);  // past the kick-off banner

    key(engine::KeyCode::Tab);
    key(engine::KeyCode::Right);
    EXPECT_EQ(focus->focused(), nullptr) << "in a rally the keys move the player, not a focus";

    key(engine::keyForChar('P'));
    auto* pause = match()->getChildByTag(AxGameScene::kTagPause);
    ASSERT_NE(pause, nullptr);
    step(30);
    key(engine::KeyCode::Left);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_TRUE(focus->focused()->isKeyboardDefault()) << "the focus starts on resume";
    for (engine::MenuItem* item : focus->reachableItems())
        EXPECT_EQ(item->getParent()->getParent(), pause) << "only the pause layer's buttons are reachable";
    pressBack();
    EXPECT_EQ(match()->getChildByTag(AxGameScene::kTagPause), nullptr) << "Escape leaves the pause layer";
    EXPECT_FALSE(match()->isMatchPaused());
}

// The task board opens from each menu screen and the back key takes it away first.
TEST_F(FlowTest, TheTaskBoardOpensFromHomeRoleAndShop) {
    bootToHome();
    // On each screen: the board opens over it, and the back key takes the board away only.
    auto boardComesAndGoes = [&](const std::function<bool()>& screenIsUp) {
        tapNamed("task");
        ASSERT_NE(find<AxTaskLayer>(), nullptr);
        pressBack();
        EXPECT_EQ(find<AxTaskLayer>(), nullptr);
        EXPECT_TRUE(screenIsUp());
    };
    boardComesAndGoes([&] { return find<AxHomeScene>() != nullptr; });
    tapNamed("start");
    waitFor<AxPlayerScene>();
    boardComesAndGoes([&] { return find<AxPlayerScene>() != nullptr; });
    tapNamed("next");
    ASSERT_NE(find<AxEquipLayer>(), nullptr);
    boardComesAndGoes([&] { return find<AxEquipLayer>() != nullptr; });
}

}  // namespace
}  // namespace shell_test
