#include <cstdio>
#include <string>

#include "Data/AxPublicData.h"
#include "Match/AxGameButtonPad.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

// The velocity of player 1's last hit, from the match's own log line.
bool lastHit(const testing_support::LogCapture& log, float& vx, float& vy) {
    bool found = false;
    // There is no early exit: a later matching line overwrites an earlier one, so the newest hit
    // wins. With no matching line the result is false.
    for (const std::string& line : log.lines())
        if (std::sscanf(line.c_str(), "m_pGamePlayer1 vx = %f, vy = %f", &vx, &vy) == 2) found = true;
    return found;
}

class ServeFromTheBaseline : public MatchTest, public ::testing::WithParamInterface<unsigned> {
    // SetUp() reads this virtual, so each parameter value plays its own match.
    unsigned seed() const override { return GetParam(); }
};

// Player 1 serves from W/2 - 300 on the ground: a ground hit of ((300 x 0.05) + 35) x 1.1 = 55 m/s
// forward and between 49.5 and 75.6 m/s up, whatever the draw.
TEST_P(ServeFromTheBaseline, IsAlwaysStruckAsAGroundHitAt55MetresASecond) {
    serve();
    EXPECT_EQ(m_log.count("m_pGamePlayer1 swing,shuttlecock"), 1);
    float vx = 0.f, vy = 0.f;
    ASSERT_TRUE(lastHit(m_log, vx, vy));
    EXPECT_NEAR(vx, 55.f, 0.01f);
    EXPECT_GE(vy, 49.5f);
    EXPECT_LE(vy, 75.6f);
    EXPECT_EQ(scene()->getKickOffState(), 2);
    EXPECT_TRUE(ball()->getViewNode()->isVisible());
    // The body is read after the ticks that serve() ran, not at launch, so the bound is looser
    // than the 55 in the log.
    EXPECT_GT(ball()->getHeadBody()->GetLinearVelocity().x, 40.f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ServeFromTheBaseline, ::testing::Values(1u, 7u, 42u, 1234u));

struct HalfCase {
    float x;  // of the shuttle, from the middle
    bool hits;
};
class SwingByHalf : public MatchTest, public ::testing::WithParamInterface<HalfCase> {};

// Within reach either way; only the shuttle on player 1's own half is hit.
TEST_P(SwingByHalf, HitsOnlyTheShuttleOverPlayer1sOwnHalf) {
    serve();
    step(20);  // the serve's window and racket are over
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 60.f, halfWidth() + 300.f);
    // Player 1 stands at 568 - 60 = 508. The shuttle at 588 is 80 points ahead on the far half,
    // and the one at 548 is 40 points ahead on its own half.
    giveShuttleToPlayer1(halfWidth() + GetParam().x, player1()->viewPosition().y + 40.f);
    // The serve has logged a hit already, so only the difference counts.
    const int hitsBefore = m_log.count("m_pGamePlayer1 vx");
    ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
    step(3);
    EXPECT_EQ(m_log.count("m_pGamePlayer1 vx") - hitsBefore, GetParam().hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Halves, SwingByHalf,
                         ::testing::Values(HalfCase{20.f, false}, HalfCase{-20.f, true}));

// A swing reaches 160 points in front of the player and 130 behind it; "in front" is towards the
// net for either player.
TEST_F(MatchTest, ASwingReaches160PointsInFrontAnd130Behind) {
    serve();
    step(20);
    struct Case {
        float ahead;  // points towards the net from the player (negative: behind it)
        bool reached;
    };
    const Case cases[] = {{155.f, true}, {165.f, false}, {-125.f, true}, {-135.f, false}};
    for (const bool p1 : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (p1 ? "player 1 " : "player 2 ") << c.ahead);
            standPlayers(halfWidth() - 250.f, halfWidth() + 250.f);
            AxGamePlayer* player = p1 ? player1() : player2();
            const engine::Vec2 at = player->viewPosition();
            ball()->setActive(true);
            ball()->setTransform(b2Vec2((at.x + (p1 ? c.ahead : -c.ahead)) / 32.f, at.y / 32.f), 0.f);
            ball()->setLinearVelocity(b2Vec2(0.f, 0.f));
            player->setHitLast(false);
            scene()->swing(p1);
            ASSERT_NEAR(ball()->getLocationY(), at.y, 0.5f);
            EXPECT_EQ(p1 ? scene()->isPlayer1HitSuccess(0.f) : scene()->isPlayer2HitSuccess(0.f), c.reached);
            player->setSwinging(false);
        }
    }
}

