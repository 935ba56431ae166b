// The harness plays as a child: taps that last a frame, checked touches that refuse what a child
// could not touch, rubbing by exact moves, waiting on a condition, and the recorders (message
// boxes, URLs, scene changes, sounds, unexpected log lines).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "eng/base/Platform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Menu.h"
#include "eng/ui/MenuItemImage.h"
#include "eng/ui/ScrollView.h"
#include "support/PlayTest.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Centred on (300, 300), this 100 x 50 picture covers x 250 to 350 and y 275 to 325. The points
// expected below are worked out from that size, and the path itself is looked for in the text of a
// refusal.
constexpr const char* kTarget = "engine_test/red_100x50.png";  // 100 x 50
// Used for buttons, menu items and drop places. At (300, 300) it covers 280 to 320 both ways, so
// it lies over the middle of the target, where an unaimed tap lands.
constexpr const char* kSmall = "engine_test/green_40x40.png";  // 40 x 40

/// A scene whose layer claims the fingers that go down on its target, recording where, the way
/// scene code does: target under a holder node, at (300, 300).
class HarnessPlay : public gptest::PlayTest {
public:
    HarnessPlay() { build(); }
    // Puts a fresh scene on the same harness and empties the recordings. A test that runs through
    // a table of cases calls it again before each case, so anything a case can change has to be
    // set back here.
    void build() {
        scene = Scene::create();
        layer = Layer::create();
        holder = Node::create();
        targetRef = Sprite::create(kTarget);
        target = targetRef.get();
        target->setPosition(300, 300);
        holder->addChild(targetRef, 1);
        layer->addChild(holder);
        scene->addChild(layer);
        layer->setTouchHandlers({.began =
                                     [this](Vec2 p) {
                                         // The touch arrives in the layer's space while the
                                         // bounding box is in the holder's, so the point goes
                                         // through world space before the two are compared.
                                         bool on = target->getBoundingBox().containsPoint(
                                             holder->convertToNodeSpace(layer->convertToWorldSpace(p)));
                                         // Only a press that hits the target is recorded, which
                                         // makes the size of `landed` the number of presses the
                                         // layer has claimed.
                                         if (on) landed.push_back(p);
                                         return on;
                                     },
                                 .moved = [this](Vec2 p) { moved.push_back(p); },
                                 .ended = [this](Vec2) { ++lifts; }});
        landed.clear();
        moved.clear();
        lifts = 0;
        // The dispatcher belongs to the harness's director and outlives the scene. Without this,
        // the case that switches input off would make the cases after it fail too.
        dispatcher()->setEnabled(true);
        harness->run(scene);
    }
    [[nodiscard]] EventDispatcher* dispatcher() const { return harness->director()->getEventDispatcher(); }
    /// A button (40 x 40, swallowing) centred on the target, added under `parent`.
    Button* buttonOver(Node* parent, int z) {
        auto b = Button::create(kSmall);
        b->setPosition(300, 300);
        parent->addChild(b, z);
        // The parent holds the button from here on, so the raw pointer is good for as long as the
        // button stays in the tree.
        return b.get();
    }

    /// A menu above everything with one item (40 x 40) centred at `at`.
    void menuItemAt(Vec2 at) {
        auto item = MenuItemImage::create(kSmall);
        item->setPosition(at);
        auto menu = Menu::create(item.get());
        // With the menu at the origin, the item's position can be read as a position in the scene.
        menu->setPosition(0, 0);
        scene->addChild(menu, 5);
    }

    Ptr<Scene> scene;
    Ptr<Layer> layer;
    Ptr<Node> holder;
    Ptr<Sprite> targetRef;  // keeps it alive when a case takes it out of the scene
    // The same sprite as `targetRef`, set anew by `build()`; a pointer copied before a rebuild no
    // longer means the current target.
    Sprite* target = nullptr;
    // Both are in the layer's space. `moved` gets points just for a finger the layer has claimed,
    // so it stays empty when something else took the press.
    std::vector<Vec2> landed, moved;
    int lifts = 0;
};

// --- tapping ----------------------------------------------------------------------------------

