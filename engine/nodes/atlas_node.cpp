/*
 * Turns regions of a texture into quads kept in the node's own space, and at draw time moves them
 * by the node's transform and submits them together. Stored quads carry no tint: colour and
 * opacity are filled in while drawing, so changing them needs no new quads.
 */
#include "engine/nodes/atlas_node.h"

#include "engine/nodes/draw_support.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

void AtlasNode::addGlyph(const Rect& rect, const Rect& box) {
    // Texture coordinates are worked out from the current texture and stored, so the texture has
    // to be set before glyphs are added.
    const Size tex = m_texture ? m_texture->getContentSize() : Size{1.f, 1.f};
    auto corner = [&](float x, float y, float px, float py) {
        const Vec2 uv = atlasUV(rect, false, tex, px, py);
        return Vertex{x, y, Color4B{}, uv.x, uv.y};
    };
    const float w = rect.size.width, h = rect.size.height;
    // Node y grows upwards and region y downwards, so the top corners pair getMaxY with offset 0
    // and the bottom ones getMinY with offset h.
    m_quads.push_back(
        Quad{corner(box.getMinX(), box.getMaxY(), 0.f, 0.f), corner(box.getMinX(), box.getMinY(), 0.f, h),
             corner(box.getMaxX(), box.getMaxY(), w, 0.f), corner(box.getMaxX(), box.getMinY(), w, h)});
}

void AtlasNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture || m_quads.empty()) return;
    DrawState state;
    state.texture = m_texture->getName();
    state.program = ShaderCache::kPositionTextureColor;
    state.blend = m_blend;
    const Color4B c = vertexColor(m_displayedColor, m_displayedOpacity, m_texture->hasPremultipliedAlpha());
    m_scratch.clear();
    for (const Quad& q : m_quads) {
        Quad t = transformed(q, transform);
        t.tl.color = t.bl.color = t.tr.color = t.br.color = c;
        m_scratch.push_back(t);
    }
    renderer.submitQuads(m_scratch.data(), m_scratch.size(), state);
}

}  // namespace engine
