// The match's end over a whole match scene: what a won or lost match records, which offer or layer
// follows, the gift box's round win, and pausing around the deciding point.
#include <optional>
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxUnlockLayer.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/Loading/AxLoadingScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/scene.h"
#include "engine/ui/menu.h"
#include "tests/hud/hud_fixture.h"
#include "tests/rewards/rewards_fixture.h"

namespace hud_tests {
namespace {

using Destination = AxSceneRouter::Destination;

// Ends a match by calling setGameOver, or by giving points until it ends by itself, then looks at
// which tagged child the match gained and what was stored. Settings and game centre counters
// decide that outcome and carry over between the cases of a test, so each case sets the ones it
// depends on before match().
class MatchEndTest : public HudFixture {
  protected:
    // A match against `opponent` that has started its first serve.
    AxGameScene* match(int opponent = 0) {
        // The first argument picks the side, true for the player and false for the opponent. It is
        // set before the match starts, so the new match is built against this character.
        AxPublicData::instance()->setCheckedEquip(false, 5, opponent);
        AxGameScene* m = startMatch();
        playUntilServe();
        return m;
    }
    // The running scene's layer of type T, or nullptr.
    template <class T>
    static T* find() {
        // Only direct children of the running scene are searched, which is where a scene's main
        // layer sits. With no running scene the answer is nullptr rather than a crash.
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    AxGameResultLayer* result(AxGameScene* m) {
        // Gives nullptr both when the tag is absent and when the child is of another type, so
        // tests can use it to say that no result came.
        return dynamic_cast<AxGameResultLayer*>(m->getChildByTag(AxGameScene::kTagResult));
    }
};

TEST_F(MatchEndTest, AWonMatchStoresTheScoreItShowsWithTheBonus) {
    settings::set(settings::kLastScore, 1000);
    AxGameScene* m = match();
    // Read before the end, because the winner's bonus of 500 is added as the match closes.
    const int before = m->getCurrScore1();
    m->setGameOver(true);
    step();
    AxGameResultLayer* layer = result(m);
    ASSERT_NE(layer, nullptr);
    const int shown = layer->getData().score;
    EXPECT_EQ(shown, before + 500);
    EXPECT_EQ(layer->getScoreLabel()->getString(), std::to_string(shown));
    // With 0 points before the end, 500 is shown and 1500 stored. The platform gets this running
    // total once, not the score of the single match.
    EXPECT_EQ(settings::get(settings::kLastScore), 1000 + shown) << "the 500 shown is credited";
    EXPECT_EQ(settings::get(settings::kScoreCount), 1000 + shown);
    EXPECT_EQ(m_platform.count("submitScore " + std::to_string(1000 + shown)), 1);
    EXPECT_EQ(AxGameCenter::getInstance()->getWinCount(), 1);
}

// A total at the top of the range (a settings file edited by hand) stays there: it never wraps round
// to a negative score on the leaderboard.
TEST_F(MatchEndTest, ATotalScoreAtTheTopStaysThere) {
    settings::set(settings::kLastScore, 2147483647);
    AxGameScene* m = match();
    m->setGameOver(true);
    step();
    EXPECT_EQ(settings::get(settings::kLastScore), 2147483647);
    EXPECT_EQ(settings::get(settings::kScoreCount), 2147483647);
    EXPECT_EQ(m_platform.count("submitScore 2147483647"), 1);
}

// Every point of a round counts once, for the side that won it; the round's end puts the counts on
// disk (a crash after it keeps them) and completes the tasks they reach.
TEST_F(MatchEndTest, ARoundCountsItsWonAndLostBallsAndStoresThem) {
    settings::set(settings::kWinBallCount, 10);
    settings::set(settings::kLoseBallCount, 100);
    settings::flush();
    AxGameScene* m = match();
    winPoints(m, 3, true);
    winPoints(m, 5, false);
    ASSERT_EQ(m->getPlayer2Rounds(), 1);
    const auto onDisk = rewards_tests::settingsIn(m_game->dataDir() + "UserDefault.xml");
    EXPECT_EQ(onDisk.at("winballcount"), "13");
    EXPECT_EQ(onDisk.at("loseballcount"), "105");
    const TxTaskInfo* tasks = AxPublicData::instance()->taskInfos;
    EXPECT_EQ(tasks[8].tasks[1].taskstatus, kTaskCompleted) << "13 won balls pass 5";
    EXPECT_EQ(tasks[8].tasks[2].taskstatus, kTaskOpen) << "13 won balls are short of 20";
    EXPECT_EQ(tasks[9].tasks[6].taskstatus, kTaskCompleted) << "105 lost balls pass 100";
    EXPECT_EQ(tasks[9].tasks[7].taskstatus, kTaskOpen) << "105 lost balls are short of 200";
}

// A match between two people cannot farm rewards: in memory and on disk no coins, no task counted,
// nothing unlocked, no score submitted, no offer; the result names the winner.
TEST_F(MatchEndTest, AMatchBetweenTwoPeoplePaysNothingCountsNoTaskAndNamesTheWinner) {
    usePlatform();
    AxMatchSetup::next().opponent = AxSeatKind::Person;
    AxPublicData* data = AxPublicData::instance();
    const int gold = data->getGold();
    settings::set(settings::kWinBallCount, 10);
    settings::flush();
    AxGameScene* m = match();
    ASSERT_TRUE(m->isTwoPlayerMatch());
    winRound(m, false);
    winPoints(m, 3, true);
    winPoints(m, 5, false);
    seconds(2.f);
    AxGameResultLayer* layer = result(m);
    ASSERT_NE(layer, nullptr);
    auto* winner = dynamic_cast<engine::LabelBMFont*>(layer->getChildByName("winner"));
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->getString(), "PLAYER 2 WINS");
    EXPECT_EQ(data->getGold(), gold);
    const auto onDisk = rewards_tests::settingsIn(m_game->dataDir() + "UserDefault.xml");
    EXPECT_EQ(onDisk.at("winballcount"), "10");
    EXPECT_EQ(onDisk.count("loseballcount"), 0u);
    EXPECT_EQ(onDisk.count("lastScore"), 0u);
    EXPECT_EQ(settings::get(settings::kUnlock2), 0);
    EXPECT_EQ(m_platform.count("submitScore"), 0);
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagWatchVideo), nullptr);
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagRate), nullptr);
    AxMatchSetup::next() = AxMatchSetup{};
}

