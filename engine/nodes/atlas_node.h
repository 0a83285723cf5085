#pragma once

#include <vector>

#include "engine/core/renderer.h"
#include "engine/nodes/node.h"
#include "engine/nodes/texture2d.h"

namespace engine {

// A node drawn as many quads of one texture, tinted by its colour and opacity, in one submission.
// The base of the bitmap-font and char-map labels.
class AtlasNode : public Node {
  public:
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // The quads in the node's own space.
    const std::vector<Quad>& getLocalQuads() const { return m_quads; }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    AtlasNode() = default;

  protected:
    void setTexture(Texture2D* texture) { m_texture = RefPtr<Texture2D>(texture); }
    // Adds the quad showing `rect` of the texture (pixels, top-left origin) at `box` (node space).
    void addGlyph(const Rect& rect, const Rect& box);

    RefPtr<Texture2D> m_texture;
    std::vector<Quad> m_quads;
    BlendFunc m_blend;

  private:
    std::vector<Quad> m_scratch;
};

}  // namespace engine
