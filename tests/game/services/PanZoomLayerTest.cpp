// The pan-and-zoom layer: two fingers zoom about their midpoint and pan, one finger does nothing,
// the scale stays within its limits and the bounds keep the picture covering the screen.
#include "services/PanZoomLayer.h"

#include <cmath>

#include "game/SceneTest.h"

namespace {

using eng::Vec2;

// Each test drives the layer with numbered fingers or direct calls, then reads its scale, position
// and count of held fingers.
class PanZoomLayerTest : public gptest::SceneTest {
protected:
    // The layer logs these lines while it handles touches and scaling, so they are allowed for
    // every test before SetUp runs.
    PanZoomLayerTest() {
        for (const char* line : {"touch1", "touch2", "curPosLayer", "prevPosLayer", "setScale"})
            allowLog(line);
    }
    void SetUp() override {
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        auto newLayer = PanZoomLayer::create();
        ASSERT_TRUE(newLayer);
        // The scene keeps the layer alive, so this plain pointer is good only while that scene is
        // held.
        layer = newLayer.get();
        scene->addChild(newLayer);
        harness->run(scene);
    }
    /// Fingers 1 and 2 go down at a and b and move together, in `moves` events, to a2 and b2; they
    /// stay down.
    void twoFingers(Vec2 a, Vec2 b, Vec2 a2, Vec2 b2, int moves = 10) {
        harness->touchDown(1, a);
        harness->touchDown(2, b);
        for (int i = 1; i <= moves; ++i) {
            // t runs from 1 / moves up to 1, so the last event puts the fingers exactly on a2 and
            // b2.
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            // Both fingers move in one event. Moved one after the other, they would change their
            // distance and midpoint in between, and a plain pan would zoom as well.
            harness->touchMoveTogether({{1, a + (a2 - a) * t}, {2, b + (b2 - b) * t}});
            harness->step();
        }
    }
    // Pass the points where the fingers ended, as the tests do after twoFingers.
    void lift(Vec2 a, Vec2 b) {
        harness->touchUp(1, a);
        harness->touchUp(2, b);
    }
    /// Bounds as the beach map sets them for a picture of the screen's size.
    void screenSizedBounds() { layer->SetPanBoundsRect(eng::Rect(-1024, -768, 1024, 768)); }

