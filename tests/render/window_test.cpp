// The window itself: letterboxing, resizing, screenshots, closing, and what happens without a display.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl_texture_store.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/ui/touch_dispatcher.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color4B;

class WindowTest : public RenderFixture {};

TEST_F(WindowTest, WideDesignInASquareWindowHasBarsTopAndBottom) {
    // openWindow has to run inside the macro, because everything after it uses m_backend, which is
    // null when opening fails.
    OPEN_WINDOW_OR_SKIP(openWindow(1000, 1000));
    EXPECT_EQ(m_backend->frameSize(), (engine::Size{1000.f, 1000.f}));
    EXPECT_EQ(m_view.getFrameSize(), (engine::Size{1000.f, 1000.f})) << "the backend sizes the shared view";
    beginFrame();
    const engine::Quad q = quad(0, 0, 1136, 640, {255, 255, 255, 255});
    renderer().submitQuads(&q, 1, {});
    endFrame();
    // Fills m_pixels; the pixel() checks below read this copy.
    capture("letterbox_1000x1000");
    // 640 * 1000 / 1136 = 563.4 pixels of design, 218 pixels of bar above and below.
    for (int y : {0, 100, 214})
        expectColor(pixel(500, y), {0, 0, 0, 255}, 0, "top bar, row " + std::to_string(y));
    // The design covers rows 218.3 to 781.7. The rows tested on both sides of each edge (214 and
    // 222, 777 and 785) keep about 4 pixels away from it, so the rounding of the edge row does not
    // matter.
    for (int y : {222, 500, 777})
        expectColor(pixel(500, y), {255, 255, 255, 255}, 0, "design, row " + std::to_string(y));
    for (int y : {785, 900, 999})
        expectColor(pixel(500, y), {0, 0, 0, 255}, 0, "bottom bar, row " + std::to_string(y));
    // The width is the side that limits the fit, so the design must reach the first and the last
    // column.
    for (int x : {0, 999})
        expectColor(pixel(x, 500), {255, 255, 255, 255}, 0, "full width, column " + std::to_string(x));
}

TEST_F(WindowTest, ResizingRefitsTheDesignArea) {
    OPEN_WINDOW_OR_SKIP(openWindow(1136, 640));
    m_backend->setWindowSize(800, 800);
    // A window manager may resize the window later than asked, and the backend learns the size by
    // pumping events. The loop stops as soon as the width is right and gives up after 50 rounds of
    // 10 ms, about half a second; the assertion below then reports the failure.
    for (int i = 0; i < 50 && m_backend->frameSize().width != 800.f; ++i) {
        SDL_Delay(10);
        m_backend->pumpEvents();
    }
    ASSERT_EQ(m_backend->frameSize(), (engine::Size{800.f, 800.f}));
    EXPECT_EQ(m_view.getFrameSize(), (engine::Size{800.f, 800.f}));
    // 640 * 800 / 1136 = 450.7 pixels of design, which leaves a bar of (800 - 450.7) / 2 = 174.6
    // pixels.
    EXPECT_NEAR(m_view.getViewport().origin.y, (800.f - 640.f * 800.f / 1136.f) / 2.f, 0.01f);
    beginFrame();
    const engine::Quad q = quad(0, 0, 1136, 640, {0, 0, 255, 255});
    renderer().submitQuads(&q, 1, {});
    endFrame();
    capture("resized_800x800");
    // m_width comes from the capture, so this checks the real framebuffer and not just the size
    // the view believes in.
    EXPECT_EQ(m_width, 800);
    expectColor(pixel(400, 10), {0, 0, 0, 255}, 0, "bar after resize");
    expectColor(pixel(400, 400), {0, 0, 255, 255}, 0, "design after resize");
}

