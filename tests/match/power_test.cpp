/*
 * Follows a power bar from full to spent: a step caps the value at 100 and offers the skill,
 * arming sets the super hit flag, and the next hit that is not a serve stages the super hit.
 * Staging empties the hitter's bar, hides the shuttle, locks power gains and disables the pad
 * until the shot is released. Player 1 arms through the skill button, the opponent by itself.
 * Tests set bar values directly and clear the shared hitInProgress flag before handing over a
 * shuttle, because a new hit is wanted at once.
 */
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxGameButtonPad.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "engine/core/director.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

class PowerTest : public MatchTest {
  protected:
    // Player 1's bar over the top, as the frame gains bring it there.
    void fillPlayer1() {
        // Just above 100, so the step that follows has to both notice the full bar and cap it.
        player1()->setPowerValue(100.5f);
        step();
    }
    // Player 1 swings at a shuttle handed to it on its own half.
    void hitAsPlayer1() {
        step(20);
        AxPublicData::instance()->hitInProgress = false;
        standPlayers(halfWidth() - 200.f, halfWidth() + 300.f);
        // The shuttle is 40 points in front of the player (-160 against -200) and 40 above, within
        // reach of the swing.
        giveShuttleToPlayer1(halfWidth() - 160.f, player1()->viewPosition().y + 40.f);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the resulting hit themselves.
        ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
        scene()->getGameButtonPad()->releaseButton(ButtonB);
        step(2);
    }
};

TEST_F(PowerTest, BarsNeverShowMoreThanFullAndAFullBarOffersTheSkill) {
    waitForServe();
    // Not stepped here: the step inside fillPlayer1 handles both players' bars.
    player2()->setPowerValue(170.f);
    fillPlayer1();
    EXPECT_FLOAT_EQ(player1()->getPowerValue(), 100.f);
    EXPECT_FLOAT_EQ(scene()->getPowerBar1()->getPercentage(), 100.f);
    EXPECT_FLOAT_EQ(scene()->getPowerBar2()->getPercentage(), 100.f);
    EXPECT_TRUE(scene()->getSkillButton()->isVisible());
    EXPECT_TRUE(scene()->getSkillReady1()->isVisible());
    EXPECT_TRUE(player2()->getSuperHit()) << "the opponent arms by itself";
    EXPECT_TRUE(scene()->getSkillReady2()->isVisible());
}

TEST_F(PowerTest, TheSkillButtonArmsOnlyAFullBarAndOnlyOnce) {
    waitForServe();
    // A press with the bar empty (the button shown by whatever means) arms nothing.
    scene()->getSkillButton()->setVisible(true);
    // The return value says that the button took the tap, not that anything was armed; the flag
    // below tells that.
    EXPECT_TRUE(scene()->tapSkillButton());
    step();
    EXPECT_FALSE(player1()->getSuperHit());

    fillPlayer1();
    ASSERT_TRUE(scene()->tapSkillButton());
    step();
    EXPECT_TRUE(player1()->getSuperHit());
    EXPECT_FALSE(scene()->getSkillButton()->isVisible());
    EXPECT_FALSE(scene()->tapSkillButton()) << "hidden once armed";
}

TEST_F(PowerTest, ResetHidesTheSkillButtonSoTheBreakBetweenRoundsArmsNothing) {
    waitForServe();
    fillPlayer1();
    ASSERT_TRUE(scene()->getSkillButton()->isVisible());
    // Five points for player 1 end the round, and the reset must take back both the offered button
    // and the filled bar.
    winPoints(true, 5);
    EXPECT_FALSE(scene()->getSkillButton()->isVisible());
    EXPECT_FALSE(scene()->tapSkillButton());
    EXPECT_FALSE(player1()->getSuperHit());
    EXPECT_FLOAT_EQ(player1()->getPowerValue(), 0.f);
    EXPECT_EQ(settings::get(settings::kSkillToHitCount), 0);
}

TEST_F(PowerTest, TheFullSoundPlaysOncePerFillingAndAgainOnlyAfterASuperHit) {
    serve();
    // Each pass lifts the capped bar above 100 again, so a sound tied to crossing the limit
    // instead of to the filling would play five times.
    for (int i = 0; i < 5; ++i) fillPlayer1();
    EXPECT_EQ(effectsPlayed("sound/full.ogg"), 1);
    ASSERT_TRUE(scene()->tapSkillButton());
    hitAsPlayer1();
    // Stops here if the hit failed, since without a spent bar the second count would prove
    // nothing.
    ASSERT_EQ(scene()->getSkillHitCount(), 1);
    step(150);  // the super shot is back in play
    fillPlayer1();
    EXPECT_EQ(effectsPlayed("sound/full.ogg"), 2);
}