    PanZoomLayer* layer = nullptr;
};

TEST_F(PanZoomLayerTest, OneFingerNeitherPansNorZooms) {
    harness->drag({300, 300}, {700, 500}, 20);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    // The drag has lifted its finger by now, so none may still be held.
    EXPECT_EQ(layer->touchCount(), 0u);
}

TEST_F(PanZoomLayerTest, ASpreadToTwiceTheDistanceDoublesTheScaleUpToTheMaximum) {
    struct Case {
        float maxScale;
        float expected;
    };
    for (const Case c : {Case{8, 2}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(c.maxScale);
        // Run again to give each case a new scene and a layer at scale 1; layer then points to the
        // new one.
        SetUp();
        layer->SetMaxScale(c.maxScale);
        // The gap grows from 124 to 248, a factor of 2, which the second case cuts to its maximum
        // of 1.5.
        twoFingers({450, 384}, {574, 384}, {388, 384}, {636, 384});
        EXPECT_NEAR(layer->getScale(), c.expected, 1e-4);
        lift({388, 384}, {636, 384});
    }
}

TEST_F(PanZoomLayerTest, TheZoomKeepsThePointBetweenTheFingersNearlyInPlace) {
    const Vec2 middle{512, 384};
    twoFingers(middle - Vec2(60, 0), middle + Vec2(60, 0), middle - Vec2(120, 0), middle + Vec2(120, 0));
    // Finds which point of the layer now lies under the middle of the fingers; a perfect zoom
    // about that point would give middle back.
    const Vec2 underFingers = layer->convertToNodeSpace(middle);
    EXPECT_NEAR(underFingers.x, middle.x, 60);
    EXPECT_NEAR(underFingers.y, middle.y, 50);
    // At scale 2 about the origin, the point under (512, 384) would be (256, 192), off by exactly
    // half of middle.x.
    EXPECT_LT(std::abs(underFingers.x - middle.x), middle.x / 2) << "not pinned to the layer's origin";
}

TEST_F(PanZoomLayerTest, APinchStopsAtTheMinimumAndStillPans) {
    layer->SetMinScale(0.5f);
    // The gap shrinks from 400 to 100, which asks for a quarter, so the minimum of 0.5 holds. The
    // midpoint rises from 300 to 400 meanwhile.
    twoFingers({300, 300}, {700, 300}, {450, 400}, {550, 400});
    EXPECT_FLOAT_EQ(layer->getScale(), 0.5f);
    // With no bounds the midpoint's motion carries the layer: up by 100.
    EXPECT_GT(layer->getPositionY(), 90);
}

TEST_F(PanZoomLayerTest, MovingTwoFingersTogetherPans) {
    // Both fingers shift by (50, -40) and stay 200 apart, so the scale keeps its value and the
    // layer moves by that shift.
    twoFingers({300, 300}, {500, 300}, {350, 260}, {550, 260});
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_NEAR(layer->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(layer->getPositionY(), -40, 1e-3);
}

TEST_F(PanZoomLayerTest, ScaleRequestsAreClamped) {
    struct Case {
        float minScale, maxScale, requested, expected;
    };
    // Where the minimum is above the maximum, the maximum wins: with 3 and 2, a request of 1 is
    // raised to 3 and then cut to 2.
    const Case cases[] = {
        {1, 2, 0.8f, 1}, {1, 2, 3, 2}, {1, 2, 1.5f, 1.5f}, {3, 2, 1, 2}, {3, 2, 5, 2},
    };
    for (const Case& c : cases) {
        layer->SetMinScale(c.minScale);
        layer->SetMaxScale(c.maxScale);
        layer->setScale(c.requested);
        EXPECT_FLOAT_EQ(layer->getScale(), c.expected)
            << c.requested << " in [" << c.minScale << ", " << c.maxScale << "]";
    }
}

TEST_F(PanZoomLayerTest, BoundsSetTheMinimumScaleAndPinThePosition) {
    screenSizedBounds();
    // No minimum was set here; the bounds alone give it, as the smallest scale at which the
    // picture still covers the screen.
    EXPECT_FLOAT_EQ(layer->GetMinScale(), 1);
    layer->SetMaxScale(2);
    layer->setPosition(Vec2(100, -50));
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0)) << "at scale 1 the picture just covers the screen";

    // At scale 2 the picture is 2048 by 1536 on a 1024 by 768 screen, so x may run from -1024 to 0
    // and y from -768 to 0. Each axis is clamped by itself: (-1500, 50) becomes (-1024, 0).
    layer->setScale(2);
    struct Case {
        Vec2 asked, kept;
    };
    const Case cases[] = {
        {{-500, -300}, {-500, -300}},
        {{-1024, -768}, {-1024, -768}},
        {{-1500, 50}, {-1024, 0}},
        {{20, -900}, {0, -768}},
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        layer->setPosition(c.asked);
        EXPECT_EQ(layer->getPosition(), c.kept) << c.asked.x << ", " << c.asked.y;
    }
    layer->setScale(1);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0)) << "a smaller scale clamps the position again";
}

TEST_F(PanZoomLayerTest, ASpreadWithinBoundsNeverUncoversTheScreen) {
    screenSizedBounds();
    layer->SetMinScale(1);
    layer->SetMaxScale(2);
    // The gap grows from about 112 to about 449, four times as much, so the zoom runs into its
    // maximum of 2 while the midpoint moves too.
    twoFingers({100, 100}, {200, 150}, {20, 60}, {400, 300}, 20);
    EXPECT_FLOAT_EQ(layer->getScale(), 2);
    const Vec2 p = layer->getPosition();
    EXPECT_LE(p.x, 0);
    // The left edge may go no further than the screen's width less the picture's, 1024 - 2048 =
    // -1024, or a strip would show on the right.
    EXPECT_GE(p.x, 1024 - 2 * 1024);
    EXPECT_LE(p.y, 0);
    EXPECT_GE(p.y, 768 - 2 * 768);
}

