// The generator's sheet writer: frames are stored trimmed to their visible part, and the frame list
// puts every kept part back exactly where it was cut from (by the offset the engine draws with).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "asset_probes.h"
#include "engine/platform/property_list.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/sheet.h"
#include "tools/assetgen/trim.h"

namespace {

namespace fs = std::filesystem;

// The box is the visible pixels' bounds plus one transparent pixel on each side where the picture
// has room, then widened until its width and height are odd or even as the picture's are. That
// parity keeps half of the trimmed margin a whole number when a frame is centred.
TEST(VisibleBox, KeepsTheVisiblePartWithThePicturesParity) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::pair<int, int>> visible;  // pixels with some alpha
        assetgen::TrimBox want;
    };
    // In the second case columns 2 to 5 grow to 1 to 6, six wide; the picture is 11 wide, so a
    // seventh is added on the right. In the third, columns 4 to 8 can grow only to 3, and the
    // extra column has to go left, to 2.
    const Case cases[] = {
        {"a transparent pixel kept round", 10, 8, {{2, 1}, {7, 4}}, {1, 0, 8, 6}},
        {"odd width grows to the right", 11, 8, {{2, 1}, {5, 4}}, {1, 0, 7, 6}},
        {"growth at the right edge goes left", 9, 8, {{4, 2}, {8, 5}}, {2, 1, 7, 6}},
        {"no margin past the picture's edge", 8, 7, {{0, 3}, {7, 6}}, {0, 2, 8, 5}},
        {"a single pixel in an even picture", 6, 6, {{3, 3}}, {2, 2, 4, 4}},
        {"nothing visible keeps a corner", 5, 4, {}, {0, 0, 1, 2}},
        {"everything visible keeps it all", 3, 5, {{0, 0}, {2, 4}}, {0, 0, 3, 5}},
    };
    for (const Case& c : cases) {
        // The background is white with zero alpha and the visible pixels are black with an alpha
        // of 1, so a box found by colour, or one that ignores faint pixels, would come out wrong.
        std::vector<uint32_t> pixels(static_cast<size_t>(c.width * c.height), 0x00ffffffu);
        for (auto [x, y] : c.visible) pixels[static_cast<size_t>(y * c.width + x)] = 0x01000000u;
        const assetgen::TrimBox got =
            assetgen::visibleBox(reinterpret_cast<const uint8_t*>(pixels.data()),
                                 static_cast<size_t>(c.width) * 4, c.width, c.height);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
        EXPECT_EQ(got.w, c.want.w) << c.what;
        EXPECT_EQ(got.h, c.want.h) << c.what;
    }
}

// A picture of `w` x `h` with an opaque, patterned block at (x, y) of bw x bh, the rest transparent.
assetgen::Image pictureWithBlock(int w, int h, int x, int y, int bw, int bh, int seed) {
    // Cairo needs a flush before its pixels are written directly and mark_dirty afterwards, or it
    // may work from stale contents.
    assetgen::Image img(w, h);
    cairo_surface_flush(img.surface());
    uint8_t* data = cairo_image_surface_get_data(img.surface());
    const int stride = cairo_image_surface_get_stride(img.surface());
    for (int row = y; row < y + bh; ++row)
        for (int col = x; col < x + bw; ++col) {
            // The colour varies with position so that a shifted part is noticed: red moves by 37 a
            // column, green by 53 a row. With seed 1, column 6 of row 4 gives red 267 % 256 = 11,
            // green 213 and blue 25.
            const uint32_t v = 0xff000000u | static_cast<uint32_t>((col * 37 + row * 11 + seed) % 256) << 16 |
                               static_cast<uint32_t>((row * 53 + seed) % 256) << 8 |
                               static_cast<uint32_t>((col * row + seed) % 256);
            // Rows are `stride` bytes apart, which may be more than width * 4, so the address must
            // be built from the stride.
            std::memcpy(data + row * stride + col * 4, &v, 4);
        }
    cairo_surface_mark_dirty(img.surface());
    return img;
}

