/*
 * Checks effect nodes by what they submit to a recording renderer, not by pixels. A typical test
 * builds a node, adds it to m_scene, calls drawOnce() and reads the quads, vertices, blend or
 * stencil state left in m_renderer.calls. Streaks and particles also depend on time, so their
 * tests call step() and count points or particles between draws. Some tests need no drawing and
 * query the node directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/motion_streak.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/scale9_sprite.h"
#include "tests/nodes/nodes_fixture.h"
#include "tests/support/log_capture.h"

namespace nodes_test {
namespace {

using Kind = RecordingRenderer::Call::Kind;
using engine::Rect;
using engine::Vec2;

class EffectNodesTest : public NodesTest {
  protected:
    // The 200 x 20 bar.png is shared by several tests, and the expected rectangles and texture
    // coordinates are worked out from that size.
    void SetUp() override {
        NodesTest::SetUp();
        writePng("bar.png", 200, 20);
        m_scene = runScene();
    }
    engine::Scene* m_scene = nullptr;
};

// The midpoint is the place the bar grows from and the rate says along which axis. With midpoint x
// 1 and 25 percent, 50 of the 200 points show, from x 150 to 200; with midpoint x 0.5 and 50
// percent, 100 points show, from 50 to 150.
struct BarCase {
    const char* what;
    Vec2 midpoint, rate;
    float percentage;
    Rect visible;  // in points of the 200 x 20 bar
};

TEST_F(EffectNodesTest, BarShowsThePartTheMidpointRateAndPercentageSay) {
    const BarCase cases[] = {
        {"from the left, half", {0, 1}, {1, 0}, 50, {0, 0, 100, 20}},
        {"from the left, full", {0, 1}, {1, 0}, 100, {0, 0, 200, 20}},
        {"from the right, a quarter", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},
        {"from the middle outwards", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
        {"from the bottom", {0, 0}, {0, 1}, 50, {0, 0, 200, 10}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // With the anchor at the bottom-left corner and no position set, quad coordinates equal
        // points of the bar and can be compared with c.visible directly.
        bar->setAnchorPoint({0, 0});
        m_scene->addChild(bar);
        drawOnce();
        const auto quads = m_renderer.allQuads();
        // One quad in every round means that each drawOnce() starts with a fresh recording.
        ASSERT_EQ(quads.size(), 1u);
        const engine::Quad& q = quads.front();
        EXPECT_NEAR(q.bl.x, c.visible.getMinX(), 1e-3f);
        EXPECT_NEAR(q.bl.y, c.visible.getMinY(), 1e-3f);
        EXPECT_NEAR(q.tr.x, c.visible.getMaxX(), 1e-3f);
        EXPECT_NEAR(q.tr.y, c.visible.getMaxY(), 1e-3f);
        // The picture is cut, not squeezed.
        EXPECT_NEAR(q.tr.u, c.visible.getMaxX() / 200.f, 1e-4f);
        // A bar left in the scene would add its own quad to the next case.
        bar->removeFromParent();
    }
}

// A new timer stands at zero percent, which must give no draw call at all, not an empty quad. Its
// content size stays that of the whole picture, so layout doesn't depend on progress.
TEST_F(EffectNodesTest, EmptyBarDrawsNothingAndPercentageIsClamped) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    m_scene->addChild(bar);
    drawOnce();
    EXPECT_TRUE(m_renderer.calls.empty());
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0.f);
    EXPECT_EQ(bar->getContentSize(), (engine::Size{200, 20}));
}

TEST_F(EffectNodesTest, InvertedClipDrawsStencilFirstThenTheChildren) {
    // The tutorial mask: a dark layer with a transparent circle cut out of it.
    engine::DrawNode* hole = engine::DrawNode::create();
    std::vector<Vec2> circle;
    // The points lie on a circle of radius 70 around (300, 200), in order round the edge as a
    // polygon needs them.
    for (int i = 0; i < 1000; ++i) {
        const float a = static_cast<float>(i) * 2.f * 3.14159265f / 1000.f;
        circle.push_back({300 + 70 * std::cos(a), 200 + 70 * std::sin(a)});
    }
    hole->drawPolygon(circle, engine::Color4F{0, 0, 0, 0}, 0, engine::Color4F{0, 0, 0, 0});
    engine::Node* stencil = engine::Node::create();
    stencil->addChild(hole);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(1000.5f);
    clip->addChild(engine::LayerColor::create({0, 0, 0, 190}));
    m_scene->addChild(clip, 1);
    drawOnce();

    std::vector<Kind> kinds;
    for (const auto& c : m_renderer.calls) kinds.push_back(c.kind);
    // The order is the point of the test: the stencil shape falls between BeginStencil and
    // UseStencil, and the layer's quad between UseStencil and EndStencil. A child drawn earlier
    // would not be clipped, and without EndStencil later nodes would be.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BeginStencil, Kind::Triangles, Kind::UseStencil, Kind::Quads,
                                        Kind::EndStencil}));
    const auto& begin = m_renderer.calls.front();
    EXPECT_TRUE(begin.inverted);
    // A threshold of 1 or more means every drawn stencil pixel counts, transparent ones too.
    EXPECT_LT(begin.threshold, 0.f);
    // A polygon of n corners splits into n - 2 triangles, so 1000 points give 998 triangles of
    // three vertices each. They must be submitted even though their alpha is 0, since here they
    // only mark the stencil.
    EXPECT_EQ(m_renderer.calls[1].vertices.size(), 998u * 3);
    EXPECT_EQ(m_renderer.calls[1].vertices.front().color.a, 0);
}

// A threshold inside the normal range reaches the renderer unchanged, and a clip is not inverted
// unless asked.
TEST_F(EffectNodesTest, ClipThresholdBelowOnePassesThrough) {
    engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create("bar.png"));
    clip->setAlphaThreshold(0.5f);
    clip->addChild(engine::Sprite::create("bar.png"));
    m_scene->addChild(clip);
    drawOnce();
    ASSERT_FALSE(m_renderer.calls.empty());
    EXPECT_FALSE(m_renderer.calls.front().inverted);
    EXPECT_FLOAT_EQ(m_renderer.calls.front().threshold, 0.5f);
}

TEST_F(EffectNodesTest, DrawNodeShapesBecomeTriangles) {
    engine::DrawNode* d = engine::DrawNode::create();
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    d->drawPolygon(square, 4, {1, 0, 0, 1}, 0, {});
    // Four corners make two triangles, six vertices; the border width of 0 adds none.
    EXPECT_EQ(d->getTriangles().size(), 6u);
    d->drawSegment({0, 0}, {10, 0}, 2, {1, 1, 1, 1});
    d->drawDot({5, 5}, 3, {1, 1, 1, 0.5f});
    EXPECT_GT(d->getTriangles().size(), 6u);
    EXPECT_EQ(d->getTriangles()[0].color, (engine::Color4B{255, 0, 0, 255}));
    // The dot was added last, so back() is one of its vertices. Colours are stored premultiplied:
    // white at alpha 0.5 gives 0.5 * 255 = 127.5, rounded to 128 in all four channels.
    EXPECT_EQ(d->getTriangles().back().color, (engine::Color4B{128, 128, 128, 128}));
    d->clear();
    EXPECT_TRUE(d->getTriangles().empty());
}

// The streak fades over 0.2 s and needs 14 points of movement before it stores another point. From
// x 0, a move to 10 adds nothing, while 20 is far enough from the stored point.
TEST_F(EffectNodesTest, StreakAddsPointsPastTheMinimumSegmentAndFadesThem) {
    writePng("streak.png", 8, 32);
    engine::MotionStreak* tail = engine::MotionStreak::create(0.2f, 14, 20, {255, 255, 255}, "streak.png");
    ASSERT_NE(tail, nullptr);
    tail->setBlendFunc(engine::BlendFunc::additive());
    m_scene->addChild(tail);
    step();
    EXPECT_EQ(tail->getPointCount(), 1u);
    tail->setPosition(10, 0);  // under the minimum segment
    step();
    EXPECT_EQ(tail->getPointCount(), 1u);
    tail->setPosition(20, 0);
    step();
    EXPECT_EQ(tail->getPointCount(), 2u);
    drawOnce();
    ASSERT_EQ(m_renderer.calls.size(), 1u);
    EXPECT_EQ(m_renderer.calls.front().blend, engine::BlendFunc::additive());
    // Two segments: the stored points and the head.
    EXPECT_EQ(m_renderer.calls.front().vertices.size(), 6u);
    step(12);  // 0.2 s without moving: the old points fade away, one stays at the head
    EXPECT_EQ(tail->getPointCount(), 1u);
    tail->setPosition(500, 0);
    // After the jump to x 500, reset() empties the trail at once, without waiting for a step, so
    // no streak is left across the gap.
    tail->reset();
    EXPECT_EQ(tail->getPointCount(), 0u);
}

const char* kParticles = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>100</integer>
  <key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
  <key>speed</key><real>100</real><key>speedVariance</key><real>0</real>
  <key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
  <key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>4</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

// The rate is 100 particles over a life of 2 s, so 50 a second: 30 frames are 0.5 s and give 25.
// Frame 119 is the last before the first particle reaches its 2 s, which is why the growing part
// of the table ends there.
TEST_F(EffectNodesTest, ParticlesAreEmittedAtMaxOverLifePerSecondUpToTheMax) {
    writePng("fx/spark.png", 16, 16);
    writeFile("fx/particles.plist", kParticles);
    std::srand(7);
    engine::ParticleSystem* ps = engine::ParticleSystem::create("fx/particles.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 50.f);
    // Premultiplied textures: "source alpha" becomes "one".
    EXPECT_EQ(ps->getBlendFunc(), engine::BlendFunc::additive());
    m_scene->addChild(ps);
    const std::pair<int, size_t> expected[] = {{30, 25}, {60, 50}, {90, 75}, {119, 99}};
    int tick = 0;
    for (auto [at, count] : expected) {
        // The table holds frame numbers counted from the start, while step() takes how many more
        // to run.
        step(at - tick);
        tick = at;
        EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), static_cast<double>(count), 1.0)
            << "tick " << at;
    }
    // From then on the oldest die as fast as new ones come.
    step(121);
    EXPECT_GE(ps->getParticleCount(), 95u);
    EXPECT_LE(ps->getParticleCount(), 100u);
    drawOnce();
    // Each living particle is submitted as one quad, so the drawn number must match the count.
    EXPECT_EQ(m_renderer.quadsSubmitted(), ps->getParticleCount());

    // Stopping ends the emission but leaves the living particles to finish; 130 frames is a little
    // more than the 120 of one life.
    ps->stopSystem();
    step(130);  // every particle has lived its 2 s
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

// Here spark.png is never written, so the system has to log and use a substitute texture. A list
// that can't be found is different: it gives no system at all.
TEST_F(EffectNodesTest, ParticleListWithoutItsTextureStillEmits) {
    std::string list = kParticles;
    writeFile("bare.plist", list);
    testing_support::LogCapture logs;
    engine::ParticleSystem* ps = engine::ParticleSystem::create("bare.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_NE(ps->getTexture(), nullptr);
    EXPECT_TRUE(logs.contains("plain dot"));
    EXPECT_EQ(engine::ParticleSystem::create("none.plist"), nullptr);
}

TEST_F(EffectNodesTest, ParticleCountAskedForIsBounded) {
    std::string list = kParticles;
    // The 22 is the length of the text searched for, so the whole element is swapped and the list
    // stays well-formed.
    list.replace(list.find("<integer>100</integer>"), 22, "<integer>2000000000</integer>");
    writeFile("huge.plist", list);
    testing_support::LogCapture logs;
    engine::ParticleSystem* ps = engine::ParticleSystem::create("huge.plist");
    ASSERT_NE(ps, nullptr);
    // The limit is applied while the list is loaded, before any particle is emitted, and the cut
    // is logged.
    EXPECT_EQ(ps->getTotalParticles(), 10000u);
    EXPECT_TRUE(logs.contains("at most"));
}

// Blend factors a damaged list gives that are no GL blend factor take the defaults (one,
// one-minus-source-alpha), as when the keys are missing.
TEST_F(EffectNodesTest, ParticleBlendFactorsThatAreNoFactorTakeTheDefaults) {
    // Both element types are tried, since a value may come as an integer or a real; 1e30 is also
    // far too large to convert to an int.
    for (const char* factors :
         {"<integer>-140</integer><key>blendFuncDestination</key><integer>99999</integer>",
          "<real>-5.5</real><key>blendFuncDestination</key><real>1e30</real>"}) {
        SCOPED_TRACE(factors);
        std::string list = kParticles;
        const std::string was = "<integer>770</integer><key>blendFuncDestination</key><integer>1</integer>";
        // The searched text spans both values, so one replacement changes source and destination
        // together. It must match kParticles exactly: if find() returned npos, replace() would
        // throw std::out_of_range.
        list.replace(list.find(was), was.size(), factors);
        writeFile("odd_blend.plist", list);
        engine::ParticleSystem* ps = engine::ParticleSystem::create("odd_blend.plist");
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->getBlendFunc(), (engine::BlendFunc{1, 0x0303}));
    }
}

// The inset rectangle cuts the 30 x 30 picture into nine parts of 10 x 10. At 300 x 100 the middle
// is left with 300 - 20 = 280 by 100 - 20 = 80, so it runs from 10 to 290 and from 10 to 90. The
// checks rely on the quad order: 6 is the bottom-left corner and 4 the middle.
TEST_F(EffectNodesTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    writePng("panel.png", 30, 30);
    engine::Scale9Sprite* s = engine::Scale9Sprite::create("panel.png", Rect{}, Rect{10, 10, 10, 10});
    ASSERT_NE(s, nullptr);
    s->setPreferredSize({300, 100});
    s->setAnchorPoint({0, 0});
    m_scene->addChild(s);
    drawOnce();
    const auto quads = m_renderer.allQuads();
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner stays 10 x 10; the middle takes what is left.
    EXPECT_FLOAT_EQ(quads[6].bl.x, 0.f);
    EXPECT_FLOAT_EQ(quads[6].tr.x, 10.f);
    EXPECT_FLOAT_EQ(quads[6].tr.y, 10.f);
    EXPECT_FLOAT_EQ(quads[4].bl.x, 10.f);
    EXPECT_FLOAT_EQ(quads[4].tr.x, 290.f);
    EXPECT_FLOAT_EQ(quads[4].tr.y, 90.f);
    // Texture coordinates still follow the source picture, a third of the way in, however far the
    // middle is stretched.
    EXPECT_FLOAT_EQ(quads[4].tl.u, 10.f / 30);
}

TEST_F(EffectNodesTest, RenderTextureInHeadlessKeepsItsSizeAndRefusesToSave) {
    engine::RenderTexture* rt = engine::RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), (engine::Size{64, 32}));
    // Visiting a node belongs between begin() and end(); headless, the sequence must run through
    // although there will be no pixels to read back.
    rt->begin();
    rt->visitNode(engine::Sprite::create("bar.png"));
    rt->end();
    testing_support::LogCapture logs;
    EXPECT_FALSE(rt->saveToFile("shot.png"));
    EXPECT_TRUE(logs.contains("cannot read the pixels"));
}

}  // namespace
}  // namespace nodes_test
