// Pixels: a screenshot of a small scene has the expected colours where the sprites are, and the
// blend functions and clips a render texture and a clipping node rely on do what they say.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "eng/Engine.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Screenshot.h"
#include "eng/testing/Harness.h"

using eng::Color4B;
using eng::Sprite;
using eng::testing::Harness;

namespace {

struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    /// (x, y) in pixels from the top-left.
    [[nodiscard]] Color4B at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

/// Close enough for colours that went through scaling and blending.
void expectColour(Color4B got, Color4B want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
}

Pixels lastFrame(int w, int h) {
    Pixels p;
    eng::getGraphicsBackend()->offscreenRenderer(w, h)->readPixels(p.rgba, p.width, p.height);
    return p;
}

/// The running scene drawn into a 1024 x 768 main target.
Pixels drawnFrame(Harness& h, eng::Renderer& r) {
    r.beginFrame({1024, 768}, {0, 0, 0, 255});
    h.director()->drawScene(r);
    r.endFrame();
    Pixels p;
    if (!r.readPixels(p.rgba, p.width, p.height)) p = {};
    return p;
}

TEST(RenderTest, ScreenshotShowsSpritesWhereTheyAre) {
    Harness::Options o;
    o.frameWidth = 512;  // half the design size: exact fit scales by 0.5
    o.frameHeight = 384;
    Harness h(o);
    auto scene = eng::Scene::create();
    auto red = Sprite::create("engine_test/red_100x50.png");
    red->setPosition(200, 600);  // design units, y up
    scene->addChild(red);
    auto green = Sprite::create("engine_test/green_40x40.png");
    green->setPosition(800, 200);
    green->setScale(3);
    green->setRotation(45);
    scene->addChild(green);
    auto blue = Sprite::create("engine_test/blue_30x60.jpg");
    blue->setPosition(210, 600);
    blue->setOpacity(128);  // half over the red
    scene->addChild(blue);
    h.run(scene);

    gptest::TempDir dir;
    ASSERT_TRUE(eng::saveScreenshot(dir.file("shots/frame.png")));
    int w = 0, hgt = 0;
    ASSERT_TRUE(eng::readImageSize(dir.file("shots/frame.png"), w, hgt));
    EXPECT_EQ(w, 512);
    EXPECT_EQ(hgt, 384);

    Pixels p = lastFrame(512, 384);
    ASSERT_EQ(p.width, 512);
    // The red spans design x 150..250, y 575..625: pixels x 75..125, y 71..84. Its name is written
    // across its middle, so look near its top edge.
    expectColour(p.at(80, 75), {255, 0, 0, 255}, "red, left of the blue");
    expectColour(p.at(105, 75), {127, 0, 128, 255}, "blue at half opacity over red");
    expectColour(p.at(400, 284), {0, 255, 0, 255}, "centre of the rotated green");
    // Turned 45 degrees, the green reaches 42 pixels along the axes (its outline at the tip) but not its box
    // corners.
    expectColour(p.at(400 + 32, 284), {0, 255, 0, 255}, "green along the diagonal");
    expectColour(p.at(400 + 30, 284 + 30), {0, 0, 0, 255}, "background outside the rotated square");
    expectColour(p.at(5, 5), {0, 0, 0, 255}, "background");
}

// A picture of four coloured quarters drawn turned, scaled, mirrored, flipped and skewed: each
// quarter must land where the node's transform puts it (turned quads are single copies, skewed
// ones triangles, and both must agree with the transform).
struct PlacementCase {
    const char* name;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    float skewX;
};

const PlacementCase kPlacementCases[] = {
    {"upright", 0, 1, 1, false, false, 0},
    {"quarter turn", 90, 1, 1, false, false, 0},
    {"turned and stretched", 30, 2, 1, false, false, 0},
    {"mirrored by scale x", 0, -1, 1, false, false, 0},
    {"mirrored by scale y", 0, 1, -1, false, false, 0},
    {"mirrored and turned", 135, -1, 1, false, false, 0},
    {"upside down, stretched, turned", 200, 1, -1.5f, false, false, 0},
    {"flipped x and turned", 45, 1, 1, true, false, 0},
    {"flipped y and turned", 300, 1, 1, false, true, 0},
    {"both flips and a mirror", 10, -2, 2, true, true, 0},
    {"skewed", 0, 2, 2, false, false, 20},
    {"skewed and turned", 60, 2, 2, false, false, -15},
};

TEST(RenderTest, TurnedMirroredAndSkewedPicturesKeepEachQuarterInPlace) {
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    auto quarters = r->createTargetTexture(40, 40, "quarters");
    struct Quarter {
        eng::Rect rect;  // in the picture, origin bottom-left
        Color4B colour;
    };
    const Quarter kQuarters[] = {{{0, 0, 20, 20}, {255, 0, 0, 255}},
                                 {{20, 0, 20, 20}, {0, 255, 0, 255}},
                                 {{0, 20, 20, 20}, {0, 0, 255, 255}},
                                 {{20, 20, 20, 20}, {255, 255, 255, 255}}};
    r->pushTarget(*quarters);
    for (const Quarter& q : kQuarters) r->drawSolidRect(q.rect, q.colour, eng::Affine::identity());
    r->popTarget();

    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(c.name);
        auto scene = eng::Scene::create();
        auto s = Sprite::createWithTexture(quarters.get());
        s->setPosition(512, 384);
        s->setScale(3);  // quarters of 60 pixels and more
        s->setRotation(c.rotation);
        s->setScaleX(3 * c.scaleX);
        s->setScaleY(3 * c.scaleY);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setSkewX(c.skewX);
        scene->addChild(s);
        h.run(scene);
        Pixels p = drawnFrame(h, *r);
        ASSERT_EQ(p.width, 1024);
        for (const Quarter& q : kQuarters) {
            // The quarter's centre in the sprite's space: a flip shows the picture's other side there.
            eng::Vec2 centre = q.rect.origin + eng::Vec2(10, 10);
            if (c.flipX) centre.x = 40 - centre.x;
            if (c.flipY) centre.y = 40 - centre.y;
            eng::Vec2 at = s->convertToWorldSpace(centre);
            expectColour(p.at(static_cast<int>(at.x), 768 - static_cast<int>(at.y)), q.colour, c.name);
        }
    }
}

