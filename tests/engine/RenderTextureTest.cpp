// Render textures and clipping, checked on real pixels: saving with alpha, erasing, the sprite
// orientation convention, and the stencil's alpha threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "eng/base/FileUtils.h"
#include "eng/render/ClippingNode.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/TextureCache.h"
#include "eng/testing/Harness.h"
#include "../../engine/sdl/SdlBackend.h"
#include "../../engine/sdl/SdlRenderer.h"

using namespace eng;
using eng::testing::Harness;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    /// A solid white block of the given size placed by its bottom-left corner.
    static Ptr<Sprite> block(float x, float y, float w, float h,
                             BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED) {
        auto s = Sprite::createWithSize("block", Size(w, h));
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        s->setBlendFunc(blend);
        return s;
    }
    /// Alpha of the pixel at (x, y) counted from the bottom-left, as the design space does.
    static int alphaAt(RenderTexture& rt, int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!rt.readPixels(rgba, w, h)) return -1;
        return rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                    3];
    }
    /// The pixel at (x, y) counted from the bottom-left, as RGBA.
    static std::array<int, 4> pixelAt(RenderTexture& rt, int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!rt.readPixels(rgba, w, h)) return {-1, -1, -1, -1};
        const size_t at =
            (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
    static void paint(RenderTexture& rt, const Ptr<Node>& node) {
        rt.begin();
        rt.drawNode(node);
        rt.end();
    }

    Harness m_harness;
};

