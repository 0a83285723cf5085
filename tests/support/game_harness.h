#pragma once

#include <memory>
#include <string>

#include "Scenes/AppDelegate.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/platform/recording_audio_engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The whole game booted on the headless backend, the way the program starts it: the built assets on
// the search path, the save in a temporary folder (or one the test gives, to see a second launch).
class GameHarness {
  public:
    struct Options {
        float frameWidth = 1136.f;
        float frameHeight = 640.f;
        std::string language = "en";  // the device language the engine reports
        std::string dataDir;          // "" : a fresh temporary folder
        // Fails the test on each sprite frame or image the game asks for and the assets lack.
        bool failOnMissingArt = true;
    };

    GameHarness() : GameHarness(Options()) {}
    explicit GameHarness(const Options& options);
    ~GameHarness();

    bool launched() const { return m_launched; }
    void step(int frames = 1);
    // Runs frames until the start loading screen has handed over to the home screen (the app opens
    // on it), so a test can set up its own screen over the menu sheets. False if it never does.
    bool finishStartLoading();
    AppDelegate& app() { return *m_app; }
    engine::HeadlessBackend& backend() const;
    engine::RecordingAudioEngine& audio() const;
    const std::string& dataDir() const { return m_dataDir; }

  private:
    std::unique_ptr<MissingArtGuard> m_art;  // first, so it hears the whole launch
    TempDir m_temp;
    std::string m_dataDir;
    std::unique_ptr<AppDelegate> m_app;
    bool m_launched = false;
};

// A match as a test wants one: rand() seeded with `seed`, the opponent dressed and drawn from it,
// the match sheets loaded, and a match scene replacing the running one (at the end of the next
// frame). Call it once the start loading is over, or its purge takes the sheets again.
void startSeededMatch(unsigned seed);

// True while the running scene is the start loading (or a scene change waits).
bool startLoadingRuns();

}  // namespace testing_support
