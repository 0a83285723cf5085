#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/backend.h"

namespace engine {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Other
};

// The language for an ISO 639 code ("zh", "en_GB", "zh-Hans"...); Other when unknown.
LanguageType languageFromCode(const std::string& code);

// How the program runs: which backend, the window, and when to stop.
struct RunConfig {
    std::string backend = "auto";  // "auto", "sdl" or "headless"
    BackendConfig window;
    unsigned long maxFrames = 0;  // stop after this many ticks; 0: until the window closes
    std::string screenshotPath;   // save the screen at tick `screenshotFrame` (sdl backend)
    unsigned long screenshotFrame = 0;
    bool displayStats = false;  // the director's statistics on screen (after the game has launched)
    // Ticks follow the clock even on a backend that would run them as fast as it can (headless): a
    // tick every animation interval, the frame loop resting between them.
    bool realTime = false;
    // Asked after every frame; true ends the run (used for "stop after N matches").
    std::function<bool()> shouldStop;
};

// The game's side of the app: it answers launch, background and foreground. One exists at a time.
class Application {
  public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device language: the override if one was set, else the backend's (else the environment's).
    LanguageType getCurrentLanguage() const;
    void setLanguageOverride(const std::string& code) { m_languageOverride = code; }
    bool hasLanguageOverride() const { return !m_languageOverride.empty(); }

    // Desktop and headless: opens the backend, launches, runs frames until told to stop.
    // Returns the process exit code (0, or 1 when no backend could be opened, launch failed or the
    // screenshot asked for was not written).
    int run(const RunConfig& config);

    // For hosts that drive frames themselves (the JNI renderer): opens `backend`, launches, and
    // leaves frames to `Director::drawScene`.
    bool startEmbedded(std::unique_ptr<Backend> backend);

    // The platform says the app left or came back; the engine's own work (saving settings) happens
    // here before the game hears of it.
    void enterBackground();
    void enterForeground();

    Backend* getBackend() const { return m_backend.get(); }

    // Ends `run` after the current frame (the game's own "quit", like closing the window).
    void requestQuit() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }

  private:
    bool openAndLaunch(std::unique_ptr<Backend> backend);
    // One turn of the loop `run` hands the backend; false when the run is over.
    bool runFrame();
    // After the last frame: saves the settings and settles the exit code.
    void finishRun();

    // What the loop keeps between frames, off the stack (a browser runs the frames after `run`'s
    // own frame is gone).
    struct RunState {
        RunConfig config;
        std::chrono::steady_clock::time_point last;
        bool screenshotTaken = false;
        bool screenshotSaved = false;
        int exitCode = 0;
    };
    std::unique_ptr<RunState> m_run;

    std::unique_ptr<Backend> m_backend;
    std::string m_languageOverride;
    bool m_quitRequested = false;
};

}  // namespace engine
