#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/core/renderer.h"
#include "engine/nodes/node.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/texture2d.h"

namespace engine {

// A textured rectangle: a whole image, a rectangle of it or a sheet frame (rotated and trimmed
// frames included). Its content size is the picture's untrimmed size; the kept part is drawn where
// the frame's offset puts it. Colour and opacity tint it; flips mirror it within its content box.
class Sprite : public Node {
  public:
    static Sprite* create();
    // An image file by asset name, through the texture cache; nullptr when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; nullptr (and the cache's log line) when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect, bool rotated);
    bool init(SpriteFrame* frame);

    // --- picture
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // A rectangle of the texture, in pixels from its top-left corner, untrimmed.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame shown now (made from texture and rectangle when none was set).
    SpriteFrame* displayFrame();

    // --- looks
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // The shader-cache program the sprite is drawn with ("ShaderPositionTextureColor" by default;
    // "ShaderPositionTextureGray" greys it out).
    void setProgramName(const std::string& name);
    const char* getProgramName() const { return m_program; }

    // The quad in the sprite's own space (corners, texture coordinates; colour as last drawn).
    const Quad& getLocalQuad() const { return m_quad; }
    // Texture, program and blend the sprite's picture is drawn with.
    DrawState drawState() const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    Sprite() = default;

  protected:
    void updateQuad();

    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend;
    const char* m_program = nullptr;
    Quad m_quad;
};

}  // namespace engine
