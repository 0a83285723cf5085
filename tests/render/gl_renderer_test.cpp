// The GL ES renderer drawing into a real window: colours, blending, programs, clipping, targets and
// batching, checked on the pixels read back. Every case also leaves a PNG under <build>/render/.
#include <GLES2/gl2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/image/png_file.h"
#include "engine/platform/shader_cache.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawState;
using engine::Quad;
using engine::TextureInfo;

// Each test opens its own 1136 x 640 window and follows one path: beginFrame, submit, endFrame,
// capture, then at() to look at single pixels. Positions count from the bottom left with y
// upwards, so a fill at y = 320 is in the top half.
class GlRendererTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        OPEN_WINDOW_OR_SKIP(openWindow(1136, 640));
    }

    // A texture of one premultiplied colour.
    unsigned solidTexture(Color4B c, int w = 8, int h = 8) {
        // The bytes go in as given, so a caller wanting transparency must multiply the colour by
        // its alpha first. A failed creation is recorded but does not stop the test.
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        TextureInfo info;
        EXPECT_TRUE(renderer().createTexture(px.data(), w, h, info));
        return info.handle;
    }

    // Submits one quad with its own state. The default state has no texture, so the quad shows its
    // plain colour.
    void fill(float x, float y, float w, float h, Color4B c, DrawState s = {}) {
        const Quad q = quad(x, y, w, h, c);
        renderer().submitQuads(&q, 1, s);
    }
};

// One column of the blend picture: the base is drawn first with the default state, then the top
// with the blend under test.
struct BlendCase {
    const char* name;
    Color4B base;
    BlendFunc blend;
    Color4B top;  // as submitted (premultiplied unless the blend says otherwise)
    Rgba expected;
};

// The cases stand side by side in one frame. Half red over white, premultiplied, gives red 128 +
// 255 * 127 / 255 = 255 and green 0 + 127 = 127. With straight alpha the blend does the
// multiplying, 255 * 128 / 255 = 128, and ends at the same colour. Additive 200 + 100 is capped at
// 255.
TEST_F(GlRendererTest, BlendFunctionsMixWithWhatIsBelow) {
    const BlendCase cases[] = {
        {"premultiplied half red over white",
         {255, 255, 255, 255},
         BlendFunc::alphaPremultiplied(),
         {128, 0, 0, 128},
         {255, 127, 127, 255}},
        {"opaque green replaces red",
         {255, 0, 0, 255},
         BlendFunc::alphaPremultiplied(),
         {0, 255, 0, 255},
         {0, 255, 0, 255}},
        {"additive red onto blue",
         {0, 0, 200, 255},
         BlendFunc::additive(),
         {100, 0, 0, 255},
         {100, 0, 200, 255}},
        {"additive saturates",
         {200, 200, 200, 255},
         BlendFunc::additive(),
         {100, 100, 100, 255},
         {255, 255, 255, 255}},
        {"straight alpha half red over white",
         {255, 255, 255, 255},
         BlendFunc::alphaNonPremultiplied(),
         {255, 0, 0, 128},
         {255, 127, 127, 255}},
    };
    beginFrame();
    float x = 0.f;
    for (const BlendCase& c : cases) {
        // The base fills the column's whole height while the top covers y = 100 to 540, so y = 50
        // still shows the bare base and y = 320 the mix.
        fill(x, 0, 200, 640, c.base);
        DrawState s;
        s.blend = c.blend;
        fill(x, 100, 200, 440, c.top, s);
        // Columns are 200 wide and 220 apart. The fifth ends at 880 + 200 = 1080, which leaves x =
        // 1130 untouched for the check of the clear colour.
        x += 220.f;
    }
    endFrame();
    capture("blend_functions");
    x = 0.f;
    for (const BlendCase& c : cases) {
        // The tolerance of 2 leaves room for rounding in the blend.
        expectColor(at(x + 100, 320), c.expected, 2, c.name);
        expectColor(at(x + 100, 50), {c.base.r, c.base.g, c.base.b, 255}, 1, std::string(c.name) + " (base)");
        x += 220.f;
    }
    expectColor(at(1130, 320), {0, 0, 0, 255}, 0, "cleared to black");
}