TEST_F(HarnessPlay, TapHoldsTheFingerDownForTheFramesAsked) {
    // Zero is the edge case: the finger still stays down for one frame, so 0 and 1 both expect a
    // difference of 1, and 4 expects 4.
    for (int held : {0, 1, 4}) {
        SCOPED_TRACE(held);
        uint64_t down = 0, up = 0;
        layer->setTouchHandlers({.began =
                                     [&](Vec2) {
                                         // The director's frame counter is read inside the
                                         // handlers, so the difference is the number of frames
                                         // that ran between press and lift.
                                         down = harness->director()->getTotalFrames();
                                         return true;
                                     },
                                 .ended = [&](Vec2) { up = harness->director()->getTotalFrames(); }});
        harness->tap({300, 300}, held);
        EXPECT_EQ(up - down, static_cast<uint64_t>(std::max(1, held)));
    }
}

TEST_F(HarnessPlay, ASceneChangeAskedForOnTheFingerDownHappensBeforeItLifts) {
    auto next = Scene::create();
    layer->setTouchHandlers({.began =
                                 [&](Vec2) {
                                     // Asked for while the finger is down. The change is carried
                                     // out in the frame the tap runs before it lifts, so the new
                                     // scene is already running when `tap` returns.
                                     harness->director()->replaceScene(next);
                                     return true;
                                 },
                             .ended = [&](Vec2) { ++lifts; }});
    harness->tap(300, 300);
    EXPECT_EQ(harness->runningScene(), next.get());
    EXPECT_EQ(lifts, 0);  // the layer left with the old scene: its lift is lost, as on a device
}

TEST_F(HarnessPlay, FingersMovingTogetherArriveInOneEvent) {
    std::vector<std::vector<std::pair<int, Vec2>>> events;  // id, location now (previous in the pair after)
    std::vector<std::vector<Vec2>> previous;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        // One outer entry is added per event, whatever the number of fingers in it, so
        // `events.size()` counts events and not touches.
        events.emplace_back();
        previous.emplace_back();
        for (Touch* t : touches) {
            events.back().emplace_back(t->getID(), t->getLocation());
            previous.back().push_back(t->getPreviousLocation());
        }
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene.get());
    harness->touchDown(1, {100, 100});
    harness->touchDown(2, {500, 100});
    // Finger 7 was never pressed. It must be dropped without holding back the other two or
    // splitting their move into two events.
    harness->touchMoveTogether({{1, {90, 110}}, {2, {510, 110}}, {7, {0, 0}}});
    ASSERT_EQ(events.size(), 1u) << "one event, the finger that is not down left out";
    EXPECT_EQ(events[0], (std::vector<std::pair<int, Vec2>>{{1, {90, 110}}, {2, {510, 110}}}));
    // The previous locations are the points where the two fingers went down, as neither has moved
    // before.
    EXPECT_EQ(previous[0], (std::vector<Vec2>{{100, 100}, {500, 100}}));
    harness->touchMoveTogether({{7, {0, 0}}});
    EXPECT_EQ(events.size(), 1u) << "no event when no finger moved";
    harness->touchUp(1, {90, 110});
    harness->touchUp(2, {510, 110});
}

