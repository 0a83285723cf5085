// The match's HUD by injected touches and keys: the task badge, the turntable and its countdown,
// pausing, the back key over every pop-up, the first-play tip, the round flags and the tutorial.
#include <string>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGamePauseLayer.h"
#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxMaskLayer.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/user_default.h"
#include "engine/ui/menu.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/hud/hud_fixture.h"

namespace hud_tests {
namespace {

using Destination = AxSceneRouter::Destination;

// Adds lookups to the fixture's touches, keys and clock. Parts of the match are found again by tag
// in the scene tree at each call, so a null result means the node is not in the match at that
// moment, and a test can check a pop-up's arrival and its removal in the same way.
class HudFlowTest : public HudFixture {
  protected:
    // For tests that need play under way. Tests that count the turntable wait or the gift offer
    // from the first second call startMatch() directly, since the time played here up to the serve
    // would be taken off both.
    AxGameScene* match() {
        AxGameScene* m = startMatch();
        playUntilServe();
        return m;
    }
    // The button is a grandchild of the match: it sits in one of the menus that are direct
    // children, so each menu is asked for the tag in turn. Null when none of them holds it.
    engine::MenuItem* pauseButton(AxGameScene* m) {
        for (engine::Node* child : m->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* item =
                        dynamic_cast<engine::MenuItem*>(menu->getChildByTag(AxGameScene::kTagPauseButton)))
                    return item;
        return nullptr;
    }
    AxGamePauseLayer* pauseLayer(AxGameScene* m) {
        return dynamic_cast<AxGamePauseLayer*>(m->getChildByTag(AxGameScene::kTagPause));
    }
};

TEST_F(HudFlowTest, TheTaskBadgeIsThereFromTheStartAndShowsOnceATaskCompletes) {
    AxGameScene* m = match();
    ASSERT_NE(m->getTaskTips(), nullptr) << "made even with nothing to claim";
    EXPECT_FALSE(m->getTaskTips()->isVisible());
    // A round's statistics complete a task mid-match.
    AxPublicData::instance()->setWinBallStatus(8, 1000);
    // Guards the premise: with no completed task the badge would have nothing to show, and the
    // checks below would fail for the wrong reason.
    ASSERT_GE(AxPublicData::instance()->getCompletedTaskCount(), 1);
    winPoints(m, 5);
    EXPECT_TRUE(m->getTaskTips()->isVisible());
    // Compared with the live count and not with a fixed number, because the points just won may
    // complete further tasks.
    EXPECT_EQ(m->getTaskCountLabel()->getString(),
              std::to_string(AxPublicData::instance()->getCompletedTaskCount()));
}

TEST_F(HudFlowTest, TheCountdownRunsOnceASecondAndIsKeptOnLeaving) {
    AxGameScene* m = startMatch();
    EXPECT_EQ(m->getTurntableTime(), 180) << "the first match of a day waits 3 minutes";
    EXPECT_EQ(m->getTurntableTimeLabel()->getString(), "03:00");
    // Three whole ticks and a margin of 0.05 s, so that rounding cannot leave the third one out:
    // 180 - 3 = 177 s, shown as 02:57.
    seconds(3.05f);
    EXPECT_EQ(m->getTurntableTimeLabel()->getString(), "02:57");
    EXPECT_FALSE(m->getTurntableButton()->isEnabled());
    // Starting another match makes the first one leave, and it is on leaving that the remaining
    // wait is written to the settings.
    startMatch();
    EXPECT_EQ(settings::get(settings::kTurntableTimes), 177) << "stored when the match left";

    // A new day starts the count and the wait again.
    settings::set(settings::kTurntableDay, AxClock::localNow().tm_mday % 28 + 1);
    settings::set(settings::kTurntableCount, 3);
    settings::set(settings::kTurntableTimes, 12);
    // The stored 12 s and count of 3 belong to the other day, so the match must begin at 180 and
    // clear the count instead of carrying on from them.
    EXPECT_EQ(startMatch()->getTurntableTime(), 180);
    EXPECT_EQ(settings::get(settings::kTurntableCount), 0);
}

TEST_F(HudFlowTest, TheCountdownDoesNotRunInTheTutorial) {
    AxGameScene* m = startMatch(true);
    seconds(5.f);
    EXPECT_TRUE(m->getTutorial());
    // Five seconds of a normal match would have brought this down to 175.
    EXPECT_EQ(m->getTurntableTime(), 180);
}

TEST_F(HudFlowTest, TheWheelButtonIsOffFromThePressUntilTheWheelClosesWithoutASpin) {
    // A stored wait of 2 s is short enough to run out while match() plays to the serve and through
    // the second after it, which leaves the button enabled.
    settings::set(settings::kTurntableTimes, 2);
    AxGameScene* m = match();
    seconds(1.f);
    engine::MenuItem* button = m->getTurntableButton();
    ASSERT_TRUE(button->isEnabled());
    EXPECT_TRUE(m->getTurntableNew()->isVisible());

    tap(button);
    auto* wheel = dynamic_cast<AxGameTurntableLayer*>(m->getChildByTag(AxGameScene::kTagTurntable));
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "pressed once, it cannot open a second wheel";
    EXPECT_TRUE(m->isMatchPaused());
    step();
    wheel->onClickClose(nullptr);
    EXPECT_TRUE(button->isEnabled()) << "no spin: the wait is still over";
    EXPECT_FALSE(m->isMatchPaused());

    tap(button);
    // Looked up afresh: closing took the first wheel out of the match, so the earlier pointer must
    // not be used for this one.
    wheel = dynamic_cast<AxGameTurntableLayer*>(m->getChildByTag(AxGameScene::kTagTurntable));
    ASSERT_NE(wheel, nullptr);
    seconds(0.5f);
    wheel->onClickGo(nullptr);
    ASSERT_TRUE(wheel->spinning);
    backKey();
    // Compared by pointer, so a wheel that closed and was replaced by another would not pass.
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagTurntable), wheel) << "the back key waits for the wheel";
    seconds(9.f);
    ASSERT_FALSE(wheel->spinning);
    // Read before the back key, which removes the wheel and ends the use of this pointer.
    const int prize = wheel->result;
    backKey();  // collects the finished spin
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagTurntable), nullptr);
    EXPECT_FALSE(button->isEnabled()) << "a spin was made: the next wait starts";
    // The test does not choose where the wheel stops, so the expected count follows from the
    // result: segment 3 gives 1, segment 0 leaves it at 0. The expected wait is then derived from
    // that count.
    const int count = prize > 0 ? 1 : 0;
    EXPECT_EQ(m->getTurntableCount(), count) << "a spin without a prize does not count";
    EXPECT_EQ(m->getTurntableTime(), settings::turntableWaitDefault(count));
    // The wait depends on the count, so the countdown is checked as a difference from this reading
    // and not against a fixed time.
    const int before = m->getTurntableTime();
    seconds(2.05f);
    EXPECT_EQ(m->getTurntableTime(), before - 2) << "the countdown runs";
    tap(button);
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagTurntable), nullptr);
}

