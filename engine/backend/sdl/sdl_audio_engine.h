#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL_mixer: one music channel and a cache of decoded effects. When no audio device
// opens (a machine without a sound card, CI) it logs once and carries on silently, still keeping
// the state a caller can ask for (what plays, paused or not, volumes), like the recorder does.
class SdlAudioEngine : public AudioEngine {
  public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;

    // True when a device is open and sound is really heard.
    bool hasDevice() const { return m_device; }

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
    // The full path of an asset, "" (and a log line) when it does not exist.
    std::string resolve(const std::string& file) const;
    bool loadMusic(const std::string& file);
    void freeMusic();
    Mix_Chunk* chunkFor(const std::string& file);
    // The mixer channel playing effect `id`, -1 when it has finished or was never played.
    int channelOf(unsigned id) const;

    bool m_subsystem = false;  // SDL's audio subsystem is up (with or without a device)
    bool m_device = false;
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;  // the asset name the channel holds, "" when none
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;

    std::map<std::string, Mix_Chunk*> m_chunks;  // by full path
    std::vector<unsigned> m_channelEffect;       // effect id each mixer channel last played
    std::vector<Mix_Chunk*> m_channelChunk;
    unsigned m_nextEffectId = 1;
};

}  // namespace engine
