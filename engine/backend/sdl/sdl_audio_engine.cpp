/*
 * Plays one music track and up to 32 overlapping effects through SDL_mixer. The constructor
 * settles once whether there is a device; after that the methods keep their own flags, volumes and
 * ids either way and reach the mixer only when one is open. File names become full paths, which
 * key the cache of decoded chunks. Callers know an effect by the id its play returned, and two
 * arrays indexed by mixer channel tie that id and its chunk to the channel. Those arrays tell a
 * finished effect from a live one and show which channels to halt before a chunk is freed.
 */
#include "engine/backend/sdl/sdl_audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {
// Also the length of both per-channel arrays, so a channel number from Mix_PlayChannel can index
// them directly.
constexpr int kChannels = 32;

// `v` is one of the stored volumes, which the setters keep in [0, 1].
int mixVolume(float v) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64. Rounding keeps 0.7 (89.6) at 90, where a plain cast
    // would give 89.
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioEngine::SdlAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio: no sound device (%s); playing silently", SDL_GetError());
        return;
    }
    // Set before the device is tried, so the destructor shuts the subsystem down even when no
    // device opened.
    m_subsystem = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The subsystem stays up until the engine goes: taking it down here joins SDL's device
        // hot-plug thread, which sleeps as it starts, and the first frame would wait for that.
        logWarning("audio: no sound device (%s); playing silently", Mix_GetError());
        return;
    }
    m_device = true;
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel that has played nothing; effect ids start at 1.
    m_channelEffect.assign(kChannels, 0);
    m_channelChunk.assign(kChannels, nullptr);
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    // Channel -1 means all allocated channels, so this has to follow Mix_AllocateChannels.
    Mix_Volume(-1, mixVolume(m_effectsVolume));
}

