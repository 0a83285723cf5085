#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/text/true_type.h"
#include "tests/nodes/nodes_fixture.h"
#include "tests/support/log_capture.h"

namespace nodes_test {
namespace {

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// The font has to be installed at this path, because the size measured with it is the reference
// for the default names.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public NodesTest {};

TEST_F(LabelTest, DefaultFontNamesAllMeanDejaVuSans) {
    const Size reference = LabelTTF::create("Serve!", kDejaVu, 20)->getContentSize();
    EXPECT_GT(reference.width, 30.f);
    EXPECT_GT(reference.height, 20.f);
    EXPECT_LT(reference.height, 30.f);
    // An empty name, common system font names and a file that doesn't exist must all give the very
    // same size, not just a similar one.
    for (const char* name : {"", "Helvetica", "Arial", "missing.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LabelTTF::create("Serve!", name, 20)->getContentSize(), reference);
    }
}

// Width follows the longest line and height the number of lines, so two equal lines keep the width
// and exactly double the height. Doubling the font size doubles the width only to within 3 points.
TEST_F(LabelTest, SizeFollowsTextLinesAndFontSize) {
    const Size one = LabelTTF::create("0%", "", 20)->getContentSize();
    const Size longer = LabelTTF::create("100%", "", 20)->getContentSize();
    const Size twoLines = LabelTTF::create("0%\n0%", "", 20)->getContentSize();
    const Size bigger = LabelTTF::create("0%", "", 40)->getContentSize();
    EXPECT_GT(longer.width, one.width);
    EXPECT_EQ(longer.height, one.height);
    EXPECT_EQ(twoLines.width, one.width);
    EXPECT_EQ(twoLines.height, 2 * one.height);
    EXPECT_NEAR(bigger.width, 2 * one.width, 3.f);
    EXPECT_EQ(LabelTTF::create("", "", 20)->getContentSize(), (Size{0, 0}));
}

TEST_F(LabelTest, BoxAndWrapWidthFixTheSize) {
    // With both dimensions given, the box is the content size whatever the text measures.
    LabelTTF* boxed = LabelTTF::create("Tap to play", "", 27, Size{147, 60}, TextHAlignment::Center,
                                       TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), (Size{147, 60}));

    const float lineHeight = LabelTTF::create("x", "", 20)->getContentSize().height;
    // A height of 0 leaves the height open: the text wraps at 120 and the label grows by whole
    // lines.
    LabelTTF* wrapped = LabelTTF::create("win three matches in a row to earn the bonus", "", 20, Size{120, 0},
                                         TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    EXPECT_GE(wrapped->getContentSize().height, 3 * lineHeight);

    // A new string is laid out again, so the height must shrink back to one line and not keep the
    // earlier wrapping.
    wrapped->setString("short");
    EXPECT_EQ(wrapped->getContentSize().height, lineHeight);
}

TEST_F(LabelTest, ChineseComesFromTheFallbackFontAndWraps) {
    LabelTTF* cn = LabelTTF::create("幸运转盘", "", 20);
    // Each CJK glyph is about one em wide; the main font alone would draw narrow boxes.
    EXPECT_GE(cn->getContentSize().width, 4 * 18.f);
    // Ten glyphs of about 20 points need some 200, more than twice the width of 90. The text has
    // no spaces, so it can only wrap between characters.
    LabelTTF* wrapped = LabelTTF::create("完成任务获得金币奖励", "", 20, Size{90, 0}, TextHAlignment::Left,
                                         TextVAlignment::Top);
    EXPECT_GE(wrapped->getContentSize().height, 2 * cn->getContentSize().height);
}

TEST_F(LabelTest, RasterisedTextHasInkInsideItsBox) {
    engine::text::Style style;
    style.fontSize = 24;
    engine::text::Bitmap bitmap;
    ASSERT_TRUE(engine::text::render("A中", style, bitmap));
    ASSERT_GT(bitmap.width, 0);
    int inked = 0;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits alpha
    // alone; a pixel counts as inked above half coverage.
    for (size_t i = 3; i < bitmap.rgba.size(); i += 4) inked += bitmap.rgba[i] > 128;
    EXPECT_GT(inked, 40);
    // Premultiplied white: colour equals alpha.
    for (size_t i = 0; i < bitmap.rgba.size(); i += 4) ASSERT_EQ(bitmap.rgba[i], bitmap.rgba[i + 3]);
}

// Columns (x) and rows (y) that hold ink, as a box: left, top, right, bottom (exclusive).
std::array<int, 4> inkBox(const engine::text::Bitmap& b) {
    // The box starts inside out, so the first inked pixel sets all four sides. Without ink it
    // stays that way, with left and top at the full size and right and bottom at 0.
    std::array<int, 4> box{b.width, b.height, 0, 0};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] > 64) {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                // The plus one makes the right side exclusive: ink in column 5 alone gives left 5
                // and right 6.
                box[2] = std::max(box[2], x + 1);
                box[3] = std::max(box[3], y + 1);
            }
    return box;
}

// Each flag is checked both ways, so left-aligned text must touch the left side and also stay away
// from the right. The limits leave 10 points at the sides of the 300 wide box and 12 at the top
// and bottom of its 120 height.
TEST_F(LabelTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        engine::text::Style style;
        style.fontSize = 20;
        style.dimensions = Size{300, 120};
        style.hAlign = c.h;
        style.vAlign = c.v;
        engine::text::Bitmap b;
        ASSERT_TRUE(engine::text::render("HHH", style, b));
        ASSERT_EQ(b.width, 300);
        const auto box = inkBox(b);
        SCOPED_TRACE(testing::Message()
                     << "ink " << box[0] << "," << box[1] << " to " << box[2] << "," << box[3]);
        EXPECT_EQ(box[0] < 10, c.nearLeft);
        EXPECT_EQ(box[2] > 290, c.nearRight);
        EXPECT_EQ(box[1] < 12, c.nearTop);
        EXPECT_EQ(box[3] > 108, c.nearBottom);
        // Being away from every side doesn't prove centring, so the middle of the ink is also
        // compared with the middle of the box, (150, 60).
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR((box[0] + box[2]) / 2.0, 150.0, 3.0);
            EXPECT_NEAR((box[1] + box[3]) / 2.0, 60.0, 4.0);
        }
    }
}

