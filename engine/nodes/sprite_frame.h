#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/nodes/texture2d.h"

namespace engine {

// A picture inside a texture, as sheet packers describe it. `rect` is where it sits in the texture
// in pixels from the top-left corner, with the picture's own (unrotated) width and height; a
// rotated frame was turned a quarter turn clockwise in the atlas, so it covers rect.height x
// rect.width pixels there. Trimmed frames keep their original size; `offset` is how far the centre
// of the kept part lies from the centre of the original picture (x right, y up).
// Texture coordinates of a point of a picture at `rect` of a texture of `textureSize` pixels; (x, y)
// are the picture's own pixels from its top-left corner, x right, y down, rotation undone.
Vec2 atlasUV(const Rect& rect, bool rotated, const Size& textureSize, float x, float y);

class SpriteFrame : public Ref {
  public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    // Texture coordinates of a point of the kept part, given in the picture's own pixels from its
    // top-left corner (x right, y down), rotation undone.
    Vec2 uvAt(float x, float y) const;

    SpriteFrame() = default;

  private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
