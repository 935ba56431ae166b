#include "eng/render/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <utility>

#include "eng/base/Fold.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"

namespace eng {
namespace {

// How quickly the wave's phase turns along the picture, per design unit.
constexpr float kPhasePerUnit = 0.01f;
// Transparent pixels kept around what the subtree draws, beyond the wave's reach: what a
// picture's filtering reads next to its edge.
constexpr int kEdge = 1;

/// A renderer that draws nothing: it only measures the box (in the design units of the target,
/// y up) that the calls would draw into, and sums the calls up as a key: two visits with equal
/// keys draw the same pixels. Anything it cannot bound (drawing into a picture of its own, a
/// clear) makes the box unbounded and the key unknown.
class DrawnBox : public Renderer {
public:
    explicit DrawnBox(Renderer& real) : m_real(real) {}

    [[nodiscard]] bool unbounded() const { return m_unbounded; }
    /// The calls summed up; 0 when they cannot be (the box is unbounded).
    [[nodiscard]] uint64_t key() const { return m_unbounded ? 0 : m_key | 1; }
    [[nodiscard]] bool empty() const { return m_x0 > m_x1 || m_y0 > m_y1; }
    [[nodiscard]] Rect box() const { return {m_x0, m_y0, m_x1 - m_x0, m_y1 - m_y0}; }

    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    [[nodiscard]] Size getTargetSize() const override { return m_real.getTargetSize(); }
    [[nodiscard]] bool drawsPixels() const override { return false; }
    [[nodiscard]] Ptr<Texture> createTargetTexture(int width, int height, const std::string& name) override {
        return m_real.createTargetTexture(width, height, name);
    }
    void pushTarget(Texture&) override { m_unbounded = true; }
    void popTarget() override {}
    void clear(Color4B) override { m_unbounded = true; }
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        rgba.clear();
        width = height = 0;
        return false;
    }
    void drawTexture(const TextureQuad& quad, const Affine& world) override {
        take(world.applyRect(Rect(0, 0, quad.size.width, quad.size.height)));
        note(1);
        note(quad.texture ? quad.texture->getSerial() : 0);
        note(quad.texture ? quad.texture->getVersion() : 0);
        for (float v : {quad.source.origin.x, quad.source.origin.y, quad.source.size.width,
                        quad.source.size.height, quad.size.width, quad.size.height})
            note(v);
        note(uint64_t{quad.flipX} | uint64_t{quad.flipY} << 1);
        note(quad.colour, quad.blend, world);
    }
    void drawSolidRect(const Rect& rect, Color4B colour, const Affine& world, BlendFunc blend) override {
        take(world.applyRect(rect));
        note(2);
        for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) note(v);
        note(colour, blend, world);
    }
    void drawTriangles(const std::vector<Vec2>& vertices, Color4B colour, const Affine& world,
                       BlendFunc blend) override {
        note(3);
        for (const Vec2& v : vertices) {
            const Vec2 p = world.apply(v);
            take(Rect(p.x, p.y, 0, 0));
            note(v.x);
            note(v.y);
        }
        note(colour, blend, world);
    }
    // Clips and stencils only ever draw less than their content.
    void pushClipRect(const Rect& rect, const Affine& world) override {
        note(4);
        for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) note(v);
        note(world);
    }
    void popClip() override { note(5); }
    void beginStencil(float threshold, bool inverted) override {
        note(6);
        note(threshold);
        note(uint64_t{inverted});
    }
    void beginStencilContent() override { note(7); }
    void endStencil() override { note(8); }

private:
    template <std::integral Word>
    void note(Word v) {
        fold(m_key, static_cast<uint64_t>(v));
    }
    void note(float v) { fold(m_key, bitsOf(v)); }
    void note(const Affine& w) {
        for (float v : {w.a, w.b, w.c, w.d, w.tx, w.ty}) note(v);
    }
    void note(Color4B c, BlendFunc blend, const Affine& world) {
        note(uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24 |
             uint64_t{static_cast<uint8_t>(blend.src)} << 32 |
             uint64_t{static_cast<uint8_t>(blend.dst)} << 40);
        note(getGlobalOpacity());
        note(world);
    }

    void take(const Rect& r) {
        if (!std::isfinite(r.getMinX()) || !std::isfinite(r.getMaxX()) || !std::isfinite(r.getMinY()) ||
            !std::isfinite(r.getMaxY())) {
            m_unbounded = true;
            return;
        }
        m_x0 = std::min(m_x0, r.getMinX());
        m_x1 = std::max(m_x1, r.getMaxX());
        m_y0 = std::min(m_y0, r.getMinY());
        m_y1 = std::max(m_y1, r.getMaxY());
    }

    Renderer& m_real;
    bool m_unbounded = false;
    uint64_t m_key = 0;
    float m_x0 = std::numeric_limits<float>::max(), m_y0 = m_x0;
    float m_x1 = -std::numeric_limits<float>::max(), m_y1 = m_x1;
};

