// The rectangle packer of the label pages: rows, gaps filled again, closed rows, refusals, and a long
// churn of rectangles coming and going that never overlap or leave the area.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "engine/nodes/shelf_packer.h"

namespace nodes_test {
namespace {

using engine::ShelfPacker;

struct Placed {
    ShelfPacker::Spot spot;
    int width, height;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.spot.x < b.spot.x + b.width && b.spot.x < a.spot.x + a.width && a.spot.y < b.spot.y + b.height &&
           b.spot.y < a.spot.y + a.height;
}

TEST(ShelfPacker, PlacesSideBySideThenRowByRow) {
    ShelfPacker packer(100, 100);
    struct Case {
        int w, h, x, y;
    } cases[] = {
        {40, 10, 0, 0},    // opens the first row (12 tall: rounded up)
        {40, 12, 40, 0},   // beside it
        {40, 10, 0, 12},   // no room left in the row: a new one below
        {20, 30, 0, 24},   // much taller than the rows: a row of its own
        {60, 11, 40, 12},  // back into the second row, not the tall one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::optional<ShelfPacker::Spot> spot = packer.place(c.w, c.h);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->x, c.x);
        EXPECT_EQ(spot->y, c.y);
    }
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
    ShelfPacker packer(64, 32);
    EXPECT_FALSE(packer.place(0, 10));
    EXPECT_FALSE(packer.place(10, -1));
    EXPECT_FALSE(packer.place(65, 10));
    EXPECT_FALSE(packer.place(10, 33));
    ASSERT_TRUE(packer.place(64, 20));
    EXPECT_TRUE(packer.place(64, 12)) << "the last rows take what is left of the height";
    EXPECT_FALSE(packer.place(1, 1));
    EXPECT_FALSE(packer.empty());
}

TEST(ShelfPacker, GapsAreFilledAgainAndEmptyBottomRowsClose) {
    ShelfPacker packer(100, 40);
    const ShelfPacker::Spot a = *packer.place(30, 16);
    const ShelfPacker::Spot b = *packer.place(30, 16);
    const ShelfPacker::Spot c = *packer.place(30, 16);
    packer.remove(b, 30);
    EXPECT_EQ(packer.place(30, 16)->x, b.x) << "the gap of the same size";
    packer.remove(a, 30);
    const ShelfPacker::Spot twoGaps = *packer.place(10, 16);
    EXPECT_EQ(twoGaps.x, a.x) << "the first gap that is wide enough";

    // Emptied, the row closes: its height serves a rectangle of any height again.
    packer.remove(twoGaps, 10);
    packer.remove(b, 30);
    packer.remove(c, 30);
    EXPECT_TRUE(packer.empty());
    const std::optional<ShelfPacker::Spot> tall = packer.place(100, 40);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, 0);
}

TEST(ShelfPacker, ComingAndGoingNeverOverlapsOrLeavesTheArea) {
    constexpr int kW = 512, kH = 512;
    ShelfPacker packer(kW, kH);
    std::mt19937 random(25);
    std::uniform_int_distribution<int> width(1, 200), height(8, 60), coin(0, 2);
    std::vector<Placed> placed;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        if (!placed.empty() && coin(random) == 0) {
            const size_t i = std::uniform_int_distribution<size_t>(0, placed.size() - 1)(random);
            packer.remove(placed[i].spot, placed[i].width);
            placed.erase(placed.begin() + std::ptrdiff_t(i));
            continue;
        }
        const Placed want{{}, width(random), height(random)};
        const std::optional<ShelfPacker::Spot> spot = packer.place(want.width, want.height);
        if (!spot) {
            ++refused;
            continue;
        }
        const Placed got{*spot, want.width, want.height};
        ASSERT_GE(got.spot.x, 0);
        ASSERT_GE(got.spot.y, 0);
        ASSERT_LE(got.spot.x + got.width, kW);
        ASSERT_LE(got.spot.y + got.height, kH);
        for (const Placed& p : placed) ASSERT_FALSE(overlap(p, got)) << "round " << round;
        placed.push_back(got);
    }
    EXPECT_GT(refused, 0) << "the area was full at times";
    for (const Placed& p : placed) packer.remove(p.spot, p.width);
    EXPECT_TRUE(packer.empty());
    EXPECT_TRUE(packer.place(kW, kH)) << "all of it free again";
}

}  // namespace
}  // namespace nodes_test