TEST_F(HarnessPlay, TapNodeRefusesWhatAChildCouldNotTouch) {
    struct Case {
        const char* what;
        // Runs after `build()` and changes the one thing the case is about, so a refusal can be
        // put down to that change.
        std::function<void(HarnessPlay&)> arrange;
        const char* problem;  // null: the tap lands on the target
    };
    // The off-screen rows follow from the target's width of 100: centred at x -60 it spans -110 to
    // -10 and nothing shows, while at 1024 it spans 974 to 1074 and its left half can still be
    // tapped.
    const Case cases[] = {
        {"in plain sight", [](HarnessPlay&) {}, nullptr},
        {"hidden", [](HarnessPlay& s) { s.target->setVisible(false); }, "is hidden"},
        {"its holder hidden", [](HarnessPlay& s) { s.holder->setVisible(false); },
         "is hidden (its ancestor Node"},
        {"fully transparent", [](HarnessPlay& s) { s.target->setOpacity(0); }, "is fully transparent"},
        {"faint but there", [](HarnessPlay& s) { s.target->setOpacity(1); }, nullptr},
        {"at scale 0", [](HarnessPlay& s) { s.target->setScale(0); }, "is shrunk to scale 0"},
        {"its holder flat", [](HarnessPlay& s) { s.holder->setScaleY(0); },
         "is shrunk to scale 0 (its ancestor"},
        {"off screen", [](HarnessPlay& s) { s.target->setPosition(-60, 300); }, "is off screen"},
        {"half off screen", [](HarnessPlay& s) { s.target->setPosition(1024, 300); }, nullptr},
        {"taken out of the scene", [](HarnessPlay& s) { s.target->removeFromParent(); },
         "not in the running scene"},
        {"input switched off", [](HarnessPlay& s) { s.dispatcher()->setEnabled(false); },
         "input is switched off"},
        {"under a button", [](HarnessPlay& s) { s.buttonOver(s.scene.get(), 5); },
         "covered at (300.0, 300.0) by Button \"engine_test/green_40x40.png\""},
        // Drawn beneath the target, yet its listener hears the finger before the layer's does.
        {"over a button of the same layer", [](HarnessPlay& s) { s.buttonOver(s.holder.get(), 0); },
         "covered"},
        {"under a button that lets touches through",
         [](HarnessPlay& s) { s.buttonOver(s.scene.get(), 5)->setSwallowTouches(false); }, nullptr},
        {"under a disabled button", [](HarnessPlay& s) { s.buttonOver(s.scene.get(), 5)->setEnabled(false); },
         nullptr},
        {"under a paused button", [](HarnessPlay& s) { s.buttonOver(s.scene.get(), 5)->pause(); }, nullptr},
        {"under a menu item",
         [](HarnessPlay& s) {
             s.menuItemAt({300, 300});
         },
         "covered at (300.0, 300.0) by Menu"},
        {"under a menu whose items are elsewhere",
         [](HarnessPlay& s) {
             // The item covers 780 to 820 by 580 to 620. The menu is above the target in the
             // scene, but a touch at (300, 300) misses its item, so the menu must not count as a
             // cover.
             s.menuItemAt({800, 600});
         },
         nullptr},
        {"under a popup with a backdrop",
         [](HarnessPlay& s) {
             // The touch handler sits on the popup layer and accepts any point; the backdrop is
             // only a child without a handler. That is why the refusal names the Layer.
             auto popup = Layer::create();
             popup->addChild(LayerColor::create({0, 0, 0, 128}));
             popup->setTouchHandlers({.began = [](Vec2) { return true; }});
             s.scene->addChild(popup, 10);
         },
         "covered at (300.0, 300.0) by Layer"},
        {"beside a panel whose picture lies elsewhere",
         [](HarnessPlay& s) {
             auto panel = Layer::create();
             auto picture = Sprite::create(kSmall);
             picture->setPosition(900, 700);
             panel->addChild(picture);
             // The answer depends on the point: the picture covers 880 to 920 by 680 to 720, so
             // the panel turns down (300, 300) although it is above the target. The captured raw
             // pointer stays good because the panel holds the picture as its child.
             panel->setTouchHandlers(
                 {.began = [p = picture.get()](Vec2 at) { return p->getBoundingBox().containsPoint(at); }});
             s.scene->addChild(panel, 10);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an untouched scene, as otherwise the hidden, shrunk or covered target of one
        // case would decide the next.
        build();
        c.arrange(*this);
        // The result reads as true when the tap was made; otherwise `problem` says what stood in
        // the way. The harness call itself does not fail the test, unlike the fixture's own
        // `tapNode`.
        Harness::TouchResult r = harness->tapNode(target);
        if (!c.problem) {
            EXPECT_TRUE(r) << r.problem;
            // An assertion rather than an expectation of the result alone: the tap has to have
            // reached the layer's handler, once, and not merely been reported as made.
            ASSERT_EQ(landed.size(), 1u);
            EXPECT_EQ(lifts, 1);
            continue;
        }
        EXPECT_FALSE(r);
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
        // The message must also say which node was meant, here by its picture's path, since the
        // obstacle alone would not tell a reader which tap failed.
        EXPECT_NE(r.problem.find(kTarget), std::string::npos) << r.problem;
        // A refusal must leave no trace: no press has reached the layer and finger 0 is still up,
        // so the next touch starts clean.
        EXPECT_TRUE(landed.empty());
        EXPECT_FALSE(harness->isFingerDown(0));
    }
    EXPECT_FALSE(harness->tapNode(nullptr));
}

TEST_F(HarnessPlay, TapNodeReachesOnlyWhatAScrollingListShows) {
    // A list whose view spans y 400 .. 600 and shows the top of 600 units of content.
    auto list = ScrollView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize({200, 200});
    // The content is 600 high and the view 200. At the top, content y 400 to 600 shows at the same
    // heights on screen, because the list itself starts at y 400.
    list->setInnerContainerSize({200, 600});
    list->setPosition(100, 400);
    scene->addChild(list, 5);
    std::vector<Button*> buttons;
    std::vector<int> clicks(3, 0);
    for (float y : {500.0f, 400.0f, 100.0f}) {  // in the view, half in it, scrolled out
        auto b = Button::create(kSmall);
        b->setPosition(100, y);
        // Taken before the button is added to the vector, so it is this button's own index. It is
        // captured by value, as the local is gone by the time a click arrives.
        const size_t i = buttons.size();
        b->addTouchEventListener([&clicks, i](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) ++clicks[i];
        });
        list->addChild(b, 0);
        buttons.push_back(b.get());
    }
    ASSERT_TRUE(harness->tapNode(buttons[0]));
    Harness::TouchResult half = harness->tapNode(buttons[1]);
    ASSERT_TRUE(half) << half.problem;
    // The button spans y 380 to 420 and the view begins at 400, so 400 to 420 shows, with its
    // middle at 410. In x it is the list's 100 plus the button's 100.
    EXPECT_EQ(half.point, Vec2(200, 410)) << "the middle of the part the view shows";
    Harness::TouchResult hidden = harness->tapNode(buttons[2]);
    EXPECT_FALSE(hidden);
    EXPECT_NE(hidden.problem.find("scrolled out of its list's view"), std::string::npos) << hidden.problem;
    // `at` counts from the button's lower left corner, (180, 380), which gives (200, 385). That is
    // on the button but below the view's edge at 400, so the point is refused although the button
    // partly shows.
    Harness::TouchResult outside = harness->tapNode(buttons[1], {.at = Vec2(20, 5)});
    EXPECT_FALSE(outside);
    EXPECT_NE(outside.problem.find("outside its list's view"), std::string::npos) << outside.problem;
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));

    // Now content y 0 to 200 is in view: the button at 100 appears at screen y 500, and the one at
    // 500 has moved up to 900, out of the view. The two swap answers.
    list->jumpToBottom();
    EXPECT_TRUE(harness->tapNode(buttons[2]));
    EXPECT_FALSE(harness->tapNode(buttons[0]));
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 1}));
}

