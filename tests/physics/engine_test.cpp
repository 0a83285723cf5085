// The physics engine object and the nodes on its bodies: stepping, pausing, syncing, deferred
// deletion, teardown, ownership of the nodes the bodies hold, and non-finite bodies.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2WorldContactListener.h"
#include "engine/base/release_pool.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using gbox2d::GB2Engine;
using gbox2d::GB2Node;

// Records the order in which the engine syncs nodes.
class SyncRecorder : public NamedNode {
  public:
    // Points at the list of the running test. The override writes through it without a check, so
    // it must be set before an engine update reaches a SyncRecorder.
    static std::vector<std::string>* log;
    void updateViewFromPhysics(float dt) override {
        log->push_back(std::string("sync ") + std::to_string(getObjTag()));
        NamedNode::updateViewFromPhysics(dt);
    }
};
std::vector<std::string>* SyncRecorder::log = nullptr;

class EngineTest : public PhysicsFixture {};

TEST_F(EngineTest, VersionAndFreshWorldGravity) {
    EXPECT_STREQ(gbox2d::gbox2dVersion(), "gbox2d-1.0");
    // The fixture has set its own gravity on the current world, so the defaults can be seen only
    // in the world that the next sharedInstance call makes.
    GB2Engine::sharedInstance()->deleteME();
    GB2Engine* fresh = GB2Engine::sharedInstance();
    ASSERT_NE(fresh->getworld(), nullptr);
    EXPECT_EQ(fresh->getworld()->GetGravity(), b2Vec2(0.f, -10.f));
    EXPECT_TRUE(fresh->getworld()->GetAllowSleeping());
}

TEST_F(EngineTest, EngineStepsOnTheSchedulerAndSyncsSprites) {
    auto* sprite = engine::Node::create();
    auto* node = GB2Node::nodeFromShapeNameandSprite(nullptr, b2_dynamicBody, sprite);
    b2CircleShape c;
    c.m_radius = 0.5f;
    b2FixtureDef def;
    def.shape = &c;
    def.density = 1.f;
    node->createFixture(&def);
    // The height of 10 m is the mark for the fall checked below, and the angle of 0.5 gives the
    // rotation check something other than zero.
    node->setTransform(b2Vec2(3.f, 10.f), 0.5f);
    step(10);  // frames of the director, whose scheduler runs the engine
    EXPECT_LT(node->physicsPosition().y, 10.f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), node->physicsPosition().x * 32.f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), node->physicsPosition().y * 32.f);
    // Radians become degrees and the sign flips, because a node turns clockwise for positive
    // values and a body counter-clockwise: 0.5 shows as about -28.65.
    EXPECT_NEAR(sprite->getRotation(), -node->angle() * 57.29578f, 1e-3f);
}

TEST_F(EngineTest, PausedEngineMovesBodyButNotSprite) {
    auto* sprite = engine::Node::create();
    // A static body is not moved by gravity, so the positions below can be compared exactly.
    auto* node = GB2Node::initWithStaticBody(nullptr, sprite);
    GB2Engine::sharedInstance()->pause();
    // setTransform moves the body alone; the sprite follows in the sync of a later update, which
    // the paused engine leaves out.
    node->setTransform(b2Vec2(2.f, 1.f), 0.f);
    tick(3);
    EXPECT_EQ(node->physicsPosition(), b2Vec2(2.f, 1.f));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.f, 0.f));
    node->setPhysicsPosition(b2Vec2(4.f, 1.f));  // moves the sprite at once, paused or not
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(128.f, 32.f));
    GB2Engine::sharedInstance()->resume();
    node->setTransform(b2Vec2(2.f, 1.f), 0.f);
    tick();
    // The sprite stood at (128, 32) until this tick. The first sync after resume brings it to the
    // body: 2 x 32 = 64 and 1 x 32 = 32.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(64.f, 32.f));
}

