/*
 * Draws a sprite with its colours turned around the grey axis by an angle in radians. Setting the
 * hue only stores it; the next draw notices the change, paints a recoloured copy of the whole
 * texture on the processor and keeps it for later draws. The copy stands in for the picture just
 * while the base class draws. With hue 0, or when no copy can be made, the picture is drawn as it
 * is.
 */
#include "services/SpriteWithHue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"

HueMatrix xRotateMat(float s, float c) {
    return {1, 0, 0, 0, c, -s, 0, s, c};
}

HueMatrix yRotateMat(float s, float c) {
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}

HueMatrix zRotateMat(float s, float c) {
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// Matrices are stored row by row and act on columns, so in a product the right-hand one is applied
// first. The result must start at zero, as the terms are added into it.
HueMatrix matrixMult(const HueMatrix& a, const HueMatrix& b) {
    HueMatrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
    return m;
}

// Greys stay as they are, because they lie on the axis of the turn. A third of a full turn takes
// pure red to pure green.
HueMatrix hueMatrix(float angle) {
    // Turn the grey axis onto z (45 degrees about x, then about y), rotate about z, turn back.
    const float half = std::sqrt(0.5f);
    // The turn about x takes (1, 1, 1) to (1, 0, √2); this sine and cosine then take that to (0,
    // 0, √3), which lies on z.
    const float ySine = -1.0f / std::sqrt(3.0f);
    const float yCosine = std::sqrt(2.0f / 3.0f);
    HueMatrix toZ = matrixMult(yRotateMat(ySine, yCosine), xRotateMat(half, half));
    // The inverse of toZ: the same two turns with their sines negated and their order reversed.
    HueMatrix back = matrixMult(xRotateMat(-half, half), yRotateMat(-ySine, yCosine));
    return matrixMult(back, matrixMult(zRotateMat(std::sin(angle), std::cos(angle)), toZ));
}

void premultiplyAlpha(HueMatrix& m, float alpha) {
    for (float& v : m) v *= alpha;
}

eng::Ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file) {
    eng::Ptr<SpriteWithHue> s(new SpriteWithHue());
    s->initWithFile(file);
    s->setupDefaultSettings();
    return s;
}

eng::Ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file, const eng::Rect& rectInPixels) {
    eng::Ptr<SpriteWithHue> s = create(file);
    s->setTextureRect(rectInPixels);
    return s;
}

eng::Ptr<SpriteWithHue> SpriteWithHue::createWithTexture(eng::Texture* texture) {
    eng::Ptr<SpriteWithHue> s(new SpriteWithHue());
    s->init();
    s->setTexture(texture);
    s->setupDefaultSettings();
    return s;
}

eng::Ptr<SpriteWithHue> SpriteWithHue::createWithTexture(eng::Texture* texture,
                                                         const eng::Rect& rectInPixels) {
    eng::Ptr<SpriteWithHue> s = createWithTexture(texture);
    s->setTextureRect(rectInPixels);
    return s;
}

void SpriteWithHue::setupDefaultSettings() {
    m_hue = 0;
    updateColorMatrix();
}

