#pragma once
// A renderer that draws nothing: it folds every call of a frame (what is drawn, where, in which
// colour and blend, from which picture and which version of its pixels, under which clips) into
// one number. Two frames with the same number draw the same pixels, so the window skips drawing
// and presenting a frame that would repeat the last one. A frame that draws into a picture of its
// own or reads pixels back cannot be summed up this way: it is marked as one to draw every time.
#include <cstdint>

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

    void beginFrame(Size designSize, Color4B clear) override;
    void endFrame() override {}
    [[nodiscard]] Size getTargetSize() const override { return m_size; }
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
    void mix(uint64_t v);
    void mix(float v);
    void mix(const Affine& a);
    void mix(Color4B c);
    void mix(BlendFunc b);
    void mixOpacity();

    uint64_t m_hash = 0;
    bool m_mustDraw = false;
    Renderer* m_maker = nullptr;
    Size m_size;
};

}  // namespace eng