TEST_F(MatchEndTest, BeatingTheNextComputerCharacterMovesTheUnlockTable) {
    struct Case {
        int u1, u2, opponent;
        int wantU1, wantU2, wantRoles;
        bool animation;
        int equipped;  // the player's character after it, -1: unchanged
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1, false, -1},  // the one to beat: next one
        {0, 3, 5, 0, 3, 7, false, -1},  // any other: nothing changes
        {2, 9, 9, 3, 0, 4, true, 3},    // the tenth: a new own character, shown
        {9, 9, 9, 9, 0, 10, false, 9},  // the last own character: nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("u1 " + std::to_string(c.u1) + " u2 " + std::to_string(c.u2));
        settings::set(settings::kUnlock1, c.u1);
        settings::set(settings::kUnlock2, c.u2);
        settings::set(settings::kUnlockRoleCount, 7);  // none of the counts a case sets
        m_routes.clear();
        m_log.clear();
        AxPublicData::instance()->setCheckedEquip(true, 5, 0);
        AxGameScene* m = match(c.opponent);
        m->setGameOver(true);
        step();
        EXPECT_EQ(settings::get(settings::kUnlock1), c.wantU1);
        EXPECT_EQ(settings::get(settings::kUnlock2), c.wantU2);
        EXPECT_EQ(settings::get(settings::kUnlockRoleCount), c.wantRoles);
        if (c.equipped >= 0) {
            EXPECT_EQ(AxPublicData::instance()->getCheckedEquip(true, 5), c.equipped);
        }
        EXPECT_EQ(m_log.count("unlock"), c.animation ? 1 : 0);
        EXPECT_EQ(result(m) == nullptr, c.animation) << "the animation leads out without a result";
        if (c.animation) {
            seconds(3.f);
            ASSERT_EQ(m_routes.size(), 1u);
            EXPECT_EQ(m_routes[0], Destination::RoleScene);
        }
    }
}

