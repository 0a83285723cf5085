// The court's world saved and restored whole through GB2Engine: played a few ticks on other inputs,
// restored and played again, it is bit for bit the world of a straight run (bodies and contacts,
// warm-starting impulses included), over hundreds of rollbacks; and the restores it must refuse.
#include <bit>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Match/AxMatchAir.h"
#include "Objects/AxGamePlayer.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "tests/support/court_world.h"

namespace {

using gbox2d::GB2Engine;

// Box2D's result depends on the size of the step, so the replay can match the straight run bit for
// bit only if each update steps by this same length.
constexpr float kTick = 1.f / 60.f;

// Every body's state and every contact's, as raw bits.
std::vector<std::uint32_t> worldBits(const b2World* world) {
    std::vector<std::uint32_t> bits;
    // Raw bits are stricter than comparing floats: 0.f and -0.f count as different, while a NaN
    // equals another with the same bits.
    auto put = [&](float f) { bits.push_back(std::bit_cast<std::uint32_t>(f)); };
    // An address takes two words, low half first. A restored body or fixture must therefore lie at
    // the same address and at the same place in its list, not merely hold equal values.
    auto putPointer = [&](const void* p) {
        const auto v = reinterpret_cast<std::uint64_t>(p);
        bits.push_back(static_cast<std::uint32_t>(v));
        bits.push_back(static_cast<std::uint32_t>(v >> 32));
    };
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        putPointer(b);
        put(b->GetPosition().x);
        put(b->GetPosition().y);
        put(b->GetAngle());
        put(b->GetLinearVelocity().x);
        put(b->GetLinearVelocity().y);
        put(b->GetAngularVelocity());
        bits.push_back(b->IsAwake());
    }
    for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        putPointer(c->GetFixtureA());
        putPointer(c->GetFixtureB());
        bits.push_back(c->IsTouching());
        // Box2D starts solving a step from the impulses kept here, so a restore that lost them
        // would show the right positions now and drift from the next tick on. The point count goes
        // in first because the number of impulses after it varies.
        const b2Manifold* m = c->GetManifold();
        bits.push_back(static_cast<std::uint32_t>(m->pointCount));
        for (int i = 0; i < m->pointCount; ++i) {
            put(m->points[i].normalImpulse);
            put(m->points[i].tangentImpulse);
        }
    }
    return bits;
}

// "" when equal, else where they first differ.
std::string firstDifference(const std::vector<std::uint32_t>& want, const std::vector<std::uint32_t>& got) {
    // The lengths are named only when one list is the start of the other: {1, 2} against {1, 3, 4}
    // reports word 1, against {1, 2, 4} it reports 2 words and 3.
    if (want == got) return "";
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    if (i == want.size() || i == got.size())
        return "expected " + std::to_string(want.size()) + " words, got " + std::to_string(got.size());
    return "word " + std::to_string(i) + ": expected " + std::to_string(want[i]) + ", got " +
           std::to_string(got[i]);
}

// What a tick does to the bodies: both players run (and now and then jump), the shuttle is now and
// then thrown up again.
struct Input {
    float run1 = 0.f, run2 = 0.f;
    bool jump1 = false, jump2 = false;
    bool throwShuttle = false;
    b2Vec2 shuttle{0.f, 0.f};
};

Input randomInput(std::mt19937& rng, int tick) {
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Input in;
    in.run1 = uniform(-8.f, 8.f);
    in.run2 = uniform(-8.f, 8.f);
    // One chance in 50 per tick, so about 60 jumps for each player over 3000 ticks.
    in.jump1 = rng() % 50 == 0;
    in.jump2 = rng() % 50 == 0;
    // Ticks 0, 45, 90 and so on throw, one every 0.75 s. The velocity below is drawn on the other
    // ticks too, and its y of 8 to 24 points upward.
    in.throwShuttle = tick % 45 == 0;
    in.shuttle = b2Vec2(uniform(-14.f, 14.f), uniform(8.f, 24.f));
    return in;
}

class WorldRollbackTest : public testing_support::CourtWorld {
  protected:
    void SetUp() override {
        CourtWorld::SetUp();
        m_p1 = addPlayer(true);
        m_p2 = addPlayer(false);
        ASSERT_NE(m_p1, nullptr);
        ASSERT_NE(m_p2, nullptr);
        // Mid-court, 10 units up: width() is in points and is divided by PTM_RATIO to get Box2D's
        // units.
        m_ball->getBody()->SetTransform(b2Vec2(width() / 2 / gbox2d::PTM_RATIO, 10.f), 0.f);
        m_ball->setActive(true);
    }

  public:
    // Public because the refusal cases reach it through a WorldRollbackTest&. A TEST_F body
    // belongs to a class derived from the fixture, and C++ does not let it use protected members
    // through a reference to the base.
    GB2Engine* engine() const { return GB2Engine::sharedInstance(); }

