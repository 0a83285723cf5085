/*
 * Brackets the drawing of the children with a stencil pass and forwards life-cycle calls to the
 * stencil, which the child list does not cover. Each visit that clips marks the stencil first,
 * then draws the node itself, then closes the level; the three renderer calls must stay paired and
 * in this order for nested clips to work.
 */
#include "engine/nodes/clipping_node.h"

#include "engine/core/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return true;
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    // The old stencil is told to leave while the reference still holds it. When the node is not
    // running, neither call is due: onEnter will start the new stencil later.
    if (m_stencil && m_running) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    m_stencil = RefPtr<Node>(stencil);
    if (m_stencil && m_running) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving mirrors entering: the stencil enters after the node and exits before it.
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // Nothing to clip against: an inverted clip shows everything, a plain one nothing.
        if (m_inverted) Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // The stencil has no parent to supply this node's transform, so it is combined here.
    // Node::visit below takes the parent's transform instead; passing this one would apply the
    // node's own placement twice.
    const AffineTransform transform = nodeToParentTransform().then(parentTransform);
    // The renderer counts pixels whose alpha is above the threshold; "1 or more" means every
    // pixel the stencil draws, so it is asked for alpha above -1.
    renderer.beginStencil(m_inverted, m_alphaThreshold >= 1.f ? -1.f : m_alphaThreshold);
    m_stencil->visit(renderer, transform, parentDirty);
    renderer.useStencil();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endStencil();
}

}  // namespace engine
