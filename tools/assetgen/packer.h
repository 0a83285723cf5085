#pragma once

#include <vector>

namespace assetgen {

struct PackSize {
    int w = 0, h = 0;
};
struct PackPlace {
    int x = 0, y = 0;
};
struct PackResult {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<PackPlace> places;  // same order as the sizes given
};

// Packs rectangles (unrotated) into the smallest atlas no larger than maxSide x maxSide,
// keeping `padding` pixels between neighbours and around the border.
PackResult packRects(const std::vector<PackSize>& sizes, int padding = 2, int maxSide = 2048);

}  // namespace assetgen
