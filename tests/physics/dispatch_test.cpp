// Contact dispatch: which handlers a contact calls, on whom, with whom, for which kinds of report.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "SDK/Tools/TxBox2d/GB2WorldContactListener.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using gbox2d::GB2Collision;
using gbox2d::GB2Node;

// What the handlers were called with, in order. The handlers are reached through the registry and
// have no way to the fixture, so the list is global; SetUp() empties it, and tests with several
// rounds empty it in between.
std::vector<std::string> g_calls;

// One entry reads like "DispatchBall.beginWall(DispatchWall)": who was called, which handler, and
// with whom.
std::string describe(const GB2Node* self, const char* handler, const GB2Node* other) {
    return std::string(self->nameForObject()) + "." + handler + "(" + other->nameForObject() + ")";
}

// Having a method isn't enough to be called: a handler counts once it is registered. The wall and
// net handlers are registered below, while the "again" and "late wall" ones are registered inside
// the tests that need them.
class DispatchBall : public NamedNode {
  public:
    void beginContactWithDispatchWall(GB2Node* other, GB2Collision* c) {
        // A begin report from a world step must carry the Box2D contact it came from.
        EXPECT_NE(c->getContact(), nullptr);
        g_calls.push_back(describe(this, "beginWall", other));
    }
    void beginContactWithDispatchNet(GB2Node* other, GB2Collision*) {
        g_calls.push_back(describe(this, "beginNet", other));
    }
    void beginContactWithDispatchNetAgain(GB2Node* other, GB2Collision*) {
        g_calls.push_back(describe(this, "beginNetAgain", other));
    }
    void beginContactWithDispatchLateWall(GB2Node* other, GB2Collision*) {
        g_calls.push_back(describe(this, "beginLateWall", other));
    }
    void postContactWithDispatchLateWall(GB2Node* other, GB2Collision*) {
        g_calls.push_back(describe(this, "postLateWall", other));
    }
};

// The other side of the ball and net pair, so that one contact can call a handler on both objects.
class DispatchNet : public NamedNode {
  public:
    void beginContactWithDispatchBall(GB2Node* other, GB2Collision*) {
        g_calls.push_back(describe(this, "beginBall", other));
    }
};

// Each line fills a key such as "DispatchBall::beginContactWithDispatchWall". The registry is
// shared by the tests, so one that replaces an entry has to put it back. The wall has no handler
// of its own.
GB2_REGISTER_CONTACT(DispatchBall, begin, DispatchWall);
GB2_REGISTER_CONTACT(DispatchBall, begin, DispatchNet);
GB2_REGISTER_CONTACT(DispatchNet, begin, DispatchBall);

class DispatchTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        g_calls.clear();
        // Without gravity the bodies stay where a test puts them.
        world()->SetGravity(b2Vec2(0.f, 0.f));
    }
};

// Two overlapping bodies meet in the first step; `first` is created second so that Box2D lists it
// first in its body list (and the order of fixtures in the contact follows from the pair).
struct PairCase {
    const char* what;
    const char* a;
    const char* b;
    bool aFirst;
    // Expected calls. With two of them the order is free, since it depends on which fixture the
    // contact lists first.
    std::vector<std::string> calls;
};

TEST_F(DispatchTest, BeginContactCallsTheRegisteredHandlersOnce) {
    const PairCase cases[] = {
        {"ball then wall", "DispatchBall", "DispatchWall", true, {"DispatchBall.beginWall(DispatchWall)"}},
        {"wall then ball", "DispatchBall", "DispatchWall", false, {"DispatchBall.beginWall(DispatchWall)"}},
        {"both registered, each way",
         "DispatchBall",
         "DispatchNet",
         true,
         {"DispatchBall.beginNet(DispatchNet)", "DispatchNet.beginBall(DispatchBall)"}},
        {"unregistered pair", "DispatchWall", "DispatchNet", true, {}},
        {"two of one class", "DispatchBall", "DispatchBall", true, {}},
    };
    // Builds the real class where there is one, because a handler is called only if the object can
    // be cast to its class. The wall has no handlers, so a plain node with its name is enough.
    auto makeNamed = [this](const char* name, b2Vec2 p) -> GB2Node* {
        const std::string n = name;
        if (n == "DispatchBall") return boxNode<DispatchBall>(name, b2_dynamicBody, p);
        if (n == "DispatchNet") return boxNode<DispatchNet>(name, b2_dynamicBody, p);
        return boxNode<NamedNode>(name, b2_dynamicBody, p);
    };
    for (const PairCase& c : cases) {
        g_calls.clear();
        // The cases use the same two places, so bodies left from the last one would touch the new
        // pair.
        gbox2d::GB2Engine::sharedInstance()->deleteAllObjects();
        if (c.aFirst) {
            makeNamed(c.b, b2Vec2(0.f, 0.f));
            makeNamed(c.a, b2Vec2(0.5f, 0.f));
        } else {
            makeNamed(c.a, b2Vec2(0.f, 0.f));
            makeNamed(c.b, b2Vec2(0.5f, 0.f));
        }
        tick();
        std::vector<std::string> got = g_calls;
        // Puts two calls into the expected order; a wrong or missing call still fails the
        // comparison.
        if (c.calls.size() == 2 && got.size() == 2 && got[0] != c.calls[0]) std::swap(got[0], got[1]);
        EXPECT_EQ(got, c.calls) << c.what;
    }
}