// Skips the wheel's animation by writing its outcome into its fields and closing it. The close
// hands the outcome to the match, which updates the count and the wait and stores both.
TEST_F(HudFlowTest, ASpinStartsTheNextWaitAndOnlyAPrizeCountsTowardsIt) {
    struct Case {
        int countBefore;
        int prize;  // the wheel's segment; 0 pays nothing
        int countAfter;
    };
    // Each row is count before, segment, count after. Segment 0 leaves the count alone, as in 2 to
    // 2, and any other adds exactly one whatever its number: segment 8 takes 4 to 5, segment 1
    // takes 5 to 6.
    const Case cases[] = {{0, 0, 0}, {0, 3, 1}, {2, 0, 2}, {4, 8, 5}, {5, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.countBefore) + " prize " + std::to_string(c.prize));
        settings::set(settings::kTurntableCount, c.countBefore);
        // With no wait left the button is enabled from the start of the match, so the tap below
        // opens the wheel.
        settings::set(settings::kTurntableTimes, 0);
        AxGameScene* m = match();
        tap(m->getTurntableButton());
        auto* wheel = dynamic_cast<AxGameTurntableLayer*>(m->getChildByTag(AxGameScene::kTagTurntable));
        ASSERT_NE(wheel, nullptr);
        // As the wheel reports a spin that stopped on that segment.
        wheel->spun = true;
        wheel->result = c.prize;
        wheel->onClickClose(nullptr);
        EXPECT_EQ(m->getTurntableCount(), c.countAfter);
        // The running match and the settings must agree, since the next match takes its values
        // from the settings.
        EXPECT_EQ(settings::get(settings::kTurntableCount), c.countAfter);
        EXPECT_EQ(m->getTurntableTime(), settings::turntableWaitDefault(c.countAfter));
        EXPECT_EQ(settings::get(settings::kTurntableTimes), settings::turntableWaitDefault(c.countAfter));
        EXPECT_FALSE(m->getTurntableButton()->isEnabled());
    }
}