/// The first whole pixel of a band that starts at `edge` (design units): the pixel whose centre
/// lies on or past it, as a sheared strip's edge would take it.
int firstPixel(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

/// The part of a grid's picture that holds the design box (x0, y0)-(x1, y1), as a quad of that
/// size; the grid's box, whose top edge is at `boxTop`, fills the picture's top left corner.
Renderer::TextureQuad part(const Texture& picture, int boxX, int boxTop, float x0, float y0, float x1,
                           float y1) {
    Renderer::TextureQuad quad;
    quad.texture = &picture;
    quad.source = Rect(x0 - static_cast<float>(boxX), static_cast<float>(boxTop) - y1, x1 - x0, y1 - y0);
    quad.size = Size(x1 - x0, y1 - y0);
    return quad;
}

/// A picture that holds a box of `width` x `height`: `kept` while the box fits it and is not far
/// smaller, else a new one a little larger than asked, so a growing subtree does not make one
/// every frame.
Ptr<Texture> pictureFor(Renderer& renderer, Ptr<Texture> kept, int width, int height, Size window) {
    const int tw = kept ? kept->getPixelsWide() : 0, th = kept ? kept->getPixelsHigh() : 0;
    if (kept && tw >= width && th >= height && tw * th <= 4 * width * height) return kept;
    auto roomy = [](int needed, float limit) {
        return std::min((needed + 63) / 64 * 64, std::max(needed, static_cast<int>(limit)));
    };
    return renderer.createTargetTexture(roomy(width, window.width), roomy(height, window.height), "NodeGrid");
}

// Rows of the picture moved by a wave along both axes are cut into bands this high (and columns
// into bands this wide): across one the displacement changes by a sixth of a pixel at most at the
// waves' usual amplitudes.
constexpr int kBand = 4;

bool g_exact = false;
bool g_keep = true;

/// Gathers neighbouring bands [a, b) moved by one shift into one run, handed to `draw` whole.
template <typename Draw>
class RunsOfOneShift {
public:
    explicit RunsOfOneShift(Draw draw) : m_draw(std::move(draw)) {}
    void add(int a, int b, float shift) {
        if (m_b > m_a && (a != m_b || shift != m_shift)) finish();
        if (m_b <= m_a) {
            m_a = a;
            m_shift = shift;
        }
        m_b = b;
    }
    void finish() {
        if (m_b > m_a) m_draw(m_a, m_b, m_shift);
        m_a = m_b = 0;
    }

private:
    Draw m_draw;
    int m_a = 0, m_b = 0;
    float m_shift = 0;
};

}  // namespace

Ptr<NodeGrid> NodeGrid::create() {
    Ptr<NodeGrid> grid(new NodeGrid());
    grid->init();
    return grid;
}

void NodeGrid::setExactWaves(bool on) {
    g_exact = on;
}

void NodeGrid::setKeptPictures(bool on) {
    g_keep = on;
}

Vec2 NodeGrid::displacementAt(Vec2 p) const {
    if (!m_wave.active) return {};
    float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(m_wave.waves) * m_wave.progress;
    Vec2 d;
    if (m_wave.vertical) d.x = std::sin(phase + p.y * kPhasePerUnit) * m_wave.amplitude;
    if (m_wave.horizontal) d.y = std::sin(phase + p.x * kPhasePerUnit) * m_wave.amplitude;
    return d;
}

