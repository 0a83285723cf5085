#pragma once

#include <string>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/nodes/node.h"
#include "engine/nodes/texture2d.h"

namespace engine {

// A ribbon left behind by a moving point. Move the streak with setPosition (in its parent's space);
// while it runs, every tick it drops points older than the fade time and adds a point once the
// head is at least the minimum segment away from the last one. The ribbon is `stroke` wide, its
// texture runs across it (u) and along it (v, 0 at the tail), and it fades towards the tail. The
// ribbon lives in the parent's space: the streak's own position only says where the head is.
class MotionStreak : public Node {
  public:
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture);
    using Node::init;
    bool init(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

    // Forgets the trail (after a jump, so no ribbon spans it).
    void reset();
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    Texture2D* getTexture() const { return m_texture.get(); }
    size_t getPointCount() const { return m_points.size(); }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    MotionStreak() = default;

  private:
    struct Point {
        Vec2 position;
        float age = 0.f;
    };

    RefPtr<Texture2D> m_texture;
    std::vector<Point> m_points;
    std::vector<Vertex> m_scratch;
    float m_fade = 1.f, m_minSegment = 1.f, m_stroke = 1.f;
    BlendFunc m_blend;
};

}  // namespace engine
