#pragma once

#include <deque>
#include <string>

#include "engine/backend/headless/headless_renderer.h"
#include "engine/core/backend.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch_dispatcher.h"

namespace engine {

// No window, no sound, no clock: every frame is one tick, run as fast as the machine allows. Input
// comes from tests (or the autoplay bot) through the inject functions and reaches the dispatchers
// at the start of the next frame, the way a window's events would.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Size frame = {1136.f, 640.f}) : m_frame(frame) {}

    const char* name() const override { return "headless"; }
    bool open(const BackendConfig& config) override;
    Renderer& renderer() override { return m_renderer; }
    std::unique_ptr<AudioEngine> createAudioEngine() override;
    bool pumpEvents() override;
    bool isRealTime() const override { return false; }
    Size frameSize() const override { return m_frame; }

    // `location` is in design points.
    void injectTouch(TouchPhase phase, int id, const Vec2& location);
    // `device`: 0 the keyboard, else a game controller (see KeyboardDispatcher).
    void injectKey(KeyCode code, bool pressed, int device = 0);
    // Text typed (UTF-8), as a window's text input would bring it.
    void injectText(const std::string& utf8);
    void requestQuit() { m_quit = true; }

    // The backend of the running application when it is headless, else nullptr.
    static HeadlessBackend* current();

  private:
    struct Event {
        bool isKey;
        TouchPhase phase;
        int id;  // the touch, or the device of a key
        Vec2 location;
        KeyCode key;
        bool pressed;
        std::string text;  // typed text, when not a key or a touch
    };

    Size m_frame;
    HeadlessRenderer m_renderer;
    std::deque<Event> m_events;
    bool m_quit = false;
};

}  // namespace engine
