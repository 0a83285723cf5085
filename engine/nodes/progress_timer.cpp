/*
 * Draws a sprite partly, as a bar or a radial sweep, according to a percentage kept between 0 and
 * 100. The shape is worked out in the timer's content box, which takes its size from the sprite,
 * and each corner then goes through pointOnSprite to get its texture coordinates and transformed
 * place. The sprite supplies the quad, texture and draw state, while colour and opacity come from
 * the timer itself.
 */
#include "engine/nodes/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nodes/draw_support.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) return false;
    m_anchorPoint = {0.5f, 0.5f};
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = RefPtr<Sprite>(sprite);
    // The size is copied at this moment; a sprite resized afterwards must be set again for the box
    // to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float p) {
    m_percentage = std::clamp(p, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    m_midpoint = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    m_barChangeRate = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

Rect ProgressTimer::visibleFraction() const {
    const float p = m_percentage / 100.f;
    auto axis = [p](float mid, float rate, float& lo, float& hi) {
        // At rate 1 the range grows from the midpoint: mid 0.5 at 25 percent gives 0.5 * 0.75 =
        // 0.375 to 0.5 + 0.5 * 0.25 = 0.625. At rate 0 the axis is always the full 0 to 1.
        lo = rate * mid * (1.f - p);
        hi = (1.f - rate) + rate * (mid + (1.f - mid) * p);
    };
    float x0, x1, y0, y1;
    axis(m_midpoint.x, m_barChangeRate.x, x0, x1);
    axis(m_midpoint.y, m_barChangeRate.y, y0, y1);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vertex ProgressTimer::pointOnSprite(float x, float y, const AffineTransform& t, const Color4B& c) const {
    const Quad& q = m_sprite->getLocalQuad();
    // The drawn part of the sprite (a trimmed frame covers less than the content box).
    const float qx0 = q.bl.x, qx1 = q.tr.x, qy0 = q.bl.y, qy1 = q.tr.y;
    // Points outside the drawn part are pulled to its edge, so trimmed margins show nothing. Min
    // and max are taken because the quad's left may exceed its right, and clamp needs ordered
    // bounds.
    const float cx = std::clamp(x, std::min(qx0, qx1), std::max(qx0, qx1));
    const float cy = std::clamp(y, std::min(qy0, qy1), std::max(qy0, qy1));
    // A quad of no width would divide by zero, so it uses the left edge.
    const float s = qx1 != qx0 ? (cx - qx0) / (qx1 - qx0) : 0.f;
    const float r = qy1 != qy0 ? (cy - qy0) / (qy1 - qy0) : 0.f;
    auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
    // Bilinear over the corners, so rotated frames map as well.
    const float u = lerp(lerp(q.bl.u, q.br.u, s), lerp(q.tl.u, q.tr.u, s), r);
    const float v = lerp(lerp(q.bl.v, q.br.v, s), lerp(q.tl.v, q.tr.v, s), r);
    return vertexAt(t, cx, cy, c, u, v);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.f) return;
    const Color4B c =
        vertexColor(m_displayedColor, m_displayedOpacity, m_sprite->getTexture()->hasPremultipliedAlpha());
    if (m_type == Type::Bar) {
        drawBar(renderer, transform, c);
    } else {
        drawRadial(renderer, transform, c);
    }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& t, const Color4B& c) {
    const Rect f = visibleFraction();
    const float w = m_contentSize.width, h = m_contentSize.height;
    const float x0 = f.getMinX() * w, x1 = f.getMaxX() * w, y0 = f.getMinY() * h, y1 = f.getMaxY() * h;
    // Nothing is submitted when either axis is empty, as at a content size of zero.
    if (x1 <= x0 || y1 <= y0) return;
    const Quad q{pointOnSprite(x0, y1, t, c), pointOnSprite(x0, y0, t, c), pointOnSprite(x1, y1, t, c),
                 pointOnSprite(x1, y0, t, c)};
    renderer.submitQuads(&q, 1, m_sprite->drawState());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& t, const Color4B& c) {
    const float w = m_contentSize.width, h = m_contentSize.height;
    const Vec2 centre{m_midpoint.x * w, m_midpoint.y * h};
    // The slice count follows the sweep: 25 percent is a quarter turn in ceil(0.25 * 64) = 16
    // slices.
    const float sweep = 2.f * 3.14159265f * m_percentage / 100.f;
    // Fan of thin slices reaching past the box; each point is pulled back onto the box's edge.
    const int steps = std::max(1, static_cast<int>(std::ceil(m_percentage / 100.f * 64.f)));
    const float reach = w + h;
    auto edgePoint = [&](float angle) {
        const float dir = m_reverse ? -1.f : 1.f;
        // Angle 0 points up and grows clockwise; reversing mirrors x only, so the start stays at
        // the top.
        const Vec2 d{std::sin(angle) * dir, std::cos(angle)};
        float k = reach;
        // Keeps the nearest side the ray meets; the thresholds avoid dividing by almost zero. In a
        // 100x100 box from the centre at 45 degrees, both give 50 / 0.707 = 70.7, the corner (100,
        // 100).
        if (d.x > 1e-6f) k = std::min(k, (w - centre.x) / d.x);
        if (d.x < -1e-6f) k = std::min(k, -centre.x / d.x);
        if (d.y > 1e-6f) k = std::min(k, (h - centre.y) / d.y);
        if (d.y < -1e-6f) k = std::min(k, -centre.y / d.y);
        return centre + d * k;
    };
    std::vector<Vertex> tris;
    for (int i = 0; i < steps; ++i) {
        const Vec2 a = edgePoint(sweep * static_cast<float>(i) / static_cast<float>(steps));
        // Computed just as the next slice's first edge, so neighbours meet without a gap.
        const Vec2 b = edgePoint(sweep * static_cast<float>(i + 1) / static_cast<float>(steps));
        tris.push_back(pointOnSprite(centre.x, centre.y, t, c));
        tris.push_back(pointOnSprite(a.x, a.y, t, c));
        tris.push_back(pointOnSprite(b.x, b.y, t, c));
    }
    renderer.submitTriangles(tris.data(), tris.size(), m_sprite->drawState());
}

}  // namespace engine