// A turned picture is drawn by another path than an upright one: its tint, opacity and blending
// must come out the same.
TEST(RenderTest, TurnedPicturesAreTintedFadedAndBlendedLikeUprightOnes) {
    struct Look {
        const char* name;
        eng::Color3B tint;
        uint8_t opacity;
        eng::BlendFunc blend;
    };
    const Look kLooks[] = {
        {"plain", {255, 255, 255}, 255, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"half faded", {255, 255, 255}, 128, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"tinted", {255, 64, 0}, 255, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"additive and faded", {255, 255, 255}, 160, eng::BlendFunc::ADDITIVE},
    };
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        auto scene = eng::Scene::create();
        auto back = Sprite::create("engine_test/backdrop_1024x768.png");
        back->setPosition(512, 384);
        scene->addChild(back);
        Sprite* pictures[2] = {};
        for (int i = 0; i < 2; ++i) {
            auto s = Sprite::create("engine_test/red_100x50.png");
            s->setPosition(300 + 400 * i, 384);
            s->setScale(3);
            s->setRotation(i == 0 ? 0 : 33);
            s->setColor(look.tint);
            s->setOpacity(look.opacity);
            s->setBlendFunc(look.blend);
            pictures[i] = s.get();
            scene->addChild(s);
        }
        h.run(scene);
        Pixels p = drawnFrame(h, *r);
        ASSERT_EQ(p.width, 1024);
        // Near the top edge, clear of the name written across the middle.
        auto sample = [&](Sprite* s) {
            eng::Vec2 at = s->convertToWorldSpace({50, 44});
            return p.at(static_cast<int>(at.x), 768 - static_cast<int>(at.y));
        };
        expectColour(sample(pictures[1]), sample(pictures[0]), look.name);
    }
}

