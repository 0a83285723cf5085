#pragma once

#include "engine/nodes/node.h"

namespace engine {

// Draws its children only where its stencil node draws (or only where it does not, when inverted).
// The stencil is drawn in the clipping node's own space and is not a child; it runs (actions,
// timers) while the clipping node runs. With an alpha threshold below 1 only stencil pixels whose
// alpha is above it count; at 1 or more every pixel the stencil draws counts, whatever its alpha.
// A missing or hidden stencil clips nothing away when inverted and everything otherwise.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    ClippingNode() = default;

  private:
    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1.f;
};

}  // namespace engine