TEST_F(RenderTextureTest, SavedPngReadsBackWithItsSizeAndAlpha) {
    auto rt = RenderTexture::create(64, 32);
    paint(*rt, block(0, 16, 32, 16));  // top-left quarter only
    ASSERT_TRUE(rt->saveToFile("ScreenShot2.png"));
    std::string path = FileUtils::getInstance()->getWritablePath() + "ScreenShot2.png";
    int w = 0, h = 0;
    ASSERT_TRUE(readImageSize(path, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);

    FileUtils::getInstance()->setResourceRoot(FileUtils::getInstance()->getWritablePath());
    auto saved = Sprite::create("ScreenShot2.png");
    saved->setAnchorPoint({0, 0});
    saved->setBlendFunc(BlendFunc::DISABLE);
    auto copy = RenderTexture::create(64, 32);
    paint(*copy, saved);
    EXPECT_EQ(alphaAt(*copy, 5, 25), 255);  // upright: the painted corner is top-left
    EXPECT_EQ(alphaAt(*copy, 5, 5), 0);
    EXPECT_EQ(alphaAt(*copy, 50, 25), 0);
    EXPECT_TRUE(m_harness.logLines().empty());
}

TEST_F(RenderTextureTest, EraseBlendRemovesAlphaAndClearFills) {
    auto rt = RenderTexture::create(40, 40);
    rt->clear(1, 0, 0, 1);
    EXPECT_EQ(alphaAt(*rt, 30, 30), 255);
    paint(*rt, block(0, 0, 20, 40, BlendFunc::ERASE));
    EXPECT_EQ(alphaAt(*rt, 5, 20), 0);
    EXPECT_EQ(alphaAt(*rt, 30, 20), 255);
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(alphaAt(*rt, 30, 20), 0);
}

TEST_F(RenderTextureTest, SpriteOfTheTextureIsUpsideDownUnlessFlipped) {
    auto rt = RenderTexture::create(32, 32);
    paint(*rt, block(0, 16, 32, 16));  // top half
    for (bool flipped : {false, true}) {
        auto view = Sprite::createWithTexture(rt->getTexture());
        view->setAnchorPoint({0, 0});
        view->setFlippedY(flipped);
        auto out = RenderTexture::create(32, 32);
        paint(*out, view);
        EXPECT_EQ(alphaAt(*out, 16, 28), flipped ? 255 : 0) << flipped;
        EXPECT_EQ(alphaAt(*out, 16, 4), flipped ? 0 : 255) << flipped;
    }
}

TEST_F(RenderTextureTest, ClippingHidesWhatLiesOutsideTheStencilsAlpha) {
    struct Case {
        const char* what;
        uint8_t stencilOpacity;
        float threshold;
        bool inverted;
        bool insideShown, outsideShown;
    };
    const Case cases[] = {
        {"opaque stencil", 255, 0.2f, false, true, false},
        {"inverted", 255, 0.2f, true, false, true},
        {"faint stencil under the threshold", 40, 0.2f, false, false, false},
        {"faint stencil over a lower threshold", 40, 0.1f, false, true, false},
        {"default threshold counts any drawn pixel", 40, 1.0f, false, true, false},
    };
    for (const Case& c : cases) {
        auto stencil = block(10, 10, 20, 20);
        stencil->setOpacity(c.stencilOpacity);
        auto clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(block(0, 0, 64, 64));
        auto rt = RenderTexture::create(64, 64);
        paint(*rt, clip);
        EXPECT_EQ(alphaAt(*rt, 20, 20) == 255, c.insideShown) << c.what;
        EXPECT_EQ(alphaAt(*rt, 50, 50) == 255, c.outsideShown) << c.what;
        EXPECT_EQ(alphaAt(*rt, 50, 50) == 0, !c.outsideShown) << c.what;
    }
}

// The shape a stencil keeps is kept from one drawing to the next only while its mask is drawn the
// same: a mask moved, faded, read with another threshold, turned inside out, or a render texture
// as the mask cleared or drawn into, is read anew.
TEST_F(RenderTextureTest, AStencilsShapeFollowsEveryChangeOfItsMask) {
    auto picture = RenderTexture::create(20, 20);  // a mask whose pixels change
    picture->clear(1, 1, 1, 1);
    auto stencil = block(10, 10, 20, 20);
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.2f);
    clip->addChild(block(0, 0, 64, 64));
    auto rt = RenderTexture::create(64, 64);
    auto shows = [&](Vec2 p) {
        rt->clear(0, 0, 0, 0);
        paint(*rt, clip);
        return alphaAt(*rt, static_cast<int>(p.x), static_cast<int>(p.y)) == 255;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::optional<Vec2> shown;
        Vec2 hidden;
    };
    const Step steps[] = {
        {"as it stands", [] {}, Vec2(20, 20), {40, 40}},
        {"the same again", [] {}, Vec2(20, 20), {40, 40}},
        {"moved", [&] { stencil->setPosition(30, 30); }, Vec2(40, 40), {20, 20}},
        {"faded under the threshold", [&] { stencil->setOpacity(40); }, std::nullopt, {40, 40}},
        {"read with a lower threshold", [&] { clip->setAlphaThreshold(0.1f); }, Vec2(40, 40), {20, 20}},
        {"turned inside out", [&] { clip->setInverted(true); }, Vec2(20, 20), {40, 40}},
        {"a render texture as the mask",
         [&] {
             clip->setInverted(false);
             clip->setStencil(picture);
             picture->setPosition(20, 20);
         },
         Vec2(20, 20),
         {40, 40}},
        {"the render texture cleared", [&] { picture->clear(0, 0, 0, 0); }, std::nullopt, {20, 20}},
        {"the render texture drawn into",
         [&] { paint(*picture, block(0, 0, 10, 20)); },
         Vec2(12, 20),
         {25, 20}},
    };
    for (const Step& step : steps) {
        step.change();
        if (step.shown) {
            EXPECT_TRUE(shows(*step.shown)) << step.what;
        }
        EXPECT_FALSE(shows(step.hidden)) << step.what;
    }
}

