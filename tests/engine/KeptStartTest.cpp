// A whole frame that begins with the calls of a frame drawn lately puts back that frame's pixels
// up to there: over a run of frames, each must be byte for byte the frame drawn the plain way,
// whatever moves, fades, changes after its calls were summed up, or sits behind a stencil, also
// inside a layer zoomed through a picture of its own. Each
// case also checks that the kept start was used (or given up) as it should be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/render/ClippingNode.h"
#include "engine/KeptStartCheck.h"

namespace {

using eng::Sprite;
using eng::testing::Harness;

constexpr int kKeptStartBoxes = 100;

struct KeptStage {
    eng::Ptr<eng::Texture> picture;
    std::vector<eng::LayerColor*> boxes;
    Sprite* mover = nullptr;
    Sprite* masked = nullptr;
    eng::Node* layer = nullptr;  // holds all of it
};

/// A scaled backdrop, a hundred see-through boxes and a few dots (the start), a stencil, and one
/// picture over them, in a layer that is `zoomed` (scaled up through a picture of its own) or not.
void buildKeptStage(Harness& h, KeptStage& s, bool zoomed) {
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    auto root = eng::Scene::create();
    auto scene = eng::Layer::create();
    scene->setScaledThroughPicture(zoomed);
    if (zoomed) scene->setScale(2);
    root->addChild(scene);
    s.layer = scene.get();
    s.picture = r->createTargetTexture(64, 64, "kept-start-bands");
    r->pushTarget(*s.picture);
    for (int i = 0; i < 8; ++i) {
        const auto v = static_cast<uint8_t>(i * 32);
        r->drawSolidRect({static_cast<float>(i * 8), 0, 8, 64}, {v, static_cast<uint8_t>(255 - v), 90, 255},
                         eng::Affine::identity(), eng::BlendFunc::DISABLE);
    }
    r->popTarget();
    auto backdrop = Sprite::createWithTexture(s.picture.get());
    backdrop->setAnchorPoint({0, 0});
    backdrop->setScale(16, 12);
    scene->addChild(backdrop);
    s.boxes.clear();
    for (int i = 0; i < kKeptStartBoxes; ++i) {
        auto box = eng::LayerColor::create({static_cast<uint8_t>(40 + i * 2), 200, 255, 60}, 130, 100);
        box->setPosition(static_cast<float>((i * 97) % 900) + 0.5f, static_cast<float>((i * 61) % 660));
        scene->addChild(box);
        s.boxes.push_back(box.get());
    }
    auto dots = eng::DrawNode::create();
    for (int i = 0; i < 12; ++i)
        dots->drawDot({static_cast<float>(40 + i * 80), 380}, 5.5f, {1, 0.5f, 0.2f, 0.7f});
    scene->addChild(dots);
    auto maskShape = eng::DrawNode::create();
    maskShape->drawSolidRect({0, 0}, {80, 80}, {1, 1, 1, 1});
    maskShape->setPosition(780, 80);
    auto clip = eng::ClippingNode::create(maskShape);
    scene->addChild(clip);
    auto masked = Sprite::createWithTexture(s.picture.get());
    masked->setPosition(800, 100);
    clip->addChild(masked);
    s.masked = masked.get();
    auto mover = Sprite::createWithTexture(s.picture.get());
    mover->setPosition(100, 600);
    mover->setScale(1.5f);
    scene->addChild(mover, 10);
    s.mover = mover.get();
    h.run(root);
}

TEST(KeptStartTest, FramesPutBackTheirKeptStartWithThePixelsOfDrawingItAll) {
    struct Case {
        const char* name;
        std::function<void(KeptStage&, int)> between;
        std::function<void(KeptStage&, int)> afterSumming;
        bool zoomed;   // the layer zooms out from twice its size, drawn through a picture
        bool pastes;   // most frames put back a kept start
        long kept;     // at least so many starts kept
        long redrawn;  // at least so many frames drawn again (and no more when 0)
    };
    auto none = [](KeptStage&, int) {};
    const Case cases[] = {
        {"nothing moves", none, none, false, true, 1, 0},
        {"only the picture over the start moves",
         [](KeptStage& s, int f) { s.mover->setPositionX(100.0f + 3 * f); }, none, false, true, 1, 0},
        {"zoomed, nothing else moves", none, none, true, true, 1, 0},
        {"zoomed, the picture over the start moves",
         [](KeptStage& s, int f) { s.mover->setPositionX(100.0f + 3 * f); }, none, true, true, 1, 0},
        {"zoomed, the first box moves every frame",
         [](KeptStage& s, int f) { s.boxes[0]->setPositionY(10.0f + f); }, none, true, false, 0, 0},
        {"zoomed, a box of the start moves after the frame's calls were summed up", none,
         [](KeptStage& s, int f) {
             if (f == 30) s.boxes[7]->setPositionX(s.boxes[7]->getPositionX() + 5);
         },
         true, true, 2, 1},
        {"a box of the start fades now and then",
         [](KeptStage& s, int f) {
             if (f % 15 == 7) s.boxes[5]->setOpacity(static_cast<uint8_t>(200 - f));
         },
         none, false, true, 3, 0},
        {"the first box moves every frame", [](KeptStage& s, int f) { s.boxes[0]->setPositionY(10.0f + f); },
         none, false, false, 0, 0},
        {"what the stencil shows moves", [](KeptStage& s, int f) { s.masked->setPositionX(800.0f + f % 7); },
         none, false, true, 1, 0},
        {"a box of the start moves after the frame's calls were summed up", none,
         [](KeptStage& s, int f) {
             if (f == 30) s.boxes[7]->setPositionX(s.boxes[7]->getPositionX() + 5);
         },
         false, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptStage stage;
        gptest::KeptStartPlay play;
        play.open = [&](Harness& h) { buildKeptStage(h, stage, c.zoomed); };
        play.frames = 60;
        play.between = [&](int f) {
            if (c.zoomed) stage.layer->setScale(2.0f - 0.015f * static_cast<float>(f));
            c.between(stage, f);
        };
        play.afterSumming = [&](int f) { c.afterSumming(stage, f); };
        const gptest::KeptStartRun plain = gptest::playKeptStarts(play, false);
        const gptest::KeptStartRun kept = gptest::playKeptStarts(play, true);
        ASSERT_EQ(plain.frames.size(), 60u);
        EXPECT_EQ(gptest::keptStartDifferences(plain, kept), 0);
        if (c.pastes) {
            EXPECT_GT(kept.counts.pasted, 40);
        } else {
            EXPECT_EQ(kept.counts.pasted, 0);
        }
        EXPECT_GE(kept.counts.kept, c.kept);
        if (c.redrawn == 0) {
            EXPECT_EQ(kept.counts.redrawn, 0);
        } else {
            EXPECT_GE(kept.counts.redrawn, c.redrawn);
        }
    }
}

}  // namespace
