/*
 * Keeps one textured quad in the node's own space and hands a transformed copy to the renderer.
 * The init overloads that take a picture end in setTexture plus setTextureRect, either directly or
 * through setDisplayFrame. Changes of texture, rectangle or flip rebuild the quad through
 * updateQuad, so draw only has to tint and transform it.
 */
#include "engine/nodes/sprite.h"

#include <utility>

#include "engine/nodes/draw_support.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleased<Sprite>(file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createAutoreleased<Sprite>(file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleased<Sprite>(texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createAutoreleased<Sprite>(texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    m_anchorPoint = {0.5f, 0.5f};
    m_program = ShaderCache::kPositionTextureColor;
    m_cascadeColor = false;
    return true;
}

bool Sprite::init(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    return init(t);
}

bool Sprite::init(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    return init(t, rect, false);
}

bool Sprite::init(Texture2D* texture) {
    if (!texture) return false;
    return init(texture, Rect{Vec2{}, texture->getContentSize()}, false);
}

bool Sprite::init(Texture2D* texture, const Rect& rect, bool rotated) {
    // The qualified call runs this class's init() even when a subclass overrides it, so the
    // subclass's override is not entered from here.
    if (!Sprite::init()) return false;
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame || !Sprite::init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture.get()) return;
    m_texture = RefPtr<Texture2D>(texture);
    // Only the premultiplied blend is swapped for its straight-alpha counterpart; any other blend
    // the caller chose, such as an additive one, survives a texture change.
    if (texture && !texture->hasPremultipliedAlpha() && m_blend == BlendFunc::alphaPremultiplied())
        m_blend = BlendFunc::alphaNonPremultiplied();
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    // The held frame no longer describes the new rectangle; displayFrame builds another on demand.
    m_frame.reset();
    Node::setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // m_frame may hold the last reference to this very frame, and setTextureRect resets m_frame,
    // so this reference keeps the frame alive until it is stored again below.
    RefPtr<SpriteFrame> keep(frame);
    setTexture(frame->getTexture());
    // Set before setTextureRect, whose updateQuad call reads the offset to place the corners.
    m_frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    m_frame = keep;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == m_frame.get()) return true;
    // A different frame object still counts as displayed when it describes the same part of the
    // same texture with the same offset.
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_frameOffset;
}

// The frame made here is kept, so repeated calls return the same object until setTextureRect drops
// it. With neither frame nor texture the result is null.
SpriteFrame* Sprite::displayFrame() {
    if (!m_frame && m_texture)
        m_frame = RefPtr<SpriteFrame>(SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated,
                                                                     m_frameOffset, m_contentSize));
    return m_frame.get();
}

void Sprite::setFlipX(bool flip) {
    m_flipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    m_flipY = flip;
    updateQuad();
}

void Sprite::setProgramName(const std::string& name) {
    // m_program is a bare pointer that owns nothing, so it takes the interned string and not the
    // buffer of `name`, which may be gone before the sprite is drawn.
    m_program = internProgramName(name);
}

// Centres the kept part in the content box, then shifts it by the frame offset. With a 100x80 box,
// a 60x40 part and offset (10, 5), x0 is 10 + 20 = 30 and y0 is 5 + 20 = 25. Flipping in x negates
// the offset, so x0 becomes 10 and the span 30..90 turns into its mirror image, 10..70.
void Sprite::updateQuad() {
    const float w = m_rect.size.width, h = m_rect.size.height;
    const float ox = m_flipX ? -m_frameOffset.x : m_frameOffset.x;
    const float oy = m_flipY ? -m_frameOffset.y : m_frameOffset.y;
    const float x0 = ox + (m_contentSize.width - w) / 2.f;
    const float y0 = oy + (m_contentSize.height - h) / 2.f;
    m_quad.tl.x = x0, m_quad.tl.y = y0 + h;
    m_quad.bl.x = x0, m_quad.bl.y = y0;
    m_quad.tr.x = x0 + w, m_quad.tr.y = y0 + h;
    m_quad.br.x = x0 + w, m_quad.br.y = y0;

    const Size tex = m_texture ? m_texture->getContentSize() : Size{1.f, 1.f};
    auto setUV = [&](Vertex& v, float px, float py) {
        const Vec2 uv = atlasUV(m_rect, m_rectRotated, tex, px, py);
        v.u = uv.x;
        v.v = uv.y;
    };
    // Picture pixels count down from the top while node y counts up, so the top-left corner takes
    // (0, 0) and the bottom-left (0, h).
    setUV(m_quad.tl, 0.f, 0.f);
    setUV(m_quad.bl, 0.f, h);
    setUV(m_quad.tr, w, 0.f);
    setUV(m_quad.br, w, h);
    auto swapUV = [](Vertex& a, Vertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    // Flips exchange texture coordinates and leave the corners in place, so the quad's corner
    // order stays the same. With both flips set, the picture is turned by 180 degrees.
    if (m_flipX) {
        swapUV(m_quad.tl, m_quad.tr);
        swapUV(m_quad.bl, m_quad.br);
    }
    if (m_flipY) {
        swapUV(m_quad.tl, m_quad.bl);
        swapUV(m_quad.tr, m_quad.br);
    }
}

DrawState Sprite::drawState() const {
    DrawState s;
    s.texture = m_texture ? m_texture->getName() : 0;
    s.program = m_program ? m_program : ShaderCache::kPositionTextureColor;
    s.blend = m_blend;
    return s;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture || m_rect.size.width <= 0.f || m_rect.size.height <= 0.f) return;
    const Color4B c = vertexColor(m_displayedColor, m_displayedOpacity, m_texture->hasPremultipliedAlpha());
    // Written on each draw because the displayed colour and opacity can change without a quad
    // rebuild. Positions in m_quad stay local, since the transform goes into the copy.
    m_quad.tl.color = m_quad.bl.color = m_quad.tr.color = m_quad.br.color = c;
    const Quad q = transformed(m_quad, transform);
    renderer.submitQuads(&q, 1, drawState());
}

}  // namespace engine
