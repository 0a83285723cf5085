#include "Data/AxPublicData.h"
#include "Match/AxGameButtonPad.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameWall.h"
#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "tests/match/match_fixture.h"

namespace {

using gbox2d::PTM_RATIO;
using testing_support::MatchTest;

// A super shot that the receiver never touches comes down on its half; the point's reaction strikes
// the receiver with the hitter's skill. The monkey's bananas are bodies: made right after the world
// step in which the shuttle landed, not refused inside it.
TEST_F(MatchTest, AnUntouchedSuperShotStrikesTheReceiverWhenItLands) {
    serve();
    step(20);
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 200.f, halfWidth() + 300.f);
    player1()->setTxSkillType(kSkillMonkey);
    player1()->setPowerValue(100.5f);
    step();
    ASSERT_TRUE(scene()->tapSkillButton());
    giveShuttleToPlayer1(halfWidth() - 160.f, player1()->viewPosition().y + 40.f);
    ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
    ASSERT_TRUE(stepUntil([this] { return scene()->getSkillHitCount() == 1; }, 5));
    player2()->setHitLast(true);  // the receiver never reaches it

    ASSERT_TRUE(stepUntil([this] { return scene()->getPointOver(); }, 400));
    EXPECT_EQ(scene()->getPlayer1Score(), 1);
    EXPECT_NE(player2()->getBanana(0), nullptr);
    EXPECT_NE(player2()->getBanana(1), nullptr);
    EXPECT_TRUE(player2()->areBananasOut());
    EXPECT_EQ(ball()->getTxSkillType(), kSkillNone);
    EXPECT_EQ(m_log.count("refused"), 0);
    EXPECT_EQ(m_log.count("can't be added"), 0);
}

TEST_F(MatchTest, AnUntouchedSuperShotOfTheOpponentStrikesPlayer1WhenItLands) {
    serve();
    step(20);
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 300.f, halfWidth() + 250.f);
    player2()->setTxSkillType(kSkillMonkey);
    player2()->setPowerValue(100.5f);
    step();
    ASSERT_TRUE(player2()->getSuperHit()) << "armed by itself";
    // The shuttle comes to the opponent, which swings at it.
    player1()->setHitLast(true);
    player2()->setHitLast(false);
    const engine::Vec2 p = player2()->viewPosition();
    ball()->setTransform(b2Vec2((p.x - 60.f) / PTM_RATIO, (p.y + 50.f) / PTM_RATIO), 0.f);
    ball()->setLinearVelocity(b2Vec2(0.f, 0.f));
    ASSERT_TRUE(stepUntil([this] { return scene()->getPowerLocked(); }, 30)) << "the super hit is staged";
    player1()->setHitLast(true);  // player 1 never reaches it

    ASSERT_TRUE(stepUntil([this] { return scene()->getPointOver(); }, 400));
    EXPECT_EQ(scene()->getPlayer2Score(), 1);
    EXPECT_NE(player1()->getBanana(0), nullptr);
    EXPECT_EQ(ball()->getTxSkillType(), kSkillNone);
    EXPECT_EQ(m_log.count("refused"), 0);
}

// Where the shuttle can come to rest off the floor the rally still ends: after 2 s at rest the side
// it rests over loses the point, and its winner serves next.
TEST_F(MatchTest, AShuttleAtRestOnTheNetTapeEndsTheRallyAfterTwoSeconds) {
    serve();
    player1()->setHitLast(true);
    player2()->setHitLast(true);
    ball()->setTransform(b2Vec2(halfWidth() / PTM_RATIO, 300.f / PTM_RATIO), 0.f);
    ball()->setLinearVelocity(b2Vec2(0.f, 0.f));
    step(60);
    ASSERT_GT(ball()->getLocationY(), 280.f) << "it lies on the tape";
    EXPECT_FALSE(scene()->getPointOver());
    const bool player1Wins = ball()->getLocationX() > halfWidth();
    ASSERT_TRUE(stepUntil([this] { return scene()->getPointOver(); }, 120));
    EXPECT_EQ(scene()->getPlayer1Score(), player1Wins ? 1 : 0);
    EXPECT_EQ(scene()->getPlayer2Score(), player1Wins ? 0 : 1);
    EXPECT_EQ(m_log.count("shuttlecock at rest with no landing"), 1);
    waitForServe();
    EXPECT_EQ(scene()->getKickOffState(), player1Wins ? 0 : 1);
}

// A landing made while a hit was being launched is not reported (the shuttle ignores the floor
// then); the shuttle lying there still ends the rally.
TEST_F(MatchTest, AShuttleLyingOnTheFloorUnreportedEndsTheRally) {
    serve();
    step(10);  // the serve's own launch is over
    player1()->setHitLast(true);
    player2()->setHitLast(true);
    AxPublicData* data = AxPublicData::instance();
    ball()->setTransform(b2Vec2((halfWidth() + 200.f) / PTM_RATIO, 200.f / PTM_RATIO), 0.f);
    ball()->setLinearVelocity(b2Vec2(0.f, -5.f));
    data->hitInProgress = true;
    step(90);  // down and settled, feathers and all
    data->hitInProgress = false;
    ASSERT_FALSE(scene()->getPointOver()) << "the landing went unreported";
    ASSERT_TRUE(stepUntil([this] { return scene()->getPointOver(); }, 150));
    EXPECT_EQ(m_log.count("shuttlecock at rest with no landing"), 1);
    EXPECT_EQ(scene()->getPlayer1Score(), 1) << "it lies on player 2's half";
}

// Pinned against the court's right wall high up (seen in autoplay: a match that never ended), the
// shuttle's head keeps a downward velocity it never turns into movement. Held in place between
// ticks with such a velocity, it is at rest all the same and the rally ends.
TEST_F(MatchTest, AShuttlePinnedWithAVelocityItDoesNotMoveByEndsTheRally) {
    serve();
    step(10);
    player1()->setHitLast(true);
    player2()->setHitLast(true);
    const b2Vec2 pinned((halfWidth() + 400.f) / PTM_RATIO, 300.f / PTM_RATIO);
    ASSERT_TRUE(stepUntil(
        [&] {
            ball()->setTransform(pinned, 0.f);
            ball()->setLinearVelocity(b2Vec2(0.f, -0.9f));
            return scene()->getPointOver();
        },
        200));
    EXPECT_EQ(m_log.count("shuttlecock at rest with no landing"), 1);
    EXPECT_EQ(scene()->getPlayer1Score(), 1) << "it rests over player 2's half";
}

TEST_F(MatchTest, TheCourtWallIsHeldByTheMatchAndLetGoWithIt) {
    engine::RefPtr<AxGameWall> wall(scene()->getGameWall());
    ASSERT_TRUE(wall);
    EXPECT_NE(wall->getBody(), nullptr);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(wall->getBody(), nullptr) << "no pointer into the deleted world";
    EXPECT_EQ(wall->getReferenceCount(), 1) << "nobody else holds it: it goes with this last reference";
}

}  // namespace
