#include <functional>
#include <future>
#include <vector>

#include "tools/assetgen/art/sheets.h"
#include "tools/assetgen/art/shop/shop_sheets.h"

namespace assetgen {

ArtSet shopArt(const Captions&) {
    // Each sheet draws on its own thread; cairo keeps nothing shared between surfaces.
    std::vector<std::function<Sheet()>> jobs = {shop::roleItemsSheet, shop::equipItemsSheet,
                                                shop::showItemsSheet};
    std::vector<std::future<Sheet>> running;
    for (auto& job : jobs) running.push_back(std::async(std::launch::async, job));
    ArtSet set;
    for (auto& r : running) set.sheets.push_back(r.get());
    return set;
}

}  // namespace assetgen
