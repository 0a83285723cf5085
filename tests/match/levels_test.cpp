#include <cmath>
#include <memory>

#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGamePlayer.h"
#include "tests/match/match_fixture.h"

namespace {

using gbox2d::PTM_RATIO;
using testing_support::MatchTest;

const char* nameOf(AxLevel level) {
    return levelName(level);
}

// The computer of a given level facing a shot of player 1's, played out on the match's own ticks.
class LevelsTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        serve();
    }
    unsigned seed() const override { return m_seed; }
    // The same fixture again, from another seed: another match, other numbers.
    void playFromSeed(unsigned seed) {
        TearDown();
        m_seed = seed;
        SetUp();
    }
    void seatComputer(AxLevel level) {
        scene()->setSeat(2, std::make_shared<AxComputerSeat>(level));
        player2()->setTxSkillType(kSkillFist);
    }
    // Player 1 has just hit: the shuttle leaves (halfWidth() - 100, 450) with velocity (vx, vy) m/s
    // while the computer stands `at` points right of the net, after `earlier` hit attempts of its own
    // since the serve. True when the computer returns it before the point is decided.
    bool returns(float at, float vx, float vy, int earlier = 0, float player1At = 230.f) {
        standPlayers(halfWidth() - player1At, halfWidth() + at);
        for (int i = 0; i < earlier; ++i) {
            player2()->setSwinging(false);
            scene()->updatePlayer2Hit(nullptr);  // an attempt that met nothing
        }
        AxPublicData::instance()->hitInProgress = false;
        AxPublicData::instance()->rallyEnded = false;
        ball()->setActive(true);
        ball()->setTransform(b2Vec2((halfWidth() - 100.f) / PTM_RATIO, 450.f / PTM_RATIO), 0.f);
        ball()->setLinearVelocity(b2Vec2(vx, vy));
        player1()->setHitLast(true);
        player2()->setHitLast(false);
        stepUntil([this] { return player2()->getHitLast() || scene()->getPointOver(); }, 400);
        return player2()->getHitLast();
    }

  private:
    unsigned m_seed = 1;
};

// A short shot far from where the computer stands: it comes down nearly straight, and the normal
// computer's steps are capped by the shuttle's own slow speed; the hard one reads where it falls.
TEST_F(LevelsTest, HardReachesAShortShotNormalDoesNot) {
    struct Case {
        AxLevel level;
        bool returned;
    };
    for (const Case& c : {Case{AxLevel::Normal, false}, Case{AxLevel::Hard, true}}) {
        for (float at : {250.f, 400.f}) {
            SCOPED_TRACE(nameOf(c.level));
            SCOPED_TRACE(at);
            TearDown();
            SetUp();
            seatComputer(c.level);
            const float vx = at == 250.f ? 15.f : 20.f;
            EXPECT_EQ(returns(at, vx, 20.f), c.returned);
        }
    }
}

// A swing that meets the shuttle on one of the attempts after a serve that are sure (easy's first,
// normal's and hard's first three) returns it whatever the roll; a later one is the roll's. The shot
// is played from many seeds, so what the test holds is the rule, not one sequence of numbers: a
// level that does not reach the shuttle at all (easy steps slower) says nothing of its roll.
TEST_F(LevelsTest, EasyMissesSecondAttemptsNormalReturns) {
    struct Tally {
        int met = 0;        // shots its swing met on the attempt asked for
        int connected = 0;  // of those, returned by that very attempt
    };
    constexpr unsigned kSeeds = 24;
    for (AxLevel level : {AxLevel::Easy, AxLevel::Normal, AxLevel::Hard}) {
        SCOPED_TRACE(nameOf(level));
        Tally first, second;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            for (int earlier : {0, 1}) {
                playFromSeed(seed);
                seatComputer(level);
                const bool returned = returns(400.f, 40.f, 20.f, earlier);
                Tally& tally = earlier == 0 ? first : second;
                // Its attempts since the serve: the scripted ones, then its own.
                if (scene()->getHitCount() <= earlier) continue;
                ++tally.met;
                if (returned && scene()->getHitCount() == earlier + 1) ++tally.connected;
            }
        }
        EXPECT_GE(first.met, static_cast<int>(kSeeds) * 3 / 4) << "it reaches a plain drive";
        EXPECT_GE(second.met, static_cast<int>(kSeeds) * 3 / 4) << "it reaches a plain drive";
        EXPECT_EQ(first.connected, first.met) << "its first attempt after a serve always connects";
        if (level == AxLevel::Easy) {
            // At 0.45 a draw, every one of them connecting is as likely as 24 heads in a row.
            EXPECT_LT(second.connected, second.met) << "its second attempt is the roll's";
        } else {
            EXPECT_EQ(second.connected, second.met) << "its second attempt is still sure";
        }
    }
}

