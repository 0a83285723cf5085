/*
 * Gives each rendering test a real window, a way to draw one frame, and the means to check the
 * colours that came out. A test opens the window, draws between beginFrame and endFrame, then
 * calls capture, which copies the framebuffer into m_pixels; the colour lookups read that copy, so
 * they show the last capture and not the live window. The view is shared with the engine through a
 * global pointer that is set before the test and cleared after it. The free helpers change the
 * environment for a while, build temporary paths and compare colours.
 */
#include "render_fixture.h"
#include "engine/image/png_file.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/director.h"

namespace render_test {

void RenderFixture::SetUp() {
    engine::GLView::setSharedOpenGLView(&m_view);
}

void RenderFixture::TearDown() {
    // The backend goes first, while the shared view and the Director it works with still exist.
    m_backend.reset();
    engine::GLView::setSharedOpenGLView(nullptr);
    engine::Director::destroyInstance();
}

bool RenderFixture::openWindow(int width, int height, engine::Size design) {
    // Set before opening, because the backend gives the shared view its frame size and the fit
    // needs the design size.
    m_view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    m_backend = std::make_unique<engine::SdlBackend>();
    engine::BackendConfig config;
    config.windowWidth = width;
    config.windowHeight = height;
    config.title = "render test";
    if (!m_backend->open(config)) {
        // After a failure m_backend is null, so renderer() must not be used.
        m_backend.reset();
        return false;
    }
    return true;
}

void RenderFixture::beginFrame() {
    renderer().beginFrame(m_view.getDesignResolutionSize(), m_view.getViewport());
}

void RenderFixture::capture(const std::string& name) {
    // A failed ASSERT leaves only this function; the calling test goes on with the pixels it had.
    ASSERT_TRUE(renderer().readFramebuffer(m_pixels, m_width, m_height));
    const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::writePngFile((dir / (name + ".png")).string(), m_pixels.data(), m_width, m_height));
}

Rgba RenderFixture::pixel(int x, int y) const {
    // No real channel is negative, so an exact comparison with a point outside the picture fails.
    // Before the first capture the size is 0 x 0 and every point counts as outside.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {-1, -1, -1, -1};
    const uint8_t* p = m_pixels.data() + (size_t(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rgba RenderFixture::at(float x, float y) const {
    const engine::Rect vp = m_view.getViewport();
    const float s = m_view.getScale();
    // Floor, not a plain cast, so that -0.5 becomes -1 and counts as outside instead of landing in
    // column 0.
    const int px = int(std::floor(vp.origin.x + x * s));
    const int pyUp = int(std::floor(vp.origin.y + y * s));
    // Design y points up and the rows run down. In a 1000 x 1000 window, design y 0 is 218 pixels
    // up, which is row 999 - 218 = 781.
    return pixel(px, m_height - 1 - pyUp);
}

engine::Quad RenderFixture::quad(float x, float y, float w, float h, engine::Color4B c) {
    return {
        {x, y + h, c, 0.f, 0.f}, {x, y, c, 0.f, 1.f}, {x + w, y + h, c, 1.f, 0.f}, {x + w, y, c, 1.f, 1.f}};
}

void ScopedEnv::set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. The flag tells an unset variable from an empty one.
    m_saved.push_back({name, old ? old : "", old != nullptr});
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // Newest first, so a variable set twice ends at its original value: 1 set to 2 and then 3 goes
    // back to 2, then to 1.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->had)
            setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            unsetenv(it->name.c_str());
    }
}

std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

bool displayExpected() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty does not count as a display.
    return (x && *x) || (w && *w);
}

void expectColor(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha is not compared; a test that cares about it checks it separately.
    EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        << where << ": expected (" << want.r << ", " << want.g << ", " << want.b << "), got (" << got.r
        << ", " << got.g << ", " << got.b << ")";
}

}  // namespace render_test
