// The world arena on its own: its allocator, Box2D's allocations reaching it through the program's
// b2Alloc_Default / b2Free_Default, frees sent back to whoever gave the pointer, the arena running
// full, and snapshots restoring only where they came from.
#include <cstring>
#include <map>
#include <random>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/AxWorldArena.h"
#include "tests/support/log_capture.h"

namespace {

using testing_support::LogCapture;

bool allZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

// A few dynamic circles falling onto a static box.
void addBodies(b2World& world, int n) {
    b2BodyDef ground;
    b2Body* floor = world.CreateBody(&ground);
    b2PolygonShape box;
    box.SetAsBox(20.f, 0.5f);
    floor->CreateFixture(&box, 0.f);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-10.f + 0.7f * static_cast<float>(i % 30), 2.f + static_cast<float>(i / 30));
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        world.CreateBody(&def)->CreateFixture(&circle, 1.f);
    }
}

TEST(WorldArena, HolesAreReusedFirstFitAndTheUsedPartShrinksBack) {
    AxWorldArena arena(64 << 10);
    const std::size_t empty = arena.usedBytes();
    void* a = arena.allocate(100);
    void* b = arena.allocate(200);
    void* c = arena.allocate(50);
    for (void* p : {a, b, c}) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(arena.contains(p));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    }
    std::memset(b, 0xAB, 200);
    arena.deallocate(b);
    void* d = arena.allocate(150);
    EXPECT_EQ(d, b) << "the hole b left is the first that fits";
    EXPECT_TRUE(allZero(d, 150)) << "a block comes zeroed, whatever the memory held";
    arena.deallocate(a);
    arena.deallocate(d);
    // a, d and the rest of b's hole merged: 300 bytes fit where a was.
    EXPECT_EQ(arena.allocate(300), a);
    EXPECT_EQ(arena.liveBlocks(), 2u);
    arena.deallocate(c);
    arena.deallocate(a);
    EXPECT_EQ(arena.liveBlocks(), 0u);
    EXPECT_EQ(arena.usedBytes(), empty);
}

TEST(WorldArena, RandomAllocationsNeverOverlapAndAllGoBack) {
    AxWorldArena arena(1 << 20);
    const std::size_t empty = arena.usedBytes();
    std::mt19937 rng(23);
    std::map<unsigned char*, std::size_t> live;  // block -> size, each filled with its own byte
    auto check = [&](unsigned char* p, std::size_t n) {
        const auto mark = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(p) >> 4);
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != mark) return false;
        return true;
    };
    for (int op = 0; op < 20000; ++op) {
        if (live.empty() || rng() % 3 != 0) {
            const std::size_t n = 1 + rng() % (rng() % 8 == 0 ? 20000 : 700);
            auto* p = static_cast<unsigned char*>(arena.allocate(n));
            if (!p) continue;  // full for now: frees come
            ASSERT_TRUE(allZero(p, n)) << "op " << op;
            auto after = live.lower_bound(p);
            ASSERT_TRUE(after == live.end() || p + n <= after->first) << "op " << op << " overlaps the next";
            if (after != live.begin()) {
                auto before = std::prev(after);
                ASSERT_LE(before->first + before->second, p) << "op " << op << " overlaps the one before";
            }
            std::memset(p, static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(p) >> 4), n);
            live[p] = n;
        } else {
            auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
            ASSERT_TRUE(check(it->first, it->second)) << "op " << op << ": a block was overwritten";
            arena.deallocate(it->first);
            live.erase(it);
        }
        ASSERT_EQ(arena.liveBlocks(), live.size());
    }
    for (auto& [p, n] : live) {
        ASSERT_TRUE(check(p, n));
        arena.deallocate(p);
    }
    EXPECT_EQ(arena.usedBytes(), empty);
}

TEST(WorldArena, Box2dsOwnAllocationsReachTheBoundArena) {
    EXPECT_TRUE(AxWorldArena::box2dReachesArenas());
    AxWorldArena arena;
    arena.bind();
    b2World* world = arena.make<b2World>(b2Vec2(0.f, -10.f));
    ASSERT_NE(world, nullptr);
    addBodies(*world, 40);
    for (int i = 0; i < 60; ++i) world->Step(1.f / 60.f, 8, 3);
    // Bodies, fixtures, shapes and contacts come from the library's own block allocator.
    int outside = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        outside += !arena.contains(b);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            outside += !arena.contains(f) + !arena.contains(f->GetShape());
    }
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) outside += !arena.contains(c);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(world->GetContactCount(), 0);
    EXPECT_TRUE(arena.saveable());
    AxWorldArena::dispose(world);
    EXPECT_EQ(arena.liveBlocks(), 0u);
    arena.unbind();
    EXPECT_FALSE(arena.isBound());
}