TEST_F(MatchEndTest, TheRateOfferComesOnEveryThirdWinOrSeventhOnceRated) {
    struct Case {
        bool rated;
        int win;  // the win counter after this match
        bool offer;
    };
    // Unrated, the offer comes when the win count divides by 3; once rated, 3 brings nothing and 7
    // does.
    const Case cases[] = {
        {false, 2, false}, {false, 3, true}, {false, 6, true}, {true, 3, false}, {true, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("win " + std::to_string(c.win) + (c.rated ? " rated" : ""));
        settings::set(settings::kClickRateButton, c.rated);
        settings::set(settings::kUnlock2, 5);  // nothing to unlock against opponent 0
        // One less than wanted, since the match itself adds the win: for the third win the counter
        // starts at 2.
        AxGameCenter::getInstance()->setWinCount(c.win - 1);
        AxGameScene* m = match();
        m->setGameOver(true);
        step();
        // Offer and result exclude each other at this point; the result follows only when the
        // offer is closed.
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagRate) != nullptr, c.offer);
        EXPECT_EQ(result(m) != nullptr, !c.offer);
    }
}

TEST_F(MatchEndTest, ALostMatchOffersAVideoOnEvenLossesWhenThereIsOne) {
    struct Case {
        bool videoAd;
        int loss;
        bool offer;
    };
    // An even loss alone isn't enough: the second loss brings the offer with a video at hand and
    // goes straight to the result without one.
    const Case cases[] = {{true, 1, false}, {true, 2, true}, {false, 2, false}, {true, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("loss " + std::to_string(c.loss));
        m_platform.videoAd = c.videoAd;
        // The lost match adds one, so 1 here makes it the second loss.
        AxGameCenter::getInstance()->setLoseCount(c.loss - 1);
        AxGameScene* m = match();
        m->setGameOver(false);
        step();
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagWatchVideo) != nullptr, c.offer);
        EXPECT_EQ(result(m) != nullptr, !c.offer);
    }
}

TEST_F(MatchEndTest, AnOfferTakenPaysOnceAndRollsIntoTheResultLayer) {
    struct Case {
        const char* name;
        bool won;
        bool taken;
        int reward;
        bool locked = false;  // another program holds the save: nothing is paid, nothing shown
    };
    const Case cases[] = {{"video watched", false, true, 100},
                          {"video lapsed", false, false, 0},
                          {"went to rate", true, true, 1000},
                          {"rating closed", true, false, 0},
                          {"video watched, save held", false, true, 0, true},
                          {"went to rate, save held", true, true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_platform.videoAd = true;
        settings::set(settings::kUnlock2, 5);
        settings::set(settings::kClickRateButton, false);
        AxGameCenter::getInstance()->setWinCount(2);
        AxGameCenter::getInstance()->setLoseCount(1);
        AxGameScene* m = match();
        m->setGameOver(c.won);
        step();
        const int gold = AxPublicData::instance()->getGold();
        std::optional<data_tests::SaveLock> other;
        if (c.locked) other.emplace(m_game->dataDir() + AxPublicData::kDatabaseName);
        if (c.won) {
            auto* offer = dynamic_cast<AxRateLayer*>(m->getChildByTag(AxGameScene::kTagRate));
            ASSERT_NE(offer, nullptr);
            offer->rated = c.taken;
            m->cbShowRateGuideLayer(offer);
        } else {
            auto* offer = dynamic_cast<AxWatchVideoLayer*>(m->getChildByTag(AxGameScene::kTagWatchVideo));
            ASSERT_NE(offer, nullptr);
            offer->watched = c.taken;
            m->cbWatchedVideoAd(offer);
        }
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagRate), nullptr);
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagWatchVideo), nullptr);
        step();
        other.reset();
        AxGameResultLayer* layer = result(m);
        ASSERT_NE(layer, nullptr) << "the result layer comes in every case";
        const int coins = layer->getMatchCoins();
        EXPECT_EQ(AxPublicData::instance()->getGold(), gold + c.reward + coins);
        EXPECT_EQ(settings::get(settings::kVideoRewardCoin), 0) << "the reward keys are rolled and cleared";
        EXPECT_EQ(settings::get(settings::kRateRewardCoin), 0);
        seconds(3.f);
        EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(coins + c.reward));
    }
}