TEST_F(WindowTest, ScreenshotIsAPngOfTheWholeWindow) {
    OPEN_WINDOW_OR_SKIP(openWindow(640, 480));
    beginFrame();
    const engine::Quad q = quad(0, 0, 1136, 640, {255, 128, 0, 255});
    renderer().submitQuads(&q, 1, {});
    endFrame();
    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "screenshot_640x480.png").string();
    // A picture from an earlier run would otherwise let the test pass without anything being
    // written.
    std::filesystem::remove(path);
    // Taken before present(), because OpenGL leaves the back buffer undefined after a swap.
    ASSERT_TRUE(m_backend->saveScreenshot(path));
    m_backend->present();

    // Read back as the game reads its pictures (an opaque screenshot reads the same premultiplied).
    ASSERT_TRUE(engine::loadImagePremultiplied(path, m_pixels, m_width, m_height));
    EXPECT_EQ(m_width, 640);
    EXPECT_EQ(m_height, 480);
    expectColor(pixel(320, 240), {255, 128, 0, 255}, 0, "centre");
    // expectColor leaves alpha out, so it is checked here.
    EXPECT_EQ(pixel(320, 240).a, 255);
    expectColor(pixel(320, 5), {0, 0, 0, 255}, 0, "top bar");

    // A folder that does not exist is reported through the return value.
    EXPECT_FALSE(m_backend->saveScreenshot("/nonexistent-dir/shot.png"));
}

struct TouchLog : engine::TargetedTouchDelegate {
    std::vector<engine::Vec2> began;
    bool touchBegan(engine::Touch* t) override {
        began.push_back(t->getLocation());
        return true;
    }
};

TEST_F(WindowTest, AClickInTheWindowIsATouchInDesignPoints) {
    OPEN_WINDOW_OR_SKIP(openWindow(1000, 1000));
    TouchLog log;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&log, 0, true);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 500;
    e.button.y = 500;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    // The release keeps the button and position of the press.
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    // One pump handles both queued events, and true means that nothing asked to close.
    EXPECT_TRUE(m_backend->pumpEvents());
    ASSERT_EQ(log.began.size(), 1u);
    EXPECT_TRUE(log.began[0].fuzzyEquals({568.f, 320.f}, 1.f)) << log.began[0].x << ", " << log.began[0].y;
    // The log is a local, while the dispatcher lives until TearDown destroys the Director, so it
    // must be taken off the list before this function ends.
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(&log);
}

TEST_F(WindowTest, ClosingTheWindowEndsThePump) {
    OPEN_WINDOW_OR_SKIP(openWindow(320, 200));
    // Shows that the pump normally returns true, so the false below comes from the close event.
    EXPECT_TRUE(m_backend->pumpEvents());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = 0;
    SDL_PushEvent(&e);
    EXPECT_FALSE(m_backend->pumpEvents());
    // SDL has two ways to say stop: closing one window and quitting the whole application. Both
    // must end the pump.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(m_backend->pumpEvents());
}

TEST_F(WindowTest, F11TogglesFullScreen) {
    OPEN_WINDOW_OR_SKIP(openWindow(320, 200));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    m_backend->pumpEvents();
    EXPECT_TRUE(m_backend->isFullscreen());
    // The same key-down again, with no key-up between and `repeat` at 0, counts as a new press and
    // switches back.
    SDL_PushEvent(&e);
    m_backend->pumpEvents();
    EXPECT_FALSE(m_backend->isFullscreen());
}

TEST(WindowWithoutDisplay, OpenFailsWithOneLogLine) {
    const struct {
        const char* name;
        const char* videoDriver;  // nullptr: let SDL choose
    } cases[] = {{"a video driver that does not exist", "no-such-driver"},
                 {"no X or Wayland display (SDL would pick its offscreen driver)", nullptr}};
    for (const auto& c : cases) {
        // Declared before the backend, so it is destroyed after it: the backend is gone before the
        // variables get their old values back, and each case starts from the real environment.
        ScopedEnv env;
        env.set("SDL_VIDEODRIVER", c.videoDriver);
        env.set("DISPLAY", nullptr);
        env.set("WAYLAND_DISPLAY", nullptr);
        // Wayland clients also try the default socket in the runtime folder.
        env.set("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
        engine::SdlBackend backend;
        const bool opened = backend.open({});
        // The sink holds a reference to `lines`, a local of this loop, so it is replaced before
        // that goes out of scope.
        engine::setLogSink({});
        EXPECT_FALSE(opened) << c.name;
        // Exactly one line: a silent failure is as wrong as a flood of messages.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(lines[0].rfind("sdl backend: no display", 0), 0u) << lines[0];
        EXPECT_FALSE(backend.saveScreenshot("/tmp/never.png")) << "a closed backend stays harmless";
    }
}

}  // namespace
}  // namespace render_test