TEST_F(PowerTest, AServeIsNeverASuperHitAndTheArmedHitWaitsForTheNext) {
    waitForServe();
    fillPlayer1();
    // Armed before the serve, so the serve is the first stroke that could wrongly use it up.
    ASSERT_TRUE(scene()->tapSkillButton());
    serve();
    // The three checks cover what a staged super hit would change: its count, the armed flag and
    // the shuttle's visibility.
    EXPECT_EQ(scene()->getSkillHitCount(), 0);
    EXPECT_TRUE(player1()->getSuperHit());
    EXPECT_TRUE(ball()->getViewNode()->isVisible());
    hitAsPlayer1();
    EXPECT_EQ(scene()->getSkillHitCount(), 1);
    EXPECT_FALSE(player1()->getSuperHit());
}

// The same for the opponent, which arms by itself: its serve is a plain serve, and the shot it
// armed waits for its next hit.
TEST_F(PowerTest, TheOpponentsServeIsNeverASuperHitAndItsArmedHitWaitsForTheNext) {
    waitForServe();
    AxPublicData::instance()->hitInProgress = false;
    scene()->player2Win(nullptr);
    waitForServe();
    ASSERT_EQ(scene()->getKickOffState(), 1) << "player 2 serves";
    player2()->setPowerValue(100.5f);
    step();
    ASSERT_TRUE(player2()->getSuperHit());
    ASSERT_TRUE(stepUntil([this] { return !scene()->getServeHit(); }, 60));
    step(2);
    EXPECT_FALSE(scene()->getPowerLocked()) << "no super hit staged";
    EXPECT_TRUE(ball()->getViewNode()->isVisible());
    EXPECT_TRUE(player2()->getSuperHit()) << "still armed";
    // Its next hit is the super hit.
    AxPublicData::instance()->hitInProgress = false;
    // Goes straight to the connected hit, so the result does not hang on the opponent's reach or
    // its chance of missing.
    scene()->player2HitOk();
    EXPECT_TRUE(scene()->getPowerLocked());
    EXPECT_FALSE(player2()->getSuperHit());
    EXPECT_FALSE(ball()->getViewNode()->isVisible());
}

TEST_F(PowerTest, GainsAreIgnoredWhileASuperHitIsStaged) {
    serve();
    fillPlayer1();
    ASSERT_TRUE(scene()->tapSkillButton());
    hitAsPlayer1();
    ASSERT_TRUE(scene()->getPowerLocked());
    // Read once the lock is on, so any later difference would be a gain that slipped through.
    const float opponent = player2()->getPowerValue();
    step(60);
    EXPECT_FLOAT_EQ(player1()->getPowerValue(), 0.f);
    EXPECT_FLOAT_EQ(player2()->getPowerValue(), opponent);
    EXPECT_FALSE(scene()->getGameButtonPad()->getEnabled()) << "the pad waits for the shot";
    ASSERT_TRUE(stepUntil([this] { return !scene()->getPowerLocked(); }, 120));
    EXPECT_TRUE(scene()->getGameButtonPad()->getEnabled());
    EXPECT_TRUE(ball()->getViewNode()->isVisible());
    EXPECT_EQ(ball()->getTxSkillType(), player1()->getTxSkillType());
    step(5);
    // Player 1 is at 0 when the lock ends, so the sum exceeds the old value as soon as either side
    // gains.
    EXPECT_GT(player1()->getPowerValue() + player2()->getPowerValue(), opponent);
}

