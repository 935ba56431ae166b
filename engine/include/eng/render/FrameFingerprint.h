#pragma once
// A renderer that draws nothing: it folds every call of a frame (what is drawn, where, in which
// colour and blend, from which picture and which version of its pixels, under which clips) into
// one number. Two frames with the same number draw the same pixels, so the window skips drawing
// and presenting a frame that would repeat the last one. A frame that draws into a picture of its
// own or reads pixels back cannot be summed up this way: it is marked as one to draw every time.
//
// Each call also keeps a number of its own and the box it may touch, so that between two frames
// of the same calls the window redraws only the part where calls differ (see damageSince).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "eng/render/Renderer.h"

namespace eng {

class FrameFingerprint : public Renderer {
public:
    /// The frame's number so far.
    [[nodiscard]] uint64_t value() const { return m_hash; }
    /// True when the frame did something that must be drawn each time (see above).
    [[nodiscard]] bool mustDraw() const { return m_mustDraw; }
    /// The renderer that makes the pictures nodes ask for to draw into (a node keeps the one it
    /// got for the real frames too); without one they get pictures no renderer can draw into.
    void setTargetMaker(Renderer* maker) { m_maker = maker; }

    /// What a frame changed on the target since another frame.
    struct Damage {
        enum class Kind { None, Box, Whole } kind = Kind::Whole;
        /// With Box: the pixels (y down, origin top-left of a target of the given size) outside of
        /// which the two frames draw the same, a few pixels of filtering and rounding included.
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Between `before` and this frame, on a target of `pixels`: None when they draw the same,
    /// Box when the same calls come in the same order and the ones that differ (in either frame)
    /// lie within one box, Whole otherwise (other calls, a changed clip or stencil, a frame that
    /// must be drawn every time, or a box that covers most of the target).
    [[nodiscard]] Damage damageSince(const FrameFingerprint& before, Size pixels) const;

    /// How many calls the frame made so far (its start included).
    [[nodiscard]] size_t callCount() const { return m_marks.size(); }
    /// A number for the frame's first `calls` calls alone: two frames that start with the same
    /// number draw the same pixels up to there.
    [[nodiscard]] uint64_t startKey(size_t calls) const;
    /// True when the frame's first `calls` calls could be stood in for by their finished pixels:
    /// they draw only into the frame's own target and leave no clip, stencil or picture open; or
    /// they end inside the first picture the frame draws into, pushed at its top level (a layer
    /// drawn through a picture of its own), having drawn nowhere else, and leave only it open.
    [[nodiscard]] bool keepableStart(size_t calls) const;
    /// The longest start this frame shares with `before` call for call that is keepable (0 for none).
    [[nodiscard]] size_t sameStartAs(const FrameFingerprint& before) const;
    /// The area the first `calls` calls may draw over, summed, in targets of the frame's size.
    [[nodiscard]] double startCover(size_t calls) const;

    void beginFrame(Size designSize, Color4B clear) override;
    void endFrame() override {}
    [[nodiscard]] Size getTargetSize() const override { return m_size; }
    [[nodiscard]] bool drawsPixels() const override { return false; }
    [[nodiscard]] Ptr<Texture> createTargetTexture(int width, int height, const std::string& name) override;
    void pushTarget(Texture& target) override;
    void popTarget() override;
    void clear(Color4B colour) override;
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void drawTexture(const TextureQuad& quad, const Affine& world) override;
    void drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) override;
    void drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                       BlendFunc blend) override;
    void pushClipRect(const Rect& rect, const Affine& world) override;
    void popClip() override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void beginStencilContent() override;
    void endStencil() override;

private:
    /// One call: its own number and the box (design units) it may draw into; unbounded for the
    /// calls that change how everything after them draws (clips, stencils, targets, clears).
    struct Mark {
        uint64_t hash = 0;
        Rect box;
        bool bounded = false;
        int open = 0;  // clips, stencils and pictures left open after the call
    };
    void startCall(uint64_t kind, int opens = 0);
    void noteDrawnElsewhere();
    void bound(const Affine& world, const Vec2* corners, size_t count);
    void mix(uint64_t v);
    void mix(float v);
    void mix(const Affine& a);
    void mix(Color4B c);
    void mix(BlendFunc b);
    void mixOpacity();

    uint64_t m_hash = 0;
    std::vector<Mark> m_marks;
    bool m_mustDraw = false;
    int m_open = 0;
    /// Calls made before the first that drew into a picture of its own or read pixels back.
    size_t m_beforeElsewhere = SIZE_MAX;
    /// When that first was a picture pushed at the top level: the calls from its push up to (not
    /// including) `m_insideTo` are drawn into it alone (the first call that pops it, pushes
    /// another or reads back ends them).
    bool m_startsInside = false;
    size_t m_insideTo = SIZE_MAX;
    Renderer* m_maker = nullptr;
    Size m_size;
};

}  // namespace eng