// A picture held at one turn is turned once and its copy blended from then on: every pixel as
// SDL draws it turned afresh, whatever its size, scale, mirror, place, tint, opacity and blending.
TEST(RenderTest, PicturesHeldAtOneTurnDrawFromTheirTurnedCopyPixelForPixel) {
    struct Case {
        const char* name;
        const char* picture;
        float turn, scaleX, scaleY;
        eng::Vec2 at;
        bool flipX;
        eng::Color3B tint;
        uint8_t opacity;
        eng::BlendFunc blend;
    };
    const Case kCases[] = {
        {"plain",
         "engine_test/red_100x50.png",
         33,
         1,
         1,
         {300, 384},
         false,
         {255, 255, 255},
         255,
         eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"small turn, between pixels",
         "engine_test/red_100x50.png",
         2,
         1,
         1,
         {300.4f, 384.7f},
         false,
         {255, 255, 255},
         255,
         eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"scaled unevenly, mirrored",
         "engine_test/green_40x40.png",
         -14,
         2.3f,
         3.1f,
         {511.6f, 300.2f},
         true,
         {255, 255, 255},
         255,
         eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"tinted and faded",
         "engine_test/red_100x50.png",
         118,
         1.5f,
         1.5f,
         {700, 500},
         false,
         {90, 200, 255},
         140,
         eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"adding",
         "engine_test/green_40x40.png",
         251,
         3,
         2,
         {200.5f, 600.5f},
         false,
         {255, 255, 255},
         160,
         eng::BlendFunc::ADDITIVE},
        {"reaching past the edge",
         "engine_test/red_100x50.png",
         20,
         4,
         4,
         {20, 740},
         true,
         {255, 255, 255},
         255,
         eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto scene = eng::Scene::create();
        auto back = Sprite::create("engine_test/backdrop_1024x768.png");
        back->setPosition(512, 384);
        scene->addChild(back);
        auto s = Sprite::create(c.picture);
        s->setPosition(c.at);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.turn);
        s->setFlippedX(c.flipX);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        scene->addChild(s);
        h.run(scene);
        eng::getGraphicsBackend()->setScaledCopies(false);
        const Pixels afresh = drawnFrame(h, *r);
        eng::getGraphicsBackend()->setScaledCopies(true);
        // The copy is made on the second frame and drawn from on the second and third.
        for (int frame = 1; frame <= 3; ++frame) {
            const Pixels p = drawnFrame(h, *r);
            ASSERT_EQ(p.rgba.size(), afresh.rgba.size());
            size_t differing = 0;
            for (size_t i = 0; i < p.rgba.size(); ++i) differing += p.rgba[i] != afresh.rgba[i];
            EXPECT_EQ(differing, 0u) << "frame " << frame;
        }
    }
}

/// How far two frames are apart: pixels more than `rounding` steps apart in a colour channel, and
/// of those the ones no shift of a pixel explains (neither frame has the other's colour, within
/// eight steps, at this pixel or one of its eight neighbours).
struct FramesApart {
    size_t differing = 0, beyondAPixel = 0;
};
FramesApart framesApart(const Pixels& p, const Pixels& q, int rounding) {
    auto steps = [](Color4B a, Color4B b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    FramesApart apart;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (steps(p.at(x, y), q.at(x, y)) <= rounding) continue;
            ++apart.differing;
            bool shifted = false;
            for (int dy = -1; dy <= 1 && !shifted; ++dy)
                for (int dx = -1; dx <= 1 && !shifted; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                    shifted = steps(p.at(x, y), q.at(nx, ny)) <= 8 || steps(q.at(x, y), p.at(nx, ny)) <= 8;
                }
            apart.beyondAPixel += !shifted;
        }
    return apart;
}