TEST_F(MatchEndTest, InterstitialsComeBeforeAndAfterTheResultAndThePauseLayer) {
    m_platform.interstitial = true;
    // Called once the script offers interstitials and before the first match is created.
    usePlatform();
    settings::set(settings::kUnlock2, 5);
    struct Case {
        const char* name;
        int slot;
    };
    for (const Case& c : {Case{"won", 7}, Case{"lost", 8}, Case{"pause", 3}}) {
        SCOPED_TRACE(c.name);
        AxGameCenter::getInstance()->setWinCount(0);
        AxGameScene* m = match();
        // Cleared after the match has started, so that only calls made by its end or by the pause
        // are counted.
        m_platform.calls.clear();
        if (c.slot == 3) {
            backKey();
            EXPECT_NE(m->getChildByTag(AxGameScene::kTagPause), nullptr);
        } else {
            m->setGameOver(c.slot == 7);
            EXPECT_NE(result(m), nullptr);
        }
        // The slot is joined to the number of the moment, giving for a won match "showInterstitial
        // 1 7" before the layer and "showInterstitial 2 7" after it. Each must appear exactly
        // once.
        const std::string slot = " " + std::to_string(c.slot);
        EXPECT_EQ(m_platform.count("showInterstitial 1" + slot), 1);
        EXPECT_EQ(m_platform.count("showInterstitial 2" + slot), 1);
    }
}

TEST_F(MatchEndTest, ResultNextLeadsToTheNextMatchAndBackToTheRoleScene) {
    // The loading screens and the scenes behind them are checked too, so the routes have to be
    // carried out as well as recorded.
    followRoutes();
    struct Case {
        bool won;
        int buttonIndex;
        Destination destination;
    };
    // The button is picked by its place in the result menu, so changing the order of the buttons
    // there changes what this test taps.
    const Case cases[] = {{true, 1, Destination::NextMatch}, {false, 0, Destination::RoleScene}};
    for (const Case& c : cases) {
        m_routes.clear();
        settings::set(settings::kUnlock2, 5);
        AxGameCenter::getInstance()->setWinCount(0);
        AxGameScene* m = match();
        m->setGameOver(c.won);
        // The layer needs to have come in, or the tap would miss a button still on its way.
        seconds(0.8f);
        AxGameResultLayer* layer = result(m);
        ASSERT_NE(layer, nullptr);
        tap(static_cast<engine::Node*>(
            layer->getMenu()->getChildren().at(static_cast<size_t>(c.buttonIndex))));
        // Twelve frames are enough for the tap to ask for its route, yet fewer than the loading
        // screen's 50, so that screen is still running when it is looked for.
        seconds(0.2f);
        ASSERT_EQ(m_routes.size(), 1u);
        EXPECT_EQ(m_routes[0], c.destination);
        if (c.destination == Destination::NextMatch) {
            // Through the short loading screen, 50 frames.
            EXPECT_NE(find<AxLoadingScene>(), nullptr);
            // Another 60 frames outlast the loading. From here the old match and its layer are
            // gone, so m and layer must not be used and the new match is fetched afresh.
            seconds(1.f);
            // (The new match may sit where the old one was in memory.)
            ASSERT_NE(runningMatch(), nullptr);
            EXPECT_FALSE(runningMatch()->isGameOver()) << "a fresh match runs";
            EXPECT_EQ(result(runningMatch()), nullptr);
        } else {
            // Through the menu loading screen to role selection.
            EXPECT_NE(find<AxLoadresScene>(), nullptr);
            // As above, a second is enough for this loading screen to hand over to role selection.
            seconds(1.f);
            EXPECT_NE(find<AxPlayerScene>(), nullptr);
        }
    }
}

TEST_F(MatchEndTest, PausingInTheDecidingWindowIsOffAndTheMatchIsRecordedOnce) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        AxGameScene* m = match();
        // One side takes every point offered (the other may take some in between) up to the one
        // that decides the match.
        auto rounds = [&] { return won ? m->getPlayer1Rounds() : m->getPlayer2Rounds(); };
        for (int frames = 0; rounds() < 2 && frames < 60 * 120; ++frames) {
            if (won)
                m->player1Win(nullptr);
            else
                m->player2Win(nullptr);
            step();
        }
        ASSERT_EQ(rounds(), 2);
        ASSERT_FALSE(m->isGameOver()) << "still in the 1.5 s before the match end";
        const int gold = AxPublicData::instance()->getGold();
        const int lastScore = settings::get(settings::kLastScore);
        const int unlock = settings::get(settings::kUnlock2);
        // Each way in on its own (the back key would close a pause layer the button opened).
        m->tapPauseButton();
        step();
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagPause), nullptr) << "no pause after the deciding point";
        backKey();
        step();
        EXPECT_EQ(m->getChildByTag(AxGameScene::kTagPause), nullptr) << "nor by the back key";
        EXPECT_FALSE(m->isMatchPaused());
        seconds(2.f);
        EXPECT_TRUE(m->isGameOver());
        ASSERT_NE(result(m), nullptr);
        EXPECT_EQ(result(m)->getData().lost(), !won);
        if (won) {
            EXPECT_GT(settings::get(settings::kLastScore), lastScore);
            EXPECT_EQ(settings::get(settings::kUnlock2), unlock + 1)
                << "the won match advanced the unlock table";
            EXPECT_GT(AxPublicData::instance()->getGold(), gold) << "the result layer paid its coins";
        } else {
            EXPECT_EQ(settings::get(settings::kLastScore), lastScore) << "a lost match adds no score";
            EXPECT_EQ(settings::get(settings::kUnlock2), unlock) << "and advances nothing";
        }
    }
}

