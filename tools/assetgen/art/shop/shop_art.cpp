#include <functional>
#include <future>
#include <vector>

#include "tools/assetgen/art/sheets.h"
#include "tools/assetgen/art/shop/shop_sheets.h"

namespace assetgen {

ArtSet shopArt(const Captions&) {
    // Each sheet draws on its own thread (cairo shares nothing between surfaces); the item sheets
    // are the biggest, so they start first.
    std::vector<std::function<Sheet()>> jobs = {shop::equipItemsSheet, shop::showItemsSheet,
                                                shop::roleItemsSheet,  shop::equipSheet,
                                                shop::roleSheet,       shop::taskSheet};
    std::vector<std::future<Sheet>> running;
    for (auto& job : jobs) running.push_back(std::async(std::launch::async, job));
    ArtSet set;
    set.images = shop::screenImages();
    for (auto& r : running) set.sheets.push_back(r.get());
    return set;
}

}  // namespace assetgen
