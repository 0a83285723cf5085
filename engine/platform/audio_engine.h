#pragma once

#include <memory>
#include <string>

namespace engine {

// One background-music channel and any number of short effects. File names are asset paths and are
// resolved through FileUtils. Effect ids are never 0, so callers can use 0 for "nothing played".
// Main thread only.
class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // The engine the backend installed; a recording one until a backend installs its own.
    static AudioEngine* getInstance();
    // Installs `engine` (the backend does this when it starts); nullptr restores the recorder.
    static void install(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // `releaseData`: also drop the decoded track.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    // True while a track is sounding: false when none was played, or it was paused or stopped.
    virtual bool isBackgroundMusicPlaying() const = 0;
    // True while a track is paused: resuming it goes on where it was, looping as it was started.
    virtual bool isBackgroundMusicPaused() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Stops everything and frees all audio data.
    virtual void end() = 0;
};

}  // namespace engine