TEST_F(LabelTest, OversizedBoxIsCutToATextureSide) {
    testing_support::LogCapture logs;
    LabelTTF* label =
        LabelTTF::create("wide", "", 20, Size{100000, 30}, TextHAlignment::Left, TextVAlignment::Top);
    // Only the side that is too long is cut; the height of 30 stays as asked.
    EXPECT_EQ(label->getContentSize(), (Size{4096, 30}));
    EXPECT_TRUE(logs.contains("is cut to 4096"));
}

// The bytes 0xff and 0xfe never occur in valid UTF-8. The label must come out wider than "okok",
// so they take up room instead of being dropped or ending the text.
TEST_F(LabelTest, MalformedUtf8DoesNotStopTheLabel) {
    LabelTTF* label = LabelTTF::create(std::string("ok\xff\xfe") + "ok", "", 20);
    EXPECT_GT(label->getContentSize().width, LabelTTF::create("okok", "", 20)->getContentSize().width);
}

TEST_F(LabelTest, DigitLabelCellsAndSize) {
    // 16 glyphs of 14 x 22 from '+': "+,-./0123456789:".
    writePng("digits.png", 14 * 8, 22 * 2);
    engine::LabelAtlas* label = engine::LabelAtlas::create("1,5", "digits.png", 14, 22, '+');
    ASSERT_NE(label, nullptr);
    // Every cell has the same width, so three characters take 3 * 14 = 42, and the second starts
    // at x 14.
    EXPECT_EQ(label->getContentSize(), (Size{42, 22}));
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0, 0}));
    const auto& quads = label->getLocalQuads();
    ASSERT_EQ(quads.size(), 3u);
    // '1' is glyph 6: column 6 of row 0; '5' is glyph 10: column 2 of row 1.
    EXPECT_FLOAT_EQ(quads[0].tl.u, 6 * 14.f / 112);
    EXPECT_FLOAT_EQ(quads[0].tl.v, 0.f);
    EXPECT_FLOAT_EQ(quads[2].tl.u, 2 * 14.f / 112);
    EXPECT_FLOAT_EQ(quads[2].tl.v, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].bl.x, 14.f);

    label->setString("100");
    EXPECT_EQ(label->getContentSize(), (Size{42, 22}));
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.f);
}

