#pragma once
// A picture nodes can be painted into: begin(), drawNode() any number of nodes (each placed by
// its own transform alone, as if it had no parent), end(). Painting with the ERASE blend function
// removes alpha where the painted picture is opaque. The node shows its picture centred on its
// position, like a sprite of its size.
//
// Orientation: a sprite made directly from getTexture() shows the picture upside down unless it is
// flipped vertically (the render texture itself and saved files show it upright).
//
// Drawing happens at once, with the installed graphics back end; without one (a core-only build)
// nothing is painted and saving fails with one log line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class Renderer;
class Sprite;

/// A picture to save off the engine thread: its size, its rows (`row(y, bytes)` fills row y, top
/// row first, with width * 4 RGBA bytes; it runs off the engine thread, beside the rows of the other
/// pictures saved with it, and may only read what it holds) and the full path of its file.
struct PictureFile {
    int width = 0, height = 0;
    std::function<void(int y, uint8_t* rgba)> row;
    std::string path;
};
/// Encodes the pictures as PNGs with alpha and writes them off the engine thread, side by side (see
/// Scheduler::runInBackground, which says when what follows runs); then `done` runs on the engine
/// thread, told whether every one was written. A picture that cannot be written leaves its file as
/// it was and is logged then, in the words saveToFile uses.
void savePicturesInBackground(std::vector<PictureFile> pictures, std::function<void(bool)> done);

class RenderTexture : public Node {
public:
    /// A transparent picture of width x height pixels (one pixel per design unit).
    static Ptr<RenderTexture> create(int width, int height);

    void begin();
    /// begin() after filling the picture with a colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    /// Paints a node and its subtree between begin() and end().
    void drawNode(Node* node);
    /// Fills the whole picture with a colour (components 0..1), alpha included; works outside begin/end.
    void clear(float r, float g, float b, float a);

    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }
    /// Writes the picture as a PNG with alpha into the writable path. False (one log line) on failure.
    bool saveToFile(const std::string& fileName);
    /// The picture's pixels as RGBA bytes, top row first, upright.
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // --- rubbing out ------------------------------------------------------------------------
    /// Erases along the straight stroke from `from` to `to` (points in this picture's own space:
    /// pixels from its bottom-left corner) by stamping `brush` with the ERASE blend function
    /// wherever its picture is opaque. Stamps lie at most a quarter of the brush's smaller drawn
    /// side apart, so a fast stroke leaves no gaps; from == to stamps once. The brush keeps its
    /// own scale, rotation, anchor and opacity, erases even while hidden, and is left with the
    /// position, blend and visibility it had. Works inside or outside begin()/end().
    void eraseStroke(Vec2 from, Vec2 to, Sprite* brush);
    /// Erases stamp by stamp from `from` towards `to`, one stamp every `spacing` along the stroke:
    /// as many as the whole spacings the stroke holds (its length / spacing, rounded down), the
    /// first at `from`, so the last stops short of `to` and a stroke shorter than one spacing
    /// stamps nothing. For a rubbing that stamps where the finger passed, a unit at a time. The
    /// brush is used and left as above. A spacing that is not above 0 stamps nothing (one log line).
    void eraseStroke(Vec2 from, Vec2 to, Sprite* brush, float spacing);
    /// The share (0..1) of pixels whose alpha is at least `minAlpha`: with the default, what is
    /// not yet fully erased. 1 (with one log line) when the pixels cannot be read.
    [[nodiscard]] float opaqueFraction(uint8_t minAlpha = 1);

    void draw(Renderer& renderer, const Affine& worldTransform) override;
    [[nodiscard]] const char* getClassName() const override { return "RenderTexture"; }

protected:
    RenderTexture() { setAnchorPoint({0.5f, 0.5f}); }

private:
    [[nodiscard]] Renderer* renderer() const;
    /// Draws the brush with the ERASE blend function at each of `count` points, as eraseStroke does.
    void stampBrush(Sprite* brush, int count, const std::function<Vec2(int)>& pointAt);
    /// Several stamps outside begin()/end(): laid together in a picture of their own, then erased
    /// with in one pass.
    void stampTogether(Sprite* brush, int count, const std::function<Vec2(int)>& pointAt);

    Ptr<Texture> m_texture;
    Renderer* m_active = nullptr;  // set between begin() and end()
    int m_width = 0, m_height = 0;
};

}  // namespace eng