// Marks the first and last of three nodes and checks that one update still syncs all of them, in
// body list order, and then removes just the marked two.
TEST_F(EngineTest, MarkedNodesAreSyncedThenDeletedInBodyListOrder) {
    std::vector<std::string> events;
    SyncRecorder::log = &events;
    std::vector<SyncRecorder*> nodes;
    for (int i = 0; i < 3; ++i) {
        auto* n = engine::createAutoreleased<SyncRecorder>("Recorder", b2_staticBody);
        // The tag is the creation index and ends up in the log, which makes the order of syncs
        // readable.
        n->setObjTag(i);
        n->setViewNode(engine::Node::create());
        nodes.push_back(n);
    }
    auto* parent = engine::Node::create();
    // The sprites get a parent so that their removal can be counted there.
    for (auto* n : nodes) parent->addChild(n->getViewNode());
    // Box2D puts new bodies at the head: the list order is 2, 1, 0.
    nodes[0]->setDeleteLater(true);
    nodes[2]->setDeleteLater(true);
    // Deleting the body gives up its reference to the node, so this one keeps nodes[0] valid for
    // the checks after the tick. nodes[2] has no such holder and is not touched again.
    engine::RefPtr<SyncRecorder> keep0(nodes[0]);
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"sync 2", "sync 1", "sync 0"}));
    EXPECT_EQ(nodes[0]->getBody(), nullptr);
    EXPECT_EQ(nodes[0]->getViewNode(), nullptr);
    EXPECT_NE(nodes[1]->getBody(), nullptr);
    EXPECT_EQ(world()->GetBodyCount(), 1);
    // Three sprites less the two of the marked nodes.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The list is a local of this test, so the static pointer must not outlive it.
    SyncRecorder::log = nullptr;
}

TEST_F(EngineTest, BodyHoldsItsNodeUntilTheBodyGoes) {
    auto* node = GB2Node::initWithDynamicBody(nullptr, nullptr);
    engine::ReleasePool::instance().drain();  // only the body holds it now
    ASSERT_EQ(node->getReferenceCount(), 1);
    EXPECT_EQ(gbox2d::bodyNode(node->getBody()), node);
    // Taken before the body goes, since the body has the last reference and the node would
    // otherwise be freed inside destroyBody. The count is 2 until then and 1 afterwards.
    engine::RefPtr<GB2Node> watch(node);
    node->destroyBody();
    EXPECT_EQ(node->getReferenceCount(), 1);  // the watcher's
    EXPECT_EQ(world()->GetBodyCount(), 0);
}

// A node may sit on a body of a world the engine does not run. destroyBody must then go to the
// world of the body itself, not to the engine's.
TEST_F(EngineTest, BodyOfAWorldOfItsOwnIsDestroyedByHand) {
    // Declared before the node, so it is destroyed after it.
    b2World own(b2Vec2(0.f, 0.f));
    engine::RefPtr<GB2Node> node(GB2Node::node());
    b2BodyDef def;
    node->setBody(own.CreateBody(&def));
    // Taken as a base because the exact count depends on how the node was made; only the drop by
    // one matters.
    const int held = node->getReferenceCount();  // the body's among them
    node->destroyBody();
    EXPECT_EQ(own.GetBodyCount(), 0);
    EXPECT_EQ(node->getBody(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), held - 1);
}

TEST_F(EngineTest, WorldTeardownLeavesNoNodePointingAtItsBody) {
    auto* node = GB2Node::initWithDynamicBody(nullptr, engine::Node::create());
    // Without this reference the node could not be inspected once the body has given up its own.
    engine::RefPtr<GB2Node> keep(node);
    GB2Engine::sharedInstance()->deleteME();
    EXPECT_EQ(node->getBody(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 2);  // keep + the release pool; the body's is given back
    node->destroyBody();                      // nothing left to destroy
    // With no body left, the call must do nothing.
    node->setTransform(b2Vec2(1.f, 1.f), 0.f);
}

// The node's body and sprite go, while the node itself stays with its parent, and bodies without a
// node are not touched.
TEST_F(EngineTest, DeleteAllObjectsRemovesSpritesAndBodiesWithNodes) {
    auto* parent = engine::Node::create();
    auto* a = GB2Node::initWithStaticBody(nullptr, engine::Node::create());
    auto* b = GB2Node::initWithStaticBody(nullptr, engine::Node::create());
    parent->addChild(a);
    parent->addChild(b);
    b2BodyDef plain;
    world()->CreateBody(&plain);                // no node: left alone
    EXPECT_EQ(parent->getChildrenCount(), 4u);  // each node and its sprite beside it
    GB2Engine::sharedInstance()->deleteAllObjects();
    // The one left is the plain body created above.
    EXPECT_EQ(world()->GetBodyCount(), 1);
    EXPECT_EQ(parent->getChildrenCount(), 2u);  // the nodes stay, their sprites went
    EXPECT_EQ(a->getViewNode(), nullptr);
    EXPECT_EQ(b->getBody(), nullptr);
}

TEST_F(EngineTest, AddingANodeToAParentAddsItsSpriteBeside) {
    auto* parent = engine::Node::create();
    auto* sprite = engine::Node::create();
    // The sprite keeps its own z order when it is added along with the node; the 7 below applies
    // to the node alone.
    sprite->setZOrder(3);
    auto* node = GB2Node::initWithStaticBody(nullptr, sprite);
    parent->addChild(node, 7);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getZOrder(), 3);
    EXPECT_EQ(node->getZOrder(), 7);
    auto* other = engine::Node::create();
    auto* second = GB2Node::initWithStaticBody(nullptr, engine::Node::create());
    // The order comes in as a float and is cut to a whole number, not rounded: 5.9 becomes 5.
    second->setParent(other, 5.9f);
    EXPECT_EQ(second->getViewNode()->getParent(), other);
    EXPECT_EQ(second->getViewNode()->getZOrder(), 5);
}

