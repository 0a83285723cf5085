/*
 * Turns dots, segments and polygons into one flat list of coloured triangles in the node's own
 * space. The shape methods premultiply their colour and end in addTriangle. draw submits a
 * transformed copy, so the stored list stays valid from frame to frame until clear empties it.
 */
#include "engine/nodes/draw_node.h"

#include <cmath>

#include "engine/nodes/draw_support.h"

namespace engine {

namespace {
constexpr int kCircleSegments = 24;
constexpr float kPi = 3.14159265358979f;
}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init() {
    return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    m_triangles.push_back(Vertex{a.x, a.y, color, 0.f, 0.f});
    m_triangles.push_back(Vertex{b.x, b.y, color, 0.f, 0.f});
    m_triangles.push_back(Vertex{c.x, c.y, color, 0.f, 0.f});
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    const Color4B c = vertexColor(color);
    for (int i = 0; i < kCircleSegments; ++i) {
        // The cast keeps the division in floating point. A step spans 15 degrees, and the last one
        // (i = 23) ends at a full turn, closing the circle.
        const float a0 = 2.f * kPi * static_cast<float>(i) / kCircleSegments;
        const float a1 = 2.f * kPi * static_cast<float>(i + 1) / kCircleSegments;
        addTriangle(centre, centre + Vec2{std::cos(a0), std::sin(a0)} * radius,
                    centre + Vec2{std::cos(a1), std::sin(a1)} * radius, c);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Color4B c = vertexColor(color);
    const Vec2 dir = (to - from).normalized();
    // Perpendicular to the segment, radius long: from (0, 0) to (10, 0) with radius 2 it is (0,
    // 2), so the rectangle spans y from -2 to 2.
    const Vec2 n{-dir.y * radius, dir.x * radius};
    addTriangle(from + n, from - n, to + n, c);
    addTriangle(to + n, from - n, to - n, c);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* v, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!v || count < 3) return;
    const Color4B c = vertexColor(fill);
    // A fan around v[0]: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (size_t i = 1; i + 1 < count; ++i) addTriangle(v[0], v[i], v[i + 1], c);
    if (borderWidth > 0.f) {
        // borderWidth is the segment's radius, so the border reaches that far to both sides of the
        // edge. The modulo joins the last vertex to the first.
        for (size_t i = 0; i < count; ++i) drawSegment(v[i], v[(i + 1) % count], borderWidth, border);
    }
}

void DrawNode::clear() {
    m_triangles.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_triangles.empty()) return;
    const uint8_t opacity = m_displayedOpacity;
    m_scratch.clear();
    for (Vertex v : m_triangles) {
        const Vec2 p = transform.apply(Vec2{v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        // The stored colours are premultiplied, so red, green and blue must shrink with alpha: at
        // opacity 128 a red of 200 becomes 100.
        if (opacity != 255) {
            v.color = {static_cast<uint8_t>(v.color.r * opacity / 255),
                       static_cast<uint8_t>(v.color.g * opacity / 255),
                       static_cast<uint8_t>(v.color.b * opacity / 255),
                       static_cast<uint8_t>(v.color.a * opacity / 255)};
        }
        m_scratch.push_back(v);
    }
    DrawState state;
    state.program = ShaderCache::kPositionUColor;
    state.blend = m_blend;
    renderer.submitTriangles(m_scratch.data(), m_scratch.size(), state);
}

}  // namespace engine