// A char map packed into a sheet: the same cells as the map alone, found at the frame's place.
TEST_F(LabelTest, DigitLabelFromAFrameUsesTheCellsOfItsPlace) {
    writePng("digits.png", 14 * 8, 22 * 2);
    writePng("page.png", 300, 100);
    engine::LabelAtlas* alone = engine::LabelAtlas::create("1,5", "digits.png", 14, 22, '+');
    engine::Texture2D* page = engine::TextureCache::getInstance()->addImage("page.png");
    ASSERT_TRUE(alone && page);
    const engine::Rect place{150, 30, 14 * 8, 22 * 2};
    engine::LabelAtlas* packed = engine::LabelAtlas::createWithSpriteFrame(
        "1,5", engine::SpriteFrame::createWithTexture(page, place), 14, 22, '+');
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->getTexture(), page);
    EXPECT_EQ(packed->getContentSize(), alone->getContentSize());
    const auto& a = alone->getLocalQuads();
    const auto& p = packed->getLocalQuads();
    ASSERT_EQ(p.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (auto corner : {&engine::Quad::tl, &engine::Quad::bl, &engine::Quad::tr, &engine::Quad::br}) {
            const engine::Vertex &va = a[i].*corner, &vp = p[i].*corner;
            EXPECT_FLOAT_EQ(vp.x, va.x) << "glyph " << i;
            EXPECT_FLOAT_EQ(vp.y, va.y) << "glyph " << i;
            // The same pixel of the map, counted from the frame's corner in the page.
            EXPECT_FLOAT_EQ(vp.u * 300.f, place.origin.x + va.u * 112.f) << "glyph " << i;
            EXPECT_FLOAT_EQ(vp.v * 100.f, place.origin.y + va.v * 44.f) << "glyph " << i;
        }
    packed->setString("1,5:");  // ':' is the last cell; nothing past the frame is ever shown
    ASSERT_EQ(packed->getLocalQuads().size(), 4u);
    EXPECT_FLOAT_EQ(packed->getLocalQuads()[3].br.u * 300.f, place.getMaxX());
    EXPECT_FLOAT_EQ(packed->getLocalQuads()[3].br.v * 100.f, place.getMaxY());
    packed->setString("1;");  // past the map's cells: an empty cell
    EXPECT_EQ(packed->getLocalQuads().size(), 1u);

    // A trimmed or rotated frame would put the cells off the grid: refused, with a line saying why.
    testing_support::LogCapture log;
    const engine::Rect trimmedPart{150, 30, 100, 44};
    EXPECT_EQ(engine::LabelAtlas::createWithSpriteFrame(
                  "1", engine::SpriteFrame::createWithTexture(page, trimmedPart, false, {-6, 0}, place.size),
                  14, 22, '+'),
              nullptr);
    EXPECT_EQ(
        engine::LabelAtlas::createWithSpriteFrame(
            "1", engine::SpriteFrame::createWithTexture(page, place, true, {}, place.size), 14, 22, '+'),
        nullptr);
    EXPECT_EQ(engine::LabelAtlas::createWithSpriteFrame("1", nullptr, 14, 22, '+'), nullptr);
    EXPECT_EQ(log.count("char map frame"), 3);
}

// Holds just R (82), G (71) and the space (32), with one kerning pair for R followed by G. The
// space has no picture, only an advance of 10.
const char* kFont =
    R"(info face="Ready" size=32 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1 packed=0
page id=0 file="ready.png"
chars count=3
char id=82 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0 chnl=15
char id=71 x=20 y=0 width=18 height=30 xoffset=0 yoffset=2 xadvance=19 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15
kernings count=1
kerning first=82 second=71 amount=-3
)";

TEST_F(LabelTest, BitmapFontLaysOutGlyphsWithOffsetsAndKerning) {
    writePng("readyFont/ready.png", 128, 64);
    writeFile("readyFont/ready.fnt", kFont);
    engine::LabelBMFont* label = engine::LabelBMFont::create("RG", "readyFont/ready.fnt");
    ASSERT_NE(label, nullptr);
    // 22 for R, kerning -3, 19 for G.
    EXPECT_EQ(label->getContentSize(), (Size{38, 36}));
    const auto& q = label->getLocalQuads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].bl.x, 1.f);         // x offset
    EXPECT_FLOAT_EQ(q[0].tl.y, 36.f - 2.f);  // y offset from the line's top
    EXPECT_FLOAT_EQ(q[1].bl.x, 22.f - 3.f);  // after R's advance and the kerning
    EXPECT_FLOAT_EQ(q[1].tl.u, 20.f / 128);

    label->setString("R\nR G");
    EXPECT_EQ(label->getContentSize().height, 72.f);
    EXPECT_EQ(label->getLocalQuads().size(), 3u);  // spaces draw nothing
}