TEST(RenderTest, TurnedAndSkewedPicturesSampledAsSdlDrawsThemWithinAPixel) {
    // A parent's uneven scale makes a turned child a skewed quad (SDL's triangles); a turned
    // picture alone is a turned copy. Unscaled turns come out as SDL turns them, to a step or
    // two. A scaled one SDL scales and only then turns, so it is within a pixel's shift. SDL's
    // triangles take the nearest picture pixel and lay a picture n pixels wide over n - 1 of
    // them, so toward their far edges they are up to one picture pixel (the scale's pixels on the
    // target) from where the picture's points are.
    struct Case {
        const char* name;
        const char* picture;
        float parentScaleX;
        float turn, scaleX, scaleY;
        eng::Vec2 at;
        bool flipX, flipY;
        eng::Color3B tint;
        uint8_t opacity;
        eng::BlendFunc blend;
        size_t mostDiffering;  // by more than two steps
        size_t mostBeyondAPixel;
    };
    const auto kAlpha = eng::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Case kCases[] = {
        {"turned",
         "engine_test/red_100x50.png",
         1,
         33,
         1,
         1,
         {300, 384},
         false,
         false,
         {255, 255, 255},
         255,
         kAlpha,
         40,
         0},
        {"turned a little, between pixels",
         "engine_test/red_100x50.png",
         1,
         2,
         1,
         1,
         {300.4f, 384.7f},
         false,
         false,
         {255, 255, 255},
         255,
         kAlpha,
         40,
         0},
        {"mirrored both ways",
         "engine_test/ball_64x64.png",
         1,
         251,
         1,
         1,
         {600, 200},
         true,
         true,
         {255, 255, 255},
         255,
         kAlpha,
         40,
         0},
        {"turned and scaled unevenly",
         "engine_test/green_40x40.png",
         1,
         -14,
         2.3f,
         3.1f,
         {511.6f, 300.2f},
         true,
         false,
         {255, 255, 255},
         255,
         kAlpha,
         2000,
         60},
        {"tinted and faded",
         "engine_test/red_100x50.png",
         1,
         118,
         1,
         1,
         {700, 500},
         false,
         false,
         {90, 200, 255},
         140,
         kAlpha,
         40,
         0},
        {"adding",
         "engine_test/green_40x40.png",
         1,
         251,
         1,
         1,
         {200.5f, 600.5f},
         false,
         false,
         {255, 255, 255},
         160,
         eng::BlendFunc::ADDITIVE,
         40,
         0},
        {"reaching past the window's corner",
         "engine_test/red_100x50.png",
         1,
         20,
         4,
         4,
         {20, 740},
         true,
         false,
         {255, 255, 255},
         255,
         kAlpha,
         4000,
         120},
        {"skewed by a parent's width",
         "engine_test/red_100x50.png",
         0.8f,
         3,
         1.5f,
         1.5f,
         {400, 300},
         false,
         false,
         {255, 255, 255},
         255,
         kAlpha,
         2000,
         400},
        {"skewed, mirrored, faded",
         "engine_test/ball_64x64.png",
         0.8f,
         -40,
         2,
         2,
         {300, 500},
         true,
         false,
         {255, 160, 160},
         180,
         kAlpha,
         3000,
         300},
        {"skewed past the window's edge",
         "engine_test/red_100x50.png",
         0.8f,
         10,
         3,
         3,
         {1000, 100},
         false,
         true,
         {255, 255, 255},
         255,
         kAlpha,
         5000,
         1500},
        {"skewed, adding",
         "engine_test/green_40x40.png",
         0.8f,
         25,
         3,
         2,
         {700, 650},
         false,
         false,
         {255, 255, 255},
         200,
         eng::BlendFunc::ADDITIVE,
         2000,
         60},
    };
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto scene = eng::Scene::create();
        auto back = Sprite::create("engine_test/backdrop_1024x768.png");
        back->setPosition(512, 384);
        scene->addChild(back);
        auto parent = eng::Node::create();
        parent->setScaleX(c.parentScaleX);
        parent->setPosition(c.at.x * (1 - c.parentScaleX), 0);  // the child lands at c.at all the same
        scene->addChild(parent);
        auto s = Sprite::create(c.picture);
        s->setPosition(c.at.x, c.at.y);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.turn);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        parent->addChild(s);
        h.run(scene);
        eng::getGraphicsBackend()->setSampledPictures(false);
        const Pixels bySdl = drawnFrame(h, *r);
        eng::getGraphicsBackend()->setSampledPictures(true);
        eng::getGraphicsBackend()->setScaledCopies(false);
        const Pixels afresh = drawnFrame(h, *r);
        eng::getGraphicsBackend()->setScaledCopies(true);
        const FramesApart apart = framesApart(afresh, bySdl, 2);
        EXPECT_LE(apart.differing, c.mostDiffering);
        EXPECT_LE(apart.beyondAPixel, c.mostBeyondAPixel);
        // Some pixels are the sampler's own: the picture did not go SDL's way.
        EXPECT_GT(framesApart(afresh, bySdl, 0).differing, 0u);
        // Kept from frame to frame (from the first frame on), the sampled box is drawn as it was made.
        for (int frame = 1; frame <= 3; ++frame) {
            const Pixels p = drawnFrame(h, *r);
            ASSERT_EQ(p.rgba.size(), afresh.rgba.size());
            EXPECT_EQ(framesApart(p, afresh, 0).differing, 0u) << "frame " << frame;
        }
    }
}

