#include "tools/assetgen/trim.h"

#include <algorithm>

namespace assetgen {
namespace {

// Grows [lo, hi) by one pixel, on the side that stays inside [0, size), when its length and
// size differ in parity. size itself always has the right parity, so the box never overflows.
void matchParity(int& lo, int& hi, int size) {
    if ((hi - lo) % 2 == size % 2) return;
    if (hi < size)
        ++hi;
    else
        --lo;
}

}  // namespace

TrimBox visibleBox(const uint8_t* pixels, size_t stride, int width, int height) {
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    }
    if (x0 >= x1 || y0 >= y1) {
        x0 = 0, x1 = std::min(width, 1), y0 = 0, y1 = std::min(height, 1);
    } else {
        // A transparent pixel kept round the visible part: a sprite drawn between pixels or scaled
        // blends its edge with it, as the whole picture's would.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(width, x1 + 1), y1 = std::min(height, y1 + 1);
    }
    matchParity(x0, x1, width);
    matchParity(y0, y1, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace assetgen
