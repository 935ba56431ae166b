#pragma once
// Text on screen in a TrueType font. The content size is the laid-out text (or the given
// dimensions), measured by the graphics back end, so labels can be hit-tested and placed like
// sprites. A "system font" label takes a font name ("Arial") and uses the free font standing for it.
//
// A font file that is missing logs one line and the system font is used instead.
#include <string>

#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class Label : public Node {
public:
    static Ptr<Label> create();
    /// `fontFile` is an asset name under the resource root.
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    const Size& dimensions = Size(),
                                    TextHAlignment hAlign = TextHAlignment::LEFT,
                                    TextVAlignment vAlign = TextVAlignment::TOP);
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                           float fontSize, const Size& dimensions = Size(),
                                           TextHAlignment hAlign = TextHAlignment::LEFT,
                                           TextVAlignment vAlign = TextVAlignment::TOP);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }

    /// The colour of the glyphs; the node colour (setColor) tints the whole label on top of it.
    void setTextColor(const Color4B& colour);
    [[nodiscard]] const Color4B& getTextColor() const { return m_style.colour; }

    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_style.hAlign; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_style.vAlign; }

    /// A box for the text: a width wraps lines, a height fixes the label's height. 0 means "fit".
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, m_style.height); }
    void setHeight(float height) { setDimensions(m_style.width, height); }
    [[nodiscard]] Size getDimensions() const { return {m_style.width, m_style.height}; }

    void setSystemFontSize(float size);
    void setTTFFontSize(float size) { setSystemFontSize(size); }
    [[nodiscard]] float getFontSize() const { return m_style.fontSize; }
    void setSystemFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }

    /// A copy of the text drawn under it, offset in design units (y up).
    void enableShadow(const Color4B& colour = {0, 0, 0, 255}, const Size& offset = Size(2, -2), int blur = 0);
    void enableOutline(const Color4B& colour, int size = 1);
    /// Removes shadow and outline.
    void disableEffect();

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blend; }

    [[nodiscard]] const char* getClassName() const override { return "Label"; }
    void draw(Renderer& renderer, const Affine& world) override;

protected:
    Label() { setAnchorPoint({0.5f, 0.5f}); }

private:
    void changed();

    std::string m_text;
    std::string m_fontName;
    TextStyle m_style;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Ptr<Texture> m_rendered;  // made at the first draw after a change
    Ptr<Texture> m_shadowRendered;
};

}  // namespace eng