TEST(RenderTest, TurnedAndSkewedRenderTexturesShowTheirNewPixelsOnceRepainted) {
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    auto paint = [&](eng::Texture& t, Color4B c) {
        r->pushTarget(t);
        r->clear(c);
        r->popTarget();
    };
    auto scene = eng::Scene::create();
    auto wide = eng::Node::create();
    wide->setScaleX(0.8f);  // its turned child is a skewed quad
    scene->addChild(wide);
    std::vector<eng::Ptr<eng::Texture>> targets;
    const eng::Vec2 kAt[] = {{300, 300}, {700, 300}};
    for (int i = 0; i < 2; ++i) {
        targets.push_back(r->createTargetTexture(64, 32, "turned-target-" + std::to_string(i)));
        paint(*targets.back(), {255, 0, 0, 255});
        auto s = Sprite::createWithTexture(targets.back());
        s->setRotation(30);
        s->setPosition(i == 0 ? kAt[i] : eng::Vec2{kAt[i].x / 0.8f, kAt[i].y});
        (i == 0 ? scene.get() : wide.get())->addChild(s);
    }
    h.run(scene);
    for (int frame = 0; frame < 2; ++frame) {
        const Pixels p = drawnFrame(h, *r);
        for (const eng::Vec2& at : kAt)
            expectColour(p.at(static_cast<int>(at.x), 768 - static_cast<int>(at.y)), {255, 0, 0, 255}, "red");
    }
    for (auto& t : targets) paint(*t, {0, 0, 255, 255});
    for (int frame = 0; frame < 2; ++frame) {
        const Pixels p = drawnFrame(h, *r);
        for (const eng::Vec2& at : kAt)
            expectColour(p.at(static_cast<int>(at.x), 768 - static_cast<int>(at.y)), {0, 0, 255, 255},
                         "blue");
    }
}

TEST(RenderTest, EraseBlendMakesCoveredPixelsTransparent) {
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(64, 64);
    auto target = r->createTargetTexture(40, 20, "erase-target");
    r->pushTarget(*target);
    r->clear({255, 0, 0, 255});
    r->drawSolidRect({0, 0, 10, 20}, {0, 0, 0, 255}, eng::Affine::identity(), eng::BlendFunc::ERASE);
    Pixels p;
    ASSERT_TRUE(r->readPixels(p.rgba, p.width, p.height));
    r->popTarget();
    EXPECT_EQ(p.at(5, 10).a, 0);
    EXPECT_EQ(p.at(30, 10), (Color4B{255, 0, 0, 255}));

    // The render target is then an ordinary picture for a sprite.
    auto s = Sprite::createWithTexture(target);
    EXPECT_EQ(s->getContentSize(), eng::Size(40, 20));
}

TEST(RenderTest, ClipAndStencilLimitDrawing) {
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(100, 100);
    r->beginFrame({100, 100}, {0, 0, 0, 255});
    r->pushClipRect({0, 0, 50, 100}, eng::Affine::identity());
    r->drawSolidRect({0, 0, 100, 100}, {255, 0, 0, 255}, eng::Affine::identity());
    r->popClip();
    r->beginStencil(0.5f, false);
    r->drawSolidRect({0, 0, 100, 50}, {255, 255, 255, 255},
                     eng::Affine::identity());  // the mask: bottom half
    r->beginStencilContent();
    r->drawSolidRect({0, 0, 100, 100}, {0, 0, 255, 255}, eng::Affine::identity());
    r->endStencil();
    r->endFrame();
    Pixels p;
    ASSERT_TRUE(r->readPixels(p.rgba, p.width, p.height));
    expectColour(p.at(25, 25), {255, 0, 0, 255}, "clipped red, top left");
    expectColour(p.at(75, 25), {0, 0, 0, 255}, "outside the clip and the mask");
    expectColour(p.at(75, 75), {0, 0, 255, 255}, "stencilled blue, bottom half");
}