TEST(WorldArena, FreesGoBackToWhoeverGaveThePointer) {
    LogCapture log;
    // A world made before any arena is bound lives in malloc's memory.
    auto* world = new b2World(b2Vec2(0.f, -10.f));
    addBodies(*world, 20);
    for (int i = 0; i < 30; ++i) world->Step(1.f / 60.f, 8, 3);
    EXPECT_EQ(AxWorldArena::owner(world->GetBodyList()), nullptr);
    {
        AxWorldArena arena(1 << 20);
        arena.bind();
        // Grown while the arena is bound: its new chunks come from the arena, its old ones stay.
        addBodies(*world, 400);
        for (int i = 0; i < 30; ++i) world->Step(1.f / 60.f, 8, 3);
        EXPECT_GT(arena.liveBlocks(), 0u);
        void* unboundBlock = nullptr;
        {
            AxWorldArena::Unbound off;
            unboundBlock = b2Alloc(64);
            EXPECT_FALSE(arena.contains(unboundBlock)) << "nothing is bound under an Unbound";
        }
        void* boundBlock = b2Alloc(64);
        EXPECT_TRUE(arena.contains(boundBlock));
        arena.unbind();
        // The arena's block goes back to it though it is no longer bound; the others to free().
        const std::size_t blocks = arena.liveBlocks();
        b2Free(boundBlock);
        EXPECT_EQ(arena.liveBlocks(), blocks - 1);
        b2Free(unboundBlock);
        delete world;
        EXPECT_EQ(arena.liveBlocks(), 0u);
    }
    EXPECT_EQ(log.count("refused"), 0);
    EXPECT_EQ(log.count("still in use"), 0);
}

TEST(WorldArena, AFullArenaLetsTheWorldRunFromMallocAndCannotBeSaved) {
    LogCapture log;
    AxWorldArena arena(sizeof(b2World) + (8 << 10));
    arena.bind();
    b2World* world = arena.make<b2World>(b2Vec2(0.f, -10.f));
    ASSERT_NE(world, nullptr);
    AxWorldSnapshot before;
    ASSERT_TRUE(arena.save(before));
    addBodies(*world, 60);  // the bodies' first chunk does not fit any more
    for (int i = 0; i < 120; ++i) world->Step(1.f / 60.f, 8, 3);
    EXPECT_EQ(world->GetBodyCount(), 61);
    EXPECT_LT(world->GetBodyList()->GetPosition().y, 2.f) << "the bodies fell as in any world";
    EXPECT_FALSE(arena.saveable());
    EXPECT_EQ(log.count("world arena: full"), 1) << "one line, not one per allocation";
    AxWorldSnapshot after;
    EXPECT_FALSE(arena.save(after));
    EXPECT_TRUE(after.empty());
    // The world now holds memory outside the arena: no snapshot brings it back whole.
    EXPECT_FALSE(arena.restore(before));
    EXPECT_EQ(world->GetBodyCount(), 61);
    AxWorldArena::dispose(world);
    EXPECT_EQ(arena.liveBlocks(), 0u);
    arena.unbind();
}

TEST(WorldArena, ASnapshotRestoresOnlyIntoTheArenaAndWorldItCameFrom) {
    AxWorldArena a(64 << 10), b(64 << 10);
    void* p = a.allocate(32);
    void* q = b.allocate(32);
    AxWorldSnapshot fromA;
    ASSERT_TRUE(a.save(fromA));
    EXPECT_EQ(fromA.size(), a.usedBytes()) << "the used part, not the whole reserve";
    EXPECT_FALSE(b.restore(fromA));
    EXPECT_FALSE(a.restore(AxWorldSnapshot()));
    EXPECT_TRUE(a.restore(fromA));
    // Emptied and used again: a new world, and the old snapshot is refused.
    a.deallocate(p);
    p = a.allocate(32);
    EXPECT_FALSE(a.restore(fromA));
    a.deallocate(p);
    b.deallocate(q);
}

TEST(WorldArena, AnArenaReleasedWhileInUseKeepsItsMemory) {
    LogCapture log;
    void* kept = nullptr;
    {
        AxWorldArena arena(64 << 10);
        arena.bind();
        kept = b2Alloc(100);
    }
    EXPECT_EQ(log.count("still in use"), 1);
    std::memset(kept, 7, 100);  // still good memory
    b2Free(kept);               // dropped: free() never gave it
    void* after = b2Alloc(100);
    EXPECT_EQ(AxWorldArena::owner(after), nullptr) << "the arena was unbound as it went";
    b2Free(after);
}

}  // namespace
