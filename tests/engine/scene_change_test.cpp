/*
 * Follows scenes through the director's changes and compares the order of their lifecycle calls.
 * Each logging scene appends to one global list, and a test clears that list once its starting
 * scene is up, so that only the change under test is compared. A change is only noted when asked
 * for and takes place at the end of a frame, so step() has to run before anything shows. A plain
 * replacement exits the old scene before entering the new one, while a fade has both entered until
 * it ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

// Global because several scenes write to it in turn, and their order relative to each other is
// what the tests compare.
std::vector<std::string> g_events;

// A scene that writes its lifecycle calls into the shared event list.
struct LoggingScene : Scene {
    std::string name;
    static LoggingScene* create(const std::string& n) {
        LoggingScene* s = createAutoreleased<LoggingScene>();
        // The name is set after construction, as the scene is created without arguments. It has to
        // be there before the director enters the scene, or the entries would lack their prefix.
        s->name = n;
        return s;
    }
    void onEnter() override {
        // The base call comes first in each override, so an entry means that the base class has
        // finished that stage.
        Scene::onEnter();
        g_events.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_events.push_back(name + ".enterFinished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        g_events.push_back(name + ".exitStarted");
    }
    void onExit() override {
        Scene::onExit();
        g_events.push_back(name + ".exit");
    }
};

class SceneChangeTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list outlives each test, so entries from an earlier one would otherwise show up
        // here.
        g_events.clear();
    }
};

TEST_F(SceneChangeTest, FirstSceneStartsAtTheEndOfTheFrame) {
    LoggingScene* a = LoggingScene::create("a");
    director()->runWithScene(a);
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(director()->hasPendingScene());
    step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter", "a.enterFinished"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(SceneChangeTest, ReplacementLeavesTheOldSceneBeforeEnteringTheNew) {
    director()->runWithScene(LoggingScene::create("a"));
    step();
    g_events.clear();
    director()->replaceScene(LoggingScene::create("b"));
    EXPECT_TRUE(g_events.empty());  // the old scene runs until the frame ends
    step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exitStarted", "a.exit", "b.enter", "b.enterFinished"}));
}

TEST_F(SceneChangeTest, FadeTransitionEntersTheNewSceneAtTheStartAndFinishesItAtTheEnd) {
    director()->runWithScene(LoggingScene::create("a"));
    step();
    g_events.clear();
    LoggingScene* b = LoggingScene::create("b");
    director()->replaceScene(TransitionFade::create(0.5f, b));
    step();
    // One frame in, a has been told that it is leaving but has not exited: the fade needs both
    // scenes. a.exit and b.enterFinished come only when it ends.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exitStarted", "b.enter"}));
    step(29);
    // The transition's last tick ends it; the new scene runs on its own from the next frame.
    step(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exitStarted", "b.enter", "a.exit", "b.enterFinished"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(SceneChangeTest, ReplacedSceneIsReleasedAndItsTimersStop) {
    LoggingScene* a = LoggingScene::create("a");
    // This extra reference keeps a readable after the director drops it. A count of 1 at the end
    // then shows that ours is the only one left.
    a->retain();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director()->runWithScene(a);
    step(5);
    const int before = ticks;
    director()->replaceScene(LoggingScene::create("b"));
    step(5);
    // The old scene still runs in the frame that ends with the replacement, so one more tick is
    // allowed.
    EXPECT_LE(ticks, before + 1);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getReferenceCount(), 1);
    a->release();
}

TEST_F(SceneChangeTest, TheLastOfSeveralReplacementsInOneFrameWins) {
    director()->runWithScene(LoggingScene::create("a"));
    step();
    g_events.clear();
    director()->replaceScene(LoggingScene::create("b"));
    // This request takes the place of the one for b while that is still pending, so b gets no
    // lifecycle call at all.
    director()->replaceScene(LoggingScene::create("c"));
    step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exitStarted", "a.exit", "c.enter", "c.enterFinished"}));
}

// A second change asked for while a fade runs (a double tap on a back button, then the back key)
// waits for the fade: the scene the fade brought in is entered, then left, and the later scene is
// entered, so no scene runs without having been entered and none goes without being exited.
struct ChangeDuringFadeCase {
    // Also used as the suffix of the generated test's name, so it has to be unique and made of
    // characters that gtest accepts there.
    const char* name;
    bool secondIsFade;
    std::vector<std::string> events;
};

class ChangeDuringFade : public SceneChangeTest,
                         public ::testing::WithParamInterface<ChangeDuringFadeCase> {};

TEST_P(ChangeDuringFade, WaitsForTheFadeAndPairsEveryEnterWithAnExit) {
    director()->runWithScene(LoggingScene::create("a"));
    step();
    g_events.clear();
    LoggingScene* b = LoggingScene::create("b");
    const RefPtr<LoggingScene> held(b);  // read after the abandoned fade let it go
    director()->replaceScene(TransitionFade::create(1.f, b));
    step(10);
    LoggingScene* c = LoggingScene::create("c");
    if (GetParam().secondIsFade)
        director()->replaceScene(TransitionFade::create(0.5f, c));
    else
        director()->replaceScene(c);
    EXPECT_TRUE(director()->hasPendingScene());
    // Enough frames for the rest of the 1 s fade and, in the second case, for the 0.5 s fade that
    // follows it.
    step(150);
    EXPECT_EQ(g_events, GetParam().events);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_TRUE(c->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(director()->hasPendingScene());
}

// The cases differ only in the last change. The plain one has b.exit before c.enter; the fade
// enters c while b is still there, so b.exit comes after c.enter.
INSTANTIATE_TEST_SUITE_P(
    SceneChange, ChangeDuringFade,
    ::testing::Values(ChangeDuringFadeCase{"plain",
                                           false,
                                           {"a.exitStarted", "b.enter", "a.exit", "b.enterFinished",
                                            "b.exitStarted", "b.exit", "c.enter", "c.enterFinished"}},
                      ChangeDuringFadeCase{"fade",
                                           true,
                                           {"a.exitStarted", "b.enter", "a.exit", "b.enterFinished",
                                            "b.exitStarted", "c.enter", "b.exit", "c.enterFinished"}}),
    [](const ::testing::TestParamInfo<ChangeDuringFadeCase>& info) { return std::string(info.param.name); });

TEST_F(SceneChangeTest, TheLastOfSeveralChangesAskedDuringAFadeWins) {
    director()->runWithScene(LoggingScene::create("a"));
    step();
    LoggingScene* b = LoggingScene::create("b");
    director()->replaceScene(TransitionFade::create(0.5f, b));
    step(5);
    director()->replaceScene(LoggingScene::create("c"));
    LoggingScene* d = LoggingScene::create("d");
    director()->replaceScene(d);
    // Cleared only now, with the fade already under way, so the counts below cover its end and the
    // change to d. c was replaced while waiting and must never be entered, yet b must still be
    // exited exactly once.
    g_events.clear();
    step(60);
    EXPECT_EQ(director()->getRunningScene(), d);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.enter"), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.exit"), 1);
}

}  // namespace
