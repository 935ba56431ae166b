/*
 * Draws a subtree only where a stencil node draws, or only outside it when inverted. The stencil
 * goes first, between beginStencil and beginStencilContent, and the subtree follows, up to
 * endStencil.
 */
#include "eng/render/ClippingNode.h"

#include "eng/render/Renderer.h"

namespace eng {

Ptr<ClippingNode> ClippingNode::create() {
    Ptr<ClippingNode> clip(new ClippingNode());
    clip->init();
    return clip;
}

Ptr<ClippingNode> ClippingNode::create(const Ptr<Node>& stencil) {
    Ptr<ClippingNode> clip = create();
    clip->setStencil(stencil);
    return clip;
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!m_stencil) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The stencil lives in this node's space, so it needs the combined transform, while
    // Node::visit is handed the parent's.
    Affine world = parentTransform * getNodeToParentTransform();
    // The renderer keeps pixels strictly above the threshold; 1 means "wherever the stencil drew".
    float threshold = m_alphaThreshold >= 1 ? 0 : m_alphaThreshold;
    renderer.beginStencil(threshold, m_inverted);
    m_stencil->visit(renderer, world);
    renderer.beginStencilContent();
    Node::visit(renderer, parentTransform);
    renderer.endStencil();
}

}  // namespace eng
