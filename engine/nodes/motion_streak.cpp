/*
 * Keeps a trail of timed positions and draws it as a textured ribbon. update ages the points,
 * drops the expired ones and appends the current position when it is far enough from the last, so
 * the list runs from oldest to newest. visit turns that list, plus the live head, into triangles
 * in the parent's space without changing it.
 */
#include "engine/nodes/motion_streak.h"

#include <algorithm>

#include "engine/nodes/draw_support.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    return texture ? create(fade, minSegment, stroke, color, texture) : nullptr;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    return createAutoreleased<MotionStreak>(fade, minSegment, stroke, color, texture);
}

bool MotionStreak::init(float fade, float minSegment, float stroke, const Color3B& color,
                        Texture2D* texture) {
    // A positive fade is required because visit divides ages by it.
    if (!texture || fade <= 0.f) return false;
    m_texture = RefPtr<Texture2D>(texture);
    m_fade = fade;
    m_minSegment = std::max(minSegment, 0.f);
    m_stroke = stroke;
    setColor(color);
    return true;
}

void MotionStreak::reset() {
    m_points.clear();
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    // Ageing comes before the append, so a new point starts at exactly zero. Once every point has
    // expired, a node standing still gets a fresh one.
    for (Point& p : m_points) p.age += dt;
    m_points.erase(
        std::remove_if(m_points.begin(), m_points.end(), [&](const Point& p) { return p.age >= m_fade; }),
        m_points.end());
    if (m_points.empty() || m_points.back().position.distance(m_position) >= m_minSegment)
        m_points.push_back({m_position, 0.f});
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform, bool) {
    if (!m_visible || m_points.empty()) return;
    // The streak reaches the node where it is now, even between kept points.
    const Point now{m_position, 0.f};
    const size_t kept = m_points.size();
    // The live position counts as one more point unless the last kept one is already there, which
    // would make a final piece of no length.
    const size_t n = m_points.back().position == m_position ? kept : kept + 1;
    // Two points are the least that form a ribbon, and this also keeps n - 1 below from being
    // zero.
    if (n < 2) return;
    auto pointAt = [&](size_t i) -> const Point& { return i < kept ? m_points[i] : now; };

    const bool premultiplied = m_texture->hasPremultipliedAlpha();
    const float half = m_stroke / 2.f;
    m_scratch.clear();
    Vertex left0, right0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = pointAt(i);
        // The direction runs from the previous to the next point, so neighbouring pieces share an
        // edge at a bend. At either end the point itself stands in for the missing neighbour.
        const Vec2 prev = pointAt(i == 0 ? 0 : i - 1).position;
        const Vec2 next = pointAt(i + 1 < n ? i + 1 : i).position;
        const Vec2 dir = (next - prev).normalized();
        const Vec2 side{-dir.y * half, dir.x * half};
        // Halfway through the fade time life is 0.5, so a displayed opacity of 255 becomes 127.
        const float life = 1.f - std::clamp(p.age / m_fade, 0.f, 1.f);
        const Color4B c =
            vertexColor(m_displayedColor, static_cast<uint8_t>(m_displayedOpacity * life), premultiplied);
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vertex left1 =
            vertexAt(parentTransform, p.position.x + side.x, p.position.y + side.y, c, 0.f, v);
        const Vertex right1 =
            vertexAt(parentTransform, p.position.x - side.x, p.position.y - side.y, c, 1.f, v);
        // The first point only supplies an edge. Each later one adds two triangles between the
        // previous edge and its own, so n points give 6 * (n - 1) vertices.
        if (i > 0) m_scratch.insert(m_scratch.end(), {left0, right0, left1, left1, right0, right1});
        left0 = left1;
        right0 = right1;
    }
    DrawState state;
    state.texture = m_texture->getName();
    state.program = ShaderCache::kPositionTextureColor;
    state.blend = m_blend;
    renderer.submitTriangles(m_scratch.data(), m_scratch.size(), state);
}

}  // namespace engine