TEST_F(HudFlowTest, PauseHoldsTheRallyAsItStandsAndResumeGivesItBack) {
    AxGameScene* m = match();
    m->player1Win(nullptr);  // the next serve set-up waits 2 s
    // The 2 s wait is counted in match time only: 1 s runs here, the 5 s under the pause add
    // nothing, 0.5 s after resuming makes 1.5 s with the point still over, and 0.6 s more makes
    // 2.1 s, past the set-up.
    seconds(1.f);
    tap(pauseButton(m));
    AxGamePauseLayer* layer = pauseLayer(m);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(m->isMatchPaused());
    seconds(5.f);
    EXPECT_TRUE(m->getPointOver()) << "nothing of the match moves under the pause layer";
    // The first button standing at full scale shows that the layer's own opening has run to its
    // end while the match was held.
    EXPECT_FLOAT_EQ(layer->getMenu()->getChildren().at(0)->getScale(), 1.f) << "the pause layer itself runs";
    tap(layer->getMenu()->getChildren().at(0));  // resume
    EXPECT_EQ(pauseLayer(m), nullptr);
    EXPECT_FALSE(m->isMatchPaused());
    seconds(0.5f);
    EXPECT_TRUE(m->getPointOver());
    seconds(0.6f);
    EXPECT_FALSE(m->getPointOver()) << "the serve set-up came 2 s of play after the point";
    // Resuming stays in this match, so no request to change scene may have been recorded.
    EXPECT_TRUE(m_routes.empty());
}

TEST_F(HudFlowTest, PauseReplayAndReturnLeaveOnce) {
    struct Case {
        int buttonIndex;
        Destination destination;
    };
    // Indices into the pause menu's children. Index 0 is resume, which the previous test covers.
    const Case cases[] = {{1, Destination::NextMatch}, {2, Destination::RoleScene}};
    for (const Case& c : cases) {
        // The recorded routes outlive a match, so the first case's entry would spoil the second
        // case's count.
        m_routes.clear();
        AxGameScene* m = match();
        key(engine::keyForChar('P'));
        AxGamePauseLayer* layer = pauseLayer(m);
        ASSERT_NE(layer, nullptr);
        // Gives the layer time to finish opening before the button's centre is measured.
        seconds(0.5f);
        engine::Node* item = layer->getMenu()->getChildren().at(static_cast<size_t>(c.buttonIndex));
        // The point is kept instead of the node, because the second tap comes after the first has
        // already asked to leave. Two taps on one place must give a single route.
        const engine::Vec2 at = centreOf(item);
        tap(at);
        tap(at, 2);
        seconds(0.2f);
        ASSERT_EQ(m_routes.size(), 1u);
        EXPECT_EQ(m_routes[0], c.destination);
    }
}

