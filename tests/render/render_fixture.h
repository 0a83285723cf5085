#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/gl_view.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

// A window of `windowSize` showing a design area of `designSize`, with the shared GLView the
// game would see. Skips the test when no window can be opened.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the window; false (and the test skipped) without a display.
    bool openWindow(int width, int height, engine::Size design = {1136.f, 640.f});

    engine::GlRenderer& renderer() { return m_backend->glRenderer(); }
    void beginFrame();
    void endFrame() { renderer().endFrame(); }

    // Grabs the window and writes it to <build>/render/<name>.png.
    void capture(const std::string& name);
    // The captured colour at design point (x, y).
    Rgba at(float x, float y) const;
    // The captured colour at window pixel (x, y), y down.
    Rgba pixel(int x, int y) const;

    // A quad covering the design rectangle, one colour (premultiplied), texture coordinates 0..1.
    static engine::Quad quad(float x, float y, float w, float h, engine::Color4B c);

    std::unique_ptr<engine::SdlBackend> m_backend;
    engine::GLView m_view;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
  public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();
    // nullptr unsets it.
    void set(const char* name, const char* value);

  private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> m_saved;
};

// A path in the system's temporary folder named after `name` and this process, so test programs
// of several build folders running at once do not share it.
std::filesystem::path tempPath(const std::string& name);

// True when the environment names a display, so a window must open (under xvfb-run, on a desktop).
bool displayExpected();

// Asserts each channel within `tolerance`, naming the point.
void expectColor(const Rgba& got, const Rgba& want, int tolerance, const std::string& where);

}  // namespace render_test

// Skips the test when there is no display at all; fails it when a display is named but the
// window did not open (that is a fault of the backend, not of the machine).
#define OPEN_WINDOW_OR_SKIP(opened)                                                                  \
    do {                                                                                             \
        if (!(opened)) {                                                                             \
            if (::render_test::displayExpected()) FAIL() << "a display is set but no window opened"; \
            GTEST_SKIP() << "no display";                                                            \
        }                                                                                            \
    } while (0)
