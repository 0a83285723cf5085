#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tools/assetgen/art/court/hall_art.h"
#include "tools/assetgen/art/court/parts_art.h"
#include "tools/assetgen/art/court/props_art.h"
#include "tools/assetgen/art/sheets.h"

namespace assetgen {

ArtSet matchCourtArt(const Captions&) {
    using court::kHalls;
    // the body parts are many small pictures and the halls a few big ones: each group is drawn on
    // its own thread and the results kept in a fixed order
    std::vector<std::function<std::vector<Frame>()>> groups = {
        court::heroFrames,  court::hatFrames,    court::clothesFrames, court::pantsFrames,
        court::shoesFrames, court::racketFrames, court::propFrames,
    };
    std::vector<std::future<std::vector<Frame>>> frameJobs;
    for (auto& g : groups) frameJobs.push_back(std::async(std::launch::async, g));
    std::vector<std::future<Image>> hallJobs;
    for (int v = 0; v < kHalls; ++v) {
        hallJobs.push_back(std::async(std::launch::async, [v] { return court::hallPicture(v, 1.0); }));
        hallJobs.push_back(std::async(std::launch::async, [v] { return court::hallPicture(v, 0.5); }));
    }

    ArtSet art;
    Sheet items{"gamelayer/bodyitems", {}};
    for (auto& job : frameJobs)
        for (Frame& f : job.get()) items.frames.push_back(std::move(f));
    art.sheets.push_back(std::move(items));
    for (int v = 0; v < kHalls; ++v) {
        art.images.push_back({"gamelayer/axGamelayerbg" + std::to_string(v) + ".png", hallJobs[v * 2].get()});
        art.images.push_back(
            {"gamelayer/axGamelayerbgsmall" + std::to_string(v) + ".png", hallJobs[v * 2 + 1].get()});
    }
    art.images.push_back({"shuttlecockeff.png", court::tailTexture()});
    return art;
}

}  // namespace assetgen