TEST_F(MatchEndTest, TheGiftBoxRoundWinDecidesTheRallyInFlight) {
    AxGameScene* m = match();
    // Serve, and take the round win while the shuttle rises.
    m->onPressedAB(ButtonB);
    m->onReleasedAB(ButtonB);
    seconds(0.3f);
    ASSERT_EQ(m->getKickOffState(), 2) << "the serve is in play";
    ASSERT_TRUE(m->getGameBall()->isVisible());
    AxGiftBoxLayer* box = AxGiftBoxLayer::create();
    box->kind = 1;
    box->amount = 5;
    m->pauseMatch();
    m->addChild(box, 2000, AxGameScene::kTagGiftBox);
    m->callbackClickOpenGiftBox(box);
    box->removeFromParent();
    EXPECT_TRUE(AxPublicData::instance()->rallyEnded);
    EXPECT_EQ(m->getPlayer1Rounds(), 1);
    // The score jumps to the round's end: the player is told what the box gave.
    std::string said = AxInterNational::instance()->getString(AxGiftBoxLayer::kRoundWinText);
    ASSERT_NE(said.find("%d"), std::string::npos);
    said.replace(said.find("%d"), 2, "5");
    EXPECT_EQ(AxNotice::currentText(), said);

    // Through the flag animation to the first serve of round 2.
    AxGameButtonPad* pad = m->getGameButtonPad();
    int frames = 0;
    while (!pad->getEnabled() && frames++ < 60 * 10) {
        step();
        ASSERT_EQ(m->getPlayer2Score(), 0) << "the shuttle in flight scored in the next round";
    }
    ASSERT_TRUE(pad->getEnabled()) << "round 2 began";
    EXPECT_EQ(m->getPlayer1Score(), 0);
    EXPECT_EQ(m->getPlayer2Score(), 0);
    EXPECT_EQ(m->getPlayer1Rounds(), 1);
    EXPECT_EQ(m->getPlayer2Rounds(), 0);
}

// The box may be opened just as a point is decided (the shuttle landed on the opponent's side while
// it was up): the round win then gives nothing, and the decided point stands.
TEST_F(MatchEndTest, TheGiftBoxRoundWinOverADecidedPointGivesNothing) {
    AxGameScene* m = match();
    AxPublicData::instance()->hitInProgress = false;
    m->player2Win(nullptr);
    ASSERT_TRUE(m->getPointOver());
    ASSERT_EQ(m->getPlayer2Score(), 1);
    AxGiftBoxLayer* box = AxGiftBoxLayer::create();
    box->kind = 1;
    box->amount = 5;
    m->pauseMatch();
    m->addChild(box, 2000, AxGameScene::kTagGiftBox);
    m->callbackClickOpenGiftBox(box);
    box->removeFromParent();
    EXPECT_FALSE(m->isMatchPaused());
    EXPECT_EQ(m->getPlayer1Score(), 0);
    EXPECT_EQ(m->getScoreLabel1()->getString(), "00");
    EXPECT_EQ(AxNotice::currentText(), "") << "nothing was given";
    // On to the next serve: no round was won, player 2's point counts.
    AxGameButtonPad* pad = m->getGameButtonPad();
    for (int frames = 0; !pad->getEnabled() && frames < 60 * 10; ++frames) step();
    ASSERT_TRUE(pad->getEnabled());
    EXPECT_EQ(m->getPlayer1Rounds(), 0);
    EXPECT_EQ(m->getPlayer1Score(), 0);
    EXPECT_EQ(m->getPlayer2Score(), 1);
}

}  // namespace
}  // namespace hud_tests