void NodeGrid::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!m_wave.active || m_wave.amplitude == 0 || (!m_wave.horizontal && !m_wave.vertical)) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // Where the subtree draws (in the design units it is drawn in, which the picture shares),
    // widened by how far the wave can move it and cut to the window: the picture holds nothing
    // else.
    const Size window = Director::getInstance()->getWinSize();
    Rect drawn(0, 0, window.width, window.height);
    DrawnBox measure(renderer);
    Node::visit(measure, parentTransform);
    if (measure.empty()) return;
    if (!measure.unbounded()) drawn = measure.box();
    const float reach = std::ceil(std::abs(m_wave.amplitude)) + kEdge;
    const int x0 = std::max(0, static_cast<int>(std::floor(drawn.getMinX() - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(drawn.getMinY() - reach)));
    const int x1 =
        std::min(static_cast<int>(window.width), static_cast<int>(std::ceil(drawn.getMaxX() + reach)));
    const int y1 =
        std::min(static_cast<int>(window.height), static_cast<int>(std::ceil(drawn.getMaxY() + reach)));
    if (x1 <= x0 || y1 <= y0) return;
    const Box box{x0, y0, x1 - x0, y1 - y0};

    const Ptr<Texture> kept = m_picture;
    m_picture = pictureFor(renderer, m_picture, box.width, box.height, window);
    if (!m_picture) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The picture is drawn again only when the subtree would draw something else into it: a still
    // subtree (the water between the child's strokes) is drawn once, and only the strips move.
    uint64_t calls = measure.key();
    if (calls != 0) {
        fold(calls, m_picture->getSerial());
        for (int v : {box.x, box.y, box.width, box.height}) fold(calls, static_cast<uint64_t>(v));
        fold(calls, bitsOf(renderer.getGlobalOpacity()));
    }
    // With the picture's own version, so that anything else drawing into it counts as a change.
    const auto asCalled = [&] {
        uint64_t key = calls;
        fold(key, m_picture->getVersion());
        return key;
    };
    // Drawn twice by the same calls before it is kept: the renderer makes its kept copies of
    // scaled and turned pictures the second frame running they are asked for, so the picture is
    // then as every later drawing would leave it.
    // A renderer that only sums up or measures the calls sees them drawn when the picture would
    // be, and leaves what the picture is known to hold alone.
    const bool same = calls != 0 && m_picture == kept && asCalled() == m_pictureKey &&
                      (&renderer == m_pictureDrawnBy || !renderer.drawsPixels());
    if (!g_keep || !same || !m_pictureSettled) {
        const float top = static_cast<float>(m_picture->getPixelsHigh() - box.height);
        renderer.pushTarget(*m_picture);
        renderer.pushClipRect(Rect(0, top, static_cast<float>(box.width), static_cast<float>(box.height)),
                              Affine::identity());
        renderer.clear({0, 0, 0, 0});
        const Affine intoPicture{1, 0, 0, 1, static_cast<float>(-box.x), top - static_cast<float>(box.y)};
        Node::visit(renderer, intoPicture * parentTransform);
        renderer.popClip();
        renderer.popTarget();
        if (g_keep && renderer.drawsPixels()) {
            m_pictureSettled = same;
            m_pictureKey = calls != 0 ? asCalled() : 0;  // drawing it moved its version on
            m_pictureDrawnBy = &renderer;
        }
    }

    const bool both = m_wave.horizontal && m_wave.vertical;
    const int cols = std::max(1, static_cast<int>(m_wave.gridSize.width));
    const int rows = std::max(1, static_cast<int>(m_wave.gridSize.height));
    if (g_exact) {
        drawCells(renderer, box, m_wave.horizontal ? cols : 1, m_wave.vertical ? rows : 1);
    } else if (both) {
        drawBands(renderer, box, cols, rows);
    } else {
        drawStrips(renderer, box, m_wave.horizontal, m_wave.horizontal ? cols : rows);
    }
}

void NodeGrid::drawStrips(Renderer& renderer, const Box& box, bool columns, int count) const {
    // Each strip of a grid over the window is moved whole by the displacement at its middle.
    const Size window = Director::getInstance()->getWinSize();
    const float band = (columns ? window.width : window.height) / static_cast<float>(count);
    const int from = columns ? box.x : box.y, to = from + (columns ? box.width : box.height);
    const int top = box.y + box.height;
    const auto edge = [&](int k) { return firstPixel(static_cast<float>(k) * band); };
    const float bx0 = static_cast<float>(box.x), by0 = static_cast<float>(box.y);
    // Neighbouring strips moved by the same whole pixels are one copy.
    RunsOfOneShift runs([&](int a, int b, float shift) {
        const float fa = static_cast<float>(a), fb = static_cast<float>(b);
        if (columns) {
            renderer.drawTexture(part(*m_picture, box.x, top, fa, by0, fb, static_cast<float>(top)),
                                 {1, 0, 0, 1, fa, by0 + shift});
        } else {
            renderer.drawTexture(
                part(*m_picture, box.x, top, bx0, fa, bx0 + static_cast<float>(box.width), fb),
                {1, 0, 0, 1, bx0 + shift, fa});
        }
    });
    for (int k = std::max(0, static_cast<int>(std::floor(static_cast<float>(from) / band)) - 1);
         k < count && edge(k) < to; ++k) {
        const int a = std::max(from, edge(k)), b = std::min(to, edge(k + 1));
        if (b <= a) continue;
        const float middle = (static_cast<float>(k) + 0.5f) * band;
        runs.add(a, b, std::round(columns ? displacementAt({middle, 0}).y : displacementAt({0, middle}).x));
    }
    runs.finish();
}

