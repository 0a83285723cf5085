/*
 * Keeps the current AudioEngine in one function-local slot; getInstance fills an empty slot with a
 * RecordingAudioEngine, and install destroys the engine it replaces.
 */
#include "engine/platform/audio_engine.h"

#include "engine/platform/recording_audio_engine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> s;
    return s;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& s = slot();
    if (!s) s = std::make_unique<RecordingAudioEngine>();
    return s.get();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    slot() = std::move(engine);
}

}  // namespace engine
