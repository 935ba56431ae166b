/*
 * Shows a text as a picture made by the graphics backend. The setters store the text or style and
 * end in changed(), which drops the pictures and measures the size anew; draw makes the pictures
 * again when they are next needed and keeps them for later frames. Without a backend nothing is
 * drawn.
 */
#include "eng/render/Label.h"

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"

namespace eng {

Ptr<Label> Label::create() {
    Ptr<Label> l(new Label());
    l->init();
    return l;
}

namespace {
Ptr<Label> laidOut(Ptr<Label> l, const std::string& text, float fontSize, const Size& dimensions,
                   TextHAlignment hAlign, TextVAlignment vAlign) {
    l->setSystemFontSize(fontSize);
    l->setDimensions(dimensions.width, dimensions.height);
    l->setAlignment(hAlign, vAlign);
    // The text goes in last, so the setters above do not measure it once per style change.
    l->setString(text);
    return l;
}
}  // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Ptr<Label> l = create();
    // The requested name is kept even when the system font takes its place. These fields are
    // written directly, and the setters in laidOut bring the measured size up to date.
    l->m_fontName = fontFile;
    l->m_style.fontPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (l->m_style.fontPath.empty()) {
        logf("font \"%s\" is missing (asked by Label \"%s\"): using the system font", fontFile.c_str(),
             text.c_str());
        if (GraphicsBackend* g = getGraphicsBackend()) l->m_style.fontPath = g->systemFontPath("");
    }
    return laidOut(l, text, fontSize, dimensions, hAlign, vAlign);
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Ptr<Label> l = create();
    l->setSystemFontName(fontName);
    return laidOut(l, text, fontSize, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& text) {
    // Setting the same text again returns early and keeps the rendered pictures, so doing it every
    // frame costs little.
    if (text == m_text) return;
    m_text = text;
    changed();
}

void Label::setTextColor(const Color4B& colour) {
    m_style.colour = colour;
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    m_style.hAlign = a;
    changed();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    m_style.vAlign = a;
    changed();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_style.hAlign = h;
    m_style.vAlign = v;
    changed();
}

void Label::setDimensions(float width, float height) {
    m_style.width = width;
    m_style.height = height;
    changed();
}

void Label::setSystemFontSize(float size) {
    m_style.fontSize = size;
    changed();
}

void Label::setSystemFontName(const std::string& fontName) {
    m_fontName = fontName;
    GraphicsBackend* g = getGraphicsBackend();
    m_style.fontPath = g ? g->systemFontPath(fontName) : std::string();
    changed();
}

void Label::enableShadow(const Color4B& colour, const Size& offset, int /*blur: not drawn*/) {
    m_style.shadow = true;
    m_style.shadowColour = colour;
    m_style.shadowOffset = {offset.width, offset.height};
    changed();
}

void Label::enableOutline(const Color4B& colour, int size) {
    m_style.outline = size;
    m_style.outlineColour = colour;
    changed();
}

void Label::disableEffect() {
    m_style.shadow = false;
    m_style.outline = 0;
    changed();
}

void Label::changed() {
    // Both pictures depend on the text and style, so they go together. Rendering waits for draw,
    // but the size is measured at once, so that it can be read right after a setter.
    m_rendered = nullptr;
    m_shadowRendered = nullptr;
    GraphicsBackend* g = getGraphicsBackend();
    setContentSize(g ? g->measureText(m_text, m_style) : Size());
}

void Label::draw(Renderer& renderer, const Affine& world) {
    GraphicsBackend* g = getGraphicsBackend();
    const Size& size = getContentSize();
    if (!g || m_text.empty() || size.width <= 0 || size.height <= 0) return;
    if (!m_rendered) m_rendered = g->renderText(m_text, m_style);
    Color3B c = getDisplayedColor();
    Renderer::TextureQuad quad;
    quad.size = size;
    // The node's colour and opacity are applied while drawing, so a fade or tint needs no new
    // picture.
    quad.colour = {c.r, c.g, c.b, getDisplayedOpacity()};
    quad.blend = m_blend;
    if (m_style.shadow) {
        if (!m_shadowRendered) {
            TextStyle shadow = m_style;
            shadow.colour = m_style.shadowColour;
            // The outline takes the shadow's colour too, which makes the shadow one even
            // silhouette of the outlined text.
            shadow.outlineColour = m_style.shadowColour;
            m_shadowRendered = g->renderText(m_text, shadow);
        }
        // The offset is applied in the label's own space, so the shadow turns and scales with it:
        // at scale 2 an offset of (2, -2) moves it by (4, -4). It is drawn first to lie under the
        // text.
        Affine offset{1, 0, 0, 1, m_style.shadowOffset.x, m_style.shadowOffset.y};
        quad.texture = m_shadowRendered.get();
        renderer.drawTexture(quad, world * offset);
    }
    quad.texture = m_rendered.get();
    renderer.drawTexture(quad, world);
}

}  // namespace eng
