// The renderer's short cuts (upright boxes filled as boxes) must give the very pixels of the plain
// way of drawing: many boxes, outlines, lines and turned shapes with every native blend, see-through
// and opaque colours, fractional and negative corners, clips and a global opacity are drawn both
// ways and compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "eng/render/GraphicsBackend.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/testing/Harness.h"

namespace {

using eng::Affine;
using eng::BlendFunc;
using eng::Color4B;
using eng::Rect;
using eng::Vec2;

/// How many bytes of two pictures of one size differ.
size_t differingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i];
    return differing;
}

struct Shortcuts {
    explicit Shortcuts(bool on) { eng::getGraphicsBackend()->setDrawingShortcuts(on); }
    ~Shortcuts() { eng::getGraphicsBackend()->setDrawingShortcuts(true); }
    Shortcuts(const Shortcuts&) = delete;
    Shortcuts& operator=(const Shortcuts&) = delete;
};

/// The pixels `draw` gives with the short cuts, and then with them off.
template <typename Draw>
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> bothWays(const Draw& draw) {
    std::vector<uint8_t> fast = draw();
    Shortcuts off(false);
    return {std::move(fast), draw()};
}

/// Draws a seeded jumble of shapes into a 320 x 240 frame and returns its pixels. With `whole`,
/// design units are pixels and every corner lies on a whole pixel (moves by whole units, scales
/// by whole numbers, quarter turns), so the boxes take the short cut; otherwise corners fall
/// between pixels.
std::vector<uint8_t> jumble(unsigned seed, bool whole) {
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(320, 240);
    std::mt19937 rng(seed);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto byte = [&] { return static_cast<uint8_t>(rng() % 256); };
    const BlendFunc kBlends[] = {BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ADDITIVE, BlendFunc::DISABLE,
                                 BlendFunc{eng::BlendFactor::DstColor, eng::BlendFactor::Zero},
                                 BlendFunc::ALPHA_PREMULTIPLIED};
    auto integer = [&](int lo, int hi) {
        return static_cast<float>(lo + static_cast<int>(rng() % (hi - lo + 1)));
    };
    auto coord = [&](float lo, float hi) {
        return whole ? integer(static_cast<int>(lo), static_cast<int>(hi)) : real(lo, hi);
    };
    // Not whole: design space 400 x 300 on 320 x 240 pixels.
    r->beginFrame(whole ? eng::Size(320, 240) : eng::Size(400, 300), {20, 40, 60, 255});
    for (int i = 0; i < 300; ++i) {
        Color4B c{byte(), byte(), byte(), rng() % 4 == 0 ? uint8_t{255} : byte()};
        BlendFunc blend = kBlends[rng() % std::size(kBlends)];
        Affine world;
        if (whole) {
            float sx = integer(1, 2) * (rng() % 4 == 0 ? -1.0f : 1.0f), sy = integer(1, 2);
            bool quarter = rng() % 3 == 0;
            world = quarter ? Affine{0, sx, -sy, 0, integer(-40, 360), integer(-40, 280)}
                            : Affine{sx, 0, 0, sy, integer(-40, 360), integer(-40, 280)};
            if (rng() % 6 == 0)
                world = {0.7f, 0.7f, -0.7f, 0.7f, integer(0, 320), integer(0, 240)};  // turned
        } else {
            float turn = rng() % 5 == 0 ? real(0, 6.28f) : (rng() % 4 == 0 ? 1.5707964f : 0.0f);
            float sx = real(0.3f, 2), sy = rng() % 3 == 0 ? -real(0.3f, 2) : real(0.3f, 2);
            world = {std::cos(turn) * sx, std::sin(turn) * sx, -std::sin(turn) * sy,
                     std::cos(turn) * sy, real(-60, 440),      real(-60, 340)};
        }
        r->setGlobalOpacity(rng() % 6 == 0 ? real(0, 1) : 1);
        bool clip = rng() % 5 == 0;
        if (clip)
            r->pushClipRect(Rect(real(0, 200), real(0, 150), real(10, 200), real(10, 150)),
                            Affine::identity());
        switch (rng() % 4) {
            case 0:
                r->drawSolidRect(Rect(coord(-20, 20), coord(-20, 20), coord(0, 120), coord(0, 90)), c, world,
                                 blend);
                break;
            case 1: {
                float w = coord(1, 90), h = coord(1, 70);
                r->drawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, c, whole ? 2 * integer(1, 3) : real(0.5f, 4),
                               {byte(), byte(), byte(), byte()}, world);
                break;
            }
            case 2: {
                // Upright lines as often as not.
                Vec2 from(coord(-10, 60), coord(-10, 60));
                Vec2 to = rng() % 2 ? Vec2(coord(-10, 60), from.y) : Vec2(coord(-10, 60), coord(-10, 60));
                r->drawLine(from, to, whole ? 2 * integer(1, 3) : real(0.5f, 6), c, world);
                break;
            }
            default:
                r->drawCircle({real(0, 50), real(0, 50)}, real(1, 30), 12, c, world);
                break;
        }
        if (clip) r->popClip();
    }
    r->endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(r->readPixels(rgba, w, h));
    return rgba;
}