TEST_F(HarnessPlay, TapNodeLandsOnTheVisiblePartOrOnAChosenPoint) {
    target->setPosition(1024, 300);  // x 974 .. 1074: the left half shows
    ASSERT_TRUE(harness->tapNode(target));
    ASSERT_EQ(landed.size(), 1u);
    // The part on screen runs from x 974 to 1024, and its middle is 999.
    EXPECT_EQ(landed[0], Vec2(999, 300));

    target->setPosition(300, 300);
    // Measured from the target's lower left corner, (250, 275), so the finger goes down at (260,
    // 315).
    ASSERT_TRUE(harness->tapNode(target, {.at = Vec2(10, 40)}));
    EXPECT_EQ(landed.back(), Vec2(260, 315));
    // The target is 100 wide, so x 150 lies beyond its right edge; a chosen point that misses the
    // node is refused, not moved onto it.
    Harness::TouchResult outside = harness->tapNode(target, {.at = Vec2(150, 10)});
    EXPECT_FALSE(outside);
    EXPECT_NE(outside.problem.find("does not lie under"), std::string::npos) << outside.problem;
}

TEST_F(HarnessPlay, CheckedTouchesFailTheTestAtTheCallersLine) {
    target->setVisible(false);
    // These are the fixture's wrappers, which report a test failure as well as returning false.
    // The macro wants exactly one failure holding this text, so the inner check also proves the
    // return value: a true result would add a second failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(tapNode(target)), "is hidden");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(dragNode(target, Vec2(500, 500))), "is hidden");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(rub(target)), "is hidden");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(advanceUntil([] { return false; }, 0.5)), "after waiting 0.5 s");
    target->setVisible(true);
    EXPECT_TRUE(tapNode(target));
}

