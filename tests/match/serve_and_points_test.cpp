/*
 * Plays matches through the MatchTest fixture and checks how points turn into serves, rounds,
 * power and a finished match, with and without the tutorial. Points come from winPoints, from
 * PLAYER1WIN and PLAYER2WIN posted to the notification center, or from a ball that is really
 * served. waitForServe carries the match on to the next serve set-up, where getKickOffState()
 * reads 0 when player 1 is to serve and 1 when player 2 is.
 */
#include "Data/AxPublicData.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameResultLayer.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

// Hears the match from the side, as the autoplay runner does.
struct Ears : AxMatchListener {
    // Registers itself as the current listener for as long as it lives; the destructor clears the
    // registration, so no pointer to a test's local object is left behind.
    Ears() { setCurrent(this); }
    ~Ears() override { setCurrent(nullptr); }
    void matchEnded(AxGameScene&, const AxMatchSummary& s) override {
        // Counted rather than flagged, so that a match reporting its end twice would show.
        ++ended;
        summary = s;
    }
    int ended = 0;
    AxMatchSummary summary;
};

TEST_F(MatchTest, RoundsAreServedByPlayer1ThenPlayer2ThenPlayer1AndAOneAllMatchPlaysRound3) {
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), 0);
    EXPECT_EQ(scene()->getPlayer1Score(), 0);

    // Five points take a round: this one ends 5-0, and the score label must be back at 00 when
    // round 2 is set up, while the round won stays counted.
    winPoints(true, 5);
    ASSERT_TRUE(stepUntil([this] { return roundBanner() == "Round 2"; }, 600));
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), 1) << "round 2 is player 2's to serve";
    EXPECT_EQ(scene()->getPlayer1Rounds(), 1);
    EXPECT_EQ(scene()->getScoreLabel1()->getString(), "00");
    EXPECT_TRUE(scene()->getWinBallFlag(0)->isVisible());
    EXPECT_FALSE(scene()->getWinBallFlag(1)->isVisible());

    // Player 2 takes round 2, which makes it one round each, so the match must go on to a third.
    winPoints(false, 5);
    ASSERT_TRUE(stepUntil([this] { return roundBanner() == "Round 3"; }, 600));
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), 0) << "round 3 is player 1's to serve";
    EXPECT_FALSE(scene()->isGameOver());
}

TEST_F(MatchTest, TwoRoundsToNilEndTheMatchAndTellTheListener) {
    Ears ears;
    // Ten points in a row are two rounds of 5-0, which is why the summary must hold two {5, 0}
    // pairs and ten rallies.
    winPoints(true, 10);
    ASSERT_TRUE(stepUntil([&] { return ears.ended > 0; }, 300));
    EXPECT_EQ(ears.ended, 1);
    EXPECT_TRUE(ears.summary.player1Won);
    const std::vector<std::pair<int, int>> rounds{{5, 0}, {5, 0}};
    EXPECT_EQ(ears.summary.roundPoints, rounds);
    EXPECT_EQ(ears.summary.rallies, 10);
    EXPECT_EQ(ears.summary.player2Character, static_cast<int>(player2()->getTxSkillType()));
    // No third round, and the match stays ended.
    step(400);
    EXPECT_NE(roundBanner(), "Round 3");
    EXPECT_EQ(ears.ended, 1);
    EXPECT_EQ(scene()->getPlayer1Rounds(), 2);
}

