#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "engine/base/geometry.h"
#include "engine/core/renderer.h"

namespace gbox2d {

// Box2D's debug drawing through the engine's renderer: every primitive becomes triangles drawn with
// the "ShaderPosition_uColor" program (lines as strips one point wide). Coordinates are metres times
// the drawing scale, placed by the transform of the layer that draws. Between frames (no renderer
// given) every call does nothing, so a headless run is unaffected.
class GLESDebugDraw : public b2Draw {
  public:
    GLESDebugDraw() : GLESDebugDraw(1.f) {}
    explicit GLESDebugDraw(float ratio) : m_fRatio(ratio) {}
    ~GLESDebugDraw() override = default;

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    void DrawString(int x, int y, const char* format, ...);
    void DrawAABB(b2AABB* aabb, const b2Color& color);

    float getRatio() const { return m_fRatio; }
    // The frame's renderer and the drawing layer's transform; end() flushes and forgets them.
    void begin(engine::Renderer* renderer, const engine::AffineTransform& transform);
    void end();
    // Triangles handed to the renderer since begin (tests).
    size_t trianglesDrawn() const { return m_trianglesDrawn; }

  private:
    engine::Vec2 toView(const b2Vec2& p) const;
    void lineLoop(const b2Vec2* vertices, int32 count, const b2Color& color);
    void fan(const b2Vec2* vertices, int32 count, const b2Color& color);
    void line(const b2Vec2& a, const b2Vec2& b, const b2Color& color);
    void push(const engine::Vec2& p, const engine::Color4B& c);
    void flush();

    float m_fRatio;
    engine::Renderer* m_pRenderer = nullptr;
    engine::AffineTransform m_transform;
    std::vector<engine::Vertex> m_vertices;
    size_t m_trianglesDrawn = 0;
};

}  // namespace gbox2d