TEST_F(RenderTextureTest, AFastStrokeErasesWithoutGapsAndLeavesTheBrushAsItWas) {
    auto rt = RenderTexture::create(200, 100);
    rt->clear(1, 1, 1, 1);
    auto brush = block(3, 4, 8, 8);
    brush->setAnchorPoint({0.5f, 0.5f});
    brush->setVisible(false);
    rt->eraseStroke({10, 50}, {190, 50}, brush.get());  // one call, 180 pixels: a very fast finger
    for (int x = 10; x <= 190; ++x) ASSERT_EQ(alphaAt(*rt, x, 50), 0) << "gap at x " << x;
    EXPECT_EQ(alphaAt(*rt, 100, 53), 0);  // the brush's height, not a thin line
    EXPECT_EQ(alphaAt(*rt, 100, 60), 255);
    EXPECT_EQ(alphaAt(*rt, 5, 50), 255);
    EXPECT_EQ(alphaAt(*rt, 195, 50), 255);
    EXPECT_EQ(brush->getPosition(), Vec2(3, 4));
    EXPECT_EQ(brush->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(brush->isVisible());
}

// A rubbing that stamps where the finger passed: one stamp per whole spacing from the start, the
// last one short of the end; gaps between stamps stay when the spacing is wider than the brush.
TEST_F(RenderTextureTest, AStrokeWithASpacingStampsEachWholeSpacingFromItsStartAndStopsShortOfItsEnd) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float spacing;
        std::vector<int> erased, kept;  // x on row 50
    };
    const Case cases[] = {
        {"a unit at a time, right to left", {150, 50}, {100, 50}, 1, {150, 125, 101}, {151, 100, 99}},
        {"a length that is no whole number", {150, 50}, {100.5f, 50}, 1, {150, 102}, {101, 151}},
        {"every 10 units", {150, 50}, {100, 50}, 10, {150, 140, 110}, {145, 111, 100}},
        {"shorter than one spacing", {150, 50}, {149.2f, 50}, 1, {}, {150, 149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rt = RenderTexture::create(200, 100);
        rt->clear(1, 1, 1, 1);
        auto brush = block(7, 8, 1, 1);  // one pixel from its bottom-left corner
        rt->eraseStroke(c.from, c.to, brush.get(), c.spacing);
        for (int x : c.erased) EXPECT_EQ(alphaAt(*rt, x, 50), 0) << "x " << x;
        for (int x : c.kept) EXPECT_EQ(alphaAt(*rt, x, 50), 255) << "x " << x;
        EXPECT_EQ(alphaAt(*rt, 125, 51), 255) << "one pixel high";
        EXPECT_EQ(brush->getPosition(), Vec2(7, 8));
        EXPECT_EQ(brush->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

// A stroke lays its stamps together before it erases: what it takes is what the same stamps take
// one by one, to the pixel for an upright brush and within a pixel at the edges for a turned one.
TEST_F(RenderTextureTest, AStrokeErasesWhatItsStampsOneByOneWould) {
    struct Case {
        const char* what;
        Vec2 scale;
        float turn;
        int differentPixelsAtMost;  // the stroke's two long edges are some 460 pixels
    };
    const Case cases[] = {
        {"upright", {2, 1.5f}, 0, 0},
        {"turned 45, stretched", {5, 3}, 45, 460},
        {"turned a little", {1, 1}, 10, 460},
    };
    const Vec2 from{40.3f, 30.6f}, to{250.8f, 120.1f};
    const float spacing = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto brush = block(0, 0, 12, 10);
        brush->setAnchorPoint({0.5f, 0.5f});
        brush->setScale(c.scale.x, c.scale.y);
        brush->setRotation(c.turn);
        auto stroke = RenderTexture::create(300, 160), oneByOne = RenderTexture::create(300, 160);
        stroke->clear(1, 1, 1, 1);
        oneByOne->clear(1, 1, 1, 1);
        stroke->eraseStroke(from, to, brush.get(), spacing);
        const Vec2 along = to - from;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        for (int i = 0; i < static_cast<int>(std::floor(length / spacing)); ++i) {
            const Vec2 p = from + along * (static_cast<float>(i) * spacing / length);
            oneByOne->eraseStroke(p, p, brush.get());
        }
        std::vector<uint8_t> a, b;
        int w = 0, h = 0;
        ASSERT_TRUE(stroke->readPixels(a, w, h));
        ASSERT_TRUE(oneByOne->readPixels(b, w, h));
        int different = 0, erased = 0;
        for (size_t i = 3; i < a.size(); i += 4) {
            different += std::abs(a[i] - b[i]) > 2;
            erased += b[i] == 0;
        }
        EXPECT_LE(different, c.differentPixelsAtMost) << "of " << erased << " erased one by one";
        EXPECT_GT(erased, 2500);
        EXPECT_EQ(alphaAt(*stroke, 145, 75), 0) << "the stroke's middle";
        EXPECT_EQ(alphaAt(*stroke, 290, 10), 255) << "far from it";
        EXPECT_FLOAT_EQ(brush->getRotation(), c.turn);
    }
}

TEST_F(RenderTextureTest, OpaqueFractionCountsWhatIsLeft) {
    auto rt = RenderTexture::create(100, 50);
    EXPECT_FLOAT_EQ(rt->opaqueFraction(), 0);
    rt->clear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(rt->opaqueFraction(), 1);
    auto brush = block(0, 0, 20, 20);
    brush->setAnchorPoint({0, 0});
    rt->eraseStroke({0, 0}, {0, 0}, brush.get());  // one stamp: 400 of 5000 pixels
    EXPECT_FLOAT_EQ(rt->opaqueFraction(), 1 - 400.0f / 5000);
    paint(*rt, block(50, 0, 50, 50, BlendFunc::ERASE));  // the right half
    EXPECT_FLOAT_EQ(rt->opaqueFraction(), 0.5f - 400.0f / 5000);

    rt->clear(0, 0, 1, 0.5f);  // half transparent everywhere
    EXPECT_FLOAT_EQ(rt->opaqueFraction(), 1);
    EXPECT_FLOAT_EQ(rt->opaqueFraction(200), 0);
}

// A cut-out as the card's colouring makes it: the mask drawn with (one, zero), then the picture
// with (destination alpha, zero), keeps the picture's colours scaled by the mask's alpha.
TEST_F(RenderTextureTest, AMaskThenAPictureByDestinationAlphaCutThePictureOut) {
    auto maskPicture = RenderTexture::create(40, 40);
    maskPicture->clear(0, 0, 0, 0);
    maskPicture->begin();
    auto left = block(0, 0, 20, 40);  // left half opaque white
    maskPicture->drawNode(left);
    maskPicture->end();
    auto half = block(20, 0, 10, 40);  // then half alpha beside it
    half->setOpacity(128);
    half->setBlendFunc(BlendFunc::DISABLE);
    paint(*maskPicture, half);

    auto source = RenderTexture::create(100, 80);
    source->clear(1, 0.5f, 0, 1);  // opaque orange everywhere, and larger than the cut-out

    auto cut = RenderTexture::create(40, 40);
    cut->clear(0.2f, 0.4f, 0.6f, 1);  // whatever was there is replaced by the mask
    auto mask = Sprite::createWithTexture(maskPicture->getTexture());
    mask->setFlippedY(true);
    mask->setAnchorPoint({0, 0});
    mask->setBlendFunc(BlendFunc::DISABLE);
    mask->getTexture()->setAliasTexParameters();
    auto picture = Sprite::createWithTexture(source->getTexture());
    picture->setPosition(17, 31);
    picture->setBlendFunc({BlendFactor::DstAlpha, BlendFactor::Zero});
    cut->begin();
    cut->drawNode(mask);
    cut->drawNode(picture);
    cut->end();

    EXPECT_TRUE(mask->getTexture()->isAliased());
    EXPECT_EQ(pixelAt(*cut, 5, 20), (std::array<int, 4>{255, 128, 0, 255})) << "under the opaque mask";
    const auto faint = pixelAt(*cut, 25, 20);
    EXPECT_NEAR(faint[0], 128, 2) << "scaled by the mask's alpha";
    EXPECT_NEAR(faint[1], 64, 2);
    EXPECT_NEAR(faint[3], 128, 2);
    EXPECT_EQ(pixelAt(*cut, 35, 20), (std::array<int, 4>{0, 0, 0, 0})) << "no mask: nothing";
}

// A picture the game saved into the writable path is shown from its absolute path there; an
// absolute path anywhere else is still refused.
TEST_F(RenderTextureTest, APictureSavedInTheWritablePathIsShownFromThere) {
    auto rt = RenderTexture::create(48, 24);
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->saveToFile("saved_card.png"));
    const std::string path = FileUtils::getInstance()->getWritablePath() + "saved_card.png";
    auto shown = Sprite::create(path);
    EXPECT_EQ(shown->getContentSize(), Size(48, 24));
    EXPECT_FALSE(shown->getTexture()->isStandIn());
    EXPECT_TRUE(m_harness.logLines().empty());

    for (const std::string& outside :
         {std::string("/etc/hostname"), FileUtils::getInstance()->getWritablePath() + "../saved_card.png"}) {
        auto refused = Sprite::create(outside);
        EXPECT_TRUE(refused->getTexture()->isStandIn()) << outside;
    }
    EXPECT_EQ(m_harness.countLogged("refused"), 2u);
}

// Whole-screen pictures drawn with a computed blend, one after another: each lands whole (SDL's
// triangles once read past the end of such a picture and crashed the second time).
TEST_F(RenderTextureTest, LargePicturesTakeComputedBlendsOneAfterAnother) {
    for (int round = 0; round < 3; ++round) {
        auto source = RenderTexture::create(1024, 768);
        source->clear(1, 0.5f, 0, 1);
        auto target = RenderTexture::create(800, 620);
        target->clear(0, 0, 0, 1);
        auto picture = Sprite::createWithTexture(source->getTexture());
        picture->setPosition(377, 322);
        picture->setBlendFunc(round == 0 ? BlendFunc::DISABLE
                                         : BlendFunc{BlendFactor::DstAlpha, BlendFactor::Zero});
        paint(*target, picture);
        EXPECT_EQ(pixelAt(*target, 0, 0), (std::array<int, 4>{255, 128, 0, 255})) << round;
        EXPECT_EQ(pixelAt(*target, 799, 619), (std::array<int, 4>{255, 128, 0, 255})) << round;
    }
}

// Painting between frames, the layer a stencil lets go of serves the next layer or render texture
// of its size made within the same step, which starts clear all the same; the step's end lets it go.
TEST_F(RenderTextureTest, ALayerLetGoOfBetweenFramesServesTheNextPictureOfItsSizeUntilTheStepEnds) {
    sdl::SdlRenderer& renderer = sdl::sharedRenderer();
    m_harness.step();
    ASSERT_EQ(renderer.spareCount(), 0u);
    auto clip = ClippingNode::create(block(10, 10, 20, 20));
    clip->addChild(block(0, 0, 64, 64));
    auto painted = RenderTexture::create(64, 64);
    paint(*painted, clip);
    EXPECT_EQ(renderer.spareCount(), 1u);
    auto other = RenderTexture::create(32, 64);  // not its size
    EXPECT_EQ(renderer.spareCount(), 1u);
    auto next = RenderTexture::create(64, 64);
    EXPECT_EQ(renderer.spareCount(), 0u);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(next->readPixels(rgba, w, h));
    EXPECT_EQ(std::count(rgba.begin(), rgba.end(), uint8_t{0}), static_cast<ptrdiff_t>(rgba.size()));
    // The stencil draws the same with its layer taken from the spares.
    paint(*next, clip);
    EXPECT_EQ(pixelAt(*next, 20, 20), pixelAt(*painted, 20, 20));
    EXPECT_EQ(alphaAt(*next, 50, 50), 0);
    EXPECT_EQ(renderer.spareCount(), 1u);
    m_harness.step();
    EXPECT_EQ(renderer.spareCount(), 0u);
}

}  // namespace