TEST(DrawShortcutsTest, BoxesFilledAsBoxesGiveThePixelsOfTriangles) {
    eng::testing::Harness h;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const bool whole = seed % 2 == 1;
        const auto [fast, plain] = bothWays([&] { return jumble(seed, whole); });
        ASSERT_EQ(fast.size(), plain.size());
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < fast.size(); ++i)
            if (fast[i] != plain[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "seed " << seed << ": first at pixel " << first / 4 << " byte "
                                 << int(fast[first]) << " instead of " << int(plain[first]);
    }
}

}  // namespace

namespace {

/// A picture with rows that all differ and see-through parts: a 60 x 40 render texture painted
/// with two pictures, one faded.
eng::Ptr<eng::RenderTexture> unevenPicture() {
    auto picture = eng::RenderTexture::create(60, 40);
    auto red = eng::Sprite::create("engine_test/red_100x50.png");
    red->setAnchorPoint({0, 0});
    red->setPosition(-20, 10);
    auto green = eng::Sprite::create("engine_test/green_40x40.png");
    green->setAnchorPoint({0, 0});
    green->setPosition(30, -15);
    green->setOpacity(120);
    picture->beginWithClear(0, 0, 0, 0);
    picture->drawNode(red.get());
    picture->drawNode(green.get());
    picture->end();
    return picture;
}

}  // namespace

