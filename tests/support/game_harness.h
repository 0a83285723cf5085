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

}  // namespace testing_support