// Hard aims where player 1 is not: deep when player 1 stands at the net, short when it stands at the
// back, and out of a racket's reach either way.
TEST_F(LevelsTest, HardAimsAwayFromPlayer1) {
    for (float player1At : {60.f, 400.f}) {
        SCOPED_TRACE(player1At);
        TearDown();
        SetUp();
        seatComputer(AxLevel::Hard);
        ASSERT_TRUE(returns(250.f, 40.f, 20.f, 0, player1At));
        // Player 1 stands still: where does the shot come down?
        ASSERT_TRUE(
            stepUntil([this] { return ball()->getLocationY() < 200.f || scene()->getPointOver(); }, 400));
        const float landed = ball()->getLocationX();
        EXPECT_LT(landed, halfWidth()) << "over the net";
        EXPECT_GT(std::fabs(landed - (halfWidth() - player1At)), 160.f);
    }
}

// Easy waits in a wider dead zone and steps slower; normal's steps are as they always were.
TEST_F(LevelsTest, EasyWaitsFurtherFromTheShuttleAndStepsSlower) {
    struct Case {
        AxLevel level;
        float dx;     // the shuttle this many points from the computer
        float share;  // of its walking speed it steps left this tick; 0 stays
    };
    for (const Case& c : {Case{AxLevel::Normal, -45.f, 1.f}, Case{AxLevel::Easy, -45.f, 0.f},
                          Case{AxLevel::Easy, -100.f, 0.6f}, Case{AxLevel::Normal, -100.f, 1.f}}) {
        SCOPED_TRACE(nameOf(c.level));
        SCOPED_TRACE(c.dx);
        seatComputer(c.level);
        // The shuttle over the other half while the players are placed, so the computer waits.
        ball()->setTransform(b2Vec2((halfWidth() - 200.f) / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
        standPlayers(halfWidth() - 300.f, halfWidth() + 250.f);
        player2()->setHitLast(false);
        const float before = player2()->getBody()->GetPosition().x * PTM_RATIO;
        ball()->setTransform(b2Vec2((player2()->viewPosition().x + c.dx) / PTM_RATIO, 400.f / PTM_RATIO),
                             0.f);
        ball()->setLinearVelocity(b2Vec2(-30.f, 0.f));
        scene()->computerSeat()->steer(*scene(), 1.f / 60.f);
        EXPECT_NEAR(before - player2()->getBody()->GetPosition().x * PTM_RATIO,
                    c.share * player2()->getMoveSpeed(), 0.01f);
    }
}

// The hit roll of an attempt after the sure ones, drawn many times: easy connects less often than
// normal, hard more often; and easy's second attempt after a serve is no longer sure.
TEST_F(LevelsTest, TheHitRollConnectsAtTheLevelsShare) {
    constexpr int kRolls = 400;
    int connected[3] = {0, 0, 0};
    int secondConnected[3] = {0, 0, 0};
    for (AxLevel level : {AxLevel::Easy, AxLevel::Normal, AxLevel::Hard}) {
        seatComputer(level);
        for (int i = 0; i < kRolls; ++i) {
            if (scene()->computerSeat()->hitConnects(*scene(), 10)) ++connected[static_cast<int>(level)];
            if (scene()->computerSeat()->hitConnects(*scene(), 2)) ++secondConnected[static_cast<int>(level)];
        }
    }
    // Fist (skill 0): normal connects at 0.6, easy at 0.75 of it, hard at 1.15 of it.
    EXPECT_NEAR(connected[1], kRolls * 0.6, kRolls * 0.08);
    EXPECT_NEAR(connected[0], kRolls * 0.45, kRolls * 0.08);
    EXPECT_NEAR(connected[2], kRolls * 0.69, kRolls * 0.08);
    EXPECT_EQ(secondConnected[1], kRolls);
    EXPECT_EQ(secondConnected[2], kRolls);
    EXPECT_LT(secondConnected[0], kRolls * 0.6);
}

// Easy's power bar fills slower (fewer super hits), hard's faster; normal's as ever.
TEST_F(LevelsTest, ThePowerBarFillsAtTheLevelsPace) {
    float gained[3];
    for (AxLevel level : {AxLevel::Easy, AxLevel::Normal, AxLevel::Hard}) {
        seatComputer(level);
        player2()->setPowerValue(0.f);
        scene()->addPlayer2Power(10.f);
        gained[static_cast<int>(level)] = player2()->getPowerValue();
    }
    EXPECT_FLOAT_EQ(gained[1], 10.f);
    EXPECT_LT(gained[0], gained[1]);
    EXPECT_GT(gained[2], gained[1]);
}

}  // namespace
