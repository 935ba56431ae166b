// The hue sprite: the rotation matrix about the grey axis, and the pixels of a drawn sprite.
#include "services/SpriteWithHue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "game/SceneTest.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Multiplies the matrix by a colour column, with the nine entries stored row by row: 0 to 2 give
// red, 3 to 5 green and 6 to 8 blue.
std::array<float, 3> apply(const HueMatrix& m, std::array<float, 3> c) {
    return {m[0] * c[0] + m[1] * c[1] + m[2] * c[2], m[3] * c[0] + m[4] * c[1] + m[5] * c[2],
            m[6] * c[0] + m[7] * c[1] + m[8] * c[2]};
}

// The entries come from float sines and cosines, so they are compared to within 1e-5 and a failure
// names the entry.
void expectMatrix(const HueMatrix& got, const HueMatrix& want, const std::string& what) {
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << what << ", entry " << i;
}

TEST(SpriteWithHueMatrixTest, ZeroIsTheIdentityAndAThirdTurnMapsRedToGreen) {
    expectMatrix(hueMatrix(0), {1, 0, 0, 0, 1, 0, 0, 0, 1}, "h = 0");
    // At a third of a turn the cosine is -0.5, so the diagonal is -0.5 + 0.5 = 0. Entry 3 is 0.5 +
    // 0.5 = 1 and entry 6 is 0.5 - 0.5 = 0, so pure red comes out as pure green.
    auto green = apply(hueMatrix(2 * kPi / 3), {1, 0, 0});
    EXPECT_NEAR(green[0], 0, 1e-5);
    EXPECT_NEAR(green[1], 1, 1e-5);
    EXPECT_NEAR(green[2], 0, 1e-5);
}

TEST(SpriteWithHueMatrixTest, EveryAngleGivesTheRotationAboutTheGreyAxis) {
    for (float h : {0.3f, 1.0f, 2.5f, -1.2f, 4.0f}) {
        // These are the terms of a rotation about the axis (1, 1, 1). Every row adds up to k + 3t
        // = cos h + 1 - cos h = 1, which is why greys do not change.
        float k = std::cos(h), q = std::sin(h) / std::sqrt(3.0f), t = (1 - std::cos(h)) / 3;
        expectMatrix(hueMatrix(h), {k + t, t - q, t + q, t + q, k + t, t - q, t - q, t + q, k + t},
                     "h = " + std::to_string(h));
        auto grey = apply(hueMatrix(h), {0.5f, 0.5f, 0.5f});  // greys stay grey
        for (float v : grey) EXPECT_NEAR(v, 0.5f, 1e-5);
    }
}

TEST(SpriteWithHueMatrixTest, PremultiplyingScalesEveryEntry) {
    HueMatrix m = hueMatrix(1);
    // premultiplyAlpha works in place, so the original is copied to compare against.
    HueMatrix half = m;
    premultiplyAlpha(half, 0.5f);
    for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(half[i], m[i] * 0.5f);
}

class SpriteWithHueTest : public gptest::SceneTest {};

TEST_F(SpriteWithHueTest, TheMatrixFollowsHueAndOpacity) {
    auto s = SpriteWithHue::create("engine_test/red_100x50.png");
    EXPECT_EQ(s->getHue(), 0);
    EXPECT_FLOAT_EQ(s->getAlpha(), 1);
    s->setHue(1);
    // Opacity runs from 0 to 255, so 51 is an alpha of 51 / 255 = 0.2, and that factor must reach
    // the colour matrix together with the hue.
    s->setOpacity(51);
    EXPECT_FLOAT_EQ(s->getHue(), 1);
    EXPECT_FLOAT_EQ(s->getAlpha(), 0.2f);
    HueMatrix want = hueMatrix(1);
    premultiplyAlpha(want, 0.2f);
    expectMatrix(s->getColorMatrix(), want, "hue 1 at opacity 51");
}

TEST_F(SpriteWithHueTest, ADrawnSpriteShowsItsPictureTurnedRoundTheColourWheel) {
    auto scene = eng::Scene::create();
    auto plain = SpriteWithHue::create("engine_test/red_100x50.png");
    plain->setPosition(200, 600);
    scene->addChild(plain);
    auto turned = SpriteWithHue::create("engine_test/red_100x50.png");
    turned->setPosition(600, 600);
    turned->setHue(2 * kPi / 3);
    scene->addChild(turned);
    auto back = SpriteWithHue::create("engine_test/red_100x50.png");
    back->setPosition(600, 200);
    back->setHue(-2 * kPi / 3);
    scene->addChild(back);
    harness->run(scene);

    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    r->beginFrame({1024, 768}, {0, 0, 0, 255});
    scene->visit(*r, eng::Affine::identity());
    r->endFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    ASSERT_EQ(w, 1024);
    auto at = [&](int x, int yUp) {
        // Rows are stored from the top while scene y counts from the bottom. For y 620 the row is
        // 768 - 1 - 620 = 147, with four bytes to a pixel.
        size_t i = (static_cast<size_t>(768 - 1 - yUp) * 1024 + static_cast<size_t>(x)) * 4;
        return eng::Color4B{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    // Near the top edge inside the outline, clear of the name written across the middle.
    auto expectColour = [](eng::Color4B got, eng::Color4B want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    };
    expectColour(at(170, 620), {255, 0, 0, 255}, "hue 0: the picture as it is");
    expectColour(at(570, 620), {0, 255, 0, 255}, "a third of a turn: red becomes green");
    expectColour(at(570, 220), {0, 0, 255, 255}, "a third back: red becomes blue");
    // A third of a turn is (r, g, b) -> (b, r, g): every pixel, outline and name included, in place.
    int mismatches = 0;
    // The sprite covers 150 to 250 across and 575 to 625 up. The loop stays one pixel inside that,
    // where edge blending cannot disturb the comparison. The turned sprite stands 400 to the
    // right, so x + 400 is the same spot of the picture.
    for (int y = 576; y < 624; ++y)
        for (int x = 151; x < 249; ++x) {
            eng::Color4B p = at(x, y), q = at(x + 400, y);
            if (std::abs(q.r - p.b) > 3 || std::abs(q.g - p.r) > 3 || std::abs(q.b - p.g) > 3) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