// --- dragging and rubbing -------------------------------------------------------------------

TEST_F(HarnessPlay, DragNodeMovesFromTheNodeToAPointOrOntoAnotherNode) {
    ASSERT_TRUE(harness->dragNode(target, Vec2(600, 500), 4));
    EXPECT_EQ(landed, std::vector<Vec2>{Vec2(300, 300)});
    // The way from (300, 300) to (600, 500) is cut into 4 equal steps of (75, 50). The last step
    // is the destination itself, and the starting point is not repeated as a move.
    EXPECT_EQ(moved, (std::vector<Vec2>{{375, 350}, {450, 400}, {525, 450}, {600, 500}}));
    EXPECT_EQ(lifts, 1);

    auto bin = Sprite::create(kSmall);
    bin->setPosition(700, 100);
    layer->addChild(bin);
    moved.clear();
    // Without a chosen point the drop is the middle of the bin. The drag starts at (300, 300)
    // again, because these handlers record the finger but do not move the target.
    ASSERT_TRUE(harness->dragNode(target, bin.get(), 2));
    EXPECT_EQ(moved.back(), Vec2(700, 100));

    bin->setVisible(false);
    Harness::TouchResult hiddenBin = harness->dragNode(target, bin.get());
    EXPECT_FALSE(hiddenBin);
    EXPECT_NE(hiddenBin.problem.find("nowhere to drop"), std::string::npos) << hiddenBin.problem;
    // The screen is 1024 wide, so a drop at x 1100 is out of reach.
    EXPECT_FALSE(harness->dragNode(target, Vec2(1100, 300)));
    // Two drags went through. The two refused ones added no lift, so both ends are checked before
    // the finger goes down.
    EXPECT_EQ(lifts, 2);
}

TEST_F(HarnessPlay, RubMakesExactlyTheMovesAskedForInRowsInsideTheNode) {
    // Like a dirt spot: each move over it lowers its opacity by 5, and at 10 or below it goes.
    layer->setTouchHandlers({.began = [](Vec2) { return true; },
                             .moved =
                                 [this](Vec2 p) {
                                     moved.push_back(p);
                                     // The point can be compared with the box directly here, since
                                     // the layer and the holder both sit at the origin.
                                     if (!target->getBoundingBox().containsPoint(p)) return;
                                     target->setOpacity(static_cast<uint8_t>(target->getOpacity() - 5));
                                     if (target->getOpacity() <= 10) target->setVisible(false);
                                 }});
    uint64_t frames = harness->director()->getTotalFrames();
    ASSERT_TRUE(harness->rub(target, {.moves = 48}));
    EXPECT_EQ(harness->director()->getTotalFrames() - frames, 48u);  // one frame per move
    // 48 moves of 5 take 240 off 255. A single stray or missing move would show as 10 or 20, and
    // at 10 the target would already be hidden.
    EXPECT_EQ(target->getOpacity(), 15);
    EXPECT_TRUE(target->isVisible());
    // Distinct heights among the moves give the number of rows; nothing is asked for here, so the
    // 3 found below is the default.
    std::set<float> rows;
    for (Vec2 p : moved) {
        EXPECT_TRUE(target->getBoundingBox().containsPoint(p)) << p.x << "," << p.y;
        rows.insert(p.y);
    }
    EXPECT_EQ(rows.size(), 3u);
    // The 49th move takes the opacity from 15 to 10, which is the limit at which the handler hides
    // the target.
    ASSERT_TRUE(harness->rub(target, {.moves = 1}));
    EXPECT_FALSE(target->isVisible());
    EXPECT_FALSE(harness->rub(target, {.moves = 1}));  // gone: nothing left to rub
}

