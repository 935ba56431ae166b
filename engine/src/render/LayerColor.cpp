/*
 * Fills a layer's content rectangle with one colour. initWithColor splits the colour into the
 * node's colour and opacity, and draw joins the displayed values again, so a tint or fade acts on
 * the fill.
 */
#include "eng/render/LayerColor.h"

#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"

namespace eng {

Ptr<LayerColor> LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

Ptr<LayerColor> LayerColor::create(const Color4B& color) {
    Ptr<LayerColor> l(new LayerColor());
    l->initWithColor(color);
    return l;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    Ptr<LayerColor> l(new LayerColor());
    l->initWithColor(color, width, height);
    return l;
}

bool LayerColor::initWithColor(const Color4B& color) {
    // The window size is read once here, so a later change of it does not resize the layer.
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& worldTransform) {
    uint8_t alpha = getDisplayedOpacity();
    // A fully transparent layer, such as the one create() makes without arguments, issues no draw
    // call.
    if (alpha == 0) return;
    Color3B c = getDisplayedColor();
    const Size& s = getContentSize();
    renderer.drawSolidRect(Rect(0, 0, s.width, s.height), {c.r, c.g, c.b, alpha}, worldTransform);
}

}  // namespace eng
