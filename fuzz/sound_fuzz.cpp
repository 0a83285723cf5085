// A sound file through the window's audio engine on SDL's silent "dummy" device: decoded whole as
// an effect (the game's effects are Ogg) and opened and played a moment as music (its music is
// MP3), then freed.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/sdl_audio_engine.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {

engine::SdlAudioEngine& audio() {
    static std::unique_ptr<engine::SdlAudioEngine> engine = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return std::make_unique<engine::SdlAudioEngine>();
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    engine::SdlAudioEngine& sound = audio();
    fuzz::checkThat(sound.hasDevice(), "the dummy device opens");
    for (const char* name : {"sound/effect.ogg", "sound/effect.mp3"}) {
        fuzz::writeInput(name, data, size);
        sound.stopEffect(sound.playEffect(name, false));
        sound.unloadEffect(name);
    }
    sound.playBackgroundMusic("sound/effect.mp3", false);
    SDL_Delay(2);
    sound.stopBackgroundMusic(true);
    sound.playBackgroundMusic("sound/effect.ogg", true);
    SDL_Delay(2);
    sound.stopBackgroundMusic(true);
    return 0;
}
