// The whole frame loop on the sdl backend: an application opens its window, draws its scene
// letterboxed, takes the screenshot it was asked for, and ends cleanly when the window is closed.
#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl_texture_store.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "render_fixture.h"

namespace {

// The smallest application the frame loop can run. Its launch callback hands the shared view to
// the director, fixes a 1136 x 640 design area and runs a scene whose single opaque layer covers
// that area, so a pixel of another colour lies outside the design area.
class ColourApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        d->setOpenGLView(view);
        // ShowAll keeps the proportions and scales by the smaller ratio. In an 800 x 800 window
        // that is 800 / 1136 = 0.704, so the scene is about 451 pixels high and leaves bars of
        // about 175 above and below.
        view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({255, 200, 0, 255}, 1136, 640));
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The run has to get past frame 3, where the picture is taken, and then end through the window's
// own close event with exit code 0. The picture is checked once the application is gone.
TEST(ApplicationRunTest, RunsInAWindowAndStopsWhenTheWindowCloses) {
    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "application_800x800.png").string();
    // A picture left by an earlier run would otherwise load below and pass even if this run wrote
    // none.
    std::filesystem::remove(shot);

    int exitCode = -1;
    std::string backendName;
    {
        ColourApp app;
        engine::RunConfig config;
        config.backend = "sdl";
        config.window.windowWidth = 800;
        config.window.windowHeight = 800;
        config.screenshotPath = shot;
        config.screenshotFrame = 3;
        // The stop callback doubles as a hook inside the loop: from frame 5 on it queues a close
        // event. Its own result is a backstop, so a run that ignores the event still ends, and
        // then fails the frame count check.
        config.shouldStop = [] {
            // The user closes the window once a few frames are up.
            if (engine::Director::getInstance()->getTotalFrames() >= 5) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
            return engine::Director::getInstance()->getTotalFrames() > 600;  // never reached
        };
        exitCode = app.run(config);
        backendName = app.getBackend() ? app.getBackend()->name() : "";
        // Exit code 1 without a backend counts as no window. Exit code 1 with a backend is a
        // failed run, which must reach the checks and not be skipped.
        const bool opened = !(exitCode == 1 && backendName.empty());
        // A skip leaves the test before the destroy at the block's end, so the director goes
        // first.
        if (!opened) engine::Director::destroyInstance();
        OPEN_WINDOW_OR_SKIP(opened);
        EXPECT_LT(engine::Director::getInstance()->getTotalFrames(), 600u)
            << "closing the window ends the run";
        engine::Director::destroyInstance();
    }
    engine::AudioEngine::install(nullptr);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(backendName, "sdl");

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::loadImagePremultiplied(shot, rgba, width, height)) << "the screenshot of frame 3";
    EXPECT_EQ(width, 800);
    // Four bytes a pixel, row after row: (400, 20) starts at byte (20 * 800 + 400) * 4 = 65,600.
    // Alpha is dropped.
    auto px = [&](int x, int y) {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(px(400, 400), (std::array<int, 3>{255, 200, 0})) << "the scene's colour layer";
    EXPECT_EQ(px(400, 20), (std::array<int, 3>{0, 0, 0})) << "the letterbox bar";
}

// A screenshot asked for and not written fails the run: a path that cannot be written, or a tick the
// run never reaches.
TEST(ApplicationRunTest, AScreenshotThatWasNotWrittenFailsTheRun) {
    const struct {
        const char* name;
        std::string path;
        unsigned long frame;
    } cases[] = {
        {"a folder that does not exist", render_test::tempPath("no_such_folder").string() + "/shot.png", 3},
        {"a tick after the window closed", (render_test::tempPath("late") / "shot.png").string(), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case's folder must exist, so that the tick it never reaches is the one reason
        // no picture appears.
        std::filesystem::create_directories(render_test::tempPath("late"));
        int exitCode = -1;
        bool opened = false;
        {
            ColourApp app;
            engine::RunConfig config;
            config.backend = "sdl";
            config.screenshotPath = c.path;
            config.screenshotFrame = c.frame;
            config.shouldStop = [] {
                if (engine::Director::getInstance()->getTotalFrames() >= 5) {
                    SDL_Event e{};
                    e.type = SDL_QUIT;
                    SDL_PushEvent(&e);
                }
                // Nothing but the close event ends this run.
                return false;
            };
            exitCode = app.run(config);
            // The exit code cannot tell a missing window here, since 1 is what both cases expect.
            opened = app.getBackend() != nullptr;
            engine::Director::destroyInstance();
        }
        engine::AudioEngine::install(nullptr);
        OPEN_WINDOW_OR_SKIP(opened);
        EXPECT_EQ(exitCode, 1);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

}  // namespace

namespace {

// Counts the two lifecycle callbacks. The test never hands it to the backend: constructing it is
// enough for the events to reach it.
class LifecycleApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

// Queues the event without handling it; the next pumpEvents call does that. Fields not set here
// stay zero.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Each event is pumped before the next is pushed, so every count can be tied to one event.
TEST(ApplicationLifecycleTest, MinimisingIsGoingToTheBackground) {
    const std::filesystem::path dir = render_test::tempPath("sdl_lifecycle");
    std::filesystem::create_directories(dir);
    // Going to the background saves the settings: keep them out of the user's folder.
    engine::FileUtils::getInstance()->setWritablePath(dir.string());
    {
        LifecycleApp app;
        engine::SdlBackend backend;
        OPEN_WINDOW_OR_SKIP(backend.open({}));
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_TRUE(backend.pumpEvents());
        EXPECT_EQ(app.background, 1);
        EXPECT_EQ(app.foreground, 0);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        backend.pumpEvents();
        EXPECT_EQ(app.foreground, 1);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // from maximised: not coming back from anywhere
        backend.pumpEvents();
        EXPECT_EQ(app.foreground, 1);
        engine::Director::destroyInstance();
    }
    // Both singletons go before the folder does, so the writable path set above does not carry
    // over to later tests.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    std::filesystem::remove_all(dir);
}

}  // namespace