void NodeGrid::drawBands(Renderer& renderer, const Box& box, int cols, int rows) {
    // Both axes: the displaced cells move each row of the picture along x by an amount that
    // depends on its height alone, and each column along y by one that depends on its place
    // alone, each interpolated between the cells' corners. So the rows are moved first, band by
    // band, into a second picture, and its columns then band by band onto the target: the same
    // as the cells within a pixel, as copies.
    const Size window = Director::getInstance()->getWinSize();
    const float cw = window.width / static_cast<float>(cols), ch = window.height / static_cast<float>(rows);
    auto along = [](float at, float cell, int count, const auto& wave) {
        const int k = std::clamp(static_cast<int>(std::floor(at / cell)), 0, count - 1);
        const float t = (at - static_cast<float>(k) * cell) / cell;
        const float from = wave(static_cast<float>(k) * cell), to = wave(static_cast<float>(k + 1) * cell);
        return std::round(from + (to - from) * t);
    };
    auto shiftX = [&](float y) {
        return along(y, ch, rows, [&](float v) { return displacementAt({0, v}).x; });
    };
    auto shiftY = [&](float x) {
        return along(x, cw, cols, [&](float u) { return displacementAt({u, 0}).y; });
    };

    m_between = pictureFor(renderer, m_between, box.width, box.height, window);
    if (!m_between) return;
    const int top = box.y + box.height;
    const float bx0 = static_cast<float>(box.x), by0 = static_cast<float>(box.y);
    const float bx1 = bx0 + static_cast<float>(box.width);
    const float lift = static_cast<float>(m_between->getPixelsHigh() - box.height) - by0;
    renderer.pushTarget(*m_between);
    // Each band is as wide as the box, so a band moved along its row leaves uncovered only as many
    // pixels at one end as it moved: only those edges need clearing.
    const float wide = static_cast<float>(box.width), high = static_cast<float>(box.height);
    const float edge = std::min(wide, std::ceil(std::abs(m_wave.amplitude)));
    for (float at : {0.0f, wide - edge}) {
        renderer.pushClipRect(Rect(at, by0 + lift, edge, high), Affine::identity());
        renderer.clear({0, 0, 0, 0});
        renderer.popClip();
    }
    renderer.pushClipRect(Rect(0, by0 + lift, wide, high), Affine::identity());
    RunsOfOneShift rowRuns([&](int a, int b, float shift) {
        const float ya = static_cast<float>(a), yb = static_cast<float>(b);
        Renderer::TextureQuad quad = part(*m_picture, box.x, top, bx0, ya, bx1, yb);
        quad.blend = BlendFunc::DISABLE;  // a copy of the picture's own pixels
        renderer.drawTexture(quad, {1, 0, 0, 1, shift, ya + lift});
    });
    for (int y = box.y; y < top; y += kBand) {
        const int end = std::min(top, y + kBand);
        rowRuns.add(y, end, shiftX(static_cast<float>(y + end) / 2));
    }
    rowRuns.finish();
    renderer.popClip();
    renderer.popTarget();
    RunsOfOneShift columnRuns([&](int a, int b, float shift) {
        const float xa = static_cast<float>(a), xb = static_cast<float>(b);
        renderer.drawTexture(part(*m_between, box.x, top, xa, by0, xb, static_cast<float>(top)),
                             {1, 0, 0, 1, xa, by0 + shift});
    });
    for (int x = box.x; x < box.x + box.width; x += kBand) {
        const int end = std::min(box.x + box.width, x + kBand);
        columnRuns.add(x, end, shiftY(static_cast<float>(x + end) / 2));
    }
    columnRuns.finish();
}

void NodeGrid::drawCells(Renderer& renderer, const Box& box, int cols, int rows) const {
    // Each cell of a grid over the window is a parallelogram through three of its displaced
    // corners; a cell the box cuts is drawn as the part of it the box holds.
    const Size window = Director::getInstance()->getWinSize();
    const float cw = window.width / static_cast<float>(cols), ch = window.height / static_cast<float>(rows);
    const float bx0 = static_cast<float>(box.x), by0 = static_cast<float>(box.y);
    const float bx1 = bx0 + static_cast<float>(box.width), by1 = by0 + static_cast<float>(box.height);
    const int top = box.y + box.height;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Vec2 p0(static_cast<float>(c) * cw, static_cast<float>(r) * ch);
            const float x0 = std::max(p0.x, bx0), x1 = std::min(p0.x + cw, bx1);
            const float y0 = std::max(p0.y, by0), y1 = std::min(p0.y + ch, by1);
            if (x1 <= x0 || y1 <= y0) continue;
            const Vec2 d0 = displacementAt(p0), dx = displacementAt(p0 + Vec2(cw, 0)),
                       dy = displacementAt(p0 + Vec2(0, ch));
            const Affine cell{1 + (dx.x - d0.x) / cw, (dx.y - d0.y) / cw, (dy.x - d0.x) / ch,
                              1 + (dy.y - d0.y) / ch, p0.x + d0.x,        p0.y + d0.y};
            const Affine at{1, 0, 0, 1, x0 - p0.x, y0 - p0.y};
            renderer.drawTexture(part(*m_picture, box.x, top, x0, y0, x1, y1), cell * at);
        }
    }
}

}  // namespace eng