TEST_F(HarnessPlay, RubCanStartOnAToolAndCarryItOverTheNode) {
    // The tool stands at (800, 100), well away from the target, so a press on it cannot be
    // mistaken for a press on the target.
    Button* tool = buttonOver(scene.get(), 5);
    tool->setPosition(800, 100);
    std::vector<Vec2> toolMoves;
    tool->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::MOVED) toolMoves.push_back(tool->getTouchMovePosition());
    });
    // The press goes to the tool, and the 6 moves are all spent on the target: the way over from
    // the tool is not counted or reported as an extra move.
    ASSERT_TRUE(harness->rub(target, {.moves = 6, .from = tool}));
    ASSERT_EQ(toolMoves.size(), 6u);  // the tool holds the finger; every move lies on the target
    for (Vec2 p : toolMoves) EXPECT_TRUE(target->getBoundingBox().containsPoint(p)) << p.x << "," << p.y;
    EXPECT_TRUE(landed.empty());

    tool->setVisible(false);
    Harness::TouchResult hiddenTool = harness->rub(target, {.from = tool});
    EXPECT_FALSE(hiddenTool);
    // The refusal has to name the tool, as the target itself is in plain sight.
    EXPECT_NE(hiddenTool.problem.find("Button"), std::string::npos) << hiddenTool.problem;
}

TEST_F(HarnessPlay, RubCanCarryOnWithAFingerAlreadyDownAndKeepItDown) {
    // With `press` off the call depends on a finger that is already down, and it refuses rather
    // than pressing one itself.
    EXPECT_FALSE(harness->rub(target, {.press = false}));  // no finger is down
    harness->touchDown(0, {800, 100});                     // a tool picked up elsewhere
    ASSERT_TRUE(harness->rub(target, {.moves = 5, .rows = 1, .press = false, .lift = false}));
    EXPECT_EQ(moved.size(), 0u);  // the layer never claimed this finger
    EXPECT_TRUE(harness->isFingerDown(0));
    harness->touchUp(0, {800, 100});

    // This time the rub presses on the target itself, so the layer claims the finger and sees all
    // 5 moves. With `lift` off the finger stays down and no lift is recorded until the test raises
    // it.
    ASSERT_TRUE(harness->rub(target, {.moves = 5, .rows = 1, .lift = false}));
    EXPECT_EQ(moved.size(), 5u);
    EXPECT_EQ(lifts, 0);
    // A single row runs through the middle of the target, at y 300.
    for (Vec2 p : moved) EXPECT_FLOAT_EQ(p.y, 300);
    harness->touchUp(0, moved.back());
    EXPECT_EQ(lifts, 1);
}

TEST_F(HarnessPlay, RubRefusesANodeWithNoAreaOrOneThatWouldTakeTheFingerOffScreen) {
    // A plain node has a position but no size, so there is no surface to lay rows across.
    auto marker = Node::create();
    marker->setPosition(500, 500);
    layer->addChild(marker);
    EXPECT_FALSE(harness->rub(marker.get()));
    // The target now spans x 950 to 1050, past the screen's edge at 1024. A tap would settle for
    // the part that shows, but a rub covers the node's width and is refused as a whole.
    target->setPosition(1000, 300);
    Harness::TouchResult r = harness->rub(target);
    EXPECT_FALSE(r);
    EXPECT_NE(r.problem.find("off screen"), std::string::npos) << r.problem;
    EXPECT_FALSE(harness->isFingerDown(0));
}

// --- time -------------------------------------------------------------------------------------

