/*
 * Draws the match's effect pictures in parallel and gathers them into one ArtSet. Each task
 * returns its own frames through a future, and the calling thread alone fills the sheets, so
 * thread timing cannot change their order. The drawing functions run at the same time and must not
 * share unguarded mutable state.
 */
#include "tools/assetgen/art/effects/effects_art.h"

#include <functional>
#include <future>
#include <string>

#include "tools/assetgen/art/effects/skills.h"

namespace assetgen {

ArtSet matchEffectsArt(const Captions& captions) {
    using Frames = std::vector<Frame>;
    using effects::kSkills;
    // Every family is drawn on its own thread; the sheets are put together in a fixed order.
    std::vector<std::future<Frames>> skills;
    // s is captured by value because the loop changes it while earlier tasks may still be running.
    for (int s = 0; s < kSkills; ++s)
        skills.push_back(std::async(std::launch::async, [s] { return effects::skillFrames(s); }));
    auto halo0 = std::async(std::launch::async, [] { return effects::haloFrames(0); });
    auto halo1 = std::async(std::launch::async, [] { return effects::haloFrames(1); });
    auto beams = std::async(std::launch::async, effects::beamFrames);
    auto hits = std::async(std::launch::async, effects::hitFrames);
    auto small = std::async(std::launch::async, effects::smallAnimFrames);
    // The tasks hold captions by reference; a future from std::async waits in its destructor, so
    // even if a get() throws, no task outlives this call.
    auto signs = std::async(std::launch::async, [&] { return effects::courtSignFrames(captions); });
    auto hud = std::async(std::launch::async, [&] { return effects::hudFrames(captions); });
    auto pause = std::async(std::launch::async, [&] { return effects::pauseFrames(captions); });
    auto images = std::async(std::launch::async, effects::hudImages);

    auto append = [](Sheet& sheet, Frames frames) {
        for (Frame& f : frames) sheet.frames.push_back(std::move(f));
    };
    ArtSet art;
    for (int s = 0; s < kSkills; ++s) {
        Sheet sheet{"skillanims/skillanim" + std::to_string(s), {}};
        // get() waits for this skill, rethrows what its drawing threw, and may be called just once
        // per future.
        append(sheet, skills[s].get());
        art.sheets.push_back(std::move(sheet));
    }
    Sheet h0{"halo0", {}}, h1{"halo1", {}};
    append(h0, halo0.get());
    append(h1, halo1.get());
    art.sheets.push_back(std::move(h0));
    art.sheets.push_back(std::move(h1));
    Sheet pauseSheet{"gamelayer/gamepause", {}};
    append(pauseSheet, pause.get());
    art.sheets.push_back(std::move(pauseSheet));
    Sheet game{"gamelayer/gamelayer", {}};
    // Frames keep the order of these calls: HUD, signs, beams, then the flash, which is drawn on
    // this thread.
    append(game, hud.get());
    append(game, signs.get());
    append(game, beams.get());
    game.frames.push_back(effects::hitFlashFrame());
    art.sheets.push_back(std::move(game));
    Sheet smallSheet{"gamelayer/smallanims", {}};
    append(smallSheet, small.get());
    append(smallSheet, hits.get());
    art.sheets.push_back(std::move(smallSheet));
    art.images = images.get();
    return art;
}

}  // namespace assetgen
