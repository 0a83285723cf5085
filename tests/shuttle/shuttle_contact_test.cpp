// The shuttlecock's bodies, its tail and what its touches report.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Data/AxPublicData.h"
#include "Objects/AxGameNet.h"
#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/motion_streak.h"
#include "tests/support/court_world.h"

namespace shuttle_test {
using testing_support::CourtWorld;
namespace {

using gbox2d::PTM_RATIO;

// Places, pushes and steps the shuttle in a Box2D court, then reads its two bodies, its tail and
// the points it announces. Winning notifications are collected in m_points in the order they
// arrive, and a landing also sets the shared rallyEnded flag, which a test must clear before it
// expects another point. Positions and speeds given to the shuttle are in metres, while its
// location and the tail's are in points. Tests that remove the shuttle or its world retain it
// first, so that it can still be asked afterwards.
class ShuttleTest : public CourtWorld {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the observers below are registered on its scene.
        CourtWorld::SetUp();
        for (const char* name : {"PLAYER1WIN", "PLAYER2WIN"}) {
            // Copied into a string that the callback captures by value, so each observer keeps its
            // own name after the loop has moved on.
            const std::string n = name;
            engine::NotificationCenter::getInstance()->addObserver(
                m_scene, n, [this, n](engine::Ref*) { m_points.push_back(n); });
        }
    }
    // Drops the shuttle from a height at x (points) and lets it settle on the floor.
    void dropAt(float x, float seconds = 2.f) {
        m_ball->setActive(true);
        // At 32 points to the metre, 400 points is 12.5 m above the origin.
        m_ball->setTransform(b2Vec2(x / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
        // Sixty steps to the second, with fractions cut off: 2 s is 120 steps and 0.5 s is 30.
        step(int(seconds * 60));
    }
    // Holds every name received since the last clear, so repeated points show up as extra entries.
    std::vector<std::string> m_points;
};

TEST_F(ShuttleTest, TwoBodiesPinnedTogetherThatNeverTouchEachOtherOrThePlayers) {
    b2Body* feathers = m_ball->getBody();
    b2Body* head = m_ball->getHeadBody();
    ASSERT_TRUE(feathers && head);
    // Both bodies lead back to the same node, so a touch by either one can be reported as the
    // shuttle's.
    EXPECT_EQ(gbox2d::bodyNode(feathers), m_ball);
    EXPECT_EQ(gbox2d::bodyNode(head), m_ball);
    // Density times the area of a disc: 2 x pi x 0.3125 squared is about 0.614. The radius of
    // 0.3125 m is 10 points.
    EXPECT_NEAR(head->GetMass(), 2.f * b2_pi * 0.3125f * 0.3125f, 1e-3);
    for (b2Body* b : {feathers, head})
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            EXPECT_EQ(f->GetFilterData().groupIndex, -1);
    ASSERT_NE(feathers->GetJointList(), nullptr);
    // A revolute joint holds the two bodies together at one point but lets them turn, which allows
    // the feathers to swing round behind the head.
    EXPECT_EQ(feathers->GetJointList()->joint->GetType(), e_revoluteJoint);
    EXPECT_EQ(feathers->GetJointList()->other, head);
    EXPECT_FALSE(m_ball->getViewNode()->isVisible());  // hidden until play starts
}

TEST_F(ShuttleTest, LandingDecidesThePointByTheHalfItLandsOn) {
    struct Case {
        float x;
        const char* point;
    };
    // 200 points to either side of the middle. The point goes to the player across the net from
    // the landing: the right half scores for player 1.
    const Case cases[] = {{width() / 2 + 200, "PLAYER1WIN"}, {width() / 2 - 200, "PLAYER2WIN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        m_points.clear();
        // The landing in the case before leaves this true, and a rally that has ended gives no
        // further point.
        AxPublicData::instance()->rallyEnded = false;
        dropAt(c.x);
        // Comparing the whole list catches a second point as well as a wrong one.
        EXPECT_EQ(m_points, std::vector<std::string>{c.point});
        EXPECT_TRUE(AxPublicData::instance()->rallyEnded);
    }
}

TEST_F(ShuttleTest, ARallyGivesOnePointHoweverOftenTheShuttleTouchesTheFloor) {
    dropAt(width() / 2 + 250, 0.5f);
    // Dropped again without clearing rallyEnded, so this still counts as the same rally.
    m_ball->setTransform(b2Vec2((width() / 2 + 250) / PTM_RATIO, 300.f / PTM_RATIO), 0.f);  // bounce it again
    step(120);
    EXPECT_EQ(m_points.size(), 1u);
}

TEST_F(ShuttleTest, NoPointWhileAHitIsBeingLaunchedOrTheShuttleIsSwitchedOff) {
    // Stays set for the whole fall, so the floor is touched while a hit counts as under way.
    AxPublicData::instance()->hitInProgress = true;
    dropAt(width() / 2 + 250);
    EXPECT_TRUE(m_points.empty());
    // Cleared again, so that being switched off is the one thing left to hold back a point in the
    // second half.
    AxPublicData::instance()->hitInProgress = false;

    m_ball->setActive(false);
    EXPECT_TRUE(m_ball->isInactive());
    m_ball->setTransform(b2Vec2((width() / 2 - 250) / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
    step(120);
    EXPECT_TRUE(m_points.empty());
    EXPECT_FALSE(AxPublicData::instance()->rallyEnded);
}

TEST_F(ShuttleTest, AHitPushesTheHeadAndTheFeathersFollowThroughTheJoint) {
    m_ball->setActive(true);
    m_ball->setTransform(b2Vec2(10.f, 12.f), 0.f);
    m_ball->setLinearVelocity(b2Vec2(10.f, 5.f));
    // Before any step only the head has the speed. The joint passes it on to the feathers when the
    // world is solved, as the check after step() shows.
    EXPECT_EQ(m_ball->getBody()->GetLinearVelocity(), b2Vec2(0.f, 0.f));
    EXPECT_EQ(m_ball->getHeadBody()->GetLinearVelocity(), b2Vec2(10.f, 5.f));
    step();
    EXPECT_GT(m_ball->getBody()->GetLinearVelocity().x, 1.f);
    // The shuttle's location is that of its head, turned into points.
    EXPECT_NEAR(m_ball->getLocationX(), m_ball->getHeadBody()->GetPosition().x * PTM_RATIO, 1e-4);

    m_ball->setKickOffReady();
    EXPECT_TRUE(m_ball->getAlive());
    EXPECT_EQ(m_ball->getHeadBody()->GetLinearVelocity(), b2Vec2(0.f, 0.f));
}

TEST_F(ShuttleTest, TheTailHangsAtTheFeathersEndAndMovingTheShuttleClearsIt) {
    engine::MotionStreak* tail = m_ball->getTail();
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getParent(), m_ball);
    EXPECT_EQ(tail->getBlendFunc(), engine::BlendFunc::additive());
    m_ball->setVisible(true);
    EXPECT_TRUE(tail->isVisible());

    m_ball->setActive(true);
    m_ball->setTransform(b2Vec2(5.f, 12.f), 0.f);
    m_ball->setLinearVelocity(b2Vec2(30.f, 20.f));
    step(20);
    EXPECT_GT(tail->getPointCount(), 2u);
    // 40 points out along the feathers' local +y axis.
    const float theta = m_ball->getBody()->GetAngle();
    const b2Vec2 p = m_ball->getBody()->GetPosition();
    EXPECT_NEAR(tail->getPositionX(), 32 * p.x - 40 * std::sin(theta), 1e-3);
    EXPECT_NEAR(tail->getPositionY(), 32 * p.y + 40 * std::cos(theta), 1e-3);

    m_ball->setTransform(b2Vec2(30.f, 12.f), 0.f);  // to the other server: no streak across the court
    // Checked without a step in between, so setTransform itself has to clear the tail and move it.
    EXPECT_EQ(tail->getPointCount(), 0u);
    EXPECT_NEAR(tail->getPositionX(), 30.f * 32, 1e-3);
    EXPECT_NEAR(tail->getPositionY(), 12.f * 32 + 40, 1e-3);
}

TEST_F(ShuttleTest, TouchingTheNetShakesItOnce) {
    m_ball->setActive(true);
    // Starts 1.5 m, or 48 points, left of the net. Ten steps at 15 m/s cover up to 2.5 m, enough
    // to reach it.
    m_ball->setTransform(b2Vec2(width() / 2 / PTM_RATIO - 1.5f, 240.f / PTM_RATIO), 0.f);
    m_ball->setLinearVelocity(b2Vec2(15.f, 0.f));
    step(10);
    EXPECT_GT(m_net->getFrameCountdown(), 0);
}

// Bodies of the world that report the shuttle.
int shuttleBodies(b2World* world, const AxGameBall* ball) {
    int n = 0;
    // Each comparison adds 0 or 1. The shuttle's address is compared and not followed.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) n += gbox2d::bodyNode(b) == ball;
    return n;
}

TEST_F(ShuttleTest, DeletingItselfTakesBothBodiesOutOfTheWorld) {
    // Removal may drop the last other reference, so this one keeps the object readable for the
    // checks until release().
    m_ball->retain();
    m_ball->setActive(true);
    m_ball->setTransform(b2Vec2((width() / 2 + 250) / PTM_RATIO, 400.f / PTM_RATIO), 0.f);
    // Proves that the count finds both bodies, so the 0 further down means they are gone.
    ASSERT_EQ(shuttleBodies(world(), m_ball), 2);
    m_ball->runToDeleteMySelf();
    step(120);  // long enough for a left-behind head to land
    EXPECT_EQ(shuttleBodies(world(), m_ball), 0);
    EXPECT_EQ(m_ball->getBody(), nullptr);
    EXPECT_EQ(m_ball->getHeadBody(), nullptr);
    EXPECT_TRUE(m_points.empty());
    m_ball->release();
}

TEST_F(ShuttleTest, NonFiniteMovesAreRefusedForBothBodies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const b2Vec2 place((width() / 2 - 250) / PTM_RATIO, 10.f);
    const b2Vec2 launch(3.f, 4.f);
    struct Case {
        const char* what;
        std::function<void(AxGameBall*)> move;
    };
    const Case cases[] = {
        {"NaN position", [&](AxGameBall* b) { b->setTransform(b2Vec2(nan, 1.f), 0.f); }},
        {"infinite position", [&](AxGameBall* b) { b->setTransform(b2Vec2(1.f, -inf), 0.f); }},
        {"NaN angle", [&](AxGameBall* b) { b->setTransform(b2Vec2(1.f, 1.f), nan); }},
        {"NaN velocity", [&](AxGameBall* b) { b->setLinearVelocity(b2Vec2(nan, 0.f)); }},
        {"infinite velocity", [&](AxGameBall* b) { b->setLinearVelocity(b2Vec2(0.f, inf)); }},
    };
    m_ball->setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same good place and speed, so one case can't affect the next.
        m_ball->setTransform(place, 0.f);
        m_ball->setLinearVelocity(launch);
        // Cleared after the valid moves, so the message must come from the bad one.
        m_log.clear();
        c.move(m_ball);
        EXPECT_TRUE(m_log.contains("non-finite"));
        // Exact equality is right here, because no step has run since the valid placement. Both
        // bodies are checked, since a move applied to one alone would pull the joint apart.
        for (b2Body* b : {m_ball->getBody(), m_ball->getHeadBody()}) EXPECT_EQ(b->GetPosition(), place);
        EXPECT_EQ(m_ball->getHeadBody()->GetLinearVelocity(), launch);
        step(5);
        // Still pinned together: the feathers' origin is the head's centre.
        const b2Vec2 apart = m_ball->getBody()->GetPosition() - m_ball->getHeadBody()->GetPosition();
        // 0.05 m is 1.6 points, which leaves room for the joint solver's small error.
        EXPECT_LT(apart.Length(), 0.05f);
        EXPECT_TRUE(m_ball->getHeadBody()->GetPosition().IsValid());
    }
}

TEST_F(ShuttleTest, WhenTheWorldGoesTheShuttleForgetsBothBodies) {
    m_ball->retain();
    // Takes the world and its bodies away while the test still holds the shuttle, so its body
    // pointers have to be cleared or they would dangle.
    gbox2d::GB2Engine::sharedInstance()->deleteME();
    EXPECT_EQ(m_ball->getBody(), nullptr);
    EXPECT_EQ(m_ball->getHeadBody(), nullptr);
    // Without a head to read, the location falls back to 0.
    EXPECT_EQ(m_ball->getLocationX(), 0.f);
    m_ball->setLinearVelocity(b2Vec2(1.f, 1.f));  // harmless
    m_ball->release();
}

}  // namespace
}  // namespace shuttle_test
