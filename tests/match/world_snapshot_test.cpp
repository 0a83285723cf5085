// The match's own world, as the match scene builds it, lies whole in the physics engine's arena and
// can be saved at any tick of play.
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "tests/match/match_fixture.h"

namespace {

using testing_support::MatchTest;

TEST_F(MatchTest, TheMatchsWorldLiesWholeInTheArenaAndSavesDuringARally) {
    waitForServe();
    serve();
    step(90);
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    ASSERT_NE(physics, nullptr);
    const AxWorldArena* arena = physics->getWorldArena();
    b2World* world = physics->getworld();
    ASSERT_TRUE(arena->contains(world));
    int bodies = 0, outside = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        ++bodies;
        outside += !arena->contains(b);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) outside += !arena->contains(f);
    }
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) outside += !arena->contains(j);
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) outside += !arena->contains(c);
    EXPECT_GE(bodies, 10) << "walls, net, both players and rackets, the shuttle's two bodies";
    EXPECT_EQ(outside, 0);

    AxWorldSnapshot snapshot;
    ASSERT_TRUE(physics->saveWorld(snapshot));
    EXPECT_LT(snapshot.size(), 1u << 20);
    EXPECT_TRUE(physics->restoreWorld(snapshot));
    EXPECT_EQ(m_log.count("world arena"), 0);
}

}  // namespace
