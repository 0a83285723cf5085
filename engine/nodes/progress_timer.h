#pragma once

#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace engine {

// Shows part of a sprite as a progress indicator. Bar type: the visible part grows from the
// midpoint (0..1 on each axis of the sprite) outwards along the axes whose change rate is 1 and
// covers the whole sprite along axes whose rate is 0. Midpoint (0, 0.5) with rate (1, 0) fills
// from the left; (1, 0.5) with (1, 0) from the right. Radial type: a clockwise sweep about the
// midpoint, starting straight up.
class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // 0..100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Radial only: sweep anticlockwise instead.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    // The visible part, as fractions of the sprite's content box (bar type).
    Rect visibleFraction() const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    ProgressTimer() = default;

  private:
    void drawBar(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    void drawRadial(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    // A vertex at content point (x, y) with texture coordinates interpolated over the sprite's quad.
    Vertex pointOnSprite(float x, float y, const AffineTransform& t, const Color4B& c) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;
};

}  // namespace engine
