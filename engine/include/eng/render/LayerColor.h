#pragma once
// A layer filled with one colour: the colour's alpha becomes the layer's opacity. Without a size
// it covers the design space. It draws only; it takes no touches.
#include "eng/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create();
    static Ptr<LayerColor> create(const Color4B& color);
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    [[nodiscard]] const char* getClassName() const override { return "LayerColor"; }

    /// Set-up for subclasses; returns success.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const Affine& worldTransform) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
