#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// One screen of the tour, once it has settled: its name, how many frames to look at it for, and
// whether it is a match (whose frames have a tighter budget than the menus').
struct TourStop {
    std::string screen;
    int frames;
    bool match;
};

// Walks the running game from the start loading through home, role selection, the shop, a first
// (tutorial) match, its pause and result layers, a match of a player past the tutorial, and each
// reward panel over the panel sample: the same tick for tick on every run from a fresh save with
// rand() seeded alike. `frame` draws one frame; at each screen `stop` is called once it has settled
// and draws that screen's frames itself. False, with `why`, when a screen never came.
bool tourScreens(const std::function<void()>& frame, const std::function<void(const TourStop&)>& stop,
                 std::string& why);

// The pictures a frame's draw calls used (Renderer::drawnTextures), by asset name, one a call:
// "(made)" for a texture made in memory (text), "(none)" for untextured geometry.
std::string drawnTextureNames(const std::vector<unsigned>& textures);

}  // namespace testing_support