// The vertex colour multiplies the texture: 255 * 128 / 255 = 128 for the second quad. The grey
// program has to leave it out, because pure red times a blue tint would come out black.
TEST_F(GlRendererTest, TexturesAreTintedAndGreyProgramIgnoresTint) {
    const unsigned red = solidTexture({255, 0, 0, 255});
    beginFrame();
    DrawState plain;
    plain.texture = red;
    fill(0, 0, 300, 640, {255, 255, 255, 255}, plain);    // red as it is
    fill(300, 0, 300, 640, {128, 128, 128, 255}, plain);  // tinted to half
    DrawState grey = plain;
    grey.program = engine::ShaderCache::kPositionTextureGray;
    fill(600, 0, 300, 640, {0, 0, 255, 255}, grey);  // the blue tint must not show
    endFrame();
    capture("grey_program");
    expectColor(at(150, 320), {255, 0, 0, 255}, 1, "red texture");
    expectColor(at(450, 320), {128, 0, 0, 255}, 2, "tinted half");
    // 0.299 * 255: the luma of pure red.
    const Rgba g = at(750, 320);
    expectColor(g, {76, 76, 76, 255}, 2, "grey of red");
    // The tolerance above would let the channels drift apart by a few steps; a true grey has them
    // equal.
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
}

