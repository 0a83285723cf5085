/*
 * Draws sprites through the running scene of the shared fixture and checks the recorded quads,
 * states and draw counts. The set-up writes a small atlas with one whole and one trimmed frame,
 * loads it into the frame cache and starts a scene. The tests then take sprites by frame name, add
 * them to that scene, draw once and compare corners, texture coordinates or colours with numbers
 * worked out by hand. Loading has to come after the files are written, and a sprite has to be in
 * the scene before a draw can record it.
 */
#include <gtest/gtest.h>

#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "tests/nodes/nodes_fixture.h"

namespace nodes_test {
namespace {

using engine::Quad;
using engine::Sprite;
using engine::Vec2;

// The offset runs from the centre of the untrimmed picture to the centre of the kept part, y up.
// For trimmed.png: (7, 3) + (1, -1) = (8, 2), less half of 6 x 4 gives the corner (5, 0).
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{10,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{10,20}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{30,0},{6,4}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{14,6}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";

class SpriteTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("atlas.png", 64, 64);
        writeFile("atlas.plist", kSheet);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
        m_scene = runScene();
    }

    // The one quad the sprite submitted.
    Quad drawn(Sprite* s) {
        // Adds the sprite as well as drawing it, so a test that draws the same sprite again calls
        // drawOnce() instead.
        m_scene->addChild(s);
        drawOnce();
        const auto quads = m_renderer.allQuads();
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? Quad{} : quads.front();
    }

    engine::Scene* m_scene = nullptr;
};

// The tolerance absorbs the float rounding that a rotation brings in.
void expectAt(const engine::Vertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-3f);
    EXPECT_NEAR(v.y, y, 1e-3f);
}

struct PlacementCase {
    const char* what;
    Vec2 anchor;
    float rotation;
    // Expected corners: top-left, bottom-left, top-right, bottom-right.
    Vec2 tl, bl, tr, br;
};

// In the turned case the top-left corner starts at (-5, 10) from the centre. A clockwise quarter
// turn maps (x, y) to (y, -x), which gives (10, 5) and so (110, 105).
TEST_F(SpriteTest, CornersFollowPositionAnchorAndRotation) {
    // plain.png is 10 x 20, placed at (100, 100).
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, 0.f, {95, 110}, {95, 90}, {105, 110}, {105, 90}},
        {"corner anchor", {0.f, 0.f}, 0.f, {100, 120}, {100, 100}, {110, 120}, {110, 100}},
        {"top-right anchor", {1.f, 1.f}, 0.f, {90, 100}, {90, 80}, {100, 100}, {100, 80}},
        // A quarter turn clockwise about the centre: the top edge ends up on the right.
        {"turned clockwise", {0.5f, 0.5f}, 90.f, {110, 105}, {90, 105}, {110, 95}, {90, 95}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
        ASSERT_NE(s, nullptr);
        s->setAnchorPoint(c.anchor);
        s->setPosition(100.f, 100.f);
        s->setRotation(c.rotation);
        const Quad q = drawn(s);
        expectAt(q.tl, c.tl.x, c.tl.y);
        expectAt(q.bl, c.bl.x, c.bl.y);
        expectAt(q.tr, c.tr.x, c.tr.y);
        expectAt(q.br, c.br.x, c.br.y);
        // Without this the next case would record two quads, and drawn() expects one.
        s->removeFromParent();
    }
}

TEST_F(SpriteTest, TrimmedFrameDrawsWhereItWasCutFromAndFlipsMirrorIt) {
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(s, nullptr);
    // The content size is that of the untrimmed picture, so anchors and layout ignore the
    // trimming.
    EXPECT_EQ(s->getContentSize(), (engine::Size{14, 6}));
    s->setAnchorPoint({0.f, 0.f});
    Quad q = drawn(s);
    // Kept part: 6 x 4 at (5, 0) of the 14 x 6 picture (y up).
    expectAt(q.bl, 5, 0);
    expectAt(q.tr, 11, 4);
    EXPECT_FLOAT_EQ(q.tl.u, 30.f / 64);
    EXPECT_FLOAT_EQ(q.tr.u, 36.f / 64);

    s->setFlipX(true);
    drawOnce();
    q = m_renderer.allQuads().front();
    // The kept part spans 5 to 11 of a width of 14, so mirrored it spans 14 - 11 = 3 to 14 - 5 =
    // 9.
    expectAt(q.bl, 3, 0);  // mirrored within the content box
    expectAt(q.tr, 9, 4);
    EXPECT_FLOAT_EQ(q.tl.u, 36.f / 64);  // and the picture runs the other way
    EXPECT_FLOAT_EQ(q.tr.u, 30.f / 64);

    s->setFlipX(false);
    s->setFlipY(true);
    drawOnce();
    q = m_renderer.allQuads().front();
    // Kept rows 0 to 4 of a height of 6 mirror to 2 to 6, so the bottom edge rises to 2.
    expectAt(q.bl, 5, 2);
    EXPECT_FLOAT_EQ(q.tl.v, 4.f / 64);
    EXPECT_FLOAT_EQ(q.bl.v, 0.f);
}

TEST_F(SpriteTest, ColourOpacityBlendAndProgramReachTheRenderer) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setColor({255, 0, 128});
    // Expected colour: red 255 * 128 / 255 = 128, blue 128 * 128 / 255 = 64 after rounding, and
    // alpha stays 128.
    s->setOpacity(128);
    s->setBlendFunc(engine::BlendFunc::additive());
    s->setProgramName("ShaderPositionTextureGray");
    m_scene->addChild(s);
    drawOnce();
    ASSERT_EQ(m_renderer.calls.size(), 1u);
    const auto& call = m_renderer.calls.front();
    EXPECT_EQ(call.program, "ShaderPositionTextureGray");
    EXPECT_EQ(call.blend, engine::BlendFunc::additive());
    EXPECT_EQ(call.texture, s->getTexture()->getName());
    // Premultiplied: colour scaled by the opacity.
    EXPECT_EQ(call.quads.front().tl.color, (engine::Color4B{128, 0, 64, 128}));

    s->setProgramName("ShaderPositionTextureColor");
    // The record is emptied before the draw, so front() is the call made with the new program.
    drawOnce();
    EXPECT_EQ(m_renderer.calls.front().program, "ShaderPositionTextureColor");
}

TEST_F(SpriteTest, DisplayFrameSwapsPictureAndSize) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    engine::SpriteFrame* trimmed = engine::SpriteFrameCache::getInstance()->findSpriteFrame("trimmed.png");
    s->setDisplayFrame(trimmed);
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));
    EXPECT_EQ(s->getContentSize(), (engine::Size{14, 6}));
    EXPECT_EQ(s->displayFrame(), trimmed);
}

TEST_F(SpriteTest, SpritesOfOneAtlasBatchIntoOneDrawCall) {
    for (int i = 0; i < 50; ++i) {
        // Both frames lie on one texture, so alternating them must not break the batch.
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "plain.png" : "trimmed.png");
        s->setPosition(static_cast<float>(i), 10.f);
        m_scene->addChild(s);
    }
    drawOnce();
    EXPECT_EQ(m_renderer.quadsSubmitted(), 50u);
    EXPECT_EQ(m_renderer.drawCalls(), 1u);
}

TEST_F(SpriteTest, WholeImageSpriteTakesTheImageSize) {
    writePng("pic.png", 30, 12);
    Sprite* s = Sprite::create("pic.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), (engine::Size{30, 12}));
    EXPECT_EQ(s->getTextureRect(), (engine::Rect{0, 0, 30, 12}));
}

}  // namespace
}  // namespace nodes_test
