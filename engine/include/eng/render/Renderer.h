#pragma once
// What nodes draw through. Coordinates are design units, y up; every call takes the node's world
// transform (Node::visit hands it to draw) and the renderer fits the design space to its target
// exactly (x and y scaled separately). The SDL back end implements it; the core only passes it on.
//
// Colours are straight (not premultiplied) alpha. A draw's alpha is multiplied by the global
// opacity, which transitions use to cross-fade one scene over another.
//
// Clips and stencils nest; pop what you push within the same frame or target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Texture;

/// Blend factors of the classic source/destination blend equation (result = src*S + dst*D).
enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    /// Ordinary transparency.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    /// (one, one-minus-source-alpha): drawn like ordinary transparency for our straight-alpha pictures.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// Light adds up (glows, sparks).
    static const BlendFunc ADDITIVE;
    /// (one, zero): source replaces destination, alpha included.
    static const BlendFunc DISABLE;
    /// (zero, one-minus-source-alpha): what the source covers becomes transparent (render textures).
    static const BlendFunc ERASE;
};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

class Renderer {
public:
    virtual ~Renderer() = default;

    // --- frames and targets -----------------------------------------------------------------
    /// Starts a frame on the main target: clears it to `clear` and maps `designSize` onto it.
    virtual void beginFrame(Size designSize, Color4B clear) = 0;
    /// Starts a frame that redraws only the pixels of the main target inside a box (pixels, y
    /// down, origin top-left) and leaves the others as the last frame left them: for a frame
    /// that draws the same as the last one outside the box. A renderer that cannot draws it whole.
    virtual void beginFrameWithin(Size designSize, Color4B clear, int x, int y, int width, int height) {
        (void)x, (void)y, (void)width, (void)height;
        beginFrame(designSize, clear);
    }
    /// After a frame begun within a box: false when something crossed the box's edge drawn in a
    /// way whose pixels inside the box depend on where it is cut; that frame must be drawn again
    /// whole.
    [[nodiscard]] virtual bool frameHeldWithin() const { return true; }
    /// Finishes the frame (the window presents it).
    virtual void endFrame() = 0;
    /// Pixel size of the target being drawn into.
    [[nodiscard]] virtual Size getTargetSize() const = 0;
    /// False for a renderer that only looks at the calls (to measure or sum them up): what it is
    /// asked to draw into a picture never reaches the picture's pixels.
    [[nodiscard]] virtual bool drawsPixels() const { return true; }

    /// A texture nodes can draw into (a render texture), transparent to start with.
    [[nodiscard]] virtual Ptr<Texture> createTargetTexture(int width, int height,
                                                           const std::string& name) = 0;
    /// Draws into `target` until popTarget: one design unit is one pixel, origin bottom-left.
    virtual void pushTarget(Texture& target) = 0;
    virtual void popTarget() = 0;
    /// Fills the current target (inside the current clip) with a colour, alpha included.
    virtual void clear(Color4B colour) = 0;
    /// The current target's pixels as RGBA bytes, top row first.
    [[nodiscard]] virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // --- drawing ----------------------------------------------------------------------------
    struct TextureQuad {
        const Texture* texture = nullptr;
        /// Part of the texture in pixels, origin top-left (an empty rect means the whole texture).
        Rect source;
        /// The quad covers (0,0)-(size) in node space.
        Size size;
        /// Multiplies the picture's colour (rgb) and alpha.
        Color4B colour{255, 255, 255, 255};
        bool flipX = false;
        bool flipY = false;
        BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    };
    virtual void drawTexture(const TextureQuad& quad, const Affine& world) = 0;
    /// A filled rectangle given in node space.
    virtual void drawSolidRect(const Rect& rect, Color4B colour, const Affine& world,
                               BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED) = 0;
    /// Filled triangles in node space, three vertices each (lines, polygons and circles build on it).
    virtual void drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                               BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED) = 0;

    /// A line of the given width in design units (a thin rectangle).
    void drawLine(Vec2 from, Vec2 to, float width, Color4B colour, const Affine& world);
    /// A convex or concave simple polygon: filled (fill alpha 0 to skip) and outlined (width 0 to skip).
    void drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth, Color4B border,
                     const Affine& world);
    /// A circle as `segments` triangles, filled or (with lineWidth > 0) outlined.
    void drawCircle(Vec2 centre, float radius, int segments, Color4B colour, const Affine& world,
                    float lineWidth = 0);

    // --- clipping ---------------------------------------------------------------------------
    /// Limits drawing to the screen box of `rect` (node space) intersected with the current clip.
    virtual void pushClipRect(const Rect& rect, const Affine& world) = 0;
    virtual void popClip() = 0;

    /// Stencil clipping (ClippingNode) in three steps:
    ///   beginStencil(threshold, inverted); draw the mask; beginStencilContent(); draw the
    ///   content; endStencil().
    /// Content pixels are kept where the mask's alpha is above `alphaThreshold` (0..1), or where it
    /// is not when `inverted`. Stencils may nest.
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void beginStencilContent() = 0;
    virtual void endStencil() = 0;

    // --- global opacity ---------------------------------------------------------------------
    /// Multiplies the alpha of everything drawn (0..1).
    void setGlobalOpacity(float opacity) { m_globalOpacity = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity); }
    [[nodiscard]] float getGlobalOpacity() const { return m_globalOpacity; }

protected:
    [[nodiscard]] uint8_t applyGlobalOpacity(uint8_t alpha) const {
        return static_cast<uint8_t>(alpha * m_globalOpacity + 0.5f);
    }

private:
    float m_globalOpacity = 1;
};

}  // namespace eng