TEST_F(MatchTest, WithNobodyListeningAFreshMatchFollowsInAFreshScene) {
    winPoints(false, 10);
    // Keeps hold of the match that ended, because scene() gives the fresh one once the scenes have
    // changed; the result layer is looked for under this one.
    AxGameScene* ended = scene();
    AxGameResultLayer* result = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The cast gives null until the layer has been added, so the wait goes on until then
            // and leaves the layer in result.
            return (result = dynamic_cast<AxGameResultLayer*>(ended->getChildByTag(AxGameScene::kTagResult)));
        },
        600))
        << "the result layer ends the match";
    result->onClickPlay(nullptr);
    // (The fresh match may be made where the ended one was in memory.)
    ASSERT_TRUE(stepUntil([&] { return scene() && !scene()->isGameOver(); }, 600));
    EXPECT_EQ(scene()->getPlayer2Rounds(), 0);
    // The ended match and its world are gone; the fresh one plays in a world of its own.
    serve();
    ASSERT_NE(ball()->getHeadBody(), nullptr);
    // A ball moving right at speed after the serve shows that the fresh world is being stepped,
    // not merely that its bodies exist.
    EXPECT_GT(ball()->getHeadBody()->GetLinearVelocity().x, 40.f);
    ASSERT_NE(player1()->getBody(), nullptr);
    EXPECT_EQ(player1()->getBody()->GetWorld(), gbox2d::GB2Engine::peekInstance()->getworld());
}

TEST_F(MatchTest, OnlyTheFirstNotificationOfAPointCounts) {
    waitForServe();
    auto* centre = engine::NotificationCenter::getInstance();
    // All three are posted with no step between them, so they fall within one point: the first
    // makes it 1-0, and neither the repeat nor the other player's claim may change the score or
    // play the sound again.
    centre->postNotification("PLAYER1WIN");
    centre->postNotification("PLAYER1WIN");
    centre->postNotification("PLAYER2WIN");
    EXPECT_EQ(scene()->getPlayer1Score(), 1);
    EXPECT_EQ(scene()->getPlayer2Score(), 0);
    EXPECT_EQ(scene()->getScoreLabel1()->getString(), "01");
    EXPECT_EQ(effectsPlayed("sound/score.ogg"), 1);
}

TEST_F(MatchTest, TheWinnerOfAPointServesTheNextAndTheLoserGainsPower) {
    waitForServe();
    engine::NotificationCenter::getInstance()->postNotification("PLAYER2WIN");
    EXPECT_FLOAT_EQ(player1()->getPowerValue(), 20.f) << "player 1 gains at once";
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), 1);
    // The state goes from 1 to 2 with no key pressed, within 30 steps; the next point is posted
    // only after that, once the ball has been served.
    ASSERT_TRUE(stepUntil([this] { return scene()->getKickOffState() == 2; }, 30))
        << "player 2 serves by itself";
    engine::NotificationCenter::getInstance()->postNotification("PLAYER1WIN");
    // Read after the point is posted, so the 20 must arrive between here and player 1's serve
    // set-up, unlike player 1's gain above, which is there as soon as the point is posted.
    const float before = player2()->getPowerValue();
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), 0);
    EXPECT_GE(player2()->getPowerValue(), before + 20.f) << "player 2 gains at player 1's serve set-up";
}

class TutorialMatchTest : public MatchTest {
    // Replaces the settings the fixture would start from; tests built on this class find the match
    // in its tutorial.
    std::string savedSettings() const override { return ""; }
};

// The players greet each other where the round banner crosses the court: the bubbles wait until it
// has gone, then fade; a hidden opponent (the tutorial's) says nothing.
struct GreetingCase {
    const char* name;
    bool tutorial;
};

class Greetings : public MatchTest, public ::testing::WithParamInterface<GreetingCase> {
    std::string savedSettings() const override {
        return GetParam().tutorial ? "" : MatchTest::savedSettings();
    }
};

