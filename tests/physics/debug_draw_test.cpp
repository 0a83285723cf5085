// The physics debug layer: what it hands the renderer, the F3 toggle, and a world that went first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/GB2DebugDrawLayer.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "engine/nodes/scene.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Stands in for the real renderer and keeps what draw submits, so a test can measure geometry
// without a window. Texture calls report failure and quads are dropped, so a layer that drew
// through quads would leave vertices empty.
class RecordingRenderer : public engine::Renderer {
  public:
    const char* name() const override { return "recording"; }
    bool loadTexture(const std::string&, engine::TextureInfo&) override { return false; }
    bool createTexture(const uint8_t*, int, int, engine::TextureInfo&) override { return false; }
    void submitQuads(const engine::Quad*, size_t, const engine::DrawState&) override {}
    void submitTriangles(const engine::Vertex* v, size_t count, const engine::DrawState& state) override {
        programs.emplace_back(state.program);
        // The vertices are copied out, so the checks after draw do not depend on the buffer that
        // was passed in.
        vertices.insert(vertices.end(), v, v + count);
    }
    std::vector<std::string> programs;
    std::vector<engine::Vertex> vertices;
};

class DebugDrawTest : public PhysicsFixture {};

TEST_F(DebugDrawTest, DrawsTheWorldThroughTheUniformColourProgram) {
    circleNode("A", b2_dynamicBody, b2Vec2(2.f, 3.f), 0.5f);
    auto* box = gbox2d::GB2Node::initWithStaticBody(nullptr, nullptr);
    box->addBoxFrom(b2Vec2(5.f, 1.f), b2Vec2(6.f, 2.f));
    b2BuoyancyControllerDef air;
    air.normal.Set(0.f, 1.f);
    // With the normal pointing up, the offset is the height of the surface: 10 m x 32 = 320
    // points.
    air.offset = 10.f;
    gbox2d::GB2Engine::sharedInstance()->getControllers()->CreateController(&air);

    auto* layer = gbox2d::GB2DebugDrawLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWorld(), world());
    // 31 is 1 + 2 + 4 + 8 + 16, so the five lowest draw flags are on.
    EXPECT_EQ(layer->getDebugDraw()->GetFlags(), 31u);
    EXPECT_FLOAT_EQ(layer->getDebugDraw()->getRatio(), 32.f);

    RecordingRenderer renderer;
    layer->draw(renderer, engine::AffineTransform::identity());
    ASSERT_FALSE(renderer.vertices.empty());
    // Three vertices make one triangle, so a remainder would mean a torn primitive.
    EXPECT_EQ(renderer.vertices.size() % 3, 0u);
    for (const auto& p : renderer.programs) EXPECT_EQ(p, "ShaderPosition_uColor");
    // In points: the circle around (64, 96), the box reaching to (192, 64), the surface at y = 320.
    float maxX = 0, maxY = 0;
    for (const auto& v : renderer.vertices) {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_GT(maxX, 1024.f * 32.f - 1.f);  // the surface segment runs to x = 1024 m
    // The surface is the highest thing drawn, as the circle ends at 96 + 16 = 112. The tolerance
    // leaves room for the width of the line around 320.
    EXPECT_NEAR(maxY, 320.5f, 1.f);
}

TEST_F(DebugDrawTest, F3TogglesTheLayer) {
    circleNode("A", b2_dynamicBody, b2Vec2(2.f, 3.f), 0.5f);
    auto* scene = engine::Scene::create();
    auto* layer = gbox2d::GB2DebugDrawLayer::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    step();
    // The layer starts hidden, and running a frame does not show it.
    EXPECT_FALSE(layer->isVisible());
    const size_t hidden = m_renderer.drawCalls();
    director()->getKeyboardDispatcher()->handleKey(engine::KeyCode::F3, true);
    EXPECT_TRUE(layer->isVisible());
    step();
    EXPECT_GT(m_renderer.drawCalls(), hidden);
    director()->getKeyboardDispatcher()->handleKey(engine::KeyCode::F3, true);
    EXPECT_FALSE(layer->isVisible());
    layer->toggle();
    EXPECT_TRUE(layer->isVisible());
}

TEST_F(DebugDrawTest, LayerOutlivingItsWorldDrawsNothingAndEndsQuietly) {
    engine::RefPtr<gbox2d::GB2DebugDrawLayer> layer(gbox2d::GB2DebugDrawLayer::create());
    // The reference held in layer lets it outlive the engine and its world, and draw must then
    // cope with having no world.
    gbox2d::GB2Engine::sharedInstance()->deleteME();
    RecordingRenderer renderer;
    layer->draw(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.vertices.empty());
    layer.reset();
}

TEST_F(DebugDrawTest, PrimitivesWithoutAFrameDoNothing) {
    gbox2d::GLESDebugDraw draw(32.f);
    const b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Before begin there is no renderer to draw to, so both calls must leave the count at 0.
    draw.DrawSolidPolygon(square, 4, b2Color(1, 0, 0));
    draw.DrawCircle(b2Vec2(0, 0), 1.f, b2Color(1, 0, 0));
    EXPECT_EQ(draw.trianglesDrawn(), 0u);
    RecordingRenderer renderer;
    draw.begin(&renderer, engine::AffineTransform::identity());
    // A polygon of n corners fills with n - 2 triangles, and each edge is a thin quad of two: 2 +
    // 8 = 10.
    draw.DrawSolidPolygon(square, 4, b2Color(1, 0, 0));                       // 2 fill + 4 edges of 2
    // The circle is a 16-sided polygon: 14 to fill, 32 for the outline and 2 for the axis line, 48
    // in all.
    draw.DrawSolidCircle(b2Vec2(0, 0), 1.f, b2Vec2(1, 0), b2Color(0, 1, 0));  // 14 + 16 x 2 + 2
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(1, 1);
    draw.DrawAABB(&box, b2Color(0, 0, 1));                    // 4 x 2
    draw.DrawTransform(b2Transform(b2Vec2(0, 0), b2Rot(0)));  // 2 x 2
    draw.end();
    // The count is read after end, so end must not clear it. The sum is 70.
    EXPECT_EQ(draw.trianglesDrawn(), 10u + 48u + 8u + 4u);
}

}  // namespace
}  // namespace physics_test
