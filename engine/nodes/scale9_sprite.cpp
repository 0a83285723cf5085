/*
 * Draws a sprite frame as a grid of up to nine quads whose outer rows and columns keep their size
 * while the middle stretches. The create functions all end in createWithSpriteFrame, and init
 * records the frame, its size and the insets. Nothing is cached between draws: the grid is rebuilt
 * from the current insets and content size, so either can change at any time.
 */
#include "engine/nodes/scale9_sprite.h"

#include <array>

#include "engine/nodes/draw_support.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect{}, Rect{});
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    // A rectangle without a positive width and height stands for the whole texture.
    const Rect r = rect.size.width > 0.f && rect.size.height > 0.f ? rect : Rect{Vec2{}, t->getContentSize()};
    return createWithSpriteFrame(SpriteFrame::createWithTexture(t, r), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect{}, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? createWithSpriteFrame(f, capInsets) : nullptr;
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    m_frame = RefPtr<SpriteFrame>(frame);
    m_originalSize = frame->getRect().size;
    m_anchorPoint = {0.5f, 0.5f};
    // The insets need m_originalSize, set above, because an empty rectangle falls back to thirds
    // of it.
    setCapInsets(capInsets);
    setContentSize(m_originalSize);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const float w = m_originalSize.width, h = m_originalSize.height;
    m_capInsets = capInsets.size.width > 0.f && capInsets.size.height > 0.f
                      ? capInsets
                      : Rect{w / 3.f, h / 3.f, w / 3.f, h / 3.f};
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_frame) return;
    const float W = m_originalSize.width, H = m_originalSize.height;
    // The insets give the middle part, so the right and bottom caps are what remains beyond it: a
    // width of 30 with insets from 10 to 20 leaves 10 on each side.
    const float left = m_capInsets.getMinX(), right = W - m_capInsets.getMaxX();
    const float top = m_capInsets.getMinY(), bottom = H - m_capInsets.getMaxY();
    const float tw = m_contentSize.width, th = m_contentSize.height;
    // Caps shrink together when the target is smaller than both of them.
    const float kx = left + right > tw && left + right > 0.f ? tw / (left + right) : 1.f;
    const float ky = top + bottom > th && top + bottom > 0.f ? th / (top + bottom) : 1.f;
    const std::array<float, 4> srcX{0.f, left, W - right, W};
    const std::array<float, 4> srcY{0.f, top, H - bottom, H};  // from the top
    // Four cut lines per axis bound three cells. For caps of 10 in a 100 by 50 box, dstX is 0, 10,
    // 90, 100 and dstY is 50, 40, 10, 0.
    const std::array<float, 4> dstX{0.f, left * kx, tw - right * kx, tw};
    const std::array<float, 4> dstY{th, th - top * ky, bottom * ky, 0.f};  // node space, y up

    Texture2D* texture = m_frame->getTexture();
    const Color4B c = vertexColor(m_displayedColor, m_displayedOpacity, texture->hasPremultipliedAlpha());
    std::array<Quad, 9> quads;
    size_t n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area in the picture or on the target are left out, for example the
            // left column when its cap is 0. dstY falls as the row grows, so its test is the other
            // way round.
            if (srcX[col + 1] <= srcX[col] || srcY[row + 1] <= srcY[row]) continue;
            if (dstX[col + 1] <= dstX[col] || dstY[row] <= dstY[row + 1]) continue;
            auto corner = [&](int cx, int cy) {
                const Vec2 uv = m_frame->uvAt(srcX[cx], srcY[cy]);
                return vertexAt(t, dstX[cx], dstY[cy], c, uv.x, uv.y);
            };
            // Corners go top left, bottom left, top right, bottom right; n counts the quads
            // actually filled.
            quads[n++] =
                Quad{corner(col, row), corner(col, row + 1), corner(col + 1, row), corner(col + 1, row + 1)};
        }
    }
    DrawState state;
    state.texture = texture->getName();
    state.program = ShaderCache::kPositionTextureColor;
    renderer.submitQuads(quads.data(), n, state);
}

}  // namespace engine
