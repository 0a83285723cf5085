/*
 * Turns the calls that act on the sound into text lines and updates a few fields, without touching
 * any audio device. The music calls keep one current track, a paused flag and a loop flag, from
 * which the playing and paused queries are answered without adding a line. Calls on single effects
 * keep nothing but the next id, so pausing or stopping one only leaves a line. All lines go
 * through one method, which bounds the list.
 */
#include "engine/platform/recording_audio_engine.h"

#include <cstdio>

namespace engine {

namespace {
// A volume of 0.5 gives "setEffectsVolume 0.50". snprintf cuts a text that does not fit into the
// buffer rather than running past it.
std::string withVolume(const char* what, float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.2f", what, v);
    return buf;
}
}  // namespace

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + (loop ? " loop=1" : " loop=0"));
    m_music = file;
    m_musicPaused = false;
    m_musicLoop = loop;
}

// `releaseData` shows only in the line. The loop flag keeps the value of the last play.
void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    record(releaseData ? "stopBackgroundMusic release=1" : "stopBackgroundMusic release=0");
    m_music.clear();
    m_musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Without a track the flag stays false, because isMusicPaused returns it bare and would
    // otherwise report a pause with no music.
    if (!m_music.empty()) m_musicPaused = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    m_musicPaused = false;
}

// The paused flag is left alone, so paused music stays paused.
void RecordingAudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return !m_music.empty() && !m_musicPaused;
}

// At 1000 lines the first 500 go, and the new line makes 501.
void RecordingAudioEngine::record(std::string line) {
    // Dropping the older half at once keeps a call's cost constant.
    if (m_calls.size() >= 2 * kKeptCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    m_calls.push_back(std::move(line));
}

bool RecordingAudioEngine::isBackgroundMusicPaused() const {
    return !m_music.empty() && m_musicPaused;
}

// The line is rounded but the field is not: 0.333 is recorded as 0.33 and read back as 0.333.
void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    record(withVolume("setBackgroundMusicVolume", volume));
    m_musicVolume = volume;
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    record(withVolume("setEffectsVolume", volume));
    m_effectsVolume = volume;
}

// Ids count up from 1, whether or not earlier effects were stopped, so the second effect played
// gets 2.
unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned id = m_nextEffectId++;
    record("playEffect " + file + (loop ? " loop=1" : " loop=0") + " -> " + std::to_string(id));
    return id;
}

void RecordingAudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect " + std::to_string(id));
}
void RecordingAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
}
void RecordingAudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect " + std::to_string(id));
}
void RecordingAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
}
void RecordingAudioEngine::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
}
void RecordingAudioEngine::stopAllEffects() {
    record("stopAllEffects");
}
void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
}
void RecordingAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
}

// The volumes, the loop flag, the id counter and the recorded lines survive.
void RecordingAudioEngine::end() {
    record("end");
    m_music.clear();
    m_musicPaused = false;
}

}  // namespace engine
