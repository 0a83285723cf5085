/*
 * Checks a player on the simulated court: how its sprites are joined, where it may walk, which
 * poses can be interrupted, how it jumps, and how its shadow and marks follow it. The fixture adds
 * both players and lets them come to rest before a test begins. A position set on the Box2D body
 * reaches the sprite only with a tick, so the tests act, step and then read the sprite. Pose
 * changes show at once, and the timed ones are followed by counting frames at 60 a second.
 */
#include <cstdlib>
#include <string>

#include "Data/AxPublicData.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "engine/actions/action_manager.h"
#include "engine/nodes/sprite.h"
#include "tests/support/court_world.h"

namespace {

using gbox2d::PTM_RATIO;
using testing_support::CourtWorld;

class PlayerTest : public CourtWorld {
  protected:
    void SetUp() override {
        CourtWorld::SetUp();
        m_p1 = addPlayer(true);
        m_p2 = addPlayer(false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(m_p1 && m_p2);
        step(90);  // both stand on the floor
    }
    // Puts the player's body (and, after a tick, its sprite) at x points on the floor.
    void standAt(AxGamePlayer* p, float x) {
        // Only x changes: points are divided by PTM_RATIO for Box2D, while y is handed back as the
        // body has it, so a standing player stays on the floor.
        p->setTransform(b2Vec2(x / PTM_RATIO, p->getBody()->GetPosition().y), 0.f);
        step();
    }
    // Reads the sprite, not the body, so a moved body shows here only after a step.
    float x(AxGamePlayer* p) const { return p->getViewNode()->getPositionX(); }
    AxGamePlayer* m_p1 = nullptr;
    AxGamePlayer* m_p2 = nullptr;
};

TEST_F(PlayerTest, ThePaperDollHangsEachPartOnItsParentWithItsAnchor) {
    struct Row {
        int tag;
        int parentTag;  // -1: the body sprite
        float ax, ay;
    };
    const Row rows[] = {
        {AxGamePlayer::kHead, -1, 0.56f, 0.21f},
        {AxGamePlayer::kHat, AxGamePlayer::kHead, 0.5f, 0.5f},
        {AxGamePlayer::kArmLeft, -1, 0.5f, 0.82f},
        {AxGamePlayer::kHandLeft, AxGamePlayer::kArmLeft, 0.45f, 0.65f},
        {AxGamePlayer::kLegLeft, -1, 0.58f, 0.654f},
        {AxGamePlayer::kFootLeft, AxGamePlayer::kLegLeft, 0.25f, 0.91f},
        {AxGamePlayer::kLegRight, -1, 0.6f, 0.7225f},
        {AxGamePlayer::kFootRight, AxGamePlayer::kLegRight, 0.32f, 0.934f},
        {AxGamePlayer::kTrunk, -1, 0.5f, 0.906f},
        {AxGamePlayer::kButtock, -1, 0.5f, 1.13f},
        {AxGamePlayer::kArmRight, -1, 0.5f, 0.82f},
        {AxGamePlayer::kHandRight, AxGamePlayer::kArmRight, 0.575f, 0.82f},
        {AxGamePlayer::kRacket, AxGamePlayer::kHandRight, 0.29f, 0.1f},
    };
    engine::Node* body = m_p1->getViewNode();
    EXPECT_EQ(body->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        engine::Sprite* part = m_p1->getPart(r.tag);
        ASSERT_NE(part, nullptr);
        // The tag -1 names no part and must not reach getPart(); the body sprite is taken instead.
        engine::Node* parent = r.parentTag < 0 ? body : m_p1->getPart(r.parentTag);
        EXPECT_EQ(part->getParent(), parent);
        EXPECT_NEAR(part->getAnchorPoint().x, r.ax, 1e-4);
        EXPECT_NEAR(part->getAnchorPoint().y, r.ay, 1e-4);
    }
    EXPECT_EQ(m_p1->getPart(AxGamePlayer::kRacket)->getZOrder(), -1);
    EXPECT_EQ(m_p1->getPart(AxGamePlayer::kHat)->getPosition(), engine::Vec2(48.f, 64.f));
    // Stand pose once built; the worn hero's skill.
    EXPECT_EQ(m_p1->getType(), kPlayerStand);
    EXPECT_EQ(m_p1->getTxSkillType(), AxPublicData::instance()->getCheckedEquip(true, 5));
    EXPECT_TRUE(m_p1->getKickOffMark()->isVisible());
    EXPECT_FALSE(m_p2->getKickOffMark()->isVisible());
}

TEST_F(PlayerTest, EachPlayerWalksOnlyInItsOwnHalfAndBackIntoItFromOutside) {
    struct Case {
        bool player1;
        float from;
        bool right;
        float to;  // where it ends up (the start when refused)
    };
    const float half = width() / 2;
    const float stride = 10.f;  // points walked in one frame
    // With a stride of 10, player 1 at W/2 - 45 would reach W/2 - 35 and stays put, while from W/2
    // - 50 it reaches W/2 - 40 and may. The first six rows pair up as mirror images, one of each
    // pair for either player.
    const Case cases[] = {
        {true, half - 45, true, half - 45},  // would pass W/2 - 40: refused
        {true, half - 50, true, half - 40},  // lands exactly on the bound
        {true, half - 415, false, half - 415}, {false, half + 45, false, half + 45},
        {false, half + 50, false, half + 40},  {false, half + 415, true, half + 415},
        // Pushed outside its bound (a knock-back, a prop): every step back in is taken, even one
        // that still ends outside; a step further out is refused.
        {false, half + 436, false, half + 426}, {false, half + 426, false, half + 416},
        {false, half + 426, true, half + 426},  {true, half - 35, false, half - 45},
        {true, half - 35, true, half - 35},     {true, half - 430, true, half - 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        AxGamePlayer* p = c.player1 ? m_p1 : m_p2;
        standAt(p, c.from);
        // One call walks move speed * 60 * dt points, so this dt gives exactly one stride: at a
        // speed of 5 it is 10 / 300 = 1/30 s, and 5 * 60 / 30 = 10.
        const float dt = stride / (p->getMoveSpeed() * 60.f);
        if (c.right)
            p->moveRight(dt, 0.f, false);
        else
            p->moveLeft(dt, 0.f, false);
        step();
        EXPECT_NEAR(x(p), c.to, 0.01f);
    }
}

TEST_F(PlayerTest, AutomaticStepsAreCappedByTheLimitAndIgnoreSpeedFactors) {
    standAt(m_p2, width() / 2 + 200);
    m_p2->accelerate();  // speed factor 1.5 for steps the human asks for
    m_p2->moveLeft(1.f / 60.f, 2.5f, true);
    step();
    // The limit of 2.5 is less than a frame's walk, so 200 becomes 197.5. The limit of 100 below
    // no longer binds, and the step is one frame at the move speed, without the factor of 1.5.
    EXPECT_NEAR(x(m_p2), width() / 2 + 197.5f, 0.01f);
    m_p2->moveLeft(1.f / 60.f, 100.f, true);
    step();
    EXPECT_NEAR(x(m_p2), width() / 2 + 197.5f - m_p2->getMoveSpeed(), 0.01f);
}

TEST_F(PlayerTest, AnEffectNodeBlocksStepsThatEndWithin80PointsOfIt) {
    // The scientist's machine stands in the player's node, in scene coordinates.
    standAt(m_p1, 400);
    m_p1->scientist();
    ASSERT_NE(m_p1->getEffect(), nullptr);
    m_p1->getEffect()->setPositionX(300);
    // The node is at 300, so 220.5 and 379.5 are 79.5 away and blocked, while 219 and 381 are 81
    // away and free. A distance of exactly 80 is not tested.
    for (float target : {220.5f, 300.f, 379.5f}) EXPECT_FALSE(m_p1->canMove(target)) << target;
    for (float target : {219.f, 381.f}) EXPECT_TRUE(m_p1->canMove(target)) << target;
}

TEST_F(PlayerTest, RunningAgainDoesNotRestartTheRunAndSwingsCannotBeInterrupted) {
    m_p1->setType(kPlayerRun);
    step(10);
    engine::Sprite* arm = m_p1->getPart(AxGamePlayer::kArmRight);
    const float midSwing = arm->getRotation();
    m_p1->setType(kPlayerRun);
    // Read before any step: a restarted run would already have put the arm back to its first
    // angle.
    EXPECT_FLOAT_EQ(arm->getRotation(), midSwing);
    step();
    EXPECT_NE(arm->getRotation(), -20.f);  // still mid-loop, not reset to the pose's start

    m_p1->setType(kPlayerLowSwing);
    EXPECT_TRUE(m_p1->isPoseBusy());
    m_p1->setType(kPlayerStand);  // dropped: the swing runs to its end
    // Walking, too, must leave the swing's pose alone, not only a direct setType().
    m_p1->moveRight(1.f / 60.f, 0.f, false);
    EXPECT_EQ(m_p1->getType(), kPlayerLowSwing);
    // The low swing lasts 0.35 - 0.1 = 0.25 s, about 15 frames; the two extra cover rounding and
    // the frame on which the motion starts.
    step(int((0.35f - 0.1f) * 60) + 2);
    EXPECT_FALSE(m_p1->isPoseBusy());
    EXPECT_EQ(m_p1->getType(), kPlayerStand);

    m_p1->setType(kPlayerOverheadSwing);
    // 0.8 * 0.35 s is 16.8 frames, cut to 16; two more make 18, just past the end of the swing.
    step(int(0.8f * 0.35f * 60) + 2);
    EXPECT_EQ(m_p1->getType(), kPlayerStand);
}

TEST_F(PlayerTest, EveryPoseCanBeShownAndTheFallLastsFiveSeconds) {
    // None of these poses is busy, so each gives way to the next without waiting. A busy one in
    // the list would swallow the pose after it.
    for (AxPlayerType t : {kPlayerStill, kPlayerRun, kPlayerCrouch, kPlayerRacketRaised, kPlayerStand}) {
        m_p1->setType(t);
        EXPECT_EQ(m_p1->getType(), t);
        EXPECT_FALSE(m_p1->isPoseBusy());
        step();
    }
    m_p1->setType(kPlayerFallen);
    EXPECT_TRUE(m_p1->isPoseBusy());
    // Five seconds are 300 frames: at 299 the player must still be down and at 301 up again, which
    // leaves one frame of slack on either side.
    step(299);
    EXPECT_EQ(m_p1->getType(), kPlayerFallen);
    step(2);
    EXPECT_EQ(m_p1->getType(), kPlayerStand);
}

TEST_F(PlayerTest, AJumpRisesAbout128PointsAndEndsOnTheFloor) {
    const float floorY = m_p1->getViewNode()->getPositionY();
    m_p1->jump();
    EXPECT_TRUE(m_p1->isInAir());
    float peak = floorY;
    int frames = 0;
    // The cap of 120 frames, 2 s, ends the loop if the player does not land; the last check then
    // fails instead of the test hanging.
    while (m_p1->isInAir() && frames < 120) {
        step();
        ++frames;
        peak = std::max(peak, m_p1->getViewNode()->getPositionY());
    }
    EXPECT_NEAR(peak - floorY, 128.f, 10.f);
    EXPECT_NEAR(frames / 60.f, 0.8f, 0.1f);
    EXPECT_FALSE(m_p1->isInAir());
}

TEST_F(PlayerTest, TheSecondHaloBlocksJumpingUntilTheNextFloorContact) {
    m_p1->setHalo2();
    EXPECT_TRUE(m_p1->getHalo2()->isVisible());
    EXPECT_FALSE(m_p1->getHalo1()->isVisible());
    step(30);  // standing still on the floor: no new contact begins
    const float y = m_p1->getViewNode()->getPositionY();
    m_p1->jump();
    // Ten frames are enough to tell: a blocked jump leaves the height within 1 point, while the
    // free one at the end gains more than 40.
    step(10);
    EXPECT_NEAR(m_p1->getViewNode()->getPositionY(), y, 1.f);
    // Knocked up and landing again starts a floor contact, and jumping works again.
    m_p1->getBody()->SetLinearVelocity(b2Vec2(0.f, 8.f));
    step(60);
    EXPECT_FALSE(m_p1->isInAir());
    m_p1->jump();
    step(10);
    EXPECT_GT(m_p1->getViewNode()->getPositionY(), y + 40.f);
}

TEST_F(PlayerTest, HitAndJumpChancesGrowWithTheCharacterIndex) {
    AxMatchRandom random(7);
    int hits0 = 0, hits9 = 0, jumps0 = 0, jumps9 = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        m_p2->setTxSkillType(kSkillFist);
        hits0 += m_p2->isHitSuccess(random);
        // checkJump() takes the generator and canJump() does not, so the order matters: set the
        // skill, make the draw, then ask for its outcome.
        m_p2->checkJump(random);
        jumps0 += m_p2->canJump();
        m_p2->setTxSkillType(kSkillIce);
        hits9 += m_p2->isHitSuccess(random);
        m_p2->checkJump(random);
        jumps9 += m_p2->canJump();
    }
    EXPECT_EQ(hits9, n);  // 9 / 20 + 0.6 > 1: always
    // Over 2000 tries a chance of 0.6 has a standard deviation of about 0.011, so 0.04 leaves more
    // than three of them, and the fixed seed makes the result repeat.
    EXPECT_NEAR(hits0 / double(n), 0.6, 0.04);
    EXPECT_NEAR(jumps0 / double(n), 0.25, 0.04);
    EXPECT_NEAR(jumps9 / double(n), 0.7, 0.04);
    m_p1->setTxSkillType(kSkillFist);
    m_p1->checkJump(random);
    EXPECT_TRUE(m_p1->canJump());  // the human may always jump
}

TEST_F(PlayerTest, TheShadowShrinksAsThePlayerRisesAndTheHaloFollows) {
    m_p1->setHalo1();
    step();
    const engine::Vec2 p = m_p1->getViewNode()->getPosition();
    EXPECT_EQ(m_p1->getShadow()->getPosition(), engine::Vec2(p.x, 171.f));
    // At a height of 200 the scale is 1; at 275 it would be (150 - 75) / 150 = 0.5.
    EXPECT_NEAR(m_p1->getShadow()->getScale(), (150.f - (p.y - 200.f)) / 150.f, 1e-4);
    EXPECT_EQ(m_p1->getHalo1()->getPosition(), engine::Vec2(p.x, p.y + 55.f));
    m_p1->setSuperHitReady();
    EXPECT_FLOAT_EQ(m_p1->getKickOffMark()->getRotation(), 135.f);
    m_p1->setSuperHitFinish();
    EXPECT_FALSE(m_p1->getHalo1()->isVisible());
    EXPECT_FALSE(m_p1->getKickOffMark()->isVisible());
}

TEST_F(PlayerTest, WhileItsSyncIsStoppedTheSpriteStaysPut) {
    m_p1->stopUpdatePhysics();
    const float before = x(m_p1);
    // The body moves and a tick passes, yet the sprite must not follow. After the resume a single
    // tick brings it over the whole 30 points, since the body kept its new place.
    standAt(m_p1, before + 30);
    EXPECT_FLOAT_EQ(x(m_p1), before);
    m_p1->resumeUpdatePhysics();
    step();
    EXPECT_NEAR(x(m_p1), before + 30, 0.01f);
}

}  // namespace