// The loader must turn (0, 255, 0, 128) into (0, 128, 0, 128). Over black that shows green 128,
// and over white 128 + 127 = 255 with red and blue at 127. Left straight, the green over black
// would be 255.
TEST_F(GlRendererTest, PngTexturesArePremultipliedOnLoad) {
    // Straight alpha in the file: half-transparent green.
    const std::string path = tempPath("render_half_green.png").string();
    std::vector<uint8_t> px;
    // Width and height differ, so swapping them would show in the sizes checked below.
    for (int i = 0; i < 16 * 8; ++i) px.insert(px.end(), {0, 255, 0, 128});
    ASSERT_TRUE(engine::writePngFile(path, px.data(), 16, 8));
    TextureInfo info;
    ASSERT_TRUE(renderer().loadTexture(path, info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);
    EXPECT_TRUE(info.premultiplied);

    TextureInfo missing;
    EXPECT_FALSE(renderer().loadTexture(path + ".missing.png", missing));

    beginFrame();
    // White goes under the right half only; the left half keeps the black of the cleared frame, so
    // one quad is tested over both.
    fill(568, 0, 568, 640, {255, 255, 255, 255});
    DrawState s;
    s.texture = info.handle;
    fill(0, 0, 1136, 640, {255, 255, 255, 255}, s);
    endFrame();
    capture("png_premultiplied");
    expectColor(at(200, 320), {0, 128, 0, 255}, 2, "half green over black");
    expectColor(at(900, 320), {127, 255, 127, 255}, 2, "half green over white");
    std::filesystem::remove(path);
}

// The expected colours swap when the clip is inverted, since the same mask is drawn in both cases.
struct ClipCase {
    const char* name;
    bool inverted;
    Rgba inside, outside;  // the centre square and the corners
};

// What is drawn between beginStencil and useStencil marks the mask; what follows, up to
// endStencil, is limited by it. The mask covers x 468 to 668 and y 220 to 420, so (568, 320) is
// its centre and (300, 320) lies outside.
TEST_F(GlRendererTest, StencilClipsAndInvertedClipsLeaveAHole) {
    const ClipCase cases[] = {
        {"clip", false, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"inverted_clip", true, {255, 0, 0, 255}, {0, 255, 0, 255}},
    };
    for (const ClipCase& c : cases) {
        beginFrame();
        fill(0, 0, 1136, 640, {255, 0, 0, 255});  // what the hole shows
        renderer().beginStencil(c.inverted, 1.f);
        // This white marks the mask and must not reach the picture: the inverted case expects the
        // red from below at the centre.
        fill(468, 220, 200, 200, {255, 255, 255, 255});
        renderer().useStencil();
        fill(0, 0, 1136, 640, {0, 255, 0, 255});
        renderer().endStencil();
        // Lies outside the mask, so the plain clip would hide it if endStencil left the clip on.
        fill(0, 0, 40, 40, {0, 0, 255, 255});  // after the clip: everywhere again
        endFrame();
        capture(c.name);
        expectColor(at(568, 320), c.inside, 0, std::string(c.name) + " centre");
        expectColor(at(300, 320), c.outside, 0, std::string(c.name) + " outside");
        expectColor(at(20, 20), {0, 0, 255, 255}, 0, std::string(c.name) + " drawn after the clip");
    }
}

// A threshold of 0.5 drops the texel with alpha 0, so the left side stays unmarked and black. Both
// 1 and -1 switch the alpha test off, and then the transparent side marks the mask as well.
TEST_F(GlRendererTest, StencilAlphaThresholdMarksOnlyOpaqueTexels) {
    // Left texel transparent, right texel opaque; nearest texels at the far ends of the quad.
    const uint8_t px[] = {0, 0, 0, 0, 255, 255, 255, 255};
    TextureInfo mask;
    ASSERT_TRUE(renderer().createTexture(px, 2, 1, mask));
    struct {
        float threshold;
        Rgba left;
    } cases[] = {{0.5f, {0, 0, 0, 255}}, {1.f, {0, 255, 0, 255}}, {-1.f, {0, 255, 0, 255}}};
    for (const auto& c : cases) {
        beginFrame();
        renderer().beginStencil(false, c.threshold);
        DrawState s;
        s.texture = mask.handle;
        fill(0, 0, 1136, 640, {255, 255, 255, 255}, s);
        renderer().useStencil();
        fill(0, 0, 1136, 640, {0, 255, 0, 255});
        renderer().endStencil();
        endFrame();
        capture(c.threshold == 0.5f ? "alpha_threshold" : "alpha_threshold_off");
        // x = 60 samples the texture at 60 / 1136 = 0.05 and x = 1076 at 0.95. Both lie beyond the
        // texel centres at 0.25 and 0.75, so they stay clear of the stretch where filtering could
        // mix the two.
        expectColor(at(60, 320), c.left, 0, "transparent side, threshold " + std::to_string(c.threshold));
        expectColor(at(1076, 320), {0, 255, 0, 255}, 0,
                    "opaque side, threshold " + std::to_string(c.threshold));
    }
}

// Ending the inner clip must bring back the outer one, neither dropping it nor keeping the
// intersection. Blue therefore has to fill the whole left half, bottom included, and stay off the
// right half. It also paints over the green, so the intersection itself is checked in the next
// test.
TEST_F(GlRendererTest, NestedClipsIntersect) {
    beginFrame();
    renderer().beginStencil(false, 1.f);
    fill(0, 0, 568, 640, {255, 255, 255, 255});  // left half
    renderer().useStencil();
    renderer().beginStencil(false, 1.f);
    // The inner mask reaches across the whole width on purpose: the outer clip has to cut its
    // right half away.
    fill(0, 320, 1136, 320, {255, 255, 255, 255});  // top half
    renderer().useStencil();
    fill(0, 0, 1136, 640, {0, 255, 0, 255});
    renderer().endStencil();
    fill(0, 0, 1136, 640, {0, 0, 255, 255}, {});  // back in the outer clip only
    renderer().endStencil();
    endFrame();
    capture("nested_clips");
    expectColor(at(284, 480), {0, 0, 255, 255}, 0, "top left: the outer clip's later blue");
    expectColor(at(284, 160), {0, 0, 255, 255}, 0, "bottom left");
    expectColor(at(852, 480), {0, 0, 0, 255}, 0, "top right: outside the outer clip");
}

// Nothing is drawn after the inner clip, so the green shows the intersection directly. Each of the
// two black points is inside one mask and outside the other, which tells which clip failed.
TEST_F(GlRendererTest, InnerClipOnlyAllowsItsArea) {
    beginFrame();
    renderer().beginStencil(false, 1.f);
    fill(0, 0, 568, 640, {255, 255, 255, 255});
    renderer().useStencil();
    renderer().beginStencil(false, 1.f);
    fill(0, 320, 1136, 320, {255, 255, 255, 255});
    renderer().useStencil();
    fill(0, 0, 1136, 640, {0, 255, 0, 255});
    renderer().endStencil();
    renderer().endStencil();
    endFrame();
    capture("inner_clip");
    expectColor(at(284, 480), {0, 255, 0, 255}, 0, "inside both");
    expectColor(at(284, 160), {0, 0, 0, 255}, 0, "outside the inner clip");
    expectColor(at(852, 480), {0, 0, 0, 255}, 0, "outside the outer clip");
}

// A target is drawn in the middle of a frame, shown in that same frame and then read back. On
// screen its bottom left is red; in the bytes read back the first row is the top one, so that
// corner is found in the last rows.
TEST_F(GlRendererTest, RenderTargetsDrawOffscreenAndReadBackTopDown) {
    TextureInfo tex;
    // The returned id is for drawing, reading and releasing the target, with 0 for failure. The
    // handle in tex is for drawing with its picture.
    const unsigned target = renderer().createRenderTarget(64, 32, tex);
    ASSERT_NE(target, 0u);
    EXPECT_EQ(tex.width, 64);
    EXPECT_EQ(tex.height, 32);

    beginFrame();
    // Drawn before the switch to the target and checked at the end: changing targets must not lose
    // what the frame already holds.
    fill(0, 0, 100, 640, {255, 255, 255, 255});
    // The second argument is the colour the target is cleared to, which is why its untouched part
    // reads back blue.
    renderer().beginRenderTarget(target, {0.f, 0.f, 1.f, 1.f});
    fill(0, 0, 16, 16, {255, 0, 0, 255});  // the target's own points: bottom left
    renderer().endRenderTarget();
    // Target textures hold rows bottom up: v = 1 at the top shows them upright.
    DrawState s;
    s.texture = tex.handle;
    // The corners run top left, bottom left, top right, bottom right. The 64 x 32 target is shown
    // at 400 x 200, a scale of 6.25, so its 16 x 16 red square covers 100 x 100 points from (200,
    // 200). That puts (220, 220) in red and (580, 380) in blue.
    const Quad upright{{200, 400, {255, 255, 255, 255}, 0, 1},
                       {200, 200, {255, 255, 255, 255}, 0, 0},
                       {600, 400, {255, 255, 255, 255}, 1, 1},
                       {600, 200, {255, 255, 255, 255}, 1, 0}};
    renderer().submitQuads(&upright, 1, s);
    endFrame();
    capture("render_target");

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer().readRenderTarget(target, rgba));
    ASSERT_EQ(rgba.size(), size_t(64 * 32 * 4));
    auto texel = [&](int x, int y) {
        const uint8_t* p = rgba.data() + (size_t(y) * 64 + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Row 30 of 32 counted from the top is the second from the bottom, inside the red square's 16
    // rows.
    expectColor(texel(2, 30), {255, 0, 0, 255}, 0, "target bottom left (last row)");
    expectColor(texel(60, 2), {0, 0, 255, 255}, 0, "target top right (first row)");
    expectColor(at(220, 220), {255, 0, 0, 255}, 1, "target on screen, bottom left");
    expectColor(at(580, 380), {0, 0, 255, 255}, 1, "target on screen, top right");
    expectColor(at(50, 320), {255, 255, 255, 255}, 0, "the screen drawn before the target");
    renderer().releaseRenderTarget(target);
    // Once released, the id must be refused and not read.
    EXPECT_FALSE(renderer().readRenderTarget(target, rgba));
}

// The renderer may gather quads of equal state into one draw call even when others come between
// them, but only where the picture stays the same. Each part below submits a frame and checks
// drawCalls, which counts that frame alone.
TEST_F(GlRendererTest, OneDrawCallPerRunOfEqualStates) {
    const unsigned a = solidTexture({255, 0, 0, 255});
    const unsigned b = solidTexture({0, 0, 255, 255});
    std::vector<Quad> quads;
    for (int i = 0; i < 200; ++i)
        quads.push_back(quad(float(i % 40) * 28, float(i / 40) * 120, 26, 100, {255, 255, 255, 255}));

    DrawState sa;
    sa.texture = a;
    DrawState sb;
    sb.texture = b;

    beginFrame();
    for (const Quad& q : quads) renderer().submitQuads(&q, 1, sa);
    endFrame();
    EXPECT_EQ(renderer().drawCalls(), 1u) << "quads sharing one state";
    EXPECT_EQ(renderer().quadsSubmitted(), quads.size());

    beginFrame();
    // Even quads use the red texture and odd ones the blue, so two neighbours never share a state.
    // Drawn strictly in order this would take 200 calls.
    for (size_t i = 0; i < quads.size(); ++i) renderer().submitQuads(&quads[i], 1, i % 2 ? sb : sa);
    endFrame();
    capture("alternating_textures");
    // None overlaps another, so each texture's quads are drawn together, where they were.
    EXPECT_EQ(renderer().drawCalls(), 2u) << "alternating textures, apart";
    expectColor(at(13, 50), {255, 0, 0, 255}, 1, "first quad");
    expectColor(at(41, 50), {0, 0, 255, 255}, 1, "second quad");

    // Piled up, every one covers the one before: the order is kept, and the last is on top.
    beginFrame();
    // Quads 26 wide and 4 apart: the first spans 0 to 26 and the second starts at 4, so the first
    // is bare at x = 2 alone of the points checked. The last, number 10, is even and so red, and
    // spans 40 to 66. Number 9, blue, spans 36 to 62, so x = 41 and 45 would show blue if the
    // order were lost.
    for (size_t i = 0; i < 11; ++i) {
        const Quad q = quad(float(i) * 4, 0, 26, 100, {255, 255, 255, 255});
        renderer().submitQuads(&q, 1, i % 2 ? sb : sa);
    }
    endFrame();
    capture("alternating_textures_piled");
    EXPECT_EQ(renderer().drawCalls(), 11u) << "alternating textures, overlapping";
    expectColor(at(2, 50), {255, 0, 0, 255}, 1, "the first quad where nothing covers it");
    expectColor(at(45, 50), {255, 0, 0, 255}, 1, "the last quad on top");
    expectColor(at(41, 50), {255, 0, 0, 255}, 1, "the last quad on top of the one before");

    // Equal states with program names in different strings are still one run; additive is not.
    DrawState literal = sa;
    literal.program = engine::ShaderCache::kPositionTextureColor;
    // A copy at another address: the states match only if program names are compared by their
    // text. The state holds a pointer into this string, which must live until the frame has ended.
    std::string name = literal.program;
    DrawState named = sa;
    named.program = name.c_str();
    DrawState additive = named;
    additive.blend = BlendFunc::additive();
    beginFrame();
    renderer().submitQuads(&quads[0], 1, literal);
    renderer().submitQuads(&quads[1], 1, named);
    renderer().submitQuads(&quads[2], 1, additive);
    endFrame();
    // The first two share a call and the additive quad takes the second.
    EXPECT_EQ(renderer().drawCalls(), 2u);

    // A triangle list is a batch of its own; the quad after it, apart from it, joins the first.
    const engine::Vertex tri[3] = {{0, 0, {255, 255, 255, 255}, 0, 0},
                                   {10, 0, {255, 255, 255, 255}, 1, 0},
                                   {0, 10, {255, 255, 255, 255}, 0, 1}};
    beginFrame();
    renderer().submitQuads(&quads[0], 1, sa);
    renderer().submitTriangles(tri, 3, sa);
    renderer().submitQuads(&quads[1], 1, sa);
    endFrame();
    EXPECT_EQ(renderer().drawCalls(), 2u);
}

TEST_F(GlRendererTest, BigBatchesSplitAtTheIndexLimitAndStillDrawEverything) {
    // 20,000 quads are more vertices than 16-bit indices reach.
    std::vector<Quad> quads(20000, quad(0, 0, 2, 2, {10, 10, 10, 255}));
    // The first quad covers the window and the last lies on top of it, so the two pixels checked
    // need the first and the last batch both drawn, and in order. 20,000 quads have 80,000
    // vertices; 16-bit indices reach 65,536, which is 16,384 quads, and the remaining 3,616 need a
    // second call.
    quads.front() = quad(0, 0, 1136, 640, {10, 10, 10, 255});
    quads.back() = quad(500, 300, 100, 100, {0, 255, 0, 255});
    beginFrame();
    renderer().submitQuads(quads.data(), quads.size(), {});
    endFrame();
    capture("big_batch");
    EXPECT_EQ(renderer().drawCalls(), 2u);
    expectColor(at(550, 350), {0, 255, 0, 255}, 0, "the last quad");
    expectColor(at(100, 100), {10, 10, 10, 255}, 0, "the others");
}

// Textures made between frames (a new screen loading its pictures) must not take the place of the
// one the last frame drew with, which the next frame may draw with again.
TEST_F(GlRendererTest, MakingATextureLeavesTheLastDrawnOneInPlace) {
    const std::string png = tempPath("render_blue.png").string();
    // Four opaque blue pixels for a 2 x 2 file. Blue makes a mix-up with the red texture plain to
    // see.
    const std::vector<uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(engine::writePngFile(png, blue.data(), 2, 2));
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"made from pixels",
         [&] {
             return solidTexture({0, 0, 255, 255}) != 0;
         }},
        {"loaded from a file",
         [&] {
             TextureInfo info;
             return renderer().loadTexture(png, info);
         }},
        {"made for a render target",
         [&] {
             TextureInfo info;
             return renderer().createRenderTarget(16, 16, info) != 0;
         }},
    };
    DrawState red;
    red.texture = solidTexture({255, 0, 0, 255});
    for (const auto& c : cases) {
        beginFrame();
        fill(0, 0, 1136, 640, {255, 255, 255, 255}, red);
        endFrame();
        // Stands between the two frames, where no draw follows that would bind the red texture
        // again before the next frame.
        ASSERT_TRUE(c.make()) << c.name;
        beginFrame();
        fill(0, 0, 1136, 640, {255, 255, 255, 255}, red);
        endFrame();
        capture("texture_made_between_frames");
        expectColor(at(568, 320), {255, 0, 0, 255}, 1, std::string("red after a texture ") + c.name);
    }
    std::filesystem::remove(png);
}

