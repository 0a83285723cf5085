// The result, pause and unlock layers over a small owner scene.
#include <cstdlib>
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxTreePause.h"
#include "Match/AxUnlockLayer.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/menu.h"
#include "tests/data/data_fixture.h"
#include "tests/hud/hud_fixture.h"

namespace hud_tests {
namespace {

using Destination = AxSceneRouter::Destination;

// Counts the recorded calls that begin with the effect's name. The space after the name keeps a
// longer file name with the same beginning from being counted, and clearCalls() before the tap
// leaves only the sounds that follow.
int effectsPlayed(testing_support::GameHarness& game, const std::string& file) {
    int n = 0;
    for (const std::string& call : game.audio().calls())
        if (call.rfind("playEffect " + file + " ", 0) == 0) ++n;
    return n;
}

// A null sprite gives false, so the result of a failed dynamic_cast can be passed straight in.
bool shows(const engine::Sprite* sprite, const char* frame) {
    return sprite && const_cast<engine::Sprite*>(sprite)->isFrameDisplayed(
                         engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

// The owner the pause layer reports to: which choice came, how often, with which layer.
class PauseOwner : public engine::Layer {
  public:
    static PauseOwner* create() { return engine::createAutoreleased<PauseOwner>(); }
    void onReturn(engine::Ref* layer) { note("return", layer); }
    void onResume(engine::Ref* layer) { note("resume", layer); }
    void onReplay(engine::Ref* layer) { note("replay", layer); }
    std::vector<std::string> choices;
    // Kept only to compare addresses: nothing here retains the layer, so it must not be used
    // through this pointer once the owner has let it go.
    engine::Ref* from = nullptr;

  private:
    void note(const char* what, engine::Ref* layer) {
        choices.emplace_back(what);
        from = layer;
    }
};

class EndLayersTest : public HudFixture {
  protected:
    // Replaces the running scene on each call, so a test that loops over cases gets a new owner
    // every time. The closing step lets one frame pass before the test looks at the layer.
    AxGameResultLayer* showResult(const AxResultData& data) {
        engine::Layer* owner = runOwnerScene();
        // With the back key off at the start, the native ad test can tell that it is the leaving
        // layer that turns it on again.
        owner->setKeypadEnabled(false);  // as the match end leaves it
        AxGameResultLayer* layer = AxGameResultLayer::create(data);
        owner->addChild(layer, 2000, 7);
        step();
        return layer;
    }

    engine::MenuItem* button(engine::Menu* menu, int index) {
        return static_cast<engine::MenuItem*>(menu->getChildren().at(static_cast<size_t>(index)));
    }
};

TEST_F(EndLayersTest, ResultLayerShowsTheMatchAndPaysItsCoinsOnce) {
    struct Case {
        AxResultData data;
        const char* background;
        const char* title;
    };
    // The first number is the score the label must show. The pair 2, 1 must bring the win pictures
    // and 0, 2 the lose pictures.
    const Case cases[] = {
        {{2345, 2, 1}, "resultwinbg.png", "resultwin.png"},
        {{800, 0, 2}, "resultlosebg.png", "resultlose.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        // The carried score starts above zero, otherwise the check that it ends at 0 would prove
        // nothing.
        AxPublicData::instance()->setScore(c.data.score);
        // Read before the layer is shown, because showing it pays. The second case starts from the
        // gold the first one left, so only the difference counts.
        const int goldBefore = AxPublicData::instance()->getGold();
        AxGameResultLayer* layer = showResult(c.data);

        EXPECT_TRUE(shows(layer->getBackground(), c.background));
        EXPECT_EQ(layer->getScoreLabel()->getString(), std::to_string(c.data.score));
        // The amount may be anything from 75 to 99, won or lost, so the later checks build on the
        // value read here: with 500 gold before and 80 coins, both balances must be 580.
        const int coins = layer->getMatchCoins();
        EXPECT_GE(coins, 75);
        EXPECT_LE(coins, 99);
        EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(coins));
        EXPECT_EQ(AxPublicData::instance()->getGold(), goldBefore + coins);
        EXPECT_EQ(settings::get(settings::kCoinsCount), goldBefore + coins);
        EXPECT_EQ(AxPublicData::instance()->getScore(), 0) << "the carried score is used up";
        // The title is looked for among the layer's direct children. Children that are not sprites
        // become null in the cast and count as no match.
        bool titleFound = false;
        for (engine::Node* child : layer->getChildren())
            titleFound |= shows(dynamic_cast<engine::Sprite*>(child), c.title);
        EXPECT_TRUE(titleFound);

        // Taken off and put back, it builds and pays nothing a second time.
        engine::RefPtr<AxGameResultLayer> keep(layer);
        // The parent must be read before the removal, which clears it. The reference in keep holds
        // the layer alive while it has no parent.
        engine::Node* owner = layer->getParent();
        layer->removeFromParentAndCleanup(false);
        owner->addChild(layer);
        step();
        EXPECT_EQ(AxPublicData::instance()->getGold(), goldBefore + coins);
    }
}

// The layer shows only coins that were paid: with the save held by another program the match coins
// are not paid, the label says 0, and the notice says why.
TEST_F(EndLayersTest, ResultCoinsThatCannotBeSavedShowAsNone) {
    const int gold = AxPublicData::instance()->getGold();
    AxGameResultLayer* layer = nullptr;
    {
        // The lock lasts only for this block, which covers the moment the layer tries to pay. It
        // is gone before the three seconds below, so a payment made late would show up in the
        // label or the gold.
        data_tests::SaveLock other(m_game->dataDir() + AxPublicData::kDatabaseName);
        layer = showResult({1200, 2, 1});
    }
    EXPECT_EQ(layer->getMatchCoins(), 0);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "0");
    EXPECT_EQ(AxNotice::currentText(), AxInterNational::instance()->getString("save_failed"));
    seconds(3.f);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "0") << "nothing rolls in later";
    EXPECT_EQ(AxPublicData::instance()->getGold(), gold);
    EXPECT_TRUE(m_log.contains("payment failed (match coins)"));
}

TEST_F(EndLayersTest, RewardsLeftForTheResultRollIntoTheCoinLabelAndAreTakenOnce) {
    // Both rewards must be in the settings before the layer is shown, since it takes them as it
    // appears. Together they add 1100: with 80 match coins the label must end at 1180.
    settings::set(settings::kRateRewardCoin, 1000);
    settings::set(settings::kVideoRewardCoin, 100);
    AxGameResultLayer* layer = showResult({500, 2, 0});
    const int total = layer->getMatchCoins() + 1100;
    EXPECT_EQ(settings::get(settings::kRateRewardCoin), 0);
    EXPECT_EQ(settings::get(settings::kVideoRewardCoin), 0);

    // Three frames are enough for the roll to have begun but not ended, so the label must lie
    // strictly between the match coins and the total.
    step(3);
    const int rolling = std::stoi(layer->getCoinLabel()->getString());
    EXPECT_GT(rolling, layer->getMatchCoins());
    EXPECT_LT(rolling, total) << "the label rolls, it does not jump";
    seconds(3.f);
    EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(total));
    // Both timers must have removed themselves once their reward is counted in.
    EXPECT_FALSE(layer->isScheduled("updateRateReward"));
    EXPECT_FALSE(layer->isScheduled("updateVideoAdReward"));
}

TEST_F(EndLayersTest, ResultButtonsLeaveOnceForTheirDestination) {
    struct Case {
        AxResultData data;
        int buttonIndex;
        Destination destination;
        const char* sound;
    };
    const Case cases[] = {
        {{100, 2, 0}, 0, Destination::RoleScene, "sound/normalClick.ogg"},
        {{100, 2, 0}, 1, Destination::NextMatch, "sound/next.ogg"},
        {{100, 1, 2}, 1, Destination::NextMatch, "sound/next.ogg"},
    };
    for (const Case& c : cases) {
        // The fixture and its recordings live through all the cases, so each case empties them
        // first.
        m_routes.clear();
        m_game->audio().clearCalls();
        AxGameResultLayer* layer = showResult(c.data);
        seconds(0.6f);  // the buttons have grown
        engine::MenuItem* item = button(layer->getMenu(), c.buttonIndex);
        tap(item);
        // No frame runs between the two taps, so the second, with another touch id, arrives before
        // the scene can change.
        tap(item, 2);
        EXPECT_TRUE(m_routes.empty()) << "the scene changes 0.05 s after the tap";
        seconds(0.2f);
        // An ASSERT, because the next line reads the first entry and must not run on an empty
        // list.
        ASSERT_EQ(m_routes.size(), 1u) << "two taps change the scene once";
        EXPECT_EQ(m_routes[0], c.destination);
        EXPECT_EQ(effectsPlayed(*m_game, c.sound), 1);
    }
}

TEST_F(EndLayersTest, ResultWithNativeAdMovesRightAndGivesTheAdTheLeftSide) {
    // The bridge reads this flag through a pointer each time it is asked. It is set before
    // showResult because the layer chooses its layout when it is shown.
    m_platform.nativeAd = true;
    usePlatform();
    AxGameResultLayer* layer = showResult({100, 0, 2});
    ASSERT_TRUE(layer->hasNativeAd());
    EXPECT_TRUE(shows(layer->getBackground(), "resultlosebgad.png"));
    // On a width of 1280 this puts the background's x at 1000.
    EXPECT_FLOAT_EQ(layer->getBackground()->getPositionX(), winSize().width * 0.78125f);
    // The scripted bridge writes "inside" only when the ad's rectangle has a size and lies wholly
    // within 0 to 1 on both axes.
    EXPECT_EQ(m_platform.count("showNativeAd 2 inside"), 1);
    EXPECT_EQ(m_platform.count("hideBanner"), 1);

    engine::Layer* owner = static_cast<engine::Layer*>(layer->getParent());
    layer->removeFromParentAndCleanup(true);
    EXPECT_EQ(m_platform.count("hideNativeAd"), 1);
    EXPECT_EQ(m_platform.count("showBanner 2 0"), 1);
    EXPECT_TRUE(owner->isKeypadEnabled()) << "leaving gives the owner its back key again";
}

TEST_F(EndLayersTest, PauseButtonsTellTheOwnerOnceAndTakeTheLayerAway) {
    struct Case {
        float x;  // of the button, as a fraction of the width
        const char* choice;
    };
    const Case cases[] = {{0.7f, "resume"}, {0.5f, "replay"}, {0.3f, "return"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        engine::Layer* host = runOwnerScene();
        PauseOwner* owner = PauseOwner::create();
        owner->setKeypadEnabled(true);
        host->addChild(owner);
        AxGamePauseLayer* layer = AxGamePauseLayer::create();
        // The handlers go in as return, resume, replay, which is not the order of the cases above.
        // A mix-up would show as the wrong choice.
        layer->setCallBack(owner, menu_selector(PauseOwner::onReturn), menu_selector(PauseOwner::onResume),
                           menu_selector(PauseOwner::onReplay));
        owner->addChild(layer, 2000, 6);
        step();
        EXPECT_FALSE(owner->isKeypadEnabled()) << "the pause layer takes the back key";
        EXPECT_TRUE(layer->isKeypadEnabled());
        seconds(0.5f);

        // The buttons are found by place: a fraction of the width, at the panel's height as it
        // stands after the wait.
        const engine::Vec2 at{winSize().width * c.x, layer->getPanel()->getPositionY()};
        m_game->audio().clearCalls();
        tap(at);
        tap(at, 2);
        ASSERT_EQ(owner->choices.size(), 1u);
        EXPECT_EQ(owner->choices[0], c.choice);
        EXPECT_EQ(owner->from, layer);
        // The layer is looked up by the tag it was added with, so its pointer, which may be dead
        // by now, is not followed.
        EXPECT_EQ(owner->getChildByTag(6), nullptr);
        EXPECT_TRUE(owner->isKeypadEnabled());
        EXPECT_EQ(effectsPlayed(*m_game, "sound/normalClick.ogg"), 1);
    }
}

TEST_F(EndLayersTest, PauseWithNativeAdLowersThePanelUnderTheAd) {
    engine::Layer* owner = runOwnerScene();
    AxGamePauseLayer* plain = AxGamePauseLayer::create();
    owner->addChild(plain);
    step();
    // The height is copied out now, because the layer is removed before the one with the ad is
    // built.
    const float plainY = plain->getPanel()->getPositionY();
    plain->removeFromParent();

    m_platform.nativeAd = true;
    usePlatform();
    AxGamePauseLayer* withAd = AxGamePauseLayer::create();
    owner->addChild(withAd);
    step();
    EXPECT_LT(withAd->getPanel()->getPositionY(), plainY);
    EXPECT_EQ(m_platform.count("showNativeAd 2 inside"), 1);
}

TEST_F(EndLayersTest, UnlockShakesThePadlockOpenThenGoesToTheRoleSceneOnce) {
    engine::Layer* owner = runOwnerScene();
    int pressed = 0;
    engine::MenuItem* under = engine::MenuItem::create([&](engine::Ref*) { ++pressed; });
    // The item is as large as the window, so the tap in the middle would press it if the layer let
    // touches through.
    under->setContentSize(winSize());
    engine::Menu* menu = engine::Menu::create(under);
    menu->setPosition(0.f, 0.f);
    under->setPosition(winSize().width / 2.f, winSize().height / 2.f);
    owner->addChild(menu);

    AxUnlockLayer* layer = AxUnlockLayer::create();
    owner->addChild(layer, 2000);
    layer->unlockAnimate(3);
    step();
    EXPECT_TRUE(shows(layer->getBody(), "body0003.png"));

    seconds(0.1f);
    EXPECT_GT(layer->getLock()->getRotation(), 5.f) << "the padlock wiggles";
    tap(engine::Vec2{winSize().width / 2.f, winSize().height / 2.f});
    EXPECT_EQ(pressed, 0) << "nothing under the animation takes a touch";

    // About 1.6 seconds have passed by the end of this wait: the padlock has grown but no scene
    // change has been asked for. The further second must bring exactly one.
    seconds(1.5f);  // five wiggles and the burst
    EXPECT_GT(layer->getLock()->getScale(), 1.9f);
    EXPECT_TRUE(m_routes.empty());
    seconds(1.f);
    ASSERT_EQ(m_routes.size(), 1u);
    EXPECT_EQ(m_routes[0], Destination::RoleScene);
}

TEST_F(EndLayersTest, APauseHoldsTheTreeAsItStandsAndLetsGoOfExactlyThat) {
    engine::Layer* owner = runOwnerScene();
    engine::Node* root = engine::Node::create();
    engine::Node* moving = engine::Node::create();
    engine::Node* heldBefore = engine::Node::create();
    owner->addChild(root);
    root->addChild(moving);
    moving->addChild(heldBefore);
    // The move covers 60 units a second, so one second unpaused gives a clear distance, while a
    // held node stays at exactly 0.
    moving->runAction(engine::MoveBy::create(10.f, {600.f, 0.f}));
    heldBefore->runAction(engine::MoveBy::create(10.f, {600.f, 0.f}));
    int timerFired = 0;
    root->scheduleOnce([&](float) { ++timerFired; }, 0.5f, "timer");
    // This node is paused on its own before the tree is. It sits two levels below root, so the
    // pause meets it on the way down and must remember not to wake it.
    heldBefore->pauseSchedulerAndActions();

    AxTreePause pause;
    pause.pause(root);
    // Added under the paused root but after the pause, so it is not among the nodes held and its
    // action runs at once.
    engine::Node* addedAfter = engine::Node::create();
    root->addChild(addedAfter);
    addedAfter->runAction(engine::MoveBy::create(10.f, {600.f, 0.f}));
    seconds(1.f);
    EXPECT_FLOAT_EQ(moving->getPositionX(), 0.f) << "a node's action is held";
    EXPECT_EQ(timerFired, 0) << "and its timers";
    EXPECT_GT(addedAfter->getPositionX(), 0.f) << "what came after the pause runs";

    // The half-second timer did not run down during the pause, so it fires once within the next
    // second.
    pause.resume();
    seconds(1.f);
    EXPECT_GT(moving->getPositionX(), 0.f);
    EXPECT_EQ(timerFired, 1);
    EXPECT_FLOAT_EQ(heldBefore->getPositionX(), 0.f) << "held before, held still";
}

}  // namespace
}  // namespace hud_tests