  protected:
    void play(const Input& in) {
        auto run = [](AxGamePlayer* p, float vx, bool jump) {
            b2Body* b = p->getBody();
            // The run speed is overwritten on each tick but the vertical speed only on a jump, so
            // gravity goes on acting between jumps.
            b->SetLinearVelocity(b2Vec2(vx, jump ? 12.f : b->GetLinearVelocity().y));
        };
        run(m_p1, in.run1, in.jump1);
        run(m_p2, in.run2, in.jump2);
        if (in.throwShuttle) m_ball->getBody()->SetLinearVelocity(in.shuttle);
        engine()->update(kTick);
    }

    AxGamePlayer* m_p1 = nullptr;
    AxGamePlayer* m_p2 = nullptr;
};

// The straight run records the world after each tick; the replay plays the same inputs from the
// same start, breaking off at random for ticks that are then taken back. The inputs are drawn
// beforehand from a generator of their own, so the draws for the rollbacks cannot shift them.
TEST_F(WorldRollbackTest, PlayedAgainAfterARestoreTheWorldIsTheStraightRunsBitForBit) {
    constexpr int kTicks = 3000;
    std::mt19937 inputRng(23);
    std::vector<Input> inputs;
    for (int t = 0; t < kTicks; ++t) inputs.push_back(randomInput(inputRng, t));

    AxWorldSnapshot start;
    ASSERT_TRUE(engine()->saveWorld(start));
    std::vector<std::vector<std::uint32_t>> straight;
    int touching = 0;
    for (int t = 0; t < kTicks; ++t) {
        play(inputs[t]);
        straight.push_back(worldBits(world()));
        // Summed over the ticks, so passing the check below means more than one touching contact
        // per tick on average.
        for (const b2Contact* c = world()->GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    }
    ASSERT_GT(touching, kTicks) << "the run must have contacts for the test to mean anything";

    ASSERT_TRUE(engine()->restoreWorld(start));
    std::mt19937 rng(2027);
    AxWorldSnapshot snapshot;
    int rollbacks = 0, longest = 0;
    for (int t = 0; t < kTicks; ++t) {
        // Tick 0 is left out because the check needs straight[t - 1]. One tick in six gives about
        // 500 rollbacks, well above the 300 asked for at the end.
        if (t > 0 && rng() % 6 == 0) {
            // Saved at the end of tick t - 1, then 1 to 10 ticks on inputs that turn out wrong.
            ASSERT_TRUE(engine()->saveWorld(snapshot));
            const int ahead = 1 + static_cast<int>(rng() % 10);
            for (int i = 0; i < ahead; ++i) play(randomInput(rng, t + i));
            ASSERT_TRUE(engine()->restoreWorld(snapshot));
            // Checked at once and again after the next tick: the first check sees what worldBits
            // records, the second also catches state it leaves out, such as a body's sleep timer,
            // once that steers the simulation.
            const std::string restored = firstDifference(straight[t - 1], worldBits(world()));
            ASSERT_EQ(restored, "") << "restored to the end of tick " << t - 1 << " after " << ahead
                                    << " ticks";
            ++rollbacks;
            longest = std::max(longest, ahead);
        }
        play(inputs[t]);
        const std::string diff = firstDifference(straight[t], worldBits(world()));
        ASSERT_EQ(diff, "") << "tick " << t << " after " << rollbacks << " rollbacks";
    }
    EXPECT_GE(rollbacks, 300);
    EXPECT_EQ(longest, 10);
    EXPECT_EQ(m_log.count("not restored"), 0);
}

TEST_F(WorldRollbackTest, TheCourtWorldLivesWholeInTheArena) {
    std::mt19937 rng(5);
    for (int t = 0; t < 120; ++t) play(randomInput(rng, t));
    const AxWorldArena* arena = engine()->getWorldArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->contains(world()));
    EXPECT_TRUE(arena->contains(engine()->getControllers()));
    EXPECT_TRUE(arena->contains(m_air));
    for (const b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) EXPECT_TRUE(arena->contains(b));
    AxWorldSnapshot snapshot;
    ASSERT_TRUE(engine()->saveWorld(snapshot));
    // A snapshot is as long as the part of the arena in use, not as the whole reservation.
    EXPECT_EQ(snapshot.size(), arena->usedBytes());
    EXPECT_LT(snapshot.size(), arena->reservedBytes() / 4);
}

// What happens between the save and the restore, and what the refusal says.
struct Refusal {
    const char* what;
    // Runs between the save and the restore. The node is kept alive by the loop below, so a case
    // may destroy its body and still use the node.
    std::function<void(WorldRollbackTest&, gbox2d::GB2Node* madeBeforeTheSave)> between;
    const char* line;
};