SdlAudioEngine::~SdlAudioEngine() {
    // Music and chunks have to be freed while the mixer is still open, so this comes before
    // Mix_CloseAudio.
    end();
    if (m_device) Mix_CloseAudio();
    m_device = false;
    if (m_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioEngine::resolve(const std::string& file) const {
    std::string path = file.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) logWarning("audio: cannot find \"%s\"", file.c_str());
    return path;
}

// Without a device m_music is never set, so this does nothing then. Clearing the pointer makes a
// repeated call harmless.
void SdlAudioEngine::freeMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

bool SdlAudioEngine::loadMusic(const std::string& file) {
    // The file already held needs no reload. Without a device m_music stays null, so the name
    // alone decides.
    if (file == m_musicFile && (m_music || !m_device)) return true;
    const std::string path = resolve(file);
    if (path.empty()) return false;
    // A missing file has returned by now and left the old track alone. One that exists but cannot
    // be decoded still costs the old track, and the name is cleared to match.
    freeMusic();
    m_musicFile.clear();
    if (m_device) {
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            logWarning("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
            return false;
        }
    }
    m_musicFile = file;
    return true;
}

// There is a single music slot, so preloading a different file that exists halts and frees the
// track now loaded.
void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    loadMusic(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!loadMusic(file)) return;
    m_musicStarted = true;
    m_musicPaused = false;
    // Mix_PlayMusic counts plays, so 1 is once and -1 is for ever; Mix_PlayChannel in playEffect
    // counts repeats, where once is 0.
    if (m_music && Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
        logWarning("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicStarted = false;
    m_musicPaused = false;
    if (m_device) Mix_HaltMusic();
    // Without releaseData the track stays loaded, and playing the same file again skips the load.
    if (releaseData) {
        freeMusic();
        m_musicFile.clear();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (!m_musicStarted) return;
    m_musicPaused = true;
    if (m_device) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (!m_musicStarted) return;
    m_musicPaused = false;
    if (m_device) Mix_ResumeMusic();
}

void SdlAudioEngine::rewindBackgroundMusic() {
    if (!m_musicStarted || !m_music) return;
    Mix_RewindMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic still reports a paused track as playing, so the flags are checked first.
    // Without a device nothing ends a track by itself: even one played once counts as playing
    // until it is paused or stopped.
    if (!m_musicStarted || m_musicPaused) return false;
    // A track played once ends by itself.
    return m_device ? Mix_PlayingMusic() != 0 : true;
}

bool SdlAudioEngine::isBackgroundMusicPaused() const {
    return m_musicStarted && m_musicPaused;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even without a device, so the getter returns the clamped value: 1.5 is kept as 1.
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    if (m_device) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    if (m_device) Mix_Volume(-1, mixVolume(m_effectsVolume));
}

// Returns the decoded effect, loading it on first use. Keyed by full path, so two names that
// resolve to one file share a chunk. m_chunks owns the result until unloadEffect or end frees it;
// null means the file is missing or cannot be decoded.
Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty()) return nullptr;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    // The file is opened and closed here: SDL_mixer 2.6 loses the handle it was given to close when
    // the file is too short or of a kind it cannot tell.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!chunk) {
        logWarning("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[path] = chunk;
    return chunk;
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    if (!m_device) {
        // Silent: the effect still gets an id when the file exists, as it would with a device.
        return resolve(file).empty() ? 0 : m_nextEffectId++;
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    // -1 takes the first free channel; with all 32 busy the call fails and no running effect is
    // cut off.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        logWarning("audio: no free channel for \"%s\"", file.c_str());
        return 0;
    }
    Mix_Volume(channel, mixVolume(m_effectsVolume));
    const unsigned id = m_nextEffectId++;
    // Overwrites the id of whatever finished on this channel earlier, so that old id no longer
    // matches anything.
    m_channelEffect[size_t(channel)] = id;
    m_channelChunk[size_t(channel)] = chunk;
    return id;
}

int SdlAudioEngine::channelOf(unsigned id) const {
    if (!m_device || id == 0) return -1;
    for (size_t c = 0; c < m_channelEffect.size(); ++c) {
        // Ids stay in the array after an effect ends, so a match alone does not mean it is
        // playing. Mix_Playing is also true for a paused channel, which is what lets resumeEffect
        // find it.
        if (m_channelEffect[c] == id) return Mix_Playing(int(c)) ? int(c) : -1;
    }
    return -1;
}

void SdlAudioEngine::pauseEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void SdlAudioEngine::pauseAllEffects() {
    if (m_device) Mix_Pause(-1);
}

void SdlAudioEngine::resumeEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void SdlAudioEngine::resumeAllEffects() {
    if (m_device) Mix_Resume(-1);
}

void SdlAudioEngine::stopEffect(unsigned id) {
    if (int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioEngine::stopAllEffects() {
    if (m_device) Mix_HaltChannel(-1);
}

// Without a device only the lookup is done, so a missing file is still logged.
void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (m_device)
        chunkFor(file);
    else
        resolve(file);
}

void SdlAudioEngine::unloadEffect(const std::string& file) {
    if (!m_device) return;
    // Looked up without resolve, so unloading an unknown file logs nothing. An empty path finds no
    // entry, since chunkFor never stores one.
    const std::string path = file.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(file);
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (size_t c = 0; c < m_channelChunk.size(); ++c) {
        if (m_channelChunk[c] == it->second) {
            Mix_HaltChannel(int(c));
            m_channelChunk[c] = nullptr;
            m_channelEffect[c] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

// Drops the sounds but leaves the device open and the volumes as they are, so playing afterwards
// works and loads files afresh. m_nextEffectId is not reset, which keeps ids from before apart
// from new ones.
void SdlAudioEngine::end() {
    m_musicStarted = false;
    m_musicPaused = false;
    m_musicFile.clear();
    if (!m_device) return;
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    m_chunks.clear();
    std::fill(m_channelEffect.begin(), m_channelEffect.end(), 0u);
    // A freed chunk's address may be handed out again; a pointer left here could then match a
    // different effect in unloadEffect.
    std::fill(m_channelChunk.begin(), m_channelChunk.end(), nullptr);
}

}  // namespace engine