TEST_F(MatchTest, HandReverseSwapsTheDirectionButtons) {
    waitForServe();
    struct Case {
        bool reversed;
        ButtonType button;
        float direction;  // +1 right, -1 left
    };
    const Case cases[] = {{false, ButtonLeft, -1.f},
                          {false, ButtonRight, 1.f},
                          {true, ButtonLeft, 1.f},
                          {true, ButtonRight, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reversed << " " << c.button);
        // Each case starts again from 568 - 250 = 318, so one case's walk does not shift the next.
        standPlayers(halfWidth() - 250.f, halfWidth() + 300.f);
        player1()->setHandReverse(c.reversed);
        const float before = player1()->viewPosition().x;
        ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(c.button));
        step(10);
        scene()->getGameButtonPad()->releaseButton(c.button);
        step();
        // The sign folds both directions into one check: a walk from 318 to 290 is -28, and times
        // -1 that is 28, above 20.
        EXPECT_GT((player1()->viewPosition().x - before) * c.direction, 20.f);
    }
}

// The racket a player is seen with is the one in its hand; the racket body only meets the feathers
// and draws nothing (its sprite hung as a faint second racket below each player).
TEST_F(MatchTest, OnlyTheRacketInEachPlayersHandIsDrawn) {
    waitForServe();
    const AxGameRacket* bodies[] = {scene()->getGameRacket1(), scene()->getGameRacket2()};
    const AxGamePlayer* players[] = {player1(), player2()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(bodies[i]->getViewNode()->isVisibleInTree());
        EXPECT_TRUE(players[i]->getPart(AxGamePlayer::kRacket)->isVisibleInTree());
    }
}

TEST_F(MatchTest, RacketsFollowTheirPlayersWithoutGatheringSpeed) {
    waitForServe();
    step(300);
    for (AxGameRacket* racket : {scene()->getGameRacket1(), scene()->getGameRacket2()}) {
        EXPECT_LT(racket->getBody()->GetLinearVelocity().Length(), 2.f);
    }
    const engine::Vec2 p = player1()->viewPosition();
    const b2Vec2 r = scene()->getGameRacket1()->getBody()->GetPosition();
    // The racket's body is in metres and the player's view in points, at 32 points to the metre.
    // The racket is held 40 points above the player's position.
    EXPECT_NEAR(r.x * 32.f, p.x, 1.f);
    EXPECT_NEAR(r.y * 32.f, p.y + 40.f, 2.f);
}

TEST_F(MatchTest, AJumpHitCountsAndNeverLeavesTheShuttleStill) {
    serve();
    step(20);
    AxPublicData::instance()->hitInProgress = false;
    standPlayers(halfWidth() - 200.f, halfWidth() + 300.f);
    player1()->jump();
    step(8);
    ASSERT_TRUE(player1()->isInAir());
    // Read after the eight ticks of the jump, so that the shuttle is placed from the risen player
    // and not from the floor.
    const engine::Vec2 p = player1()->viewPosition();
    giveShuttleToPlayer1(p.x + 60.f, p.y + 100.f);
    ASSERT_TRUE(scene()->getGameButtonPad()->pressButton(ButtonB));
    step(2);
    // The count runs from the start of the match, so 1 also shows that the serve from the ground
    // was not counted.
    EXPECT_EQ(scene()->getJumpHitCount(), 1);
    float vx = 0.f, vy = 0.f;
    ASSERT_TRUE(lastHit(m_log, vx, vy));
    EXPECT_GT(vx, 30.f) << "a jump hit always goes forward";
}

}  // namespace