// Checks the size and place of a box made with addBoxFrom, then that a null shape name clears the
// fixtures without adding new ones.
TEST_F(EngineTest, BoxFromAndBodyShapeWithoutName) {
    auto* node = GB2Node::initWithDynamicBody(nullptr, nullptr);
    ASSERT_NE(node->addBoxFrom(b2Vec2(0.f, 0.f), b2Vec2(2.f, 1.f)), nullptr);
    b2AABB box;
    node->getBody()->GetFixtureList()->GetShape()->ComputeAABB(&box, node->getBody()->GetTransform(), 0);
    // The second argument of (2, 1) acts as half the size here, so the box is 4 m x 2 m around the
    // body. The skin adds 0.01 m on each side, hence 4.02 and 2.02.
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 4.f + 0.02f, 1e-4f);  // plus the polygon skin
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2.f + 0.02f, 1e-4f);
    EXPECT_NEAR(box.GetCenter().x, 0.f, 1e-5f);
    EXPECT_EQ(node->getBody()->GetFixtureList()->GetDensity(), 0.f);
    node->setBodyShape(nullptr);
    EXPECT_EQ(node->getBody()->GetFixtureList(), nullptr);
}

TEST_F(EngineTest, CollisionFilterOperations) {
    auto* node = GB2Node::initWithDynamicBody(nullptr, nullptr);
    b2CircleShape c;
    c.m_radius = 1.f;
    b2FixtureDef named, plain;
    named.shape = plain.shape = &c;
    // The id is what the filter calls below match on. The plain fixture has none and is reached
    // only by calls without a name.
    gbox2d::setFixtureId(named, gbox2d::internFixtureId("head"));
    node->createFixture(&plain);
    node->createFixture(&named);
    b2Fixture* namedFixture = node->getBody()->GetFixtureList();  // the newest is first
    b2Fixture* plainFixture = namedFixture->GetNext();
    // The expected values are the state after each change, and the changes build on one another,
    // so the rows cannot be reordered or dropped singly.
    struct Case {
        const char* what;
        std::function<void()> change;
        uint16 namedCategory, plainCategory, namedMask, plainMask;
    };
    // On the named fixture the category goes 6, then 6 | 1 = 7, then 7 without 2 = 5. Its mask
    // goes 0x00F0, 0x00F1, stays for the unknown name tail, and ends at 0x00F0 once the low four
    // bits are cleared.
    const Case cases[] = {
        {"set category of all", [&] { node->setCollisionCategoryBits(6); }, 6, 6, 0xFFFF, 0xFFFF},
        {"add category by name", [&] { node->addCollisionCategoryBits(1, "head"); }, 7, 6, 0xFFFF, 0xFFFF},
        {"clear category of all", [&] { node->clrCollisionCategoryBits(2); }, 5, 4, 0xFFFF, 0xFFFF},
        {"set mask by name", [&] { node->setCollisionMaskBits(0x00F0, "head"); }, 5, 4, 0x00F0, 0xFFFF},
        {"add mask of all", [&] { node->addCollisionMaskBits(1); }, 5, 4, 0x00F1, 0xFFFF},
        {"clear mask by unknown name", [&] { node->clrCollisionMaskBits(1, "tail"); }, 5, 4, 0x00F1, 0xFFFF},
        {"clear mask of all", [&] { node->clrCollisionMaskBits(0x0F); }, 5, 4, 0x00F0, 0xFFF0},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(namedFixture->GetFilterData().categoryBits, c.namedCategory) << c.what;
        EXPECT_EQ(plainFixture->GetFilterData().categoryBits, c.plainCategory) << c.what;
        EXPECT_EQ(namedFixture->GetFilterData().maskBits, c.namedMask) << c.what;
        EXPECT_EQ(plainFixture->GetFilterData().maskBits, c.plainMask) << c.what;
    }
    node->setCollisionGroupIndex(0x1FFFE);  // keeps the low 16 bits: -2
    EXPECT_EQ(namedFixture->GetFilterData().groupIndex, -2);
    EXPECT_EQ(plainFixture->GetFilterData().groupIndex, -2);
}

