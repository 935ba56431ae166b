// A layer's one-call touch hook-up: points in the layer's space, claiming in began, swallowing,
// and handlers that replace themselves mid-touch.
#include <gtest/gtest.h>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Checks a layer's touch handlers by the order of the strings they push into one shared event
// list. Two layers are stacked in a scene, with the one under test above a plain one that records
// only the start of a touch, so a "below:began" entry shows that a finger got past the upper
// layer. Tests set the handlers, run the scene, send fingers through the harness and compare the
// whole list, which also catches extra or misordered events.
class LayerTouchTest : public ::testing::Test {
protected:
    LayerTouchTest() {
        scene->addChild(below, 0);
        scene->addChild(layer, 1);
        below->setTouchHandlers({.began = [this](Vec2) {
            events.push_back("below:began");
            return true;
        }});
    }
    /// Handlers that record each event with its point.
    Layer::TouchHandlers recording(bool claim, bool swallow = true) {
        // The inner lambda copies the pointer to the label, which stays valid after this call
        // because the labels are string literals.
        auto note = [this](const char* what) {
            return [this, what](Vec2 p) { events.push_back(std::string(what) + " " + text(p)); };
        };
        return {.began =
                    [this, claim](Vec2 p) {
                        events.push_back("began " + text(p));
                        return claim;
                    },
                .moved = note("moved"),
                .ended = note("ended"),
                .cancelled = note("cancelled"),
                .swallow = swallow};
    }
    // The casts drop any fraction, so the expected strings hold whole numbers.
    static std::string text(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    // Declared before the nodes, so it is built before them and destroyed after them.
    Harness h;
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> below = Layer::create();
    Ptr<Layer> layer = Layer::create();
    std::vector<std::string> events;
};

TEST_F(LayerTouchTest, HandlersGetPointsInTheLayersSpace) {
    layer->setPosition(100, 50);
    layer->setTouchHandlers(recording(true));
    h.run(scene);
    // With the layer at (100, 50), the screen point (300, 250) becomes (200, 200) in its space.
    h.touchDown(0, {300, 250});
    h.touchMove(0, {310, 260});
    h.touchUp(0, {320, 270});
    h.touchDown(1, {100, 50});
    // No point is passed here: the cancel reports where the finger last was, the layer's origin.
    h.touchCancel(1);
    EXPECT_EQ(events, (std::vector<std::string>{"began 200,200", "moved 210,210", "ended 220,220",
                                                "began 0,0", "cancelled 0,0"}));

    events.clear();
    layer->setPosition(0, 0);
    layer->setScale(0.5f);  // a layer shrinks about its centre
    // Halved about the centre (512, 384), the layer has its origin at 512 - 256 = 256 across and
    // 384 - 192 = 192 up, so this tap lands on (0, 0).
    h.tap(256, 192);
    EXPECT_EQ(events, (std::vector<std::string>{"began 0,0", "ended 0,0"}));
}

TEST_F(LayerTouchTest, AHiddenLayerClaimsNoFingerButKeepsOneItHolds) {
    auto holder = Node::create();
    // The layer moves under a holder so that hiding a parent can be tried too; the fixture's own
    // pointer keeps it alive in between.
    scene->removeChild(layer.get());
    holder->addChild(layer, 0);
    scene->addChild(holder, 1);
    layer->setTouchHandlers(recording(true));
    h.run(scene);
    // The cast gives both list entries the same type, which the braced list needs. The first pass
    // hides the layer itself, the second only its parent.
    for (Node* hidden : {static_cast<Node*>(layer.get()), holder.get()}) {
        hidden->setVisible(false);
        h.tap(10, 10);
        hidden->setVisible(true);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"below:began", "below:began"})) << "the finger goes on below";

    // Hidden while a finger is down: the finger it claimed stays its own to the lift.
    events.clear();
    h.touchDown(0, {10, 10});
    layer->setVisible(false);
    h.touchMove(0, {20, 20});
    h.touchUp(0, {20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"began 10,10", "moved 20,20", "ended 20,20"}));
}

TEST_F(LayerTouchTest, OnlyAClaimedFingerIsFollowedAndSwallowingKeepsItFromBelow) {
    struct Case {
        bool claim, swallow;
        std::vector<std::string> events;
    };
    // Swallowing counts only for a claimed finger: in the last case it is on, yet the layer below
    // still hears the touch and no move or lift follows.
    const Case cases[] = {
        {true, true, {"began 10,10", "moved 20,20", "ended 20,20"}},
        {true, false, {"began 10,10", "below:began", "moved 20,20", "ended 20,20"}},
        {false, true, {"began 10,10", "below:began"}},
    };
    h.run(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "claim " << c.claim << " swallow " << c.swallow);
        // Each pass replaces the handlers of the pass before while the scene runs; were the old
        // ones kept, their events would show up as well.
        layer->setTouchHandlers(recording(c.claim, c.swallow));
        EXPECT_TRUE(layer->hasTouchHandlers());
        EXPECT_EQ(layer->isSwallowingTouches(), c.swallow);
        events.clear();
        h.touchDown(0, {10, 10});
        h.touchMove(0, {20, 20});
        h.touchUp(0, {20, 20});
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LayerTouchTest, AHandlerMayReplaceOrRemoveTheHandlers) {
    layer->setTouchHandlers({.began =
                                 [this](Vec2) {
                                     events.push_back("first");
                                     layer->setTouchHandlers(recording(true));
                                     return true;
                                 },
                             .ended = [this](Vec2) { events.push_back("first:ended"); }});
    h.run(scene);
    h.tap(10, 10);  // the finger was claimed by the first listener, which is gone: its lift is lost
    h.tap(30, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "began 30,30", "ended 30,30"}));

    events.clear();
    // The handler removes itself and then declines the finger, so this same touch goes on to the
    // layer below.
    layer->setTouchHandlers({.began = [this](Vec2) {
        layer->removeTouchHandlers();
        return false;
    }});
    h.tap(10, 10);
    EXPECT_FALSE(layer->hasTouchHandlers());
    h.tap(10, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"below:began", "below:began"}));
}

TEST_F(LayerTouchTest, APausedOrRemovedLayerHearsNothing) {
    layer->setTouchHandlers(recording(true));
    h.run(scene);
    layer->pause();
    h.tap(10, 10);
    // Resumed first, so that the second tap tests removal alone.
    layer->resume();
    layer->removeFromParent();
    h.step();
    h.tap(10, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"below:began", "below:began"}));
}

}  // namespace
