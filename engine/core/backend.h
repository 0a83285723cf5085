#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Renderer;
class AudioEngine;

struct BackendConfig {
    int windowWidth = 1136;
    int windowHeight = 640;
    bool fullscreen = false;
    std::string title = "ShuttleDuel";
    std::string iconPath;  // a PNG file for the window's icon; none when empty or unreadable
};

// A way to show the game: a window with sound (sdl) or nothing at all (headless). Backends are peers
// chosen in one place at start-up (`createBackend`). Calls a backend cannot serve log one line and
// do nothing.
class Backend {
  public:
    virtual ~Backend() = default;

    virtual const char* name() const = 0;
    // Opens the window (or nothing). False when it cannot, for example without a display.
    virtual bool open(const BackendConfig& config) = 0;
    virtual Renderer& renderer() = 0;
    // The audio engine to install for the run (made once, when the backend opens).
    virtual std::unique_ptr<AudioEngine> createAudioEngine() = 0;

    // Delivers pending input to the engine's dispatchers. False once the user asked to quit.
    virtual bool pumpEvents() = 0;
    virtual void present() {}
    // True when frames follow the wall clock; false when ticks run as fast as they can.
    virtual bool isRealTime() const = 0;
    // Size of the drawing surface in pixels.
    virtual Size frameSize() const = 0;
    // The user's preferred language as an ISO 639 code ("en", "zh", ...), "" when unknown. By default
    // the environment's (environmentLanguage).
    virtual std::string preferredLanguage() const;

    virtual void setFullscreen(bool on);
    // Whether the window fills the screen now (F11 and setFullscreen change it).
    virtual bool isFullscreen() const { return false; }
    virtual bool saveScreenshot(const std::string& path);

    // Runs `frame` until it returns false, then `finished` once. By default a plain loop. A host
    // that owns the loop (a browser calls back once per displayed frame) calls both from its own
    // callbacks and never comes back to the caller, so what they use must not live on its stack.
    virtual void runFrames(std::function<bool()> frame, std::function<void()> finished);
};

// The message language the environment names (LC_ALL, LC_MESSAGES, LANG), "" when none does.
std::string environmentLanguage();

// Adds a backend to the table under `name`, replacing one of the same name.
void registerBackend(const char* name, std::unique_ptr<Backend> (*make)());
// Fills the table with the backends this build has (defined next to them, in engine/backend/).
void registerBuiltinBackends();

// The backend table: "sdl" (or "web" in a browser build) and "headless". "auto" tries the window
// backend and falls back to headless with one log
// line when no window can be opened. Returns an opened backend, or nullptr.
std::unique_ptr<Backend> createBackend(const std::string& which, const BackendConfig& config);

}  // namespace engine
