#pragma once

#include <functional>

#include "engine/backend/sdl/sdl_backend.h"

namespace engine {

// The game in a browser page: SDL's emscripten video on the page's canvas (WebGL through the same
// GL ES 2 renderer), SDL_mixer on Web Audio, touch, mouse and keys as SDL delivers them. The
// canvas fills the page and the design area is letterboxed into it as in a window. Frames run as
// the browser's animation-frame callback instead of a loop; a page hidden or closed saves first.
// The save lives in the browser's IndexedDB (web_save_store).
class WebBackend : public SdlBackend {
  public:
    const char* name() const override { return "web"; }
    bool open(const BackendConfig& config) override;
    // While the page asks for fast frames (a bot's match to check, not to watch), each animation
    // frame runs as many ticks as fit in it, one a call, as the headless backend does.
    bool isRealTime() const override { return !m_fastFrames; }
    void runFrames(std::function<bool()> frame, std::function<void()> finished) override;

  protected:
    // The animation-frame callback is the browser's vsync.
    bool enableVsync() override { return true; }

  private:
    static void animationFrame(void* self);

    std::function<bool()> m_frame;
    std::function<void()> m_finished;
    bool m_fastFrames = false;
};

}  // namespace engine
