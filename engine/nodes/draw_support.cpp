/*
 * Helpers that give drawing nodes lasting program names, byte vertex colours and transformed
 * quads.
 */
#include "engine/nodes/draw_support.h"

#include <algorithm>
#include <memory>
#include <set>

namespace engine {

const char* internProgramName(const std::string& name) {
    // A set never moves its elements, so pointers handed out earlier survive later insertions. A
    // name already present yields the same pointer again.
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

Color4B vertexColor(const Color3B& c, uint8_t a, bool premultiplied) {
    if (!premultiplied) return {c.r, c.g, c.b, a};
    return {static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
            static_cast<uint8_t>(c.b * a / 255), a};
}

Color4B vertexColor(const Color4F& c, bool premultiplied) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 128 and 1 becomes 255.
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    const Color3B rgb{byte(c.r), byte(c.g), byte(c.b)};
    return vertexColor(rgb, byte(c.a), premultiplied);
}

Quad transformed(const Quad& q, const AffineTransform& t) {
    // In place on one copy: every sprite of every frame comes through here.
    Quad out = q;
    for (Vertex* v : {&out.tl, &out.bl, &out.tr, &out.br}) {
        const Vec2 p = t.apply(Vec2{v->x, v->y});
        v->x = p.x;
        v->y = p.y;
    }
    return out;
}

}  // namespace engine