// The key has three outcomes here: it closes the task board and lets the match go on, it is
// ignored under the gift box, and it opens the pause layer when nothing is up.
TEST_F(HudFlowTest, TheBackKeyOverEachPopUp) {
    AxGameScene* m = match();
    // The board closes and the match runs again.
    tap(m->getTaskTips()->getParent());
    ASSERT_NE(m->getChildByTag(AxGameScene::kTagTaskBoard), nullptr);
    EXPECT_TRUE(m->isMatchPaused());
    backKey();
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagTaskBoard), nullptr);
    EXPECT_FALSE(m->isMatchPaused());
    // The one key press is used up by the board. If it also reached the match, a pause layer would
    // open in the board's place.
    EXPECT_EQ(pauseLayer(m), nullptr);

    // Under the gift box it does nothing.
    m_platform.giftAd = true;
    usePlatform();
    // The changed platform script has to be in use before this match starts, and m must move to
    // the new match because the old one has left.
    m = startMatch();
    // Just past the 2 s of match time after which the box is offered.
    seconds(2.1f);
    ASSERT_NE(m->getChildByTag(AxGameScene::kTagGiftBox), nullptr);
    EXPECT_TRUE(m->isMatchPaused());
    backKey();
    EXPECT_NE(m->getChildByTag(AxGameScene::kTagGiftBox), nullptr);
    EXPECT_EQ(pauseLayer(m), nullptr);
    static_cast<AxGiftBoxLayer*>(m->getChildByTag(AxGameScene::kTagGiftBox))->onClickPlay(nullptr);
    EXPECT_FALSE(m->isMatchPaused());

    // Over the match it pauses.
    backKey();
    EXPECT_NE(pauseLayer(m), nullptr);
}

TEST_F(HudFlowTest, TheGiftBoxIsNotOfferedOverAnotherPopUp) {
    m_platform.giftAd = true;
    usePlatform();
    AxGameScene* m = startMatch();
    seconds(1.f);
    key(engine::keyForChar('P'));
    ASSERT_NE(pauseLayer(m), nullptr);
    seconds(0.5f);
    // The paused match holds its own timers, the offer's among them; the pause layer lets go.
    pauseLayer(m)->onClickResume(nullptr);
    // One second before the pause and one after it make the 2 s the offer waits for. The half
    // second spent paused is not counted.
    seconds(1.f);
    ASSERT_NE(m->getChildByTag(AxGameScene::kTagGiftBox), nullptr) << "offered 2 s of match time in";
    static_cast<AxGiftBoxLayer*>(m->getChildByTag(AxGameScene::kTagGiftBox))->onClickPlay(nullptr);

    // Called while the board is up (the board does not hold the offer's timer from the outside).
    tap(m->getTaskTips()->getParent());
    ASSERT_NE(m->getChildByTag(AxGameScene::kTagTaskBoard), nullptr);
    // Called as the timer would call it. It must neither add the box nor release the hold the
    // board has on the match.
    m->showGiftBoxLayer(0.f);
    EXPECT_EQ(m->getChildByTag(AxGameScene::kTagGiftBox), nullptr);
    EXPECT_TRUE(m->isMatchPaused()) << "the board still holds the match";
}

TEST_F(HudFlowTest, TheFirstPlayTipShowsInTheFirstMatchOnly) {
    // Counts the match's direct child sprites that show the tip's frame. A count and not a yes or
    // no, so a tip added twice would fail the check for 1.
    auto tips = [](AxGameScene* m) {
        engine::SpriteFrame* tip = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tipA.png");
        int n = 0;
        for (engine::Node* child : m->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->isFrameDisplayed(tip))
                ++n;
        return n;
    };
    settings::set(settings::kFirstPlay, true);  // the app's own first match has already used it
    AxGameScene* first = startMatch();
    EXPECT_EQ(tips(first), 1);
    // Stored at once: a player who quits before it fades has seen it.
    engine::UserDefault::destroyInstance();
    // The settings object was just destroyed, so this value has to come from what was stored and
    // not from memory.
    EXPECT_FALSE(settings::get(settings::kFirstPlay));
    EXPECT_EQ(tips(startMatch()), 0);
}

TEST_F(HudFlowTest, OneRoundWonShowsOneLeftFlag) {
    AxGameScene* m = match();
    winRound(m);
    EXPECT_TRUE(m->getWinBallFlag(0)->isVisible());
    // A single round lights flag 0 alone; flags 1 to 3 must stay hidden.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(m->getWinBallFlag(i)->isVisible()) << "flag " << i;
}

