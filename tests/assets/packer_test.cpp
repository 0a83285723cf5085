// The sprite-sheet packer: every rectangle inside the atlas, none touching another, the padding kept.
#include <gtest/gtest.h>

#include <random>

#include "tools/assetgen/packer.h"

namespace {

using assetgen::PackSize;

// The assertions on `ok` and on the number of places guard the indexing below. Inside a helper
// they return from the helper only, so the calling test goes on to its next packing.
void expectValidPacking(const std::vector<PackSize>& sizes, int padding, int maxSide) {
    assetgen::PackResult r = assetgen::packRects(sizes, padding, maxSide);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.places.size(), sizes.size());
    EXPECT_LE(r.width, maxSide);
    EXPECT_LE(r.height, maxSide);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = r.places[i];
        EXPECT_GE(p.x, padding) << i;
        EXPECT_GE(p.y, padding) << i;
        EXPECT_LE(p.x + sizes[i].w + padding, r.width) << i;
        EXPECT_LE(p.y + sizes[i].h + padding, r.height) << i;
        // Each pair is compared once. Two rectangles are apart when at least one of the four sides
        // leaves the full padding: with padding 2, a rectangle 10 wide at x = 2 needs its
        // right-hand neighbour at x = 14 or beyond.
        for (size_t j = 0; j < i; ++j) {
            const auto& q = r.places[j];
            bool apart = p.x + sizes[i].w + padding <= q.x || q.x + sizes[j].w + padding <= p.x ||
                         p.y + sizes[i].h + padding <= q.y || q.y + sizes[j].h + padding <= p.y;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap or touch";
        }
    }
}

TEST(Packer, PlacesMixedSizesApartInsideTheAtlas) {
    // The fixed seed gives the same sizes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 260);
    std::vector<PackSize> sizes;
    for (int i = 0; i < 150; ++i) sizes.push_back({side(rng), side(rng)});
    sizes.push_back({880, 560});  // one big panel among the buttons
    for (int padding : {1, 2}) expectValidPacking(sizes, padding, 2048);
}

// The first case fits to the pixel: 2 + 2044 + 2 = 2048. The strips cannot stand in a single
// column, which would need 64 * 44 + 4 = 2820 pixels.
TEST(Packer, EdgeCases) {
    expectValidPacking({{2044, 2044}}, 2, 2048);                        // exactly fills the largest atlas
    expectValidPacking({{1, 1}}, 2, 2048);                              // a single pixel
    expectValidPacking(std::vector<PackSize>(64, {300, 40}), 4, 2048);  // many equal strips
}

TEST(Packer, RefusesWhatCannotFit) {
    // With padding on both sides the width comes to 2050. Of the 1000-pixel squares below, two fit
    // across and two down, so at most four of the twenty have room.
    EXPECT_FALSE(assetgen::packRects({{2046, 10}}, 2, 2048).ok);  // too wide with its padding
    EXPECT_FALSE(assetgen::packRects(std::vector<PackSize>(20, {1000, 1000}), 2, 2048).ok);
}

}  // namespace
