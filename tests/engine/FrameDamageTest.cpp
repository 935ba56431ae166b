// The window redraws only the box where a frame's drawing calls differ from the last frame drawn,
// or nothing when none differ. That box, drawn over the last frame, must give the very pixels of
// drawing the new frame whole: each case changes one thing in a small scene (a scaled background,
// a button, a turned picture, a translucent box, a stencil) and compares byte for byte, with the
// scaled copies on and off. A change that cannot be cut to a box is drawn whole.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "eng/Engine.h"
#include "eng/render/ClippingNode.h"
#include "eng/render/FrameFingerprint.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/testing/Harness.h"

namespace {

using Damage = eng::FrameFingerprint::Damage;
using eng::Color4B;
using eng::Sprite;
using eng::testing::Harness;

constexpr eng::Size kFrame{1024, 768};

/// A 64 x 64 picture of bands of colour, so that scaling, turning and cutting show.
eng::Ptr<eng::Texture> bands(eng::Renderer& r, const char* name, uint8_t alpha) {
    auto t = r.createTargetTexture(64, 64, name);
    r.pushTarget(*t);
    for (int i = 0; i < 8; ++i) {
        const auto v = static_cast<uint8_t>(i * 32);
        r.drawSolidRect({static_cast<float>(i * 8), 0, 8, 64}, {v, static_cast<uint8_t>(255 - v), 90, alpha},
                        eng::Affine::identity(), eng::BlendFunc::DISABLE);
    }
    r.popTarget();
    return t;
}

struct Stage {
    eng::Ptr<eng::Scene> scene;
    Sprite* button = nullptr;
    Sprite* turned = nullptr;
    Sprite* masked = nullptr;
    eng::Node* mask = nullptr;
    Sprite* background = nullptr;
    Sprite* skewed = nullptr;
    eng::Ptr<eng::Texture> picture;
};

Stage buildStage(eng::Renderer& r) {
    Stage s;
    s.scene = eng::Scene::create();
    s.picture = bands(r, "damage-bands", 255);
    auto background = Sprite::createWithTexture(s.picture.get());
    background->setAnchorPoint({0, 0});
    background->setScale(16, 12);  // the whole frame, scaled
    s.scene->addChild(background);
    s.background = background.get();
    auto button = Sprite::createWithTexture(s.picture.get());
    button->setPosition(100, 650);
    s.scene->addChild(button);
    s.button = button.get();
    auto turned = Sprite::createWithTexture(s.picture.get());
    turned->setPosition(600, 300);
    turned->setRotation(20);
    turned->setScale(1.5f);
    s.scene->addChild(turned);
    s.turned = turned.get();
    // Turned inside a layer squeezed in x: skewed, so drawn as two textured triangles.
    auto squeeze = eng::Node::create();
    squeeze->setScale(0.8f, 1);
    s.scene->addChild(squeeze);
    auto skewed = Sprite::createWithTexture(s.picture.get());
    skewed->setPosition(190, 640);
    skewed->setRotation(30);
    squeeze->addChild(skewed);
    s.skewed = skewed.get();
    auto glass = eng::LayerColor::create({255, 255, 255, 100}, 200, 120);
    glass->setPosition(300, 500);
    s.scene->addChild(glass);
    auto maskShape = eng::DrawNode::create();
    maskShape->drawSolidRect({0, 0}, {80, 80}, {1, 1, 1, 1});
    maskShape->setPosition(780, 80);
    s.mask = maskShape.get();
    auto clip = eng::ClippingNode::create(maskShape);
    s.scene->addChild(clip);
    auto masked = Sprite::createWithTexture(s.picture.get());
    masked->setPosition(800, 100);
    clip->addChild(masked);
    s.masked = masked.get();
    return s;
}

std::vector<uint8_t> drawWhole(Harness& h, eng::Renderer& r) {
    r.beginFrame(kFrame, {0, 0, 0, 255});
    h.director()->drawScene(r);
    r.endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, hgt = 0;
    EXPECT_TRUE(r.readPixels(rgba, w, hgt));
    return rgba;
}

void fingerprint(Harness& h, eng::FrameFingerprint& f, eng::Renderer& maker) {
    f.setTargetMaker(&maker);
    f.beginFrame(kFrame, {0, 0, 0, 255});
    h.director()->drawScene(f);
    f.endFrame();
}

long differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST(FrameDamageTest, AFrameDrawnOnlyWhereItsCallsDifferHoldsTheWholeFramesPixels) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> change;
        Damage::Kind kind;
        bool heldWithCopies;  // a box is drawn alone (else, after a try, whole)
    };
    const Case cases[] = {
        {"nothing changes", [](Stage&) {}, Damage::Kind::None, true},
        {"the button moves up", [](Stage& s) { s.button->setPositionY(653); }, Damage::Kind::Box, true},
        {"the button moves by a fraction", [](Stage& s) { s.button->setPositionY(650.4f); },
         Damage::Kind::Box, true},
        {"the button fades", [](Stage& s) { s.button->setOpacity(128); }, Damage::Kind::Box, true},
        {"the turned picture turns on", [](Stage& s) { s.turned->setRotation(23); }, Damage::Kind::Box, true},
        {"the skewed picture turns on", [](Stage& s) { s.skewed->setRotation(33); }, Damage::Kind::Box, true},
        // Its box then cuts the translucent box, which SDL fills pixel by pixel.
        {"the button moves onto the glass", [](Stage& s) { s.button->setPosition(300, 520); },
         Damage::Kind::Box, true},
        {"what the stencil shows moves", [](Stage& s) { s.masked->setPositionX(810); }, Damage::Kind::Box,
         true},
        {"the stencil moves", [](Stage& s) { s.mask->setPositionX(790); }, Damage::Kind::Box, true},
        {"a picture comes", [](Stage& s) { s.scene->addChild(Sprite::createWithTexture(s.picture.get())); },
         Damage::Kind::Whole, false},
        {"the background moves", [](Stage& s) { s.background->setPositionX(-3); }, Damage::Kind::Whole,
         false},
    };
    for (bool copies : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (copies ? ", scaled copies" : ", no scaled copies"));
            Harness h;
            eng::getGraphicsBackend()->setScaledCopies(copies);
            eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
            Stage stage = buildStage(*r);
            h.run(stage.scene);
            // Steady: the scaled copies are kept from the second frame on.
            (void)drawWhole(h, *r);
            std::vector<uint8_t> shown = drawWhole(h, *r);
            eng::FrameFingerprint before, after;
            fingerprint(h, before, *r);
            c.change(stage);
            fingerprint(h, after, *r);
            const Damage d = after.damageSince(before, kFrame);
            EXPECT_EQ(d.kind, c.kind);
            bool held = false;
            if (d.kind == Damage::Kind::Box) {
                EXPECT_LT(d.width * d.height, 300 * 300) << "the box holds what changed, not the frame";
                r->beginFrameWithin(kFrame, {0, 0, 0, 255}, d.x, d.y, d.width, d.height);
                h.director()->drawScene(*r);
                r->endFrame();
                held = r->frameHeldWithin();
                std::vector<uint8_t> rgba;
                int w = 0, hgt = 0;
                ASSERT_TRUE(r->readPixels(rgba, w, hgt));
                if (held) shown = rgba;
            }
            if (d.kind == Damage::Kind::Whole || (d.kind == Damage::Kind::Box && !held))
                shown = drawWhole(h, *r);
            if (copies && c.kind == Damage::Kind::Box) {
                EXPECT_EQ(held, c.heldWithCopies);
            }
            EXPECT_EQ(differing(shown, drawWhole(h, *r)), 0);
        }
    }
    eng::getGraphicsBackend()->setScaledCopies(true);
}

}  // namespace