TEST_F(DispatchTest, ReportsFollowTheContactsFixtureOrderAndKind) {
    boxNode<DispatchBall>("DispatchBall", b2_dynamicBody, b2Vec2(0.f, 0.f));
    boxNode<DispatchNet>("DispatchNet", b2_dynamicBody, b2Vec2(0.5f, 0.f));
    tick();
    b2Contact* contact = world()->GetContactList();
    ASSERT_NE(contact, nullptr);
    // The object on the contact's first fixture, which has to be the first one reported to.
    const std::string firstName = gbox2d::bodyNode(contact->GetFixtureA()->GetBody())->nameForObject();
    auto* listener = gbox2d::GB2Engine::sharedInstance()->getWorldContactListener();

    struct KindCase {
        const char* kind;
        size_t calls;
    };
    // Ball and net have handlers for "begin" on both sides and for no other kind, hence 2 calls
    // and then none.
    for (const KindCase& k :
         {KindCase{"begin", 2}, KindCase{"end", 0}, KindCase{"pre", 0}, KindCase{"post", 0}}) {
        g_calls.clear();
        // Repeats the report by hand on the contact that already exists, so the bodies needn't
        // part and meet again.
        listener->notifyObjects(contact, k.kind);
        ASSERT_EQ(g_calls.size(), k.calls) << k.kind;
        if (k.calls) {
            // An entry starts with the name of the object called, so comparing the prefix tells
            // who came first.
            EXPECT_EQ(g_calls[0].substr(0, firstName.size()), firstName);
        }
    }
}

TEST_F(DispatchTest, BodyWithoutObjectTakesPartInNoDispatch) {
    boxNode<DispatchBall>("DispatchBall", b2_dynamicBody, b2Vec2(0.f, 0.f));
    b2BodyDef def;
    def.position.Set(0.5f, 0.f);
    // Made directly in the world, so no node belongs to this body, as with the court's side walls.
    b2Body* plain = world()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    plain->CreateFixture(&box, 0.f);
    tick();
    // Proves that the two did meet; without a contact the empty list would say nothing.
    ASSERT_NE(world()->GetContactList(), nullptr);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DispatchTest, SecondRegistrationReplacesTheFirst) {
    auto* registry = gbox2d::GB2CollisionRegistry::sharedInstance();
    const char* key = "DispatchBall::beginContactWithDispatchNet";
    // Storing under a used key succeeds and replaces the handler, and the replacement is logged.
    EXPECT_TRUE(registry->registerCollision(
        key, new gbox2d::GB2ContactCallback<DispatchBall>(&DispatchBall::beginContactWithDispatchNetAgain)));
    EXPECT_TRUE(m_log.contains(std::string("registering ") + key + " as "));
    boxNode<DispatchBall>("DispatchBall", b2_dynamicBody, b2Vec2(0.f, 0.f));
    // A plain node under the net's name: the net's own begin handler can't be cast to it, so the
    // ball's call is the only one expected.
    boxNode<NamedNode>("DispatchNet", b2_dynamicBody, b2Vec2(0.5f, 0.f));
    tick();
    EXPECT_EQ(g_calls, std::vector<std::string>{"DispatchBall.beginNetAgain(DispatchNet)"});
    // The ball and net tests rely on the first handler, whatever order the tests run in.
    registry->registerCollision(
        key, new gbox2d::GB2ContactCallback<DispatchBall>(&DispatchBall::beginContactWithDispatchNet));
}

// A handler that says when it is called and when it is freed.
class CountedCallback : public gbox2d::GB2ContactCallbackBase {
  public:
    // Handlers now in existence, which shows when the registry frees one.
    static inline int s_alive = 0;
    CountedCallback() { ++s_alive; }
    ~CountedCallback() override { --s_alive; }
    // Takes any node without a cast to a class, so plain nodes can be used with it.
    void collide(GB2Node* self, GB2Node* other, GB2Collision*) override {
        g_calls.push_back(describe(self, "counted", other));
    }
};