// Every picture drawn into a render texture is mirrored top to bottom on the way; drawn upright and
// unscaled, the mirrored rows are copied one by one, which must give SDL's own mirrored copy to the
// byte, whatever the blend, tint, fade, part or place. A picture cut out by the alpha beneath (as
// the card's mask cuts it) is combined from a table, which must give the computed blend's bytes.
TEST(DrawShortcutsTest, PicturesMirroredIntoARenderTextureRowByRowGiveThePixelsOfAMirroredCopy) {
    struct Case {
        const char* name;
        bool painted;  // the uneven render texture's picture, else a picture file
        eng::Vec2 corner;
        eng::Rect part;  // empty: the whole picture
        eng::Color3B tint;
        uint8_t opacity;
        BlendFunc blend;
    };
    const Case kCases[] = {
        {"plain", true, {40, 30}, {}, {255, 255, 255}, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"premultiplied", true, {41, 77}, {}, {255, 255, 255}, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {"tinted and faded", true, {100, 12}, {}, {90, 200, 255}, 140, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"adding", true, {7, 150}, {}, {255, 255, 255}, 200, BlendFunc::ADDITIVE},
        {"unblended", true, {200, 100}, {}, {255, 255, 255}, 255, BlendFunc::DISABLE},
        {"unblended, faded", true, {200, 100}, {}, {255, 128, 255}, 90, BlendFunc::DISABLE},
        {"computed",
         true,
         {60, 60},
         {},
         {255, 255, 255},
         255,
         {eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero}},
        {"cutting out what lies beneath",
         true,
         {60, 60},
         {},
         {255, 255, 255},
         200,
         {eng::BlendFactor::Zero, eng::BlendFactor::SrcAlpha}},
        {"erasing", true, {70, 20}, {}, {255, 255, 255}, 255, BlendFunc::ERASE},
        {"a part", true, {90, 90}, {5, 3, 40, 30}, {255, 255, 255}, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"a file's part",
         false,
         {10, 10},
         {20, 5, 70, 41},
         {255, 255, 255},
         255,
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"a file", false, {33, 44}, {}, {255, 255, 255}, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"a file, tinted and faded",
         false,
         {33, 44},
         {},
         {200, 20, 90},
         77,
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"a file, unblended and faded", false, {150, 20}, {}, {255, 255, 255}, 100, BlendFunc::DISABLE},
        {"a file, adding", false, {150, 120}, {}, {255, 255, 255}, 255, BlendFunc::ADDITIVE},
        {"a file, computed",
         false,
         {20, 120},
         {},
         {255, 255, 255},
         255,
         {eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero}},
        {"reaching past every edge",
         false,
         {-30, -20},
         {},
         {255, 255, 255},
         255,
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"past the far edges",
         true,
         {270, 180},
         {},
         {255, 255, 255},
         200,
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"between pixels",
         true,
         {40.5f, 30.25f},
         {},
         {255, 255, 255},
         255,
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    eng::testing::Harness h;
    const auto painted = unevenPicture();
    auto drawn = [&](const Case& c) {
        auto backdrop = eng::Sprite::create("engine_test/backdrop_1024x768.png");
        backdrop->setAnchorPoint({0, 0});
        backdrop->setPosition(-400, -300);
        backdrop->setOpacity(200);
        auto holes = eng::Sprite::createWithTexture(painted->getTexture());
        holes->setAnchorPoint({0, 0});
        holes->setPosition(45, 55);
        holes->setScale(2);
        holes->setBlendFunc(BlendFunc::DISABLE);
        auto s = c.painted ? eng::Sprite::createWithTexture(painted->getTexture())
                           : eng::Sprite::create("engine_test/red_100x50.png");
        if (c.part.size.width > 0) s->setTextureRect(c.part);
        s->setAnchorPoint({0, 0});
        s->setPosition(c.corner);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        auto target = eng::RenderTexture::create(300, 200);
        target->beginWithClear(0.2f, 0.4f, 0.6f, 0.7f);
        target->drawNode(backdrop.get());
        target->drawNode(holes.get());  // alpha beneath of every kind: none, some, whole
        target->drawNode(s.get());
        target->end();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(target->readPixels(rgba, w, h));
        return rgba;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [rows, plain] = bothWays([&] { return drawn(c); });
        ASSERT_EQ(rows.size(), plain.size());
        EXPECT_EQ(differingBytes(rows, plain), 0u);
    }
}

// Cutting out by alpha, either way (a picture times the alpha beneath it, or what lies beneath
// times the picture's alpha), gives the plain way's pixels for every channel value and alpha.
TEST(DrawShortcutsTest, CuttingOutByAlphaGivesThePlainPixelsForEveryChannelAndAlpha) {
    eng::testing::Harness h;
    // Pixel (x, y) of a 256 x 256 picture: its channels made from x (one of two ways), alpha y.
    auto grid = [](bool other) {
        auto picture = eng::RenderTexture::create(256, 256);
        auto dot = eng::Sprite::createWithSize("dot", eng::Size(1, 1));
        dot->setAnchorPoint({0, 0});
        dot->setBlendFunc(BlendFunc::DISABLE);
        picture->begin();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const auto c = static_cast<uint8_t>(x);
                const auto flipped = static_cast<uint8_t>(255 - x);
                dot->setColor(other ? eng::Color3B{static_cast<uint8_t>(x * 3), c, flipped}
                                    : eng::Color3B{c, flipped, static_cast<uint8_t>(x * 7)});
                dot->setOpacity(static_cast<uint8_t>(y));
                dot->setPosition(static_cast<float>(x), static_cast<float>(y));
                picture->drawNode(dot.get());
            }
        picture->end();
        return picture;
    };
    const auto picture = grid(false), beneath = grid(true);
    for (const BlendFunc blend : {BlendFunc{eng::BlendFactor::DstAlpha, eng::BlendFactor::Zero},
                                  BlendFunc{eng::BlendFactor::Zero, eng::BlendFactor::SrcAlpha}}) {
        SCOPED_TRACE(blend.dst == eng::BlendFactor::Zero ? "the picture cut" : "what lies beneath cut");
        auto drawn = [&] {
            auto target = eng::RenderTexture::create(256, 256);
            auto under = eng::Sprite::createWithTexture(beneath->getTexture());
            under->setAnchorPoint({0, 0});
            under->setBlendFunc(BlendFunc::DISABLE);
            auto over = eng::Sprite::createWithTexture(picture->getTexture());
            over->setAnchorPoint({0, 0});
            over->setBlendFunc(blend);
            target->begin();
            target->drawNode(under.get());
            target->drawNode(over.get());
            target->end();
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(target->readPixels(rgba, w, h));
            return rgba;
        };
        const auto [fast, plain] = bothWays(drawn);
        ASSERT_EQ(fast.size(), plain.size());
        EXPECT_EQ(differingBytes(fast, plain), 0u);
    }
    // Every pair of a channel value and an alpha was there to be cut: each pixel of a grid holds
    // its own.
    for (const auto* grid : {picture.get(), beneath.get()}) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(const_cast<eng::RenderTexture*>(grid)->readPixels(rgba, w, h));
        std::vector<bool> pairs(256 * 256);
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) pairs[size_t{rgba[i + 1]} << 8 | rgba[i + 3]] = true;
        EXPECT_EQ(std::count(pairs.begin(), pairs.end(), true), 256 * 256);
    }
}
