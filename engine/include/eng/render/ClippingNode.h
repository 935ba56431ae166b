#pragma once
// Shows its children only where its stencil is drawn: where the stencil's alpha is above the
// alpha threshold, or, inverted, where it is not. The stencil is not a child; it is drawn in the
// clipping node's space and may also be part of the scene elsewhere. A threshold of 1 (the
// default) counts every pixel the stencil covers.
#include "eng/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create();
    static Ptr<ClippingNode> create(const Ptr<Node>& stencil);

    void setStencil(const Ptr<Node>& stencil) { m_stencil = stencil; }
    [[nodiscard]] Node* getStencil() const { return m_stencil.get(); }
    /// 0..1.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    [[nodiscard]] float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    [[nodiscard]] bool isInverted() const { return m_inverted; }

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    [[nodiscard]] const char* getClassName() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;

private:
    Ptr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace eng