TEST_F(PanZoomLayerTest, WithoutBoundsAnyPositionStands) {
    layer->setPosition(Vec2(-5000, 7000));
    EXPECT_EQ(layer->getPosition(), Vec2(-5000, 7000));
}

TEST_F(PanZoomLayerTest, TwoFingersOnOnePointNeverDivideByZero) {
    harness->touchDown(1, {500, 400});
    harness->touchDown(2, {500, 400});
    // The distance before this move is 0, so a scale taken from the ratio of distances would not
    // be finite. One finger moving 60 shifts the midpoint by 30.
    harness->touchMove(1, {560, 400});
    harness->step();
    EXPECT_TRUE(std::isfinite(layer->getScale()));
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_TRUE(std::isfinite(layer->getPositionX()));
    EXPECT_NEAR(layer->getPositionX(), 30, 1e-3) << "the midpoint's motion still pans";
    harness->touchMove(2, {640, 400});  // now apart: the next spread zooms
    // The fingers were 80 apart after the move before and are now 180 apart, so there is a usable
    // ratio again.
    harness->touchMove(1, {460, 400});
    EXPECT_GT(layer->getScale(), 1);
}

TEST_F(PanZoomLayerTest, ACancelledFingerIsLetGoAsIfLifted) {
    harness->touchDown(1, {300, 300});
    harness->touchDown(2, {600, 300});
    EXPECT_EQ(layer->touchCount(), 2u);
    // A cancel must drop the finger just as a lift does, or the next single finger would be taken
    // for half of a pair.
    harness->touchCancel(2);
    EXPECT_EQ(layer->touchCount(), 1u);
    // The finger left behind alone is one finger again: it neither pans nor zooms.
    harness->touchMove(1, {350, 350});
    harness->touchMove(1, {150, 250});
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    harness->touchUp(1, {150, 250});
    EXPECT_EQ(layer->touchCount(), 0u);
}

TEST_F(PanZoomLayerTest, HoldingIgnoresTouches) {
    // Held before the fingers go down, the layer does not even count them.
    layer->Holding();
    twoFingers({400, 384}, {600, 384}, {300, 384}, {700, 384});
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_EQ(layer->touchCount(), 0u);
    // The same finger numbers are used again below, so they have to be up before the second
    // gesture.
    lift({300, 384}, {700, 384});
    layer->UnHolding();
    twoFingers({400, 384}, {600, 384}, {300, 384}, {700, 384});
    EXPECT_NEAR(layer->getScale(), 2, 1e-4);
}

TEST_F(PanZoomLayerTest, LeavingTheSceneLetsGoOfEveryFinger) {
    harness->touchDown(1, {300, 300});
    harness->touchDown(2, {600, 300});
    ASSERT_EQ(layer->touchCount(), 2u);
    // The scene change would otherwise release the layer, and the count could not be read after
    // it.
    eng::Ptr<PanZoomLayer> kept(layer);  // outlives its scene, to look at afterwards
    harness->run(eng::Scene::create());
    harness->step();
    EXPECT_EQ(kept->touchCount(), 0u);
    // The fingers are still down for the harness, so they are lifted although the layer no longer
    // holds them.
    harness->touchUp(1, {300, 300});
    harness->touchUp(2, {600, 300});
}

TEST_F(PanZoomLayerTest, NothingMovesTheLayerByItself) {
    twoFingers({400, 384}, {600, 384}, {300, 300}, {500, 300});
    lift({300, 300}, {500, 300});
    // Read after the lift, so any glide that went on from the gesture would show as a difference
    // three seconds later.
    const Vec2 settled = layer->getPosition();
    harness->advance(3);
    EXPECT_EQ(layer->getPosition(), settled);
}

}  // namespace
