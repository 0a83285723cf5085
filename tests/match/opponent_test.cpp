/*
 * Checks how the computer steers and serves, and how auto mode steers player 1, by placing players
 * and shuttle by hand and asking for one decision at a time. SetUp plays a serve and fixes skill
 * type and positions; a test then sets the hit flags, calls the steering or hit function itself
 * and compares the body's position or the flags with those before. The hitInProgress and
 * rallyEnded flags sit in the shared AxPublicData instance, so tests that ask for a new hit or
 * point reset them first.
 */
#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameButtonPad.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "tests/match/match_fixture.h"

namespace {

using gbox2d::PTM_RATIO;
using testing_support::MatchTest;

class OpponentTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        serve();
        // Fixed here because the dead zone tested below is stated for one skill type only.
        player2()->setTxSkillType(kSkillFist);
        standPlayers(halfWidth() - 300.f, halfWidth() + 250.f);
    }
    // The shuttle `dx` points from the opponent, flying left at 10 m/s (its speed caps a step).
    void shuttleBeside(float dx) {
        ball()->setTransform(b2Vec2((player2()->viewPosition().x + dx) / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
        ball()->setLinearVelocity(b2Vec2(-10.f, 0.f));
    }
    float opponentX() const { return player2()->getBody()->GetPosition().x * PTM_RATIO; }
};

// Skill type 0: a dead zone of 40 points, measured from 10 points left of the opponent on its right.
TEST_F(OpponentTest, StepsTowardsTheShuttleOutsideItsDeadZoneOnly) {
    struct Case {
        float dx;
        float direction;  // 0 stays, -1 left, +1 right
    };
    // One case 5 points inside and one 5 points outside each edge: the left edge is at -40, the
    // right one at -10 + 40 = 30.
    for (const Case& c : {Case{-35.f, 0.f}, Case{-45.f, -1.f}, Case{25.f, 0.f}, Case{35.f, 1.f}}) {
        SCOPED_TRACE(c.dx);
        player2()->setHitLast(false);
        shuttleBeside(c.dx);
        const float before = opponentX();
        // The world is not stepped here, so any movement comes from steer itself and not from
        // physics.
        scene()->computerSeat()->steer(*scene(), 1.f / 60.f);
        const float moved = opponentX() - before;
        if (c.direction == 0.f) {
            EXPECT_FLOAT_EQ(moved, 0.f);
        } else {
            // Multiplying by the direction makes a step the right way positive on both sides: 2
            // points left gives -2 * -1 = 2.
            EXPECT_GT(moved * c.direction, 0.f);
        }
    }
}

TEST_F(OpponentTest, StandsStillAfterHittingUntilPlayer1Returns) {
    player2()->setHitLast(true);
    // 150 points is far outside the dead zone, so only the hit flag can keep the opponent still.
    shuttleBeside(-150.f);
    const float before = opponentX();
    for (int i = 0; i < 10; ++i) scene()->computerSeat()->steer(*scene(), 1.f / 60.f);
    EXPECT_FLOAT_EQ(opponentX(), before);
}

TEST_F(OpponentTest, NeverMissesItsFirstThreeAttemptsAfterAServeButCanMissLater) {
    AxPublicData* data = AxPublicData::instance();
    int misses = 0;
    for (int attempt = 1; attempt <= 20; ++attempt) {
        SCOPED_TRACE(attempt);
        data->hitInProgress = false;
        data->rallyEnded = false;
        player2()->setHitLast(false);
        player2()->setSwinging(true);
        scene()->updatePlayer2Hit(nullptr);
        // The count rises on a miss too, which is what lets it number the attempts.
        EXPECT_EQ(scene()->getHitCount(), attempt);
        const bool connected = player2()->getHitLast();
        if (attempt <= 3) {
            EXPECT_TRUE(connected);
        }
        if (!connected) ++misses;
    }
    // Attempts 4 to 20 are 17 draws; were they independent, all would connect with probability
    // 0.6^17, about 0.0002.
    EXPECT_GT(misses, 0) << "later attempts connect with probability 0.6 only";
    data->hitInProgress = false;
}

TEST_F(OpponentTest, ServesByItselfAndItsServeIsAlwaysAccepted) {
    // Player 2 wins a point, so it serves the next one.
    AxPublicData::instance()->hitInProgress = false;
    scene()->player2Win(nullptr);
    waitForServe();
    ASSERT_EQ(scene()->getKickOffState(), 1);
    ASSERT_TRUE(stepUntil([this] { return !scene()->getServeHit(); }, 60));
    EXPECT_TRUE(player2()->getHitLast());
    EXPECT_LT(ball()->getHeadBody()->GetLinearVelocity().x, -20.f) << "towards player 1";
}

TEST_F(OpponentTest, AutoModeStepsPlayer1TowardsTheShuttleEvenWithHandsReversedAndMovesTheJumpButton) {
    AxGameButtonPad* pad = scene()->getGameButtonPad();
    engine::Node* jump = pad->getChildByTag(AxGameScene::kTagPadJump);
    ASSERT_TRUE(scene()->tapAutoToggle());
    step();
    EXPECT_TRUE(scene()->getAutoMode());
    EXPECT_FALSE(pad->getChildByTag(AxGameScene::kTagPadLeft)->isVisible());
    EXPECT_FALSE(pad->getChildByTag(AxGameScene::kTagPadRight)->isVisible());
    EXPECT_EQ(jump->getPosition(), engine::Vec2(scene()->getWinSize().width * 0.125f, 100.f));

    // With reversed hands set, a step to the right shows that steering ignores the setting.
    player1()->setHandReverse(true);
    player1()->setHitLast(false);
    ball()->setTransform(b2Vec2((player1()->viewPosition().x + 100.f) / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
    ball()->setLinearVelocity(b2Vec2(10.f, 0.f));
    const float before = player1()->getBody()->GetPosition().x;
    scene()->updatePlayer1AutoMove(1.f / 60.f);
    EXPECT_GT(player1()->getBody()->GetPosition().x, before) << "auto mode does not read the reversed hands";

    ASSERT_TRUE(scene()->tapAutoToggle());
    step();
    EXPECT_FALSE(scene()->getAutoMode());
    EXPECT_TRUE(pad->getChildByTag(AxGameScene::kTagPadLeft)->isVisible());
    EXPECT_EQ(jump->getPosition(), engine::Vec2(scene()->getWinSize().width * 0.625f, 100.f));
}

}  // namespace