// Covers both ways a bad number can arrive: through the node, which refuses it, and straight on
// the Box2D body, where the next update has to catch it.
TEST_F(EngineTest, NonFiniteBodyIsResetAndLogged) {
    auto* sprite = engine::Node::create();
    auto* node = GB2Node::nodeFromShapeNameandSprite(nullptr, b2_dynamicBody, sprite);
    node->addBoxFrom(b2Vec2(0.f, 0.f), b2Vec2(0.5f, 0.5f));
    auto* other = circleNode("Other", b2_dynamicBody, b2Vec2(0.f, -3.f));
    node->setPhysicsPosition(b2Vec2(5.f, 4.f));
    tick();
    // The last position shown by the sprite, back in metres, is where the body is expected to be
    // again after the reset.
    const b2Vec2 shown(sprite->getPositionX() / 32.f, sprite->getPositionY() / 32.f);
    // Through the binding the values are refused at once...
    node->setLinearVelocity(b2Vec2(NAN, 1.f));
    node->applyForce(b2Vec2(1.f, INFINITY), node->worldCenter());
    EXPECT_EQ(m_log.count("non-finite velocity for GB2Node ignored"), 1);
    EXPECT_EQ(m_log.count("non-finite force for GB2Node ignored"), 1);
    // A refused value must leave the old velocity in place, not a half-written one.
    EXPECT_TRUE(std::isfinite(node->linearVelocity().x));
    // ...and set on the bodies behind its back, they are reset before they reach the solver.
    node->getBody()->SetLinearVelocity(b2Vec2(NAN, 1.f));
    // One body gets a bad velocity and the other a bad position, so both kinds of state are
    // covered.
    other->getBody()->SetTransform(b2Vec2(INFINITY, 0.f), 0.f);
    tick(3);
    EXPECT_TRUE(std::isfinite(node->physicsPosition().x));
    // Gravity acts only along y, so x should stay close to the last shown value.
    EXPECT_NEAR(node->physicsPosition().x, shown.x, 0.5f);
    EXPECT_TRUE(std::isfinite(other->physicsPosition().x));
    EXPECT_TRUE(std::isfinite(sprite->getPositionX()));
    // One report per body over three ticks, so a single reset is enough and the state does not go
    // bad again.
    EXPECT_EQ(m_log.count("went non-finite"), 2);
}

TEST_F(EngineTest, BodyChangesInsideAStepAreRefusedNotAsserted) {
    // BeginContact runs while the world is stepping, when Box2D allows no bodies or fixtures to be
    // changed. The first three calls try just that; setDeleteLater only leaves a mark for after
    // the step.
    struct Destroyer : b2ContactListener {
        GB2Node* victim = nullptr;
        void BeginContact(b2Contact*) override {
            victim->destroyBody();
            victim->setBodyShape(nullptr);
            victim->setTransform(b2Vec2(0.f, 0.f), 0.f);
            victim->setDeleteLater(true);
        }
    } destroyer;
    auto* a = circleNode("A", b2_dynamicBody, b2Vec2(0.f, 0.f));
    // Two radii of 0.5 m reach across 1 m and the centres are 0.9 m apart, so the contact begins
    // in the first tick.
    circleNode("B", b2_staticBody, b2Vec2(0.f, -0.9f));
    destroyer.victim = a;
    world()->SetContactListener(&destroyer);
    tick();
    // The engine's listener goes back before destroyer leaves scope; the world would otherwise
    // keep a pointer to a dead local and call it when contacts end.
    world()->SetContactListener(GB2Engine::sharedInstance()->getWorldContactListener());
    EXPECT_GE(m_log.count("refused inside a world step"), 2);
    EXPECT_EQ(a->getBody(), nullptr);  // gone after the step, through deleteLater
    // Only B is left.
    EXPECT_EQ(world()->GetBodyCount(), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(EngineTest, DeleteWorldStopsOnlyThePhysics) {
    auto* parent = engine::Node::create();
    auto* node = GB2Node::initWithStaticBody(nullptr, engine::Node::create());
    parent->addChild(node);
    int fired = 0;
    // A timer on the scheduler that also runs the engine. It shows that deleteWorld takes away the
    // engine's own update and not those of others.
    director()->getScheduler()->schedule(
        parent, "other", [&](float) { ++fired; }, 0.f);
    GB2Engine::sharedInstance()->deleteWorld();
    // Unlike after deleteME, the same engine object stays and simply has no world.
    EXPECT_EQ(GB2Engine::sharedInstance()->getworld(), nullptr);
    EXPECT_EQ(node->getBody(), nullptr);
    EXPECT_EQ(node->getViewNode(), nullptr);
    step(2);  // the engine's update is gone, the other timer still runs
    EXPECT_GT(fired, 0);
    // The timer captures the local fired by reference, so it must go before the test returns.
    director()->getScheduler()->unscheduleAllForTarget(parent);
}

}  // namespace
}  // namespace physics_test
