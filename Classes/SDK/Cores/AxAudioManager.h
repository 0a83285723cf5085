#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    // The match tick the effects asked for now belong to: an effect is remembered with its tick for
    // a few ticks. 0 when the match is over (what was remembered is forgotten).
    void setEffectTick(std::uint64_t tick);
    // While held (a match playing ticks again), playGameEffect plays only what was not heard in that
    // tick when it was first played: a sound heard once is not heard twice, and one the first play
    // did not have (the other player's hit, learned late online) is heard now, a few ticks late,
    // rather than never.
    void setEffectsHeld(bool held) { m_bEffectsHeld = held; }
    bool effectsHeld() const { return m_bEffectsHeld; }

  private:
    AxAudioManager();
    // Plays the current music name looping from its beginning.
    void startCurrentMusic();

    // An effect heard in a tick: the tick, and the file's name hashed.
    struct Heard {
        std::uint64_t tick = 0;
        std::size_t file = 0;
    };
    bool heardInTick(std::size_t file) const;

    bool m_bAudioSwitch = true;
    bool m_bEffectsHeld = false;
    std::uint64_t m_effectTick = 0;
    std::array<Heard, 64> m_heard{};  // the last effects heard in ticks, a ring
    std::size_t m_nextHeard = 0;
    float m_fBgMusicVolume = 0.5f;
    float m_fGameEffectVolume = 0.5f;
    std::string m_strCurrentMusic;
    std::string m_strStartedMusic;  // the track last handed to the engine

    static AxAudioManager* sm_pInstance;
};
