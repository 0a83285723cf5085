#pragma once

#include <string>
#include <vector>

#include "engine/platform/audio_engine.h"

namespace engine {

// The headless audio engine: plays nothing, keeps the state a real one would report, and records
// every call as a line ("playEffect sound/score.ogg loop=0 -> 3") that tests can read. A headless
// game runs for as long as it is asked to: the record keeps the latest calls only (never fewer
// than kKeptCalls), so it does not grow with the run.
class RecordingAudioEngine : public AudioEngine {
  public:
    static constexpr std::size_t kKeptCalls = 500;

    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The track the channel holds, "" when none; and whether it is paused.
    const std::string& currentMusic() const { return m_music; }
    bool isMusicPaused() const { return m_musicPaused; }
    bool isMusicLooping() const { return m_musicLoop; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    bool isBackgroundMusicPaused() const override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    float getEffectsVolume() const override { return m_effectsVolume; }
    void setEffectsVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void pauseEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeEffect(unsigned id) override;
    void resumeAllEffects() override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void end() override;

  private:
    void record(std::string line);

    std::vector<std::string> m_calls;
    std::string m_music;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned m_nextEffectId = 1;
};

}  // namespace engine