// GL keeps an error flag until it is asked for, so the bad call is noticed at the end of the
// frame, and the logged text names endFrame and not the glEnable line.
TEST_F(GlRendererTest, GlErrorsAreLoggedWithFileOperationAndLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    beginFrame();
    glEnable(0x1234);  // not a capability: GL_INVALID_ENUM
    endFrame();
    // The sink holds a reference to the local list, so it is taken out before an assertion can
    // leave the test.
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    // A match at position 0 means the line starts with this text.
    EXPECT_EQ(lines[0].rfind("OpenGL error 0x0500 in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("gl_renderer.cpp endFrame "), std::string::npos) << lines[0];
}

// The relinked program and another one are both drawn with in the next frame. The log must stay
// empty and both halves must show their colours.
TEST_F(GlRendererTest, RelinkingTheBoundProgramBetweenFramesRaisesNoErrorAndStillDraws) {
    // Greying a sprite out and back links the shared program again between frames, while the last
    // batch left it bound.
    const unsigned red = solidTexture({255, 0, 0, 255});
    DrawState s;
    s.texture = red;
    beginFrame();
    fill(0, 0, 1136, 640, {255, 255, 255, 255}, s);
    endFrame();
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    engine::ShaderProgram* plain = cache->getProgram(engine::ShaderCache::kPositionTextureColor);
    ASSERT_NE(plain, nullptr);
    plain->link();
    // Linking sets a program's uniforms back to zero in GL, so their values have to be sent again
    // before it draws.
    plain->updateUniforms();
    EXPECT_EQ(cache->takeError(), 0u);
    beginFrame();
    fill(0, 0, 568, 640, {255, 255, 255, 255}, s);
    // The first fill was handed its state by value, so changing the program here affects the
    // second fill alone.
    s.program = engine::ShaderCache::kPositionTextureGray;
    fill(568, 0, 568, 640, {255, 255, 255, 255}, s);
    endFrame();
    engine::setLogSink({});
    EXPECT_EQ(lines, std::vector<std::string>{});
    capture("relinked_program");
    expectColor(at(284, 320), {255, 0, 0, 255}, 1, "the relinked program draws");
    expectColor(at(852, 320), {76, 76, 76, 255}, 2, "and the next program after it");
}

// Makes the three calls that rebuild after a lost context, with the context in fact still there.
// The texture handle and the program pointer taken before must keep working afterwards, since
// their holders are not told of the rebuild.
TEST_F(GlRendererTest, ContextRebuildKeepsTexturesAndProgramsUsable) {
    const unsigned red = solidTexture({255, 0, 0, 255});
    engine::ShaderProgram* grey =
        engine::ShaderCache::getInstance()->getProgram(engine::ShaderCache::kPositionTextureGray);
    renderer().invalidateStateCache();
    renderer().reloadPrograms();
    renderer().reloadTextures();
    // The same object must come back from the cache, so pointers held elsewhere stay good.
    EXPECT_EQ(grey,
              engine::ShaderCache::getInstance()->getProgram(engine::ShaderCache::kPositionTextureGray));
    beginFrame();
    DrawState s;
    s.texture = red;
    fill(0, 0, 568, 640, {255, 255, 255, 255}, s);
    s.program = engine::ShaderCache::kPositionTextureGray;
    fill(568, 0, 568, 640, {255, 255, 255, 255}, s);
    endFrame();
    capture("after_reload");
    expectColor(at(284, 320), {255, 0, 0, 255}, 1, "texture after reload");
    expectColor(at(852, 320), {76, 76, 76, 255}, 2, "grey program after reload");
}

// An update has to reach the copy that textures are reloaded from as well as the one in GL. If the
// original transparent pixels came back on a rebuild, the right half would show the white
// background.
TEST_F(GlRendererTest, UpdatedPixelsShowAndOutliveAContextRebuild) {
    TextureInfo made;
    ASSERT_TRUE(renderer().createTexture(nullptr, 64, 64, made)) << "a transparent texture to fill";
    const std::vector<uint8_t> green = [] {
        std::vector<uint8_t> px;
        for (int i = 0; i < 32 * 64; ++i) px.insert(px.end(), {0, 200, 0, 255});
        return px;
    }();
    // The rectangle is x, y, width and height in texels: columns 32 to 63 over all 64 rows, which
    // the 32 * 64 pixels above fill exactly.
    EXPECT_TRUE(renderer().updateTexture(made.handle, 32, 0, 32, 64, green.data())) << "its right half";
    TextureInfo target;
    ASSERT_NE(renderer().createRenderTarget(16, 16, target), 0u);
    // Updates that must be turned down with false. The first would end at column 40 + 32 = 72 of
    // 64; the others start above the texture, have no width, or name a handle that may not be
    // written this way.
    struct Refused {
        const char* what;
        unsigned handle;
        int x, y, w, h;
    } refused[] = {
        {"past the right edge", made.handle, 40, 0, 32, 64},
        {"above the top", made.handle, 0, -1, 8, 8},
        {"empty", made.handle, 0, 0, 0, 8},
        {"no such texture", made.handle + 1000, 0, 0, 8, 8},
        {"a render target's", target.handle, 0, 0, 8, 8},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(renderer().updateTexture(r.handle, r.x, r.y, r.w, r.h, green.data())) << r.what;

    // The plain pass comes first, so a failure in the second alone points at the rebuild. The
    // texture is updated once, before both.
    for (const bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "after a context rebuild" : "as updated");
        if (rebuilt) {
            renderer().invalidateStateCache();
            renderer().reloadPrograms();
            renderer().reloadTextures();
        }
        beginFrame();
        // White behind the texture tells transparent texels from black ones.
        fill(0, 0, 1136, 640, {255, 255, 255, 255});
        DrawState s;
        s.texture = made.handle;
        fill(0, 0, 1136, 640, {255, 255, 255, 255}, s);
        endFrame();
        capture(rebuilt ? "updated_after_reload" : "updated");
        // The 64 texels are stretched over 1136 points, so x = 284 falls on column 16 and x = 852
        // on column 48, the middles of the two halves.
        expectColor(at(284, 320), {255, 255, 255, 255}, 1, "the half left transparent");
        expectColor(at(852, 320), {0, 200, 0, 255}, 1, "the half updated");
    }
}

}  // namespace
}  // namespace render_test
