// A layer scaled up through a picture of its own (a map zooming out): while it is scaled up, the
// player sees what drawing each of its pictures scaled shows, within a pixel's shift, and the
// frame is drawn through the picture; at scale 1, scaled down or turned, it draws byte for byte as
// any layer; a finger lands on the child whose picture is under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "eng/actions/Actions.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/EventListener.h"
#include "eng/input/Touch.h"
#include "eng/render/FrameFingerprint.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/LayerColor.h"
#include "eng/render/Renderer.h"
#include "eng/render/Sprite.h"
#include "eng/scene/Director.h"
#include "eng/scene/Layer.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"

namespace {

using Harness = eng::testing::Harness;

struct ZoomStage {
    eng::Layer* layer = nullptr;
    eng::Sprite* mark = nullptr;  // a small picture of its own colour, in the layer
    eng::Ptr<eng::Texture> bands;
};

/// Colour bands over the window, see-through boxes and a small mark over them, in a layer scaled
/// through a picture (or not), over a grey box outside the layer. Like a map, the layer's backdrop
/// covers what it shows.
void buildZoomStage(Harness& h, ZoomStage& s, bool throughPicture) {
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    auto scene = eng::Scene::create();
    s.bands = r->createTargetTexture(1024, 768, "zoom-bands");
    r->pushTarget(*s.bands);
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<uint8_t>(i * 16);
        r->drawSolidRect({static_cast<float>(i * 64), 0, 64, 768},
                         {v, static_cast<uint8_t>(255 - v), 90, 255}, eng::Affine::identity(),
                         eng::BlendFunc::DISABLE);
    }
    r->popTarget();
    scene->addChild(eng::LayerColor::create({90, 90, 90, 255}, 1024, 768));
    auto layer = eng::Layer::create();
    layer->setScaledThroughPicture(throughPicture);
    auto backdrop = eng::Sprite::createWithTexture(s.bands.get());
    backdrop->setAnchorPoint({0, 0});
    layer->addChild(backdrop);
    for (int i = 0; i < 12; ++i) {
        auto box = eng::LayerColor::create({static_cast<uint8_t>(40 + i * 9), 200, 255, 90}, 120, 90);
        box->setPosition(static_cast<float>((i * 83) % 880) + 0.5f, static_cast<float>((i * 57) % 640));
        layer->addChild(box);
    }
    auto mark = eng::Sprite::createWithSize("zoom-mark", eng::Size(40, 40));
    mark->setColor({255, 0, 255});
    mark->setPosition(600, 420);
    layer->addChild(mark);
    s.mark = mark.get();
    scene->addChild(layer);
    s.layer = layer.get();
    h.run(scene);
}

struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    [[nodiscard]] const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

Pixels drawn(Harness& h) {
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    r->beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
    h.director()->drawScene(*r);
    r->endFrame();
    Pixels p;
    if (!r->readPixels(p.rgba, p.width, p.height)) p = {};
    return p;
}

/// Whether the frame's calls draw into a picture of their own.
bool drawnThroughAPicture(Harness& h) {
    eng::FrameFingerprint print;
    print.setTargetMaker(eng::getGraphicsBackend()->offscreenRenderer(1024, 768));
    print.beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
    h.director()->drawScene(print);
    print.endFrame();
    return print.mustDraw();
}

int apart(const uint8_t* a, const uint8_t* b) {
    int step = 0;
    for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(int(a[c]) - int(b[c])));
    return step;
}

/// Pixels of `a` that no pixel of `b` at most one pixel away matches within `steps`.
int beyondAPixel(const Pixels& a, const Pixels& b, int steps) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < b.width && ny < b.height)
                        nearest = std::min(nearest, apart(a.at(x, y), b.at(nx, ny)));
                }
            n += nearest > steps;
        }
    return n;
}

struct Placing {
    const char* name;
    float scaleX, scaleY;
    float rotation;
    eng::Vec2 position;
    eng::Vec2 anchor;
    bool ignoreAnchor;
};

/// What the player sees of the stage, frame by frame, and whether each frame went through a picture.
struct Seen {
    std::vector<Pixels> frames;
    std::vector<bool> throughPicture;
};

/// The stage placed as asked, then `more` frames later on (each `step` run first); one harness at
/// a time, as there is one director.
Seen play(
    bool throughPicture, const Placing& p, int more = 0,
    const std::function<void(ZoomStage&)>& start = [](ZoomStage&) {}) {
    Harness h;
    ZoomStage s;
    buildZoomStage(h, s, throughPicture);
    s.layer->setScale(p.scaleX, p.scaleY);
    s.layer->setRotation(p.rotation);
    s.layer->setPosition(p.position);
    s.layer->setAnchorPoint(p.anchor);
    s.layer->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    start(s);
    Seen seen;
    for (int f = 0; f <= more; ++f) {
        if (f > 0) h.step();
        seen.throughPicture.push_back(drawnThroughAPicture(h));
        seen.frames.push_back(drawn(h));
    }
    return seen;
}

constexpr int kZoomNearEnough = 1024 * 768 / 500;  // pixels beyond a pixel's shift a frame, at most