// A particle grown to a million units, a node scaled up by an effect or a corner that is not a
// number: what lies on the target is drawn and nothing is made the size of the shape itself.
TEST(RenderTest, ShapesFarLargerThanTheTargetDrawOnlyWhatShows) {
    Harness h;
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(64, 48);
    auto picture = eng::Sprite::create("engine_test/red_100x50.png");
    ASSERT_NE(picture, nullptr);
    eng::Renderer::TextureQuad quad;
    quad.texture = picture->getTexture();
    quad.size = {100, 50};
    const float huge = 1e7f, nan = std::numeric_limits<float>::quiet_NaN();
    // The picture turned and scaled about a point of it near its corner, clear of the name on it.
    auto turnedAbout = [](float degrees, eng::Vec2 centre, float scale) {
        float rad = degrees * 3.14159265f / 180, c = std::cos(rad) * scale, s = std::sin(rad) * scale;
        return eng::Affine{c, s, -s, c, centre.x - (c * 10 - s * 10), centre.y - (s * 10 + c * 10)};
    };
    const eng::BlendFunc computed{eng::BlendFactor::SrcAlpha, eng::BlendFactor::One};  // no SDL mode

    r->beginFrame({64, 48}, {0, 0, 0, 255});
    r->drawTexture(quad, turnedAbout(30, {32, 24}, huge));  // a turned copy a world wide
    Pixels p;
    ASSERT_TRUE(r->readPixels(p.rgba, p.width, p.height));
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}})
        expectColour(p.at(x, y), {255, 0, 0, 255}, "turned");

    r->clear({0, 0, 0, 255});
    r->drawSolidRect({-huge, -huge, 2 * huge, 2 * huge}, {0, 0, 255, 255}, eng::Affine::identity(), computed);
    r->pushClipRect({-huge, 10, 2 * huge, huge}, eng::Affine::identity());
    r->drawSolidRect({0, 0, 64, 48}, {0, 255, 0, 255}, eng::Affine::identity());
    r->popClip();
    r->drawSolidRect({0, 0, nan, 20}, {255, 255, 255, 255}, eng::Affine::identity());
    r->drawSolidRect({0, 0, std::numeric_limits<float>::infinity(), 20}, {255, 255, 255, 255},
                     eng::Affine::identity(), computed);
    r->endFrame();
    ASSERT_TRUE(r->readPixels(p.rgba, p.width, p.height));
    expectColour(p.at(0, 47), {0, 0, 255, 255}, "computed blend over the whole target, below the clip");
    expectColour(p.at(63, 0), {0, 255, 0, 255}, "inside a clip wider than the world");
    expectColour(p.at(5, 40), {0, 0, 255, 255}, "no corner that is not a number drew");
}

TEST(GraphicsBackendTest, DroppingTheSdlBackEndShutsFontsAndSdlDown) {
    Harness h;                                                         // installs the SDL back end
    auto label = eng::Label::createWithSystemFont("Hi", "Arial", 20);  // opens a font
    ASSERT_GT(label->getContentSize().width, 0);
    ASSERT_NE(TTF_WasInit(), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS),
              0);  // a part of SDL someone else started, as the window does

    eng::setGraphicsBackend(nullptr);
    EXPECT_EQ(TTF_WasInit(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);

    // Installed again, it starts what it needs again.
    eng::installSdlBackend();
    EXPECT_GT(eng::Label::createWithSystemFont("Hi", "Arial", 20)->getContentSize().width, 0);
    EXPECT_NE(TTF_WasInit(), 0);
}

}  // namespace