TEST_F(PowerTest, AccelerateSpeedsUpTheHitterWhileEveryOtherSkillStrikesTheReceiver) {
    waitForServe();
    // The match loads the skill sheets of its two characters; these two are asked for here.
    for (const char* sheet : {"skillanims/skillanim0", "skillanims/skillanim1"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                         std::string(sheet) + ".png");
    struct Case {
        TxSkillType skill;
        bool hitterStruck;
    };
    for (const Case& c : {Case{kSkillAccelerate, true}, Case{kSkillFist, false}}) {
        SCOPED_TRACE(c.skill);
        // Effects are compared with those before the call, not with null, because the first case
        // leaves one on player 1 that the second must find unchanged.
        engine::Node* const hitterBefore = player1()->getEffect();
        engine::Node* const receiverBefore = player2()->getEffect();
        ball()->setTxSkillType(c.skill);
        scene()->showSkillAnimation(true);  // player 1 hit it, player 2 receives
        EXPECT_EQ(player1()->getEffect() != hitterBefore, c.hitterStruck);
        EXPECT_EQ(player2()->getEffect() != receiverBefore, !c.hitterStruck);
        EXPECT_EQ(ball()->getTxSkillType(), kSkillNone);
    }
    // Checked after both cases: the speed gained in the first must survive the second.
    EXPECT_GT(player1()->getSpeedFactor(), 1.f);
}

// A direction held through the staging of player 1's own super hit, or pressed while it runs, walks
// the player as soon as the pad is back, without being let go and pressed again.
struct HeldCase {
    // Becomes the test's name suffix, so it must be unique and hold only characters a test name
    // allows.
    const char* name;
    bool finger;                   // else the left arrow key
    bool fromBefore;               // held since before the hit, else put down while the pad is off
    bool liftedMeanwhile = false;  // and let go before the pad is back: the player stays
};

class HeldThroughASuperHit : public PowerTest, public ::testing::WithParamInterface<HeldCase> {
  protected:
    // Sends the input through the director's dispatchers rather than pressButton, so it counts as
    // held even while the pad is disabled.
    void hold(bool down) {
        engine::Director* director = engine::Director::getInstance();
        if (GetParam().finger) {
            engine::Node* left = scene()->getGameButtonPad()->buttonOfType(ButtonLeft);
            // The button's centre is given in its own space, while the touch needs world
            // coordinates.
            const engine::Vec2 at = left->convertToWorldSpace(
                {left->getContentSize().width / 2.f, left->getContentSize().height / 2.f});
            // Down and up carry the same 7, so the lift ends the touch that was put down.
            director->getTouchDispatcher()->handleTouch(
                down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, 7, at);
        } else {
            director->getKeyboardDispatcher()->handleKey(engine::KeyCode::Left, down);
        }
    }
};

TEST_P(HeldThroughASuperHit, WalksAsSoonAsThePadIsBackWhileStillHeld) {
    serve();
    fillPlayer1();
    ASSERT_TRUE(scene()->tapSkillButton());
    step(20);
    AxPublicData::instance()->hitInProgress = false;
    if (GetParam().fromBefore) {
        hold(true);
        step();  // taken at the start of the tick
        ASSERT_EQ(scene()->getMoveDirection(), 1);
    }
    // Placed after the hold has begun, because the held direction may already have moved player 1
    // out of position.
    standPlayers(halfWidth() - 200.f, halfWidth() + 300.f);
    giveShuttleToPlayer1(halfWidth() - 160.f, player1()->viewPosition().y + 40.f);
    ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
    scene()->getGameButtonPad()->releaseButton(ButtonB);
    step(2);
    ASSERT_EQ(scene()->getSkillHitCount(), 1);
    ASSERT_FALSE(scene()->getGameButtonPad()->getEnabled()) << "the super hit is being staged";
    if (!GetParam().fromBefore) hold(true);
    step(10);
    if (GetParam().liftedMeanwhile) {
        hold(false);
        ASSERT_TRUE(stepUntil([this] { return !scene()->getPowerLocked(); }, 240));
        // Measured only after the lock ends, when a direction wrongly remembered would start to
        // show as walking.
        const float x = player1()->viewPosition().x;
        step(10);
        EXPECT_NE(scene()->getMoveDirection(), 1);
        EXPECT_NEAR(player1()->viewPosition().x, x, 0.01f) << "nothing is held";
        return;
    }
    // The pad may return before the lock ends, so direction is checked first and actual walking
    // only after the second wait.
    ASSERT_TRUE(stepUntil([this] { return scene()->getGameButtonPad()->getEnabled(); }, 180));
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 1);
    // The hitter comes down with the shot, and walks from there.
    ASSERT_TRUE(stepUntil([this] { return !scene()->getPowerLocked(); }, 120));
    step();
    const float x = player1()->viewPosition().x;
    step(10);
    EXPECT_LT(player1()->viewPosition().x, x - 20.f) << "walks left";
    hold(false);
    step();
    EXPECT_EQ(scene()->getMoveDirection(), 0);
}

// The flags are finger, fromBefore and liftedMeanwhile: {false, true, true} is the arrow key, held
// from before the hit and let go during the staging. Where the third is left out it is false, and
// the player must walk.
INSTANTIATE_TEST_SUITE_P(KeyOrFinger, HeldThroughASuperHit,
                         ::testing::Values(HeldCase{"keyFromBefore", false, true},
                                           HeldCase{"keyPressedMeanwhile", false, false},
                                           HeldCase{"fingerFromBefore", true, true},
                                           HeldCase{"fingerPutDownMeanwhile", true, false},
                                           HeldCase{"keyLetGoMeanwhile", false, true, true},
                                           HeldCase{"fingerLiftedMeanwhile", true, true, true}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
