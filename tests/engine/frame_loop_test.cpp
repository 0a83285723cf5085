/*
 * Drives the director's frame loop with hand-picked time spans and counts the updates a scheduled
 * callback receives, then checks how a view fits a design size into a window. The fixture starts a
 * scene whose callback bumps one shared counter, so a loop test first steps once to get the scene
 * running and then zeroes that counter. Elapsed time goes in through mainLoop, which answers how
 * many ticks it ran, while drawScene asks for a tick without passing any time. The view tests need
 * no director and work on plain numbers.
 */
#include "engine/core/gl_view.h"
#include "engine/nodes/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

class FrameLoopTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        scene->scheduleUpdate();
        director()->runWithScene(scene);
        m_scene = scene;
        // An interval of 0 makes the callback run on each tick, so m_updates counts ticks and
        // m_lastDt shows the step the last one was given.
        m_scene->schedule(
            [this](float dt) {
                ++m_updates;
                m_lastDt = dt;
            },
            0.f, "count");
    }
    Scene* m_scene = nullptr;
    int m_updates = 0;
    float m_lastDt = 0.f;
};

TEST_F(FrameLoopTest, RealTimeIsCutIntoFixedTicksWithTheRemainderCarried) {
    step();  // the scene starts
    m_updates = 0;
    const double tick = director()->getAnimationInterval();
    // 2.5 ticks run 2 and carry 0.5; adding 0.6 makes 1.1, which runs 1 and carries 0.1; adding
    // 0.05 makes 0.15, which runs none.
    EXPECT_EQ(director()->mainLoop(tick * 2.5), 2);
    EXPECT_EQ(director()->mainLoop(tick * 0.6), 1);  // 0.5 carried + 0.6
    EXPECT_EQ(director()->mainLoop(tick * 0.05), 0);
    EXPECT_EQ(m_updates, 3);
    EXPECT_FLOAT_EQ(m_lastDt, float(tick));
}

TEST_F(FrameLoopTest, AStallRunsAtMostTheCatchUpCapAndDropsTheRest) {
    step();
    m_updates = 0;
    EXPECT_EQ(director()->mainLoop(3.0), Director::kMaxCatchUpTicks);
    // A single interval gives a single tick, which shows that nothing of the three seconds beyond
    // the cap was kept.
    EXPECT_EQ(director()->mainLoop(director()->getAnimationInterval()), 1);
    EXPECT_EQ(m_updates, Director::kMaxCatchUpTicks + 1);
}

TEST_F(FrameLoopTest, StoppedAnimationRunsNoTicks) {
    step();
    m_updates = 0;
    director()->stopAnimation();
    director()->mainLoop(0.5);
    EXPECT_EQ(m_updates, 0);
    director()->startAnimation();
    // Exactly one tick runs here, so the half second passed in while stopped was not saved up.
    director()->mainLoop(director()->getAnimationInterval());
    EXPECT_EQ(m_updates, 1);
}

TEST_F(FrameLoopTest, AGateHoldsTicksBackAndTheHeldTimeCatchesUpByTheCapOnly) {
    step();
    m_updates = 0;
    int asked = 0;
    bool open = false;
    director()->setTickGate([&] {
        ++asked;
        return open;
    });
    const double tick = director()->getAnimationInterval();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(director()->mainLoop(tick), 0);
    director()->drawScene();
    EXPECT_EQ(m_updates, 0);
    // The gate is asked once a call, not once a tick owed: 30 calls of mainLoop and one of
    // drawScene make 31.
    EXPECT_EQ(asked, 31);
    EXPECT_EQ(director()->getTotalFrames(), 1u) << "only the scene's first tick";
    open = true;
    EXPECT_EQ(director()->mainLoop(tick * 0.5), Director::kMaxCatchUpTicks);
    EXPECT_EQ(director()->mainLoop(tick), 1);
    director()->drawScene();
    EXPECT_EQ(m_updates, Director::kMaxCatchUpTicks + 2);
    // The gate holds references to locals of this test, so it must be cleared before they go out
    // of scope.
    director()->setTickGate({});
}