TEST_F(HarnessPlay, AdvanceUntilStopsOnTheFrameTheConditionHoldsOrWhenTimeRunsOut) {
    bool ready = false;
    scene->after(0.5f, [&] { ready = true; });
    EXPECT_TRUE(harness->advanceUntil([&] { return ready; }, 2));
    // Time stands at the moment the condition came true, not at the 2 seconds allowed.
    EXPECT_NEAR(harness->now(), 0.5, 1e-9);
    EXPECT_TRUE(harness->advanceUntil([&] { return ready; }, 2));  // already so: no frame runs
    EXPECT_NEAR(harness->now(), 0.5, 1e-9);
    EXPECT_FALSE(harness->advanceUntil([] { return false; }, 1));
    // The limit counts from the call, not from the start of the test: 0.5 already passed plus the
    // full 1 second of waiting.
    EXPECT_NEAR(harness->now(), 1.5, 1e-9);
}

// --- recorders ------------------------------------------------------------------------------

TEST_F(HarnessPlay, SceneChangesAreRecordedWithKindNameAndTimeThroughTransitions) {
    using Kind = Harness::SceneChange::Kind;
    int observed = 0;
    // Set after the fixture has run its first scene, so that first change is recorded by the
    // harness but not counted here.
    harness->setSceneChangeObserver([&](Scene*) { ++observed; });
    auto named = [](const char* name) {
        auto s = Scene::create();
        s->setName(name);
        return s;
    };
    scene->setName("Home");
    auto closeUp = named("CloseUp");
    auto next = named("Next");
    // One frame passes first, so the push is asked for at 1/60 and takes effect at 2/60.
    harness->step();
    harness->director()->pushScene(TransitionFade::create(0.5f, closeUp));
    // 60 frames, longer than the half-second fade, bring the clock to 61/60. The pop then takes
    // effect at 62/60 and the replacement at 63/60.
    harness->advance(1);
    harness->director()->popScene();
    harness->step();
    harness->director()->replaceScene(TransitionCrossFade::create(1, next));
    harness->advance(2);

    const auto& changes = harness->sceneChanges();
    // Each transition gives one entry under the name of the scene it leads to. Its own hand-over
    // at the end must not add another.
    ASSERT_EQ(changes.size(), 4u);
    struct Expected {
        Kind kind;
        const char* name;
        double time;
        size_t depth;
    };
    const Expected expected[] = {
        {Kind::Run, "Scene", 0, 1},            // named after it ran
        {Kind::Push, "CloseUp", 2 / 60.0, 2},  // applied at the end of the frame after the request
        {Kind::Pop, "Home", 62 / 60.0, 1},
        {Kind::Replace, "Next", 63 / 60.0, 1},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].kind, expected[i].kind);
        EXPECT_EQ(changes[i].name, expected[i].name);
        EXPECT_NEAR(changes[i].time, expected[i].time, 1e-9);
        EXPECT_EQ(changes[i].depth, expected[i].depth);
    }
    // Three of the recorded changes came after the observer was set, so a count above 3 shows that
    // it also hears reports the record leaves out.
    EXPECT_GT(observed, 3);  // the director's every report, hand-overs included, still goes on

    harness->setSceneNamer([](Scene*) { return std::string("named by the game"); });
    // Once a namer is set, its answer goes into the record in place of the scene's own name.
    harness->run(named("Last"));
    EXPECT_EQ(harness->sceneChanges().back().name, "named by the game");
}

TEST_F(HarnessPlay, SoundsSinceAMarkAndEffectsPlayingNow) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect("engine_test/beep.mp3");
    // A mark is a place in the list of sounds played. Taking one clears nothing, so
    // `soundsPlayed()` still holds all three later on.
    size_t mark = harness->soundMark();
    unsigned int loop = audio->playEffect("sponge.mp3", true);
    audio->playEffect("engine_test/beep.mp3");
    EXPECT_EQ(harness->soundsSince(mark), (std::vector<std::string>{"sponge.mp3", "engine_test/beep.mp3"}));
    EXPECT_EQ(harness->soundsPlayed().size(), 3u);
    // What is playing does not depend on the mark: the first beep is listed too, and a sound
    // started twice appears twice, in the order of starting.
    EXPECT_EQ(harness->effectsPlaying(),
              (std::vector<std::string>{"engine_test/beep.mp3", "sponge.mp3", "engine_test/beep.mp3"}));
    // Stops by the handle that `playEffect` returned, which leaves the two beeps for
    // `stopAllEffects()`.
    audio->stopEffect(loop);
    EXPECT_FALSE(harness->isEffectPlaying("sponge.mp3"));
    audio->stopAllEffects();
    EXPECT_TRUE(harness->effectsPlaying().empty());
    EXPECT_FALSE(harness->isEffectPlaying("engine_test/beep.mp3"));
}

