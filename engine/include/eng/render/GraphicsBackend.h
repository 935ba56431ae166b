#pragma once
// The port through which the core reaches the drawing back end for what needs more than a
// Renderer: text measurement and rasterisation (labels), and an off-screen renderer for
// screenshots and render textures outside the frame. The SDL back end installs itself with
// installSdlBackend() (the window, the harness and the screenshot call it).
#include <memory>
#include <string>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Renderer;
class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// How a piece of text is laid out and drawn.
struct TextStyle {
    /// Full path of a TrueType font file.
    std::string fontPath;
    float fontSize = 12;
    Color4B colour{255, 255, 255, 255};
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    /// Box the text is laid out in; 0 means "as wide / as high as the text". A width wraps lines.
    float width = 0;
    float height = 0;
    bool shadow = false;
    Vec2 shadowOffset{2, -2};  ///< design units, y up
    Color4B shadowColour{0, 0, 0, 255};
    int outline = 0;  ///< outline thickness in pixels; 0 for none
    Color4B outlineColour{0, 0, 0, 255};
    bool operator==(const TextStyle&) const = default;
};

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;
    /// The size of the laid-out text: the box when dimensions are given, else the text's extent.
    [[nodiscard]] virtual Size measureText(const std::string& text, const TextStyle& style) = 0;
    /// The text drawn into a texture of its measured size (at least 1 x 1 pixel).
    [[nodiscard]] virtual Ptr<Texture> renderText(const std::string& text, const TextStyle& style) = 0;
    /// The font file that stands for a system font name ("Arial", "Marker Felt", ...).
    [[nodiscard]] virtual std::string systemFontPath(const std::string& fontName) = 0;
    /// A renderer drawing into memory; its main target has the given pixel size.
    [[nodiscard]] virtual Renderer* offscreenRenderer(int width, int height) = 0;
    /// Drawing short cuts (on unless turned off; off, tests compare the plain way with them):
    /// opaque upright boxes filled as boxes, which gives the same pixels...
    virtual void setDrawingShortcuts(bool on) { (void)on; }
    /// ...and pictures drawn at a scale that holds drawn from a copy scaled once, which may differ
    /// from scaling afresh by a step or two of 255.
    virtual void setScaledCopies(bool on) { (void)on; }
    /// ...and turned and skewed pictures laid out by the engine's own sampler rather than SDL's
    /// turns and triangles, which may differ from them by a step or two of 255 and, where SDL
    /// scales before it turns or covers triangles by its own rule, by up to a pixel's shift.
    virtual void setSampledPictures(bool on) { (void)on; }
    /// The engine's step has ended (the director calls this at the end of each): what drawing
    /// between frames kept for reuse within the step is let go of.
    virtual void stepEnded() {}
};

/// Installs the back end (replacing any earlier one); null uninstalls it.
void setGraphicsBackend(std::unique_ptr<GraphicsBackend> backend);
/// The installed back end, or null (then labels measure nothing and nothing is drawn).
[[nodiscard]] GraphicsBackend* getGraphicsBackend();

/// Installs the SDL back end once (safe to call again). Defined in eng_sdl.
void installSdlBackend();

}  // namespace eng
