/*
 * Turns each Box2D debug primitive into coloured triangles that gather in one vertex list and
 * reach the renderer as a single batch. begin() stores the renderer and the layer's transform, the
 * Draw calls append vertices through line() and fan(), and end() submits the batch and drops the
 * renderer. Both helpers return early without a renderer, so primitives drawn outside a begin/end
 * pair leave no vertices behind. A solid shape pushes its fill before its outline, which keeps the
 * outline on top.
 */
#include "SDK/Tools/TxBox2d/GLES-Render.h"

#include <algorithm>
#include <cmath>

namespace gbox2d {

namespace {

constexpr int kCircleSegments = 16;
// Sixteen steps of pi / 8 make one full turn, so this and kCircleSegments must change together.
constexpr float kCircleStep = 0.3926991f;  // pi / 8
constexpr float kLineWidth = 1.f;          // points

// Channels are scaled by alpha to suit the premultiplied blend set in flush(). Red 0.5 with alpha
// 0.5 gives 0.25 * 255 + 0.5 = 64.25, stored as 64. Clamping keeps values outside 0..1 from
// overflowing the byte.
engine::Color4B premultiplied(const b2Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r * alpha), byte(c.g * alpha), byte(c.b * alpha), byte(alpha)};
}

// The fill's alpha is 0.5 whatever the caller's alpha was. premultiplied() halves the channels
// once more, so full red fills as red 64, alpha 128.
b2Color half(const b2Color& c) {
    return b2Color(0.5f * c.r, 0.5f * c.g, 0.5f * c.b, 0.5f);
}

// `out` must have room for kCircleSegments points.
void circlePoints(const b2Vec2& center, float radius, b2Vec2* out) {
    for (int i = 0; i < kCircleSegments; ++i) {
        const float theta = kCircleStep * static_cast<float>(i);
        out[i] = center + radius * b2Vec2(std::cos(theta), std::sin(theta));
    }
}

}  // namespace

void GLESDebugDraw::begin(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    m_pRenderer = renderer;
    m_transform = transform;
    m_trianglesDrawn = 0;
}

void GLESDebugDraw::end() {
    flush();
    m_pRenderer = nullptr;
}

engine::Vec2 GLESDebugDraw::toView(const b2Vec2& p) const {
    return m_transform.apply(engine::Vec2(p.x * m_fRatio, p.y * m_fRatio));
}

void GLESDebugDraw::push(const engine::Vec2& p, const engine::Color4B& c) {
    engine::Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = c;
    m_vertices.push_back(v);
}

void GLESDebugDraw::flush() {
    if (m_pRenderer && !m_vertices.empty()) {
        engine::DrawState state;
        state.program = "ShaderPosition_uColor";
        state.blend = engine::BlendFunc::alphaPremultiplied();
        m_pRenderer->submitTriangles(m_vertices.data(), m_vertices.size(), state);
        // line() and fan() push vertices in threes, so the division leaves no remainder.
        m_trianglesDrawn += m_vertices.size() / 3;
    }
    m_vertices.clear();
}

void GLESDebugDraw::line(const b2Vec2& a, const b2Vec2& b, const b2Color& color) {
    if (!m_pRenderer) return;
    const engine::Vec2 pa = toView(a), pb = toView(b);
    const engine::Vec2 d = (pb - pa).normalized();
    // The direction turned by a quarter and cut to half a point moves each end to both sides. It
    // is added after toView(), so neither the ratio nor the transform changes the line's width.
    const engine::Vec2 n = engine::Vec2(-d.y, d.x) * (0.5f * kLineWidth);
    const engine::Color4B c = premultiplied(color, color.a);
    push(pa + n, c), push(pa - n, c), push(pb + n, c);
    push(pb + n, c), push(pa - n, c), push(pb - n, c);
}

void GLESDebugDraw::lineLoop(const b2Vec2* vertices, int32 count, const b2Color& color) {
    // The modulo closes the loop: with 4 vertices, i = 3 joins vertex 3 to vertex 0. A count of 0
    // never reaches it.
    for (int32 i = 0; i < count; ++i) line(vertices[i], vertices[(i + 1) % count], color);
}

void GLESDebugDraw::fan(const b2Vec2* vertices, int32 count, const b2Color& color) {
    if (!m_pRenderer) return;
    const engine::Color4B c = premultiplied(color, color.a);
    // Every triangle shares vertex 0, which fills convex outlines only. Four vertices give (0, 1,
    // 2) and (0, 2, 3); fewer than three give nothing.
    for (int32 i = 1; i + 1 < count; ++i) {
        push(toView(vertices[0]), c);
        push(toView(vertices[i]), c);
        push(toView(vertices[i + 1]), c);
    }
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    lineLoop(vertices, count, color);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    fan(vertices, count, half(color));
    lineLoop(vertices, count, color);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 points[kCircleSegments];
    circlePoints(center, radius, points);
    lineLoop(points, kCircleSegments, color);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                    const b2Color& color) {
    b2Vec2 points[kCircleSegments];
    circlePoints(center, radius, points);
    fan(points, kCircleSegments, half(color));
    lineLoop(points, kCircleSegments, color);
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    line(p1, p2, color);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    const float axisScale = 0.4f;
    line(xf.p, xf.p + axisScale * xf.q.GetXAxis(), b2Color(1.f, 0.f, 0.f));
    line(xf.p, xf.p + axisScale * xf.q.GetYAxis(), b2Color(0.f, 1.f, 0.f));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float /*size*/, const b2Color& color) {
    // One point: a segment one point long (and, like every line, one point wide).
    const float h = 0.5f / m_fRatio;
    line(p - b2Vec2(h, 0.f), p + b2Vec2(h, 0.f), color);
}

void GLESDebugDraw::DrawString(int, int, const char*, ...) {}

void GLESDebugDraw::DrawAABB(b2AABB* aabb, const b2Color& color) {
    if (!aabb) return;
    const b2Vec2 corners[4] = {aabb->lowerBound, b2Vec2(aabb->upperBound.x, aabb->lowerBound.y),
                               aabb->upperBound, b2Vec2(aabb->lowerBound.x, aabb->upperBound.y)};
    lineLoop(corners, 4, color);
}

}  // namespace gbox2d