TEST_F(FrameLoopTest, ATickTheGateGivesBackIsNeverCaughtUp) {
    step();
    m_updates = 0;
    bool giveBack = true;
    director()->setTickGate([&] {
        if (!giveBack) return true;
        // The flag drops first, so only one tick is given back and later calls pass.
        giveBack = false;
        director()->giveBackTick();
        return false;
    });
    const double tick = director()->getAnimationInterval();
    EXPECT_EQ(director()->mainLoop(tick), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(director()->mainLoop(tick), 1) << "no tick made up for it";
    EXPECT_EQ(m_updates, 10);
    director()->setTickGate({});
}

struct FitCase {
    float frameW, frameH, designW, designH;
    Rect viewport;
};

TEST(GLViewFit, ShowAllKeepsTheWholeDesignVisibleWithBordersOnTheOtherAxis) {
    const FitCase cases[] = {
        {1136, 640, 1136, 640, {0, 0, 1136, 640}},                 // same aspect: fills
        {2048, 1536, 1024, 768, {0, 0, 2048, 1536}},               // 4:3 at twice the size
        {1000, 1000, 1136, 640, {0, 218.3099f, 1000, 563.3803f}},  // bars top and bottom
        {1920, 1080, 1024, 768, {240, 0, 1440, 1080}},             // bars left and right
    };
    for (const FitCase& c : cases) {
        GLView view;
        view.setFrameSize(c.frameW, c.frameH);
        view.setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::ShowAll);
        const Rect v = view.getViewport();
        EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 0.01);
        EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 0.01);
        EXPECT_NEAR(v.size.width, c.viewport.size.width, 0.01);
        EXPECT_NEAR(v.size.height, c.viewport.size.height, 0.01);
    }
}

TEST(GLViewFit, WindowPixelsMapToDesignPointsThroughTheLetterbox) {
    GLView view;
    view.setFrameSize(1920, 1080);
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::ShowAll);
    // The window's top-left pixel of the picture is the design's top-left corner.
    const Vec2 topLeft = view.frameToDesign({240, 0});
    EXPECT_NEAR(topLeft.x, 0, 0.01);
    EXPECT_NEAR(topLeft.y, 768, 0.01);
    // (960 - 240) / 1.40625 = 512 across, and 768 - 540 / 1.40625 = 384 up, since window y runs
    // down and design y runs up.
    const Vec2 centre = view.frameToDesign({960, 540});
    EXPECT_NEAR(centre.x, 512, 0.01);
    EXPECT_NEAR(centre.y, 384, 0.01);
}

}  // namespace

// Fast-forward: each tick of the loop runs the asked number of ticks of the same interval, until a
// scene change, which ends the run (the new scene starts at the loop's pace of the next tick).
TEST_F(FrameLoopTest, FastForwardRunsManyTicksInEachTicksPlaceUntilASceneChange) {
    step();
    m_updates = 0;
    director()->setTicksPerTick(50);
    director()->drawScene();
    EXPECT_EQ(m_updates, 50);
    EXPECT_FLOAT_EQ(m_lastDt, float(director()->getAnimationInterval()));
    // The return value counts the loop's own ticks, not the 50 run in place of each, so 2 is
    // returned while the counter grows by 100.
    EXPECT_EQ(director()->mainLoop(director()->getAnimationInterval() * 2), 2);
    EXPECT_EQ(m_updates, 150);

    m_updates = 0;
    Scene* next = Scene::create();
    m_scene->schedule(
        [this, next](float) {
            // This relies on "count" running before "leave" within a tick: the seventh update is
            // counted, the scene change is asked for, and the other 43 ticks are not run.
            if (m_updates == 7) director()->replaceScene(next);
        },
        0.f, "leave");
    director()->drawScene();
    EXPECT_EQ(m_updates, 7);
    EXPECT_EQ(director()->getRunningScene(), next);
    director()->setTicksPerTick(0);
    EXPECT_EQ(director()->getTicksPerTick(), 1) << "never fewer than one";
}
