/*
 * Ties a texture to the pixel rectangle of one picture in it, and turns points of that picture
 * into texture coordinates, undoing the atlas rotation.
 */
#include "engine/nodes/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(texture, rect, false, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // uvAt reads the texture without a check, so a null one is refused here.
    if (!texture) return false;
    m_texture = RefPtr<Texture2D>(texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

// A texture side of zero divides by 1 instead. Rotated example: a 30 x 40 picture at (10, 20) in a
// 100 x 100 texture maps its top-left corner to (0.5, 0.2) and its bottom-left corner to (0.1,
// 0.2).
Vec2 atlasUV(const Rect& rect, bool rotated, const Size& textureSize, float x, float y) {
    const float tw = textureSize.width > 0.f ? textureSize.width : 1.f;
    const float th = textureSize.height > 0.f ? textureSize.height : 1.f;
    if (!rotated) return {(rect.origin.x + x) / tw, (rect.origin.y + y) / th};
    // Turned clockwise in the atlas: the picture's left column is the region's top row.
    return {(rect.origin.x + rect.size.height - y) / tw, (rect.origin.y + x) / th};
}

Vec2 SpriteFrame::uvAt(float x, float y) const {
    return atlasUV(m_rect, m_rotated, m_texture->getContentSize(), x, y);
}

}  // namespace engine