TEST_F(WorldRollbackTest, RestoresAcrossAChangeOfWhatLivesOutsideTheWorldAreRefused) {
    const Refusal cases[] = {
        {"a body made after the save",
         [](WorldRollbackTest&, gbox2d::GB2Node*) { gbox2d::GB2Node::initWithDynamicBody(nullptr, nullptr); },
         "joined or left"},
        {"a body destroyed after the save",
         [](WorldRollbackTest&, gbox2d::GB2Node* node) { node->destroyBody(); }, "joined or left"},
        {"a controller made after the save",
         [](WorldRollbackTest& t, gbox2d::GB2Node*) {
             const b2BuoyancyControllerDef air = matchAir();
             t.engine()->getControllers()->CreateController(&air);
         },
         "joined or left"},
        {"a body of the same address made for another node",
         [](WorldRollbackTest&, gbox2d::GB2Node* node) {
             b2Body* old = node->getBody();
             node->destroyBody();
             auto* other = gbox2d::GB2Node::initWithDynamicBody(nullptr, nullptr);
             // The case is only worth something if the address is the same: it shows that a change
             // in who lives in the world is noticed even when each pointer looks unchanged.
             ASSERT_EQ(other->getBody(), old) << "Box2D reuses the body's memory";
         },
         "joined or left"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<gbox2d::GB2Node> node(gbox2d::GB2Node::initWithDynamicBody(nullptr, nullptr));
        play(Input());
        AxWorldSnapshot snapshot;
        ASSERT_TRUE(engine()->saveWorld(snapshot));
        c.between(*this, node.get());
        // Taken after the change, not at the save: a refusal must leave the world with the change
        // in it, neither rolled back nor half written.
        const std::vector<std::uint32_t> before = worldBits(world());
        m_log.clear();
        EXPECT_FALSE(engine()->restoreWorld(snapshot));
        EXPECT_EQ(m_log.count(c.line), 1);
        EXPECT_EQ(firstDifference(before, worldBits(world())), "") << "a refused restore leaves the world be";
        play(Input());
    }
}

TEST_F(WorldRollbackTest, ASnapshotOfAnEarlierWorldIsRefusedAndTheArenaEmptiesWithItsWorld) {
    play(Input());
    AxWorldSnapshot snapshot;
    ASSERT_TRUE(engine()->saveWorld(snapshot));
    m_log.clear();
    engine()->deleteME();
    EXPECT_EQ(m_log.count("still in use"), 0) << "every block of the world, controllers included, went";
    // engine() is asked for again after deleteME(), so no engine pointer from before the deletion
    // is used.
    EXPECT_FALSE(engine()->restoreWorld(snapshot));
    EXPECT_EQ(m_log.count("not of this world"), 1);
}

TEST_F(WorldRollbackTest, AWorldThatOutgrowsItsArenaPlaysOnButCannotBeSavedOrRestored) {
    AxWorldSnapshot before;
    ASSERT_TRUE(engine()->saveWorld(before));
    const AxWorldArena* arena = engine()->getWorldArena();
    b2CircleShape pebble;
    pebble.m_radius = 0.05f;
    int made = 0;
    // The count ends the loop should the arena not fill up; the assertion after it then fails
    // instead of the test running on.
    for (; arena->saveable() && made < 200000; ++made) {
        b2BodyDef def;
        // Static by b2BodyDef's default, so the pebbles neither fall nor collide with one another.
        // They lie in rows of 300, 0.2 apart: number 301 goes to (0.2, -20.2).
        def.position.Set(static_cast<float>(made % 300) * 0.2f,
                         -20.f - static_cast<float>(made / 300) * 0.2f);
        world()->CreateBody(&def)->CreateFixture(&pebble, 0.f);
    }
    ASSERT_FALSE(arena->saveable()) << made << " bodies did not fill the arena";
    for (int i = 0; i < 60; ++i) play(Input());
    EXPECT_LT(m_ball->getBody()->GetPosition().y, 10.f) << "the shuttle fell as ever";
    EXPECT_EQ(m_log.count("world arena: full"), 1);
    AxWorldSnapshot after;
    EXPECT_FALSE(engine()->saveWorld(after));
    // This snapshot was taken while there was still room, and is refused all the same because the
    // arena is full now.
    EXPECT_FALSE(engine()->restoreWorld(before));
    EXPECT_EQ(m_log.count("ran full"), 2) << "once for the save, once for the restore";
}

TEST_F(WorldRollbackTest, AWorldOfOnesOwnRunsButCannotBeSaved) {
    AxWorldSnapshot snapshot;
    ASSERT_TRUE(engine()->saveWorld(snapshot));
    // The save above worked on the engine's world. From here the engine runs one made by the test,
    // so even that good snapshot must be refused.
    engine()->setworld(new b2World(b2Vec2(0.f, -50.f)));
    AxWorldSnapshot other;
    m_log.clear();
    EXPECT_FALSE(engine()->saveWorld(other));
    EXPECT_FALSE(engine()->saveWorld(other));
    EXPECT_EQ(m_log.count("not the engine's own"), 1) << "said once, not every tick";
    EXPECT_FALSE(engine()->restoreWorld(snapshot));
    engine()->update(kTick);
}

}  // namespace
