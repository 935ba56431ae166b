// A large picture faded more than once at one opacity (within a frame, or from one frame to the
// next) is drawn from one faded copy: within two steps of a colour channel of fading it as SDL
// blends it, and some pixels do differ (so the copy is used); everything else (the first time,
// small pictures, tinted or opaque ones, copies turned off) draws exactly as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "../../engine/sdl/SdlRenderer.h"
#include "eng/Engine.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/testing/Harness.h"

namespace {

struct FadedCase {
    const char* name;
    int size;  // of the picture, square
    int count;
    int frames;
    uint8_t opacity;
    eng::Color3B tint;
    bool copies;
    bool differs;  // some pixels differ from fading each as it is blended
};

/// The last frame's pixels of `c` drawn with faded copies on or off.
std::vector<uint8_t> drawFadedCase(const FadedCase& c, bool fadedCopies) {
    eng::testing::Harness h;
    auto* r = dynamic_cast<eng::sdl::SdlRenderer*>(eng::getGraphicsBackend()->offscreenRenderer(1024, 768));
    if (!r) return {};
    r->setFadedCopies(fadedCopies && c.copies);
    auto picture = r->createTargetTexture(c.size, c.size, "faded-bands");
    r->pushTarget(*picture);
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<uint8_t>(i * 16);
        const float band = static_cast<float>(c.size) / 16;
        r->drawSolidRect({static_cast<float>(i) * band, 0, band, static_cast<float>(c.size)},
                         {v, static_cast<uint8_t>(255 - v), 90, static_cast<uint8_t>(255 - v / 2)},
                         eng::Affine::identity(), eng::BlendFunc::DISABLE);
    }
    r->popTarget();
    auto scene = eng::Scene::create();
    auto backdrop = eng::LayerColor::create({30, 140, 220, 255});
    scene->addChild(backdrop);
    for (int i = 0; i < c.count; ++i) {
        auto sprite = eng::Sprite::createWithTexture(picture.get());
        sprite->setPosition(300.0f + static_cast<float>(i) * 120, 380);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        scene->addChild(sprite);
    }
    h.run(scene);
    std::vector<uint8_t> rgba;
    for (int f = 0; f < c.frames; ++f) {
        r->beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
        h.director()->drawScene(*r);
        r->endFrame();
    }
    int w = 0, hgt = 0;
    EXPECT_TRUE(r->readPixels(rgba, w, hgt));
    r->setFadedCopies(true);
    return rgba;
}

TEST(FadedCopyTest, LargePicturesFadedMoreThanOnceAtOneOpacityDrawFromOneFadedCopy) {
    const eng::Color3B white{255, 255, 255};
    const FadedCase cases[] = {
        {"two large pictures at one opacity", 320, 2, 1, 128, white, true, true},
        {"one held at one opacity, its second frame", 320, 1, 2, 90, white, true, true},
        {"one, its first frame", 320, 1, 1, 128, white, true, false},
        {"two small pictures", 64, 2, 2, 128, white, true, false},
        {"two tinted pictures", 320, 2, 2, 128, {200, 255, 255}, true, false},
        {"two opaque pictures", 320, 2, 2, 255, white, true, false},
        {"faded copies turned off", 320, 2, 2, 128, white, false, false},
    };
    for (const FadedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> fast = drawFadedCase(c, true);
        const std::vector<uint8_t> exact = drawFadedCase(c, false);
        ASSERT_EQ(fast.size(), exact.size());
        ASSERT_FALSE(fast.empty());
        long differing = 0;
        int largest = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            const int step = std::abs(int(fast[i]) - int(exact[i]));
            if (i % 4 == 3 || step == 0) continue;  // colour channels only
            ++differing;
            largest = std::max(largest, step);
        }
        EXPECT_LE(largest, 2);
        if (c.differs) {
            EXPECT_GT(differing, 0);
        } else {
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
