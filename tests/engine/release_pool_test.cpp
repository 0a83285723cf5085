#include "engine/base/release_pool.h"
#include "engine/core/director.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/platform/shader_cache.h"
#include "tests/support/engine_fixture.h"

namespace {

// Counts destructions so a test can see when the pool let an object go.
struct Tracked : engine::Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* create() { return engine::createAutoreleased<Tracked>(); }
};
int Tracked::alive = 0;

class ReleasePoolTest : public testing_support::EngineFixture {};

TEST_F(ReleasePoolTest, CreatedObjectsLiveUntilTheEndOfTheFrame) {
    Tracked* t = Tracked::create();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(engine::ReleasePool::instance().contains(t));
    EXPECT_EQ(t->getReferenceCount(), 1);
    step();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ReleasePoolTest, RetainedOrParentedObjectsSurviveTheDrain) {
    Tracked* kept = Tracked::create();
    kept->retain();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Tracked::create());
    director()->runWithScene(scene);
    step(3);
    EXPECT_EQ(Tracked::alive, 2);
    kept->release();
    EXPECT_EQ(Tracked::alive, 1);
    scene->removeAllChildren();
    step();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ReleasePoolTest, RemovingANodeInsideItsOwnCallbackIsSafe) {
    engine::Scene* scene = engine::Scene::create();
    Tracked* t = Tracked::create();
    scene->addChild(t);
    director()->runWithScene(scene);
    step();
    // The node takes itself out of the tree from its own timer: it must not be deleted under the
    // callback that is still running.
    t->scheduleOnce([t](float) { t->removeFromParent(); }, 0.f, "leave");
    step(2);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ReleasePoolTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    struct Chain : engine::Ref {
        ~Chain() override {
            if (next) next->autorelease();
        }
        engine::Ref* next = nullptr;
    };
    auto* last = new Chain();
    last->retain();  // count 2: one for the chain, one for the test
    auto* first = new Chain();
    first->next = last;
    first->autorelease();
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(last->getReferenceCount(), 2);
    EXPECT_TRUE(engine::ReleasePool::instance().contains(last));
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(last->getReferenceCount(), 1);
    last->release();
}

// A window opened and closed before any frame (no director was ever made): its renderer's default
// shader programs went to the pool. The end of the run lets them go all the same.
TEST(ReleasePoolAtExit, WhatWasMadeBeforeAnyDirectorIsLetGoAtTheEnd) {
    engine::Director::destroyInstance();
    Tracked::create();
    ASSERT_EQ(Tracked::alive, 1);
    engine::Director::destroyInstance();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(engine::ReleasePool::instance().size(), 0u);
}

// A cache made and destroyed with no frame in between (a window opened and closed) must leave nothing
// behind: its default programs are its own, not the pool's.
TEST(ReleasePoolAtExit, TheShaderCachesDefaultProgramsAreHeldByTheCacheAlone) {
    engine::ShaderCache::destroyInstance();
    for (const char* name :
         {engine::ShaderCache::kPositionTextureColor, engine::ShaderCache::kPositionUColor,
          engine::ShaderCache::kPositionTextureGray, engine::ShaderCache::kPositionTextureColorAlphaTest}) {
        engine::ShaderProgram* program = engine::ShaderCache::getInstance()->getProgram(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_FALSE(engine::ReleasePool::instance().contains(program)) << name;
        EXPECT_EQ(program->getReferenceCount(), 1) << name;
    }
    engine::ShaderCache::destroyInstance();
}

}  // namespace
