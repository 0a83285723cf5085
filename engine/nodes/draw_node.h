#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/core/renderer.h"
#include "engine/nodes/node.h"

namespace engine {

// Untextured shapes kept until cleared: filled polygons with an optional border, thick segments
// with round ends, dots. Shapes are drawn even when fully transparent, so a DrawNode can be the
// stencil of a clipping node (only its shape matters there).
class DrawNode : public Node {
  public:
    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex (or star-shaped about its first vertex) polygon; borderWidth 0 draws no border.
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border) {
        drawPolygon(vertices.data(), vertices.size(), fill, borderWidth, border);
    }
    void clear();

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Triangles in the node's own space, three vertices each.
    const std::vector<Vertex>& getTriangles() const { return m_triangles; }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    DrawNode() = default;

  private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    std::vector<Vertex> m_triangles;
    std::vector<Vertex> m_scratch;
    BlendFunc m_blend;
};

}  // namespace engine