// Binary mode keeps the bytes as stored, which the comparison of two written files needs. A file
// that cannot be opened reads as an empty string.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures cover wide margins, a block against two edges, no margin, nothing visible and a
// single pixel. Each frame is rebuilt from the atlas using only what its list entry says, then
// compared with the picture saved alone.
TEST(SheetWriter, TrimmedFramesPutBackGiveTheWholePictures) {
    testing_support::TempDir dir;
    assetgen::Sheet sheet{"test/sheet", {}};
    sheet.frames.push_back({"margins.png", pictureWithBlock(41, 30, 6, 4, 20, 17, 1)});
    sheet.frames.push_back({"corner.png", pictureWithBlock(16, 16, 11, 12, 5, 4, 2)});
    sheet.frames.push_back({"full.png", pictureWithBlock(12, 9, 0, 0, 12, 9, 3)});
    sheet.frames.push_back({"empty.png", assetgen::Image(20, 10)});
    sheet.frames.push_back({"dot.png", pictureWithBlock(1, 1, 0, 0, 1, 1, 4)});
    ASSERT_TRUE(assetgen::writeSheet(sheet, dir.path()));

    engine::Value root;
    std::string error;
    ASSERT_TRUE(engine::plist::load((dir.path() / "test/sheet.plist").string(), root, &error)) << error;
    const auto& frames = root.asValueMap().at("frames").asValueMap();
    probes::Picture atlas;
    ASSERT_TRUE(probes::readPng(dir.path() / "test/sheet.png", atlas, error)) << error;

    long long keptArea = 0, wholeArea = 0;
    for (const assetgen::Frame& f : sheet.frames) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(frames.count(f.name));
        const auto& entry = frames.at(f.name).asValueMap();
        int x, y, w, h, sx, sy, sw, sh;
        ASSERT_TRUE(probes::parseRect(entry.at("frame").asString(), x, y, w, h));
        ASSERT_TRUE(probes::parseRect(entry.at("sourceColorRect").asString(), sx, sy, sw, sh));
        int ox = 0, oy = 0, W = 0, H = 0;
        ASSERT_EQ(std::sscanf(entry.at("offset").asString().c_str(), "{%d,%d}", &ox, &oy), 2);
        ASSERT_EQ(std::sscanf(entry.at("sourceSize").asString().c_str(), "{%d,%d}", &W, &H), 2);
        EXPECT_FALSE(entry.at("rotated").asBool());
        ASSERT_EQ(W, f.image.width());
        ASSERT_EQ(H, f.image.height());
        EXPECT_EQ(sw, w);
        EXPECT_EQ(sh, h);
        // Where the engine draws the kept part: centred in the picture, moved by the offset (y up).
        ASSERT_EQ((W - w) % 2, 0);
        // Both differences must be even, or the halves taken next would be rounded and the part
        // would land half a pixel off.
        ASSERT_EQ((H - h) % 2, 0);
        // For example, a 23 x 20 part cut at (5, 3) from a 41 x 30 picture needs the offset
        // {-4,2}: left is 9 - 4 = 5 and top is 5 - 2 = 3. The y offset is subtracted because it
        // points up while rows count down.
        const int left = (W - w) / 2 + ox, top = (H - h) / 2 - oy;
        EXPECT_EQ(left, sx);
        EXPECT_EQ(top, sy);
        keptArea += w * h;
        wholeArea += W * H;

        // The picture as its own file is what the atlas gives back, pixel for pixel.
        const fs::path own = dir.path() / "own.png";
        ASSERT_TRUE(f.image.save(own));
        probes::Picture want;
        ASSERT_TRUE(probes::readPng(own, want, error)) << error;
        int wrong = 0;
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                const bool inside = px >= left && px < left + w && py >= top && py < top + h;
                const uint8_t* expect = &want.rgba[(static_cast<size_t>(py) * W + px) * 4];
                uint8_t none[4] = {0, 0, 0, 0};
                // Inside the kept part the atlas pixel is used; outside it the frame stores
                // nothing, so the picture must be transparent there.
                const uint8_t* got =
                    inside
                        ? &atlas.rgba[(static_cast<size_t>(y + py - top) * atlas.width + x + px - left) * 4]
                        : none;
                // Alpha must always match, but colour is compared only where the picture has some
                // alpha, since a fully transparent pixel shows none.
                wrong += expect[3] != got[3] || (expect[3] != 0 && std::memcmp(expect, got, 3) != 0);
            }
        EXPECT_EQ(wrong, 0) << "pixels differing from the picture";
    }
    // The five pictures cover 1795 pixels in all, so the stored parts may take at most 897.
    EXPECT_LT(keptArea * 2, wholeArea) << "the margins are not stored";

    // Written again, the sheet is the same bytes.
    testing_support::TempDir again;
    ASSERT_TRUE(assetgen::writeSheet(sheet, again.path()));
    for (const char* file : {"test/sheet.png", "test/sheet.plist"})
        EXPECT_EQ(fileText(dir.path() / file), fileText(again.path() / file)) << file;
}

