#pragma once

#include <string>

// The one way the game makes sound. It owns the player's sound switch and the two volumes (kept in
// the settings store), so a single switch silences every screen. Main thread only.
class AxAudioManager {
  public:
    static AxAudioManager* instance();
    // Ends all audio and forgets the manager.
    static void releaseInstance();
    virtual ~AxAudioManager();

    bool isAudioSwitch() const { return m_bAudioSwitch; }
    void setAudioSwitch(bool on);

    float getBgMusicVolume() const { return m_fBgMusicVolume; }
    float getGameEffectVolume() const { return m_fGameEffectVolume; }
    void setBgMusicVolume(float volume);
    void setGameEffectVolume(float volume);

    void preloadBgMusic(const char* file);
    void preloadGameEffect(const char* file);

    // Starts `file` looping, unless it is the track already sounding. With the switch off it only
    // remembers the name, for resumeBgMusic to start later.
    void playBgMusic(const char* file);
    void pauseBgMusic();
    // Resumes the paused (or sounding) track where it was, looping as it was started; otherwise starts
    // the remembered track from its beginning, looping.
    void resumeBgMusic();
    void stopBgMusic();
    const std::string& getCurrentMusic() const { return m_strCurrentMusic; }

    // The effect's id, or 0 when the switch is off and nothing played.
    unsigned int playGameEffect(const char* file);
    void pauseGameEffect(int id);
    void resumeGameEffect(int id);
    void stopGameEffect(int id);
    void pauseAllGameEffect();
    void resumeAllGameEffect();
    void stopAllGameEffect();
    // While held, playGameEffect plays nothing (a match playing ticks again has heard them once).
    void setEffectsHeld(bool held) { m_bEffectsHeld = held; }
    bool effectsHeld() const { return m_bEffectsHeld; }

  private:
    AxAudioManager();
    // Plays the current music name looping from its beginning.
    void startCurrentMusic();

    bool m_bAudioSwitch = true;
    bool m_bEffectsHeld = false;
    float m_fBgMusicVolume = 0.5f;
    float m_fGameEffectVolume = 0.5f;
    std::string m_strCurrentMusic;
    std::string m_strStartedMusic;  // the track last handed to the engine

    static AxAudioManager* sm_pInstance;
};