TEST_P(Greetings, ShowOnceTheRoundBannerHasGone) {
    // The banner has to appear first: without this wait the loop below could end before its first
    // pass and prove nothing.
    ASSERT_TRUE(stepUntil([this] { return !roundBanner().empty(); }, 120));
    bool seenDuringTheBanner = false;
    // The tick limit ends the loop if the banner never goes away.
    while (!roundBanner().empty() && scene()->getTick() < 600) {
        for (const bool player1 : {true, false})
            if (engine::Sprite* bubble = scene()->getGreeting(player1))
                seenDuringTheBanner |= bubble->isVisibleInTree();
        step();
    }
    EXPECT_FALSE(seenDuringTheBanner);
    // The bubbles are looked for one step after the banner has gone, not in the same step.
    step();
    ASSERT_NE(scene()->getGreeting(true), nullptr);
    EXPECT_TRUE(scene()->getGreeting(true)->isVisibleInTree());
    if (GetParam().tutorial) {
        EXPECT_EQ(scene()->getGreeting(false), nullptr);
    } else {
        ASSERT_NE(scene()->getGreeting(false), nullptr);
        EXPECT_TRUE(scene()->getGreeting(false)->isVisibleInTree());
    }
    step(160);
    EXPECT_EQ(scene()->getGreeting(true), nullptr) << "faded and gone";
    EXPECT_EQ(scene()->getGreeting(false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Match, Greetings,
                         ::testing::Values(GreetingCase{"match", false}, GreetingCase{"tutorial", true}),
                         [](const ::testing::TestParamInfo<GreetingCase>& info) {
                             // Becomes the last part of the test's name, as in
                             // ShowOnceTheRoundBannerHasGone/tutorial; GoogleTest accepts only
                             // letters, digits and underscores here.
                             return std::string(info.param.name);
                         });

TEST_F(TutorialMatchTest, APointLostInTheTutorialIsNotScoredAndPlayer1ServesAgain) {
    waitForServe();
    EXPECT_TRUE(scene()->getTutorial());
    EXPECT_FALSE(player2()->getViewNode()->isVisible());
    engine::NotificationCenter::getInstance()->postNotification("PLAYER2WIN");
    // Goes on to the next set-up before looking, so a score, a change of server or a gain of power
    // that came late would be caught too. In an ordinary match this same point gives player 1 a
    // power of 20.
    waitForServe();
    EXPECT_EQ(scene()->getPlayer2Score(), 0);
    EXPECT_EQ(scene()->getKickOffState(), 0);
    EXPECT_FLOAT_EQ(player1()->getPowerValue(), 0.f);
}

// The opponent is hidden in the tutorial: its body and racket take no part in the rally, so the
// player's serve lands instead of coming to rest on an invisible racket. From the tutorial's spot
// the serve comes down near W/2 + 214, onto the racket of an opponent standing about there.
class TutorialServe : public TutorialMatchTest, public ::testing::WithParamInterface<float> {};

TEST_P(TutorialServe, LandsThroughTheHiddenOpponent) {
    waitForServe();
    ASSERT_FALSE(player2()->getViewNode()->isVisible());
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    // The tutorial's first three steps (left, right, jump) free the hit button.
    for (ButtonType b : {ButtonLeft, ButtonRight, ButtonA}) {
        // Each press must be accepted, and in this order; the 30 steps after the release give the
        // tutorial time to move on before the next button.
        ASSERT_TRUE(pad->pressButton(b)) << b;
        pad->releaseButton(b);
        step(30);
    }
    waitForServe();
    // Fixes both places just before the serve, since the presses above may have moved player 1;
    // the opponent's distance from the middle is the test's parameter.
    standPlayers(halfWidth() - 300.f, halfWidth() + GetParam());
    // Drops what was logged during the set-up, so the check for a ball at rest concerns this serve
    // alone.
    m_log.clear();
    serve();
    ASSERT_TRUE(stepUntil([this] { return scene()->getPointOver(); }, 600));
    EXPECT_FALSE(m_log.contains("at rest with no landing"));
    EXPECT_LT(ball()->getLocationY(), 200.f) << "on the floor";
    EXPECT_FALSE(scene()->getGameRacket2()->active());
    EXPECT_FALSE(player2()->active());
}

// Three places around the landing point at 214: 14 and 4 short of it, and 6 beyond.
INSTANTIATE_TEST_SUITE_P(OpponentAt, TutorialServe, ::testing::Values(200.f, 210.f, 220.f));

}  // namespace