// Sheets drawn together share one page: each list names it, and a whole frame is the picture untrimmed
// with its edge repeated round it, so a char map's cells and a scaled picture's edges read as they
// did from a file of its own.
TEST(SheetWriter, SheetsOnOnePageNameItAndWholeFramesRepeatTheirEdges) {
    testing_support::TempDir dir;
    // Both sheets give the same third value, the page they share, and it matches the name passed
    // to writePage.
    assetgen::Sheet one{"a/one", {}, "pages/p"}, two{"b/two", {}, "pages/p"};
    one.frames.push_back({"margins.png", pictureWithBlock(41, 30, 6, 4, 20, 17, 1)});
    one.frames.push_back({"a/strip.png", pictureWithBlock(12, 9, 0, 0, 12, 9, 5), true});
    two.frames.push_back({"corner.png", pictureWithBlock(16, 16, 11, 12, 5, 4, 2)});
    ASSERT_TRUE(assetgen::writePage("pages/p", {&one, &two}, dir.path()));
    EXPECT_FALSE(fs::exists(dir.path() / "a/one.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "b/two.png"));
    probes::Picture page;
    std::string error;
    ASSERT_TRUE(probes::readPng(dir.path() / "pages/p.png", page, error)) << error;

    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    // An ASSERT inside a lambda leaves only the lambda, so a failed lookup would let the test run
    // on; the count of placed frames checked after the calls stops it. The rectangles are kept in
    // call order, and the strip must come last because it is read as placed[2].
    auto frameOf = [&](const char* sheet, const char* name, engine::ValueMap& entry) {
        engine::Value root;
        ASSERT_TRUE(engine::plist::load((dir.path() / sheet).string() + ".plist", root, &error)) << error;
        const auto& top = root.asValueMap();
        EXPECT_EQ(top.at("metadata").asValueMap().at("textureFileName").asString(), "pages/p.png") << sheet;
        entry = top.at("frames").asValueMap().at(name).asValueMap();
        Placed p{};
        ASSERT_TRUE(probes::parseRect(entry.at("frame").asString(), p.x, p.y, p.w, p.h));
        placed.push_back(p);
    };
    engine::ValueMap strip, other;
    frameOf("a/one", "margins.png", other);
    frameOf("b/two", "corner.png", other);
    frameOf("a/one", "a/strip.png", strip);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(strip.at("offset").asString(), "{0,0}");
    EXPECT_EQ(strip.at("sourceSize").asString(), "{12,9}");
    const Placed s = placed[2];
    ASSERT_EQ(s.w, 12);
    ASSERT_EQ(s.h, 9);
    // Nothing else is drawn on the ring: no two frames (a whole one with its ring) come closer.
    for (size_t i = 0; i < 2; ++i) {
        const Placed& o = placed[i];
        // With the strip at x = 20 and 12 wide, its ring takes columns 19 and 32, so another frame
        // must start at 33 or later, or end by column 18. Being clear on one side is enough.
        EXPECT_TRUE(o.x >= s.x + s.w + 1 || o.x + o.w <= s.x - 1 || o.y >= s.y + s.h + 1 ||
                    o.y + o.h <= s.y - 1)
            << "frame " << i << " touches the whole frame's ring";
    }
    const fs::path own = dir.path() / "own.png";
    ASSERT_TRUE(one.frames[1].image.save(own));
    probes::Picture want;
    ASSERT_TRUE(probes::readPng(own, want, error)) << error;
    auto pagePixel = [&](int x, int y) { return &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4]; };
    int wrong = 0;
    // Running from -1 to the size inclusive takes in the ring: 14 x 11 = 154 pixels for a 12 x 9
    // strip. Column -1 is compared with the picture's column 0, and column 12 with column 11.
    for (int py = -1; py <= s.h; ++py)
        for (int px = -1; px <= s.w; ++px) {
            // the picture's own pixel, its nearest edge pixel on the ring
            const int cx = std::clamp(px, 0, s.w - 1), cy = std::clamp(py, 0, s.h - 1);
            wrong += std::memcmp(pagePixel(s.x + px, s.y + py),
                                 &want.rgba[(static_cast<size_t>(cy) * want.width + cx) * 4], 4) != 0;
        }
    EXPECT_EQ(wrong, 0) << "pixels of the whole frame or its ring differing from the picture's edge";
}

}  // namespace
