#pragma once
// A sprite whose picture can be turned round the colour wheel: setHue rotates every pixel's RGB
// about the grey axis by an angle in radians (alpha is kept; the node's opacity fades it as for
// any sprite). The renderer has no shader programs, so the first draw at a new hue paints a
// recoloured copy of the picture once and keeps it until the hue or the picture changes.
#include <array>
#include <string>

#include "eng/render/Sprite.h"

/// A 3 x 3 matrix, row by row, applied to a column (r, g, b).
using HueMatrix = std::array<float, 9>;

/// The rotation of RGB space by `angle` radians about (1, 1, 1) / sqrt(3).
[[nodiscard]] HueMatrix hueMatrix(float angle);
/// Every entry multiplied by alpha (0..1).
void premultiplyAlpha(HueMatrix& m, float alpha);
/// Rotations about the x, y and z axes, given the angle's sine and cosine.
[[nodiscard]] HueMatrix xRotateMat(float sine, float cosine);
[[nodiscard]] HueMatrix yRotateMat(float sine, float cosine);
[[nodiscard]] HueMatrix zRotateMat(float sine, float cosine);
/// a * b: b applies first.
[[nodiscard]] HueMatrix matrixMult(const HueMatrix& a, const HueMatrix& b);

class SpriteWithHue : public eng::Sprite {
public:
    static eng::Ptr<SpriteWithHue> create(const std::string& file);
    static eng::Ptr<SpriteWithHue> create(const std::string& file, const eng::Rect& rectInPixels);
    static eng::Ptr<SpriteWithHue> createWithTexture(eng::Texture* texture);
    static eng::Ptr<SpriteWithHue> createWithTexture(eng::Texture* texture, const eng::Rect& rectInPixels);
    [[nodiscard]] const char* getClassName() const override { return "SpriteWithHue"; }

    /// Radians; 0 shows the picture as it is.
    void setHue(float hue);
    [[nodiscard]] float getHue() const { return m_hue; }
    /// The displayed opacity, 0..1.
    [[nodiscard]] float getAlpha() const;
    /// The matrix for the current hue with the displayed opacity multiplied in.
    [[nodiscard]] const HueMatrix& getColorMatrix() const { return m_matrix; }

    void setOpacity(uint8_t opacity) override;
    void draw(eng::Renderer& renderer, const eng::Affine& world) override;

protected:
    SpriteWithHue() = default;

private:
    void setupDefaultSettings();
    void updateColorMatrix();
    void paintHuedCopy(eng::Renderer& renderer);

    float m_hue = 0;
    HueMatrix m_matrix{};
    // The recoloured copy, and what it was painted from.
    eng::Ptr<eng::Texture> m_hued;
    const eng::Texture* m_huedFrom = nullptr;
    uint32_t m_huedVersion = 0;
    float m_huedHue = 0;
};
