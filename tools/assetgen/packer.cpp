/*
 * Searches many atlas widths with four item orders and keeps the layout of least area. Each order
 * is a list of indices, so the rectangles are never moved, and the skyline routine stores each
 * place under the item's own index; the result therefore lines up with the caller's list. An
 * attempt that returns -1 is skipped, and ok stays false when none succeeds.
 */
#include "tools/assetgen/packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {
namespace {

// Skyline bottom-left packing at a fixed atlas width; returns the height used, or -1 when an item
// does not fit the width or the height passes maxSide.
int packAtWidth(const std::vector<PackSize>& sizes, const std::vector<int>& order, int width, int padding,
                int maxSide, std::vector<PackPlace>& places) {
    struct Segment {
        int x, w, y;
    };
    // The segments stay sorted by x and cover 0..width without gaps; the search and the update
    // below rely on both.
    std::vector<Segment> sky{{0, width, 0}};
    int used = 0;
    for (int index : order) {
        // Padding is counted at the left and top of an item, and the border checks add it once
        // more at the right and bottom. With padding 1, an item 10 wide placed from x 0 fills
        // columns 1 to 10; the next starts from 11 and lands at 12.
        int w = sizes[index].w + padding, h = sizes[index].h + padding;
        if (w + padding > width) return -1;
        int bestY = -1, bestX = 0, bestI = -1;
        for (size_t i = 0; i < sky.size(); ++i) {
            int x = sky[i].x;
            if (x + w + padding > width) break;
            int y = 0, covered = 0;
            // The item rests on the highest segment it spans, so y is their maximum.
            for (size_t j = i; j < sky.size() && covered < w; ++j) {
                y = std::max(y, sky[j].y);
                covered = sky[j].x + sky[j].w - x;
            }
            // The strict comparison keeps the leftmost of equally low spots.
            if (bestY < 0 || y < bestY) {
                bestY = y, bestX = x, bestI = static_cast<int>(i);
            }
        }
        if (bestI < 0) return -1;
        places[index] = {bestX + padding, bestY + padding};
        int top = bestY + h;
        if (top + padding > maxSide) return -1;
        used = std::max(used, top + padding);
        // raise the skyline under the item
        int r0 = bestX, r1 = bestX + w;
        std::vector<Segment> next;
        // Segments outside the item stay, and those it overlaps keep just the parts that stick
        // out. An item 11 wide and high on {0, 64, 0} leaves {11, 53, 0} and adds {0, 11, 11},
        // which the sort then puts back in order.
        for (const Segment& s : sky) {
            int s0 = s.x, s1 = s.x + s.w;
            if (s1 <= r0 || s0 >= r1) {
                next.push_back(s);
                continue;
            }
            if (s0 < r0) next.push_back({s0, r0 - s0, s.y});
            if (s1 > r1) next.push_back({r1, s1 - r1, s.y});
        }
        next.push_back({r0, r1 - r0, top});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        sky.clear();
        for (const Segment& s : next) {
            // Joining level neighbours keeps the list short.
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x)
                sky.back().w += s.w;
            else
                sky.push_back(s);
        }
    }
    return used;
}

}  // namespace

PackResult packRects(const std::vector<PackSize>& sizes, int padding, int maxSide) {
    // A few orders of the same rectangles; the skyline fills differently after each.
    using Before = bool (*)(const PackSize&, const PackSize&);
    const Before orders[] = {
        [](const PackSize& a, const PackSize& b) { return a.h != b.h ? a.h > b.h : a.w > b.w; },
        [](const PackSize& a, const PackSize& b) { return a.w != b.w ? a.w > b.w : a.h > b.h; },
        [](const PackSize& a, const PackSize& b) { return a.w * a.h > b.w * b.h; },
        [](const PackSize& a, const PackSize& b) { return std::max(a.w, a.h) > std::max(b.w, b.h); },
    };
    PackResult best;
    long long bestArea = 0;
    for (Before before : orders) {
        std::vector<int> order(sizes.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort leaves equal items in input order, so the same input gives the same atlas.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return before(sizes[a], sizes[b]); });
        // A maxSide below 64 tries no width and so fails.
        for (int width = 64; width <= maxSide; width += 4) {
            std::vector<PackPlace> places(sizes.size());
            int height = packAtWidth(sizes, order, width, padding, maxSide, places);
            if (height < 0) continue;
            long long area = static_cast<long long>(width) * height;
            if (!best.ok || area < bestArea) {
                best = {true, width, height, std::move(places)};
                bestArea = area;
            }
        }
    }
    return best;
}

}  // namespace assetgen