TEST(ScaledThroughPictureTest, ScaledUpItLooksAsEachPictureScaledWithinAPixel) {
    const Placing cases[] = {
        {"zoomed about the middle, twice the size", 2, 2, 0, {0, 0}, {0.5f, 0.5f}, true},
        {"a little zoomed about the middle", 1.07f, 1.07f, 0, {0, 0}, {0.5f, 0.5f}, true},
        {"zoomed half as large again about a corner", 1.5f, 1.5f, 0, {0, 0}, {0, 0}, false},
        {"zoomed and moved off the middle, the picture reaching past the window",
         1.6f,
         1.6f,
         0,
         {-300, 140},
         {0.5f, 0.5f},
         true},
        {"wider than high", 2.5f, 1.3f, 0, {0, 0}, {0.5f, 0.5f}, true},
    };
    for (const Placing& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen each = play(false, c), seen = play(true, c);
        EXPECT_FALSE(each.throughPicture[0]);
        EXPECT_TRUE(seen.throughPicture[0]);
        ASSERT_EQ(seen.frames[0].rgba.size(), each.frames[0].rgba.size());
        EXPECT_NE(seen.frames[0].rgba, each.frames[0].rgba);  // really drawn another way
        // Only edges move, by under a pixel; the pictures' colours stay.
        EXPECT_LT(beyondAPixel(seen.frames[0], each.frames[0], 8), kZoomNearEnough);
        EXPECT_LT(beyondAPixel(each.frames[0], seen.frames[0], 8), kZoomNearEnough);
    }
}

TEST(ScaledThroughPictureTest, NotScaledUpItDrawsByteForByteAsAnyLayer) {
    const Placing cases[] = {
        {"at scale 1", 1, 1, 0, {0, 0}, {0.5f, 0.5f}, true},
        {"scaled down", 0.6f, 0.6f, 0, {0, 0}, {0.5f, 0.5f}, true},
        {"scaled up along one axis only", 1.5f, 1, 0, {0, 0}, {0.5f, 0.5f}, true},
        {"scaled up and turned", 1.5f, 1.5f, 10, {0, 0}, {0.5f, 0.5f}, true},
        {"mirrored", -1.5f, 1.5f, 0, {0, 0}, {0.5f, 0.5f}, true},
    };
    for (const Placing& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen each = play(false, c), seen = play(true, c);
        EXPECT_FALSE(seen.throughPicture[0]);
        EXPECT_FALSE(seen.frames[0].rgba.empty());
        EXPECT_EQ(seen.frames[0].rgba, each.frames[0].rgba);
    }
}

TEST(ScaledThroughPictureTest, AZoomThatEndsAtScaleOneEndsOnTheLayersOwnPixels) {
    const Placing middle{"zooming out about the middle", 2, 2, 0, {0, 0}, {0.5f, 0.5f}, true};
    const auto zoom = [](ZoomStage& s) {
        s.layer->runAction(eng::ScaleTo::create(1, 1));
        s.mark->runAction(eng::MoveBy::create(2, {200, 0}));
    };
    const Seen each = play(false, middle, 90, zoom), seen = play(true, middle, 90, zoom);
    ASSERT_EQ(seen.frames.size(), 91u);
    int scaled = 0;
    for (size_t f = 0; f < seen.frames.size(); ++f) {
        SCOPED_TRACE(f);
        if (seen.throughPicture[f]) {
            ++scaled;
            EXPECT_LT(beyondAPixel(seen.frames[f], each.frames[f], 8), kZoomNearEnough);
        } else {
            EXPECT_EQ(seen.frames[f].rgba, each.frames[f].rgba);
        }
    }
    EXPECT_GE(scaled, 59);  // the second of the zoom, and no frame after it
    EXPECT_LE(scaled, 61);
}

TEST(ScaledThroughPictureTest, AFingerLandsOnTheChildWhosePictureIsUnderIt) {
    Harness h;
    ZoomStage s;
    buildZoomStage(h, s, true);
    s.layer->setScale(1.8f);
    int touched = 0;
    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        const eng::Vec2 p = s.mark->convertToNodeSpace(t->getLocation());
        const eng::Size size = s.mark->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;
        ++touched;
        return true;
    };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s.mark);
    ASSERT_TRUE(drawnThroughAPicture(h));
    // Where the mark's colour is seen in the frame (pixels, y down), and a point just beside it.
    const Pixels seen = drawn(h);
    long sx = 0, sy = 0, n = 0;
    int right = 0;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x) {
            const uint8_t* p = seen.at(x, y);
            if (p[0] > 240 && p[1] < 15 && p[2] > 240) {
                sx += x, sy += y, ++n;
                right = std::max(right, x);
            }
        }
    ASSERT_GT(n, 1000);  // 40 x 40 at 1.8 times
    const float midX = static_cast<float>(sx) / static_cast<float>(n);
    const float midY = 768.0f - static_cast<float>(sy) / static_cast<float>(n);
    h.tap(midX, midY);
    EXPECT_EQ(touched, 1);
    h.tap(static_cast<float>(right) + 6, midY);
    EXPECT_EQ(touched, 1);
}

}  // namespace
