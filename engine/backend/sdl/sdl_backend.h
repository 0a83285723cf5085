#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/gl_renderer.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/backend.h"

struct SDL_Window;

namespace engine {

// A resizable SDL2 window with an OpenGL ES 2 context (vsync), drawn by the GL ES renderer. The
// design area is letterboxed into the window (show-all) through the shared GLView, which follows
// every resize. Input: the mouse is touch 0, fingers are further touches, keys and game
// controllers are key events; Escape is the back key and F11 toggles full screen.
class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    // False (one log line, nothing left open) when there is no display or no GL ES 2 context.
    bool open(const BackendConfig& config) override;
    Renderer& renderer() override { return m_renderer; }
    std::unique_ptr<AudioEngine> createAudioEngine() override;

    bool pumpEvents() override;
    void present() override;
    bool isRealTime() const override { return true; }
    Size frameSize() const override;
    std::string preferredLanguage() const override;

    void setFullscreen(bool on) override;
    bool isFullscreen() const override { return m_fullscreen; }
    // Writes the frame drawn so far (before present) as a PNG.
    bool saveScreenshot(const std::string& path) override;

    // For tests: resize the window as a user would, and the drawable size now.
    void setWindowSize(int width, int height);
    GlRenderer& glRenderer() { return m_renderer; }

  protected:
    // Asks for frames paced to the display; false when they are not (present then waits them out).
    virtual bool enableVsync();

  private:
    // Starts SDL video on a real display; false with the reason otherwise.
    bool initVideo(std::string& why);
    void close();
    void setIcon(const std::string& path);
    void updateFrameSize();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    GlRenderer m_renderer;
    SdlInput m_input;
    int m_drawableWidth = 0, m_drawableHeight = 0;
    bool m_fullscreen = false;
    bool m_minimized = false;
    bool m_vsync = false;
    unsigned long long m_lastPresent = 0;  // performance counter at the last paced present
    bool m_videoInit = false;
};

}  // namespace engine
