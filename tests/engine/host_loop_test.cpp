// A host that owns the frame loop (a browser calls the game back once per displayed frame): the
// run hands it the frames and returns at once; the frames then run from the host's callbacks,
// after the run's own stack frame is gone, and stop where a plain loop would have.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/nodes/scene.h"
#include "engine/platform/user_default.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

std::function<bool()> g_frame;
std::function<void()> g_finished;

// The headless backend with the loop left to its host, as the web backend does.
class HostLoopBackend : public HeadlessBackend {
  public:
    const char* name() const override { return "hostloop"; }
    void runFrames(std::function<bool()> frame, std::function<void()> finished) override {
        g_frame = std::move(frame);
        g_finished = std::move(finished);
    }
};

class SceneApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->setOpenGLView(GLView::sharedOpenGLView());
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Writes over the stack the run used, as the host's own calls would.
__attribute__((noinline)) void useTheStack() {
    volatile char scratch[16384];
    std::memset(const_cast<char*>(scratch), 0x5a, sizeof scratch);
}

class HostLoopTest : public testing_support::EngineFixture {};

TEST_F(HostLoopTest, FramesRunFromTheHostAfterTheRunReturnedAndStopAsAskedThenSave) {
    registerBackend("hostloop", [] { return std::unique_ptr<Backend>(std::make_unique<HostLoopBackend>()); });
    SceneApp app;
    int asked = 0;
    {
        RunConfig config;
        config.backend = "hostloop";
        config.maxFrames = 7;
        config.shouldStop = [&asked] { return ++asked > 100; };
        ASSERT_EQ(app.run(config), 0);
    }
    ASSERT_TRUE(g_frame && g_finished) << "the host got the loop";
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u) << "nothing ran inside run";
    UserDefault::getInstance()->setIntegerForKey("hostloop", 3);

    useTheStack();
    int frames = 0;
    while (frames < 50 && g_frame()) ++frames;
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 7u) << "the frame limit ends the host's frames";
    EXPECT_EQ(frames, 6) << "the seventh frame reports the end";
    EXPECT_EQ(asked, 6);

    const std::string settings = m_dir.str() + UserDefault::kFileName;
    EXPECT_FALSE(std::filesystem::exists(settings));
    g_finished();
    EXPECT_TRUE(std::filesystem::exists(settings)) << "the end of the run saves the settings";
    g_frame = nullptr;
    g_finished = nullptr;
}

}  // namespace