TEST_F(HarnessPlay, TheInputObserverHearsEveryFrameFingerAndBackKeyTheCheckedCallsToo) {
    using Kind = Harness::Input::Kind;
    std::vector<std::string> heard;
    harness->setInputObserver([&](const Harness::Input& in) {
        // Indexed by the value of `Kind`, so the names must stay in the order of its enumerators,
        // and a new kind needs a name here.
        const char* names[] = {"frame", "down", "move", "up", "back"};
        std::string line = names[static_cast<int>(in.kind)];
        if (in.kind != Kind::Frame && in.kind != Kind::Back)
            line += " " + std::to_string(in.finger) + " " + std::to_string(static_cast<int>(in.point.x)) +
                    " " + std::to_string(static_cast<int>(in.point.y));
        heard.push_back(line);
    });
    ASSERT_TRUE(harness->tapNode(target));
    harness->drag({300, 300}, {340, 300}, 2);
    // A key event and `back()` are both heard as the same kind of input, and neither runs a frame.
    harness->key(KeyCode::KEY_BACK);
    harness->back();
    harness->advance(2.0 / 60);
    harness->touchDown(3, {10, 20});
    // A tap is a press, one frame and a lift. The drag covers 40 units in 2 steps, hence moves at
    // 320 and 340, each followed by its frame. The two lone frames come from advancing 2/60 of a
    // second.
    const std::vector<std::string> expected = {
        "down 0 300 300", "frame",          "up 0 300 300", "down 0 300 300", "move 0 320 300",
        "frame",          "move 0 340 300", "frame",        "up 0 340 300",   "back",
        "back",           "frame",          "frame",        "down 3 10 20"};
    EXPECT_EQ(heard, expected);

    harness->setInputObserver(nullptr);
    harness->tap({300, 300});
    EXPECT_EQ(heard.size(), expected.size()) << "nothing after it is taken away";
}

TEST(HarnessRecorders, MessageBoxesAndUrlsAreRecordedAlsoWithoutALogCapture) {
    for (bool captureLog : {true, false}) {
        SCOPED_TRACE(captureLog);
        Harness::Options options;
        options.captureLog = captureLog;  // as the headless command runs it
        // Made inside the loop, so both rounds begin with empty records and the first entry is the
        // one just made.
        Harness h(options);
        messageBox("Coming Soon!", "Glimmerpath");
        openURL("https://example.org/store");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].message, "Coming Soon!");
        EXPECT_EQ(h.messages()[0].title, "Glimmerpath");
        EXPECT_EQ(h.urls(), std::vector<std::string>{"https://example.org/store"});
    }
}

TEST_F(HarnessPlay, UnexpectedLogLinesFailTheTestAndAllowedOnesDoNot) {
    log("Kitchen init done");
    log("missing picture \"nope.png\" asked for by Sprite");
    // Part of a line is enough to allow it, and it works on lines already logged: "Kitchen init
    // done" drops out of the list below.
    allowLog("Kitchen init");
    EXPECT_EQ(unexpectedLogLines(),
              std::vector<std::string>{"missing picture \"nope.png\" asked for by Sprite"});
    // Called by hand so that its failure can be caught and checked. The test framework calls it
    // again after the test, so the remaining line has to be allowed below or that second call
    // would fail the test for real.
    EXPECT_NONFATAL_FAILURE(TearDown(), "nope.png");
    allowLog("missing picture");
    EXPECT_TRUE(unexpectedLogLines().empty());
}

}  // namespace