void SpriteWithHue::setHue(float hue) {
    m_hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::getAlpha() const {
    return static_cast<float>(getDisplayedOpacity()) / 255.0f;
}

void SpriteWithHue::setOpacity(uint8_t opacity) {
    // The base class goes first, because updateColorMatrix reads the opacity back through
    // getAlpha.
    eng::Sprite::setOpacity(opacity);
    updateColorMatrix();
}

// This matrix carries the opacity, but paintHuedCopy builds its own without it, so the fade is not
// applied twice and a change of opacity needs no new copy.
void SpriteWithHue::updateColorMatrix() {
    m_matrix = hueMatrix(m_hue);
    premultiplyAlpha(m_matrix, getAlpha());
}

void SpriteWithHue::draw(eng::Renderer& renderer, const eng::Affine& world) {
    if (!m_texture || m_hue == 0) {
        eng::Sprite::draw(renderer, world);
        return;
    }
    // The copy is reused only while texture, texture version and hue all match; the version
    // catches new contents in the same texture object.
    if (!m_hued || m_huedFrom != m_texture.get() || m_huedVersion != m_texture->getVersion() ||
        m_huedHue != m_hue)
        paintHuedCopy(renderer);
    // The copy has the picture's layout, so the sprite draws it exactly as it would the picture;
    // opacity and colour are applied by the renderer as usual.
    eng::Ptr<eng::Texture> picture = m_texture;
    // Put back straight after drawing: if the copy stayed in m_texture, the next draw would take
    // it for the source and turn its colours again.
    if (m_hued) m_texture = m_hued;
    eng::Sprite::draw(renderer, world);
    m_texture = picture;
}

void SpriteWithHue::paintHuedCopy(eng::Renderer& renderer) {
    const eng::Texture& source = *m_texture;
    int w = source.getPixelsWide();
    int h = source.getPixelsHigh();
    // Dropped first, so every failure below leaves it null: draw then shows the plain picture and
    // tries again next time.
    m_hued = nullptr;
    if (w <= 0 || h <= 0) return;
    eng::Ptr<eng::Texture> copy = renderer.createTargetTexture(w, h, source.getName() + " (hue)");
    if (!copy) return;

    // Painted upside down, as render targets store their rows, so the copy reads like the picture.
    const eng::Affine upright{1, 0, 0, -1, 0, static_cast<float>(h)};
    renderer.pushTarget(*copy);
    renderer.clear({0, 0, 0, 0});
    eng::Renderer::TextureQuad quad;
    quad.texture = &source;
    quad.size = eng::Size(static_cast<float>(w), static_cast<float>(h));
    quad.blend = eng::BlendFunc::DISABLE;
    renderer.drawTexture(quad, upright);
    std::vector<uint8_t> rgba;
    int rw = 0, rh = 0;
    // The size must match too, since the row offsets below are worked out from w and h.
    bool read = renderer.readPixels(rgba, rw, rh) && rw == w && rh == h;
    // Wipes the picture that was drawn only to be read back; otherwise it would show through where
    // transparent runs are skipped.
    renderer.clear({0, 0, 0, 0});
    if (read) {
        HueMatrix m = hueMatrix(m_hue);
        // A turned colour can leave the byte range: red 255 turned by π/3 gives about (170, 170,
        // -85), and the -85 becomes 0.
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
        auto recolour = [&](const uint8_t* p) -> eng::Color4B {
            float r = p[0], g = p[1], b = p[2];
            return {channel(m[0] * r + m[1] * g + m[2] * b), channel(m[3] * r + m[4] * g + m[5] * b),
                    channel(m[6] * r + m[7] * g + m[8] * b), p[3]};
        };
        // A target reads back its rows in the order they were painted from y = 0 up, so painting row r
        // at y = r puts every pixel back where it came from. One rectangle per run of equal pixels:
        // pictures are mostly flat colour.
        for (int row = 0; row < h; ++row) {
            const uint8_t* line = rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(w) * 4;
            int start = 0;
            // Goes one step past the row to close its last run, testing x < w before any pixel is
            // read. Pixels A A B B B give a rectangle of width 2 at x = 2 and one of width 3 at x
            // = 5.
            for (int x = 1; x <= w; ++x) {
                if (x < w && std::equal(line + x * 4, line + x * 4 + 4, line + start * 4)) continue;
                eng::Color4B c = recolour(line + start * 4);
                if (c.a != 0)
                    renderer.drawSolidRect(eng::Rect(static_cast<float>(start), static_cast<float>(row),
                                                     static_cast<float>(x - start), 1),
                                           c, eng::Affine::identity(), eng::BlendFunc::DISABLE);
                start = x;
            }
        }
    }
    // Popped before the failure return, so the renderer gets its former target back either way.
    renderer.popTarget();
    if (!read) return;
    m_hued = copy;
    m_huedFrom = &source;
    m_huedVersion = source.getVersion();
    m_huedHue = m_hue;
}