// Where each drawn glyph of a wrapped label lands: its left edge and its line.
struct PlacedGlyph {
    float x;
    int line;
    bool operator==(const PlacedGlyph&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PlacedGlyph;
// failures then show positions instead of raw bytes.
void PrintTo(const PlacedGlyph& g, std::ostream* os) {
    *os << "(x " << g.x << ", line " << g.line << ")";
}

std::vector<PlacedGlyph> placedGlyphs(engine::LabelBMFont* label, float lineHeight) {
    std::vector<PlacedGlyph> out;
    const float height = label->getContentSize().height;
    for (const engine::Quad& q : label->getLocalQuads()) {
        // Every glyph of the small font hangs 2 points below its line's top.
        out.push_back({q.bl.x, static_cast<int>((height - q.tl.y - 2.f) / lineHeight)});
    }
    return out;
}

TEST_F(LabelTest, BitmapFontWrapsBetweenWordsAtTheWidth) {
    writePng("readyFont/ready.png", 128, 64);
    writeFile("readyFont/ready.fnt", kFont);
    // R advances 22, G 19, a space 10; R then G kerns by -3. A glyph wraps when its advance would
    // pass the width, and only a word after a space moves.
    struct Case {
        const char* text;
        float width;
        std::vector<PlacedGlyph> glyphs;
    };
    // In "R RG" at 56, the second R ends at 22 + 10 + 22 = 54 and fits, but G would end at 54 - 3
    // + 19 = 70, so both move down. In "R G R" at 60 the second space ends at 61, yet a space
    // starts no line itself; only the R after it wraps.
    const Case cases[] = {
        {"R G", 40, {{1, 0}, {0, 1}}},                      // the word's first glyph is the one too wide
        {"R RG", 56, {{1, 0}, {1, 1}, {22 - 3, 1}}},        // the word's second glyph is; the word moves
        {"R G", 51, {{1, 0}, {32, 0}}},                     // ends exactly at the width: no wrap
        {"RGRG", 30, {{1, 0}, {19, 0}, {39, 0}, {57, 0}}},  // one long word stays whole
        {"R G\nR G", 40, {{1, 0}, {0, 1}, {1, 2}, {0, 3}}},
        {"R G R", 60, {{1, 0}, {32, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LabelBMFont* label = engine::LabelBMFont::create(c.text, "readyFont/ready.fnt", c.width);
        ASSERT_NE(label, nullptr);
        const std::vector<PlacedGlyph> glyphs = placedGlyphs(label, 36);
        EXPECT_EQ(glyphs, c.glyphs);
        const int lines = c.glyphs.back().line + 1;
        // A wrapped label keeps the width it was given, even when one long word reaches past it,
        // and its height counts whole lines.
        EXPECT_EQ(label->getContentSize(), (Size{c.width, 36.f * lines}));
    }
}

TEST_F(LabelTest, ReadyFontWrapsAShortLastWord) {
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
    // "abc " advances 169 points; the "d" after the space would end at 221.
    engine::LabelBMFont* label = engine::LabelBMFont::create("abc d", "readyFont/readyfont.fnt", 200);
    ASSERT_NE(label, nullptr);
    const auto& quads = label->getLocalQuads();
    // The space yields no quad, so the four are a, b, c and d, and index 3 is the wrapped letter.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(label->getContentSize(), (Size{200, 2 * 98}));
    EXPECT_FLOAT_EQ(quads[3].bl.x, -4.f);         // d's own x offset on a fresh line
    EXPECT_FLOAT_EQ(quads[3].tl.y, 98.f - 12.f);  // the second line's top less d's y offset
}

// Character codes a damaged font file can give that are no code point: those lines are skipped, the
// sound glyphs still draw, and a font left with none is malformed.
TEST_F(LabelTest, BitmapFontLinesWithoutACodePointAreSkipped) {
    // The ids are negative, above the last code point, far beyond any integer, and not a number.
    // The common and page lines are sound, so the glyph lines alone decide whether the font loads.
    const std::string head =
        "common lineHeight=20 base=16\npage id=0 file=\"page.png\"\n"
        "char id=-1 x=0 y=0 width=4 height=4 xadvance=5\n"
        "char id=4294967295 x=0 y=0 width=4 height=4 xadvance=5\n"
        "char id=1e20 x=0 y=0 width=4 height=4 xadvance=5\n"
        "char id=-nan x=0 y=0 width=4 height=4 xadvance=5\n"
        "kerning first=-1 second=99999999999 amount=3\n";
    writePng("page.png", 16, 16);
    writeFile("codes.fnt", head + "char id=65 x=0 y=0 width=6 height=8 xadvance=7\n");
    engine::LabelBMFont* label = engine::LabelBMFont::create("A", "codes.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLocalQuads().size(), 1u);

    testing_support::LogCapture logs;
    writeFile("nocodes.fnt", head);
    EXPECT_EQ(engine::LabelBMFont::create("A", "nocodes.fnt"), nullptr);
    // Exactly one message is expected: the failure is reported once for the font as a whole.
    EXPECT_EQ(logs.count("\"nocodes.fnt\" is malformed: no glyphs"), 1);
}

TEST_F(LabelTest, MissingOrBrokenBitmapFontGivesNoLabel) {
    testing_support::LogCapture logs;
    EXPECT_EQ(engine::LabelBMFont::create("1", "none.fnt"), nullptr);
    EXPECT_TRUE(logs.contains("none.fnt"));
    // The file can be read but holds only an info line, so it has to fail as malformed, unlike the
    // first case, where there is no file.
    writeFile("broken.fnt", "info face=\"x\"\n");
    EXPECT_EQ(engine::LabelBMFont::create("1", "broken.fnt"), nullptr);
    EXPECT_TRUE(logs.contains("malformed"));
}

}  // namespace
}  // namespace nodes_test