// The steps are left, right, jump, the swing, the power button and the super hit. Each one takes
// only its own button, so the touches must come in this order, and a changed caption is the sign
// that the tutorial has moved on.
TEST_F(HudFlowTest, TheTutorialWalksThroughItsSixStepsToAFreshMatch) {
    AxGameScene* m = startMatch(true);
    seconds(2.f);
    AxMaskLayer* mask = m->getTutorialMask();
    ASSERT_NE(mask, nullptr);
    AxGameButtonPad* pad = m->getGameButtonPad();
    // The touch point is 45 units above the button's own position, the point the render tests also
    // take as the middle of the spotlight.
    auto padPoint = [&](int tag) { return pad->getChildByTag(tag)->getPosition() + engine::Vec2{0.f, 45.f}; };
    // Captions are compared with each other and never with fixed words, so a change of text or
    // language leaves the test valid as long as neighbouring steps differ.
    auto caption = [&] { return mask->getLabel()->getString(); };
    const std::string left = caption();

    backKey();
    EXPECT_EQ(pauseLayer(m), nullptr) << "no pause in the tutorial";
    tap(pauseButton(m));
    EXPECT_EQ(pauseLayer(m), nullptr) << "the pause button is outside the spotlight";
    // The right button belongs to the second step, so during the first it has to be ignored. The
    // same tap is accepted in the loop below once its turn has come.
    tap(padPoint(AxGameScene::kTagPadRight));
    EXPECT_EQ(caption(), left) << "a touch outside the circle does nothing";

    const int steps[] = {AxGameScene::kTagPadLeft, AxGameScene::kTagPadRight, AxGameScene::kTagPadJump};
    std::string last = left;
    for (int tag : steps) {
        tap(padPoint(tag));
        // Half a second at 60 frames a second for the next step to replace the caption.
        step(30);
        EXPECT_NE(caption(), last) << "the next step after button " << tag;
        last = caption();
    }
    EXPECT_GE(m->getGamePlayer1()->getPowerValue(), 100.f) << "the swing step fills the power";

    // Serve. Whatever the rally gives, the tutorial scores nothing for the opponent, and the player
    // serves again with the power step shown.
    tap(padPoint(AxGameScene::kTagPadHit));
    // The rally's length is not known beforehand, so frames are stepped until the power step
    // reports itself in the log, for at most 600 frames or 10 s. The assertion after the loop
    // tells a timeout from success.
    int frames = 0;
    while (!m_log.contains("power btn position") && frames++ < 60 * 10) step();
    ASSERT_TRUE(m_log.contains("power btn position"));
    EXPECT_EQ(m->getPlayer2Score(), 0) << "no point is lost in the tutorial";
    EXPECT_TRUE(m->getSkillButton()->isVisible());
    EXPECT_NE(caption(), last) << "the power step";
    // Moved on to the power step's caption, so the next comparison really shows a further step.
    last = caption();

    tap(m->getSkillButton());
    step();  // the button is the left seat's, taken at the start of the next tick
    EXPECT_NE(caption(), last) << "the super hit step";
    EXPECT_TRUE(m->getGamePlayer1()->getSuperHit());

    // The super hit, and 4 s later a fresh match with nothing of the tutorial left over it.
    tap(padPoint(AxGameScene::kTagPadHit));
    // Has to cover the flight of the super hit as well as the 4 s delay after it.
    seconds(7.f);
    EXPECT_FALSE(m->getTutorial());
    EXPECT_EQ(m->getTutorialMask(), nullptr) << "no mask left behind";
    EXPECT_EQ(m->getTutorialHand(), nullptr);
    EXPECT_TRUE(m->getGamePlayer2()->getViewNode()->isVisible()) << "the opponent is back";
    EXPECT_TRUE(m->getGamePlayer2()->active());
    EXPECT_TRUE(m->getGameRacket2()->active());
    ASSERT_TRUE(pad->getEnabled());
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Sent straight to the dispatcher and not through tap(), because the button must still be held
    // down when the direction is read. The id 5 ties this touch to the Ended that releases it.
    touches->handleTouch(engine::TouchPhase::Began, 5, padPoint(AxGameScene::kTagPadLeft));
    step();
    EXPECT_EQ(m->getMoveDirection(), 1) << "the pad answers touches";
    // Released before the next tap, so the pause button is tried with no finger left on the pad.
    touches->handleTouch(engine::TouchPhase::Ended, 5, padPoint(AxGameScene::kTagPadLeft));
    tap(pauseButton(m));
    EXPECT_NE(pauseLayer(m), nullptr) << "and so do the menus";
}

}  // namespace
}  // namespace hud_tests