TEST_F(DispatchTest, RegisteringAStoredHandlerAgainKeepsIt) {
    auto* registry = gbox2d::GB2CollisionRegistry::sharedInstance();
    // Keys no other test dispatches on.
    const char* key = "CountedA::beginContactWithCountedB";
    const char* otherKey = "CountedB::beginContactWithCountedA";
    auto* counted = new CountedCallback;
    ASSERT_TRUE(registry->registerCollision(key, counted));
    // Replacing a handler by itself must not free it; otherwise the count would fall to 0 and the
    // calls below would reach a deleted object.
    EXPECT_TRUE(registry->registerCollision(key, counted));       // the same key
    // Two keys now share one handler, so dropping one key may not free it.
    EXPECT_TRUE(registry->registerCollision(otherKey, counted));  // and a second one
    ASSERT_EQ(CountedCallback::s_alive, 1);

    auto* a = boxNode("CountedA", b2_dynamicBody, b2Vec2(0.f, 0.f));
    // Placed 5 m apart and never stepped: the calls below go straight to the registry, without a
    // contact.
    auto* b = boxNode("CountedB", b2_dynamicBody, b2Vec2(5.f, 0.f));
    gbox2d::GB2Collision collision;
    registry->callCollision(a, b, &collision, "begin");
    registry->callCollision(b, a, &collision, "begin");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"CountedA.counted(CountedB)", "CountedB.counted(CountedA)"}));

    // It goes when no key holds it any more.
    registry->registerCollision(key, new CountedCallback);
    // The first handler is still held by the second key, so with the new one there are two.
    ASSERT_EQ(CountedCallback::s_alive, 2);
    registry->registerCollision(otherKey, new CountedCallback);
    // One came and one went: the first handler lost its last key and was freed, leaving a handler
    // for each key.
    EXPECT_EQ(CountedCallback::s_alive, 2);
}

// The lookup by name does find the ball's wall handler here, so it is the check of the real type
// that stops the call.
TEST_F(DispatchTest, HandlerOfAClassIsNotCalledOnAnObjectOfAnotherType) {
    // Same dispatch name, but not a DispatchBall: the downcast fails and nothing is called.
    boxNode<NamedNode>("DispatchBall", b2_dynamicBody, b2Vec2(0.f, 0.f));
    boxNode<NamedNode>("DispatchWall", b2_dynamicBody, b2Vec2(0.5f, 0.f));
    tick();
    EXPECT_TRUE(g_calls.empty());
}

// Handlers are remembered per pair of class names; the memory a name lives in can come to hold another
// name, and a key can get its handler after the pair has already met.
TEST_F(DispatchTest, RememberedHandlersFollowTheNamesAndTheRegistry) {
    // The node keeps the pointer to this buffer, so writing into it renames the object without
    // changing the address.
    char otherName[32] = "DispatchWall";
    boxNode<DispatchBall>("DispatchBall", b2_dynamicBody, b2Vec2(0.f, 0.f));
    boxNode<NamedNode>(otherName, b2_dynamicBody, b2Vec2(0.5f, 0.f));
    tick();
    b2Contact* contact = world()->GetContactList();
    ASSERT_NE(contact, nullptr);
    auto* listener = gbox2d::GB2Engine::sharedInstance()->getWorldContactListener();

    struct NameCase {
        const char* name;
        std::vector<std::string> calls;
    };
    // The contact and the address stay the same while the text changes, so handlers remembered by
    // address alone would give the previous name's answer. Returning to DispatchWall checks that a
    // remembered "none" doesn't stick, and DispatchLateWall is met here before it has a handler.
    const NameCase names[] = {
        {"DispatchWall", {"DispatchBall.beginWall(DispatchWall)"}},
        {"DispatchNet", {"DispatchBall.beginNet(DispatchNet)"}},
        {"DispatchTomb", {}},
        {"DispatchLateWall", {}},
        {"DispatchWall", {"DispatchBall.beginWall(DispatchWall)"}},
    };
    for (const NameCase& c : names) {
        std::snprintf(otherName, sizeof otherName, "%s", c.name);
        g_calls.clear();
        listener->notifyObjects(contact, "begin");
        EXPECT_EQ(g_calls, c.calls) << c.name;
    }

    std::snprintf(otherName, sizeof otherName, "%s", "DispatchLateWall");
    // The pair was remembered as having no handler, so registering one has to make that answer
    // void.
    gbox2d::GB2CollisionRegistry::sharedInstance()->registerCollision(
        "DispatchBall::beginContactWithDispatchLateWall",
        new gbox2d::GB2ContactCallback<DispatchBall>(&DispatchBall::beginContactWithDispatchLateWall));
    g_calls.clear();
    listener->notifyObjects(contact, "begin");
    EXPECT_EQ(g_calls, std::vector<std::string>{"DispatchBall.beginLateWall(DispatchLateWall)"});

    // A kind no key named before (no handler answers "post" in the game) is answered as soon as one
    // does.
    g_calls.clear();
    // Asked once in vain, so that "no handler" can be remembered for this kind too before one is
    // registered.
    listener->notifyObjects(contact, "post");
    EXPECT_TRUE(g_calls.empty());
    gbox2d::GB2CollisionRegistry::sharedInstance()->registerCollision(
        "DispatchBall::postContactWithDispatchLateWall",
        new gbox2d::GB2ContactCallback<DispatchBall>(&DispatchBall::postContactWithDispatchLateWall));
    // The list was just seen to be empty, so the one entry below comes from this report.
    listener->notifyObjects(contact, "post");
    EXPECT_EQ(g_calls, std::vector<std::string>{"DispatchBall.postLateWall(DispatchLateWall)"});
}

}  // namespace
}  // namespace physics_test
