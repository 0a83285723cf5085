/*
 * Plays the game's music and sound effects through the platform audio engine, behind one on/off
 * switch and two volumes that are kept in the settings. The single instance is built on first use
 * and reads the settings then; each setter saves its new value at once. Music requests are
 * remembered even while sound is off, so switching it on can start the right track. Effects are
 * noted per tick, so that while effects are held one already heard in the same tick is not played
 * twice.
 */
#include "SDK/Cores/AxAudioManager.h"

#include <functional>
#include <string_view>

#include "Data/AxSettingsKeys.h"
#include "engine/platform/audio_engine.h"

namespace {
engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}
}  // namespace

AxAudioManager* AxAudioManager::sm_pInstance = nullptr;

AxAudioManager* AxAudioManager::instance() {
    if (!sm_pInstance) sm_pInstance = new AxAudioManager();
    return sm_pInstance;
}

// Deleting the instance also ends the audio engine (see the destructor). The pointer is cleared so
// that a later instance() builds a new manager from the saved settings.
void AxAudioManager::releaseInstance() {
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

// The volumes are only remembered: the audio engine keeps its own until a setter is called.
AxAudioManager::AxAudioManager()
    : m_bAudioSwitch(settings::get(settings::kSoundSwitch)),
      m_fBgMusicVolume(settings::get(settings::kBgMusicVolume)),
      m_fGameEffectVolume(settings::get(settings::kGameEffectVolume)) {}

AxAudioManager::~AxAudioManager() {
    audio()->end();
}

void AxAudioManager::setAudioSwitch(bool on) {
    // Must be set before resumeBgMusic, which returns at once while the switch is off.
    m_bAudioSwitch = on;
    settings::set(settings::kSoundSwitch, on);
    settings::flush();
    if (on) {
        resumeBgMusic();
    } else {
        pauseBgMusic();
        pauseAllGameEffect();
    }
}

void AxAudioManager::setBgMusicVolume(float volume) {
    m_fBgMusicVolume = volume;
    settings::set(settings::kBgMusicVolume, volume);
    settings::flush();
    audio()->setBackgroundMusicVolume(volume);
}

void AxAudioManager::setGameEffectVolume(float volume) {
    m_fGameEffectVolume = volume;
    settings::set(settings::kGameEffectVolume, volume);
    settings::flush();
    audio()->setEffectsVolume(volume);
}

void AxAudioManager::preloadBgMusic(const char* file) {
    audio()->preloadBackgroundMusic(file);
}
void AxAudioManager::preloadGameEffect(const char* file) {
    audio()->preloadEffect(file);
}

void AxAudioManager::playBgMusic(const char* file) {
    // Compared before the name is overwritten; afterwards the two would always match.
    const bool sameTrack = m_strCurrentMusic == file;
    m_strCurrentMusic = file;
    if (!m_bAudioSwitch) return;
    if (sameTrack && audio()->isBackgroundMusicPlaying()) return;
    startCurrentMusic();
}

void AxAudioManager::startCurrentMusic() {
    audio()->playBackgroundMusic(m_strCurrentMusic, true);
    // Tells resumeBgMusic which track a paused engine is holding: if A was paused and B requested
    // with sound off, the names differ and B starts instead of A resuming.
    m_strStartedMusic = m_strCurrentMusic;
}

void AxAudioManager::pauseBgMusic() {
    audio()->pauseBackgroundMusic();
}

void AxAudioManager::resumeBgMusic() {
    if (!m_bAudioSwitch) return;
    // A paused track goes on where it was, still looping; a track asked for while sound was off, or
    // one that was stopped, starts from its beginning and loops like any other.
    const bool pausedHere = audio()->isBackgroundMusicPaused() && m_strStartedMusic == m_strCurrentMusic;
    if (audio()->isBackgroundMusicPlaying() || pausedHere)
        audio()->resumeBackgroundMusic();
    else if (!m_strCurrentMusic.empty())
        startCurrentMusic();
}

void AxAudioManager::stopBgMusic() {
    audio()->stopBackgroundMusic(true);
}

void AxAudioManager::setEffectTick(std::uint64_t tick) {
    m_effectTick = tick;
    // Tick 0 means no tick is being counted. Emptied entries carry tick 0, so they match no later
    // nonzero tick.
    if (tick == 0) m_heard.fill({});
}

bool AxAudioManager::heardInTick(std::size_t file) const {
    for (const Heard& h : m_heard)
        if (h.tick == m_effectTick && h.file == file) return true;
    return false;
}

unsigned int AxAudioManager::playGameEffect(const char* file) {
    if (!m_bAudioSwitch) return 0;
    if (m_effectTick != 0) {
        const std::size_t name = std::hash<std::string_view>{}(file ? file : "");
        if (m_bEffectsHeld && heardInTick(name)) return 0;
        // Noted whether or not effects are held, so a held pass over the same tick finds what was
        // played before. Once the array is full, the oldest entry is overwritten.
        m_heard[m_nextHeard] = {m_effectTick, name};
        m_nextHeard = (m_nextHeard + 1) % m_heard.size();
    } else if (m_bEffectsHeld) {
        // Without a tick there is nothing to compare with, so a held effect is dropped.
        return 0;
    }
    return audio()->playEffect(file, false);
}

void AxAudioManager::pauseGameEffect(int id) {
    audio()->pauseEffect(static_cast<unsigned>(id));
}
void AxAudioManager::stopGameEffect(int id) {
    audio()->stopEffect(static_cast<unsigned>(id));
}

void AxAudioManager::resumeGameEffect(int id) {
    if (m_bAudioSwitch) audio()->resumeEffect(static_cast<unsigned>(id));
}

void AxAudioManager::pauseAllGameEffect() {
    audio()->pauseAllEffects();
}
void AxAudioManager::stopAllGameEffect() {
    audio()->stopAllEffects();
}

void AxAudioManager::resumeAllGameEffect() {
    if (m_bAudioSwitch) audio()->resumeAllEffects();
}
