// The beach playground hub as a child plays it: its set-up, the bin and the toy box, the tools on
// their items, the pushes of the two sub-scenes and the repairs shown after their pops, the two tools
// whose sub-scenes are not built yet, the end and the back key.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Brings the hub to the stages its tests start from and reads progress from opacity. An untouched
// object or tool has 255, one that has just counted or acted 254, a toy lying in the box 250 and a
// used tool 150.
class PlayGroundTest : public gptest::BeachPlaygroundTest {
protected:
    /// The eight pieces of rubbish in, and the toy box back in place.
    bool rubbishIn() {
        // Each drop first waits for the bin to come to rest, so the eight pieces go in one after
        // another with a full squash between them.
        for (int n = 1; n <= PlayGround::kRubbish; ++n)
            if (!dropIntoBin(rubbish(n))) return false;
        // Both conditions are needed: the picture tells that the bin has become the toy box, and
        // the idle check that the box has finished moving and can take a toy.
        return advanceUntil(
            [&] { return binIdle() && bin()->getFileName() == "VollyBall_View_Toy_Trash.png"; }, 5);
    }
    /// Everything in, and the tool panel in place.
    bool readyForTools() {
        // The panel and the bin must both be at rest, since takeTool waits for the same two before
        // it presses a button.
        return clearRubbishAndToys() && advanceUntil([&] { return panelIdle() && binIdle(); }, 4);
    }
    // Visibility is read from the gear's parent, because hiding a parent leaves the child's own
    // flag unchanged.
    [[nodiscard]] bool gearShown() const { return picture("Btn_setting.png")->getParent()->isVisible(); }
};

// Turns the speech back on, which the fixture's constructor switches off, and calls findHub
// directly instead of openHub, whose step would let time pass before the starting scale of 1.3 is
// read.
TEST_F(PlayGroundTest, SetsUpZoomedWithItsPanelAndTheSpeech) {
    isLevelClean = false;
    harness->run(PlayGround::createScene());
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 1.3f);
    findHub();
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(PlayGround_setting, nullptr);
    ASSERT_NE(PlayGround_Hint, nullptr);
    EXPECT_EQ(PlayGround_setting->getPositionX(), -20);
    EXPECT_EQ(PlayGround_setting->coinHolder()->getPosition(), Vec2(485, 719));
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(hub()->getScaleX(), 0.85f) << "zoomed to the game's scale in 0.5 s";
    EXPECT_FLOAT_EQ(hub()->getScaleY(), 1);
    EXPECT_EQ(bin()->getPosition(), Vec2(1358, 135));
    // With the 0.5 s already gone this makes 1.55 s, just past the bin's arrival at 1 + 0.5 = 1.5
    // s. Its x goes from 1358 to 858.
    harness->advance(1.05);
    EXPECT_EQ(bin()->getPosition(), Vec2(858, 135)) << "the bin in after 1 s, in 0.5 s";
    EXPECT_EQ(item(1)->getFileName(), "playarea_Tool_crack_1.png");
    EXPECT_EQ(item(4)->getFileName(), "playarea_Tool_4.png") << "item 4 keeps its plain look";
    harness->advance(3);
    EXPECT_EQ(timesPlayed("StartingText28.mp3"), 1u);
}

// One drag and its expected outcome. The place of the lift alone does not decide counts: a toy
// over the bin is still refused while rubbish is left.
struct BinDrag {
    const char* name;
    bool rubbishFirst;  // the eight pieces of rubbish in before the drag
    bool toy;           // a toy is dragged, else rubbish
    bool overTheBin;
    bool counts;
};
class PlayGroundBinTest : public PlayGroundTest, public testing::WithParamInterface<BinDrag> {};

// Splits the drag into press, move and lift instead of using dropIntoBin, so that the state can be
// checked while the finger is still down. That is how it shows that counting happens on the move
// and not on the lift.
TEST_P(PlayGroundBinTest, ADragCountsOnTheMoveOverTheBinOrGoesHome) {
    const BinDrag c = GetParam();
    openHub();
    if (c.rubbishFirst) {
        ASSERT_TRUE(rubbishIn());
    }
    eng::Sprite* object = c.toy ? toy(2) : rubbish(2);
    const int coins = Total_Coin;
    // The object has to be at rest before its home is read, otherwise a position from the middle
    // of an action would be compared at the end.
    ASSERT_TRUE(advanceUntil([&] { return binIdle() && object->getNumberOfRunningActions() == 0; }, 4));
    const Vec2 home = object->getPosition();
    ASSERT_TRUE(press(object));
    const Vec2 to = c.overTheBin ? overTheBin(object) : Vec2(500, 600);
    moveTo(to, 3);
    if (!c.counts) {
        EXPECT_EQ(object->getOpacity(), 255);
        EXPECT_EQ(Total_Coin, coins);
        // Tells a refused object from one that was carried but did not count. Rubbish beside the
        // bin has left home at this point, while a toy taken too early has not moved at all, so
        // for the toy the later check of its home means that it stayed there.
        const bool picked = object->getPosition() != home;
        EXPECT_EQ(picked, !c.toy || c.rubbishFirst) << "a toy waits for the last piece of rubbish";
        lift();
        harness->advance(0.2);
        EXPECT_EQ(object->getPosition(), home) << "home in 0.2 s";
        return;
    }
    EXPECT_EQ(object->getOpacity(), 254) << "counted on the move";
    EXPECT_EQ(Total_Coin, coins + 3);
    // The clock starts at the count, before the lift, so both times below are measured from the
    // moment the object counted.
    const double counted = harness->now();
    // Sounds are compared with a number taken beforehand, so bursts from the eight earlier pieces
    // in the toy box case do not satisfy the wait.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    lift();
    ASSERT_FALSE(binIdle());
    // The tolerance of 1.5 / 60 is 0.025 s, a frame and a half at 60 frames a second. The burst is
    // due 0.1 s after the bin comes to rest, at 1.3 s.
    ASSERT_TRUE(advanceUntil([&] { return binIdle(); }, 2));
    EXPECT_NEAR(harness->now() - counted, 1.2, 1.5 / 60) << "touches are ignored while the bin squashes";
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts; }, 1));
    EXPECT_NEAR(harness->now() - counted, 1.3, 1.5 / 60);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(Drags, PlayGroundBinTest,
                         testing::Values(BinDrag{"RubbishOverTheBin", false, false, true, true},
                                         BinDrag{"RubbishBesideIt", false, false, false, false},
                                         BinDrag{"AToyBeforeTheLastRubbish", false, true, true, false},
                                         BinDrag{"AToyOverTheBox", true, true, true, true}),
                         [](const testing::TestParamInfo<BinDrag>& info) { return info.param.name; });

// Half a second after the drop lies well inside the 1.2 s squash. The second piece is dragged with
// the raw harness call, because dropIntoBin would wait until the bin is idle and so miss the case.
TEST_F(PlayGroundTest, NoObjectIsTakenWhileTheBinSquashes) {
    openHub();
    ASSERT_TRUE(dropIntoBin(rubbish(1)));
    harness->advance(0.5);
    const Vec2 home = rubbish(2)->getPosition();
    harness->drag(harness->centreOf(rubbish(2)), {500, 600}, 5);
    EXPECT_EQ(rubbish(2)->getPosition(), home) << "the touch is ignored";
}

TEST_F(PlayGroundTest, TheToysRestInsideTheBoxAndLeaveWithIt) {
    openHub();
    ASSERT_TRUE(clearRubbishAndToys());
    harness->advance(0.9);
    const eng::Rect box = bin()->getBoundingBox();
    for (int n = 1; n <= PlayGround::kToys; ++n) {
        EXPECT_EQ(toy(n)->getOpacity(), 250) << n;
        EXPECT_FLOAT_EQ(toy(n)->getScaleX(), 1) << "it keeps its size";
        EXPECT_TRUE(box.containsPoint(toy(n)->getPosition())) << n;
    }
    // Has to be read while the box is still in place. The box then leaves from x 858 to 1358, and
    // the toy must have gained the same 500.
    const Vec2 before = toy(7)->getPosition();
    ASSERT_TRUE(advanceUntil([&] { return binIdle(); }, 3));
    EXPECT_EQ(bin()->getPosition(), Vec2(1358, 135));
    EXPECT_NEAR(toy(7)->getPositionX(), before.x + 500, 0.01f) << "with the box";
    // Eight pieces of rubbish and seven toys at 3 coins each make 45.
    EXPECT_EQ(Total_Coin, 45);
    EXPECT_EQ(toolButton(1)->getParent()->getPosition(), Vec2(0, 0)) << "the tool panel in";
}

// The finger position is worked out from tool 1's own size and anchor but for item 2's rectangle,
// so the tool really covers the wrong item. Staying there for a second shows that no delayed
// action follows, as opacity stays 255 and no scene is pushed.
TEST_F(PlayGroundTest, AToolOverAnotherItemDoesNothingUntilTheLiftAndThenGoesHome) {
    openHub();
    ASSERT_TRUE(readyForTools());
    const Vec2 home = toolButton(1)->getPosition();
    ASSERT_TRUE(takeTool(1));
    EXPECT_EQ(toolButton(1)->getPosition(), home) << "it waits for the first move";
    EXPECT_EQ(toolButton(1)->getFileName(), "Panel_Tool_Plaground_Use_1.png");
    EXPECT_FALSE(gearShown());
    moveTo(fingerOnto(1, toolTarget(2)));
    harness->advance(1);
    EXPECT_EQ(toolButton(1)->getOpacity(), 255);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    lift();
    harness->advance(0.2);
    EXPECT_EQ(toolButton(1)->getPosition(), home);
    EXPECT_EQ(toolButton(1)->getFileName(), "Panel_Tool_Playground_1.png");
    EXPECT_TRUE(gearShown());
}

// Follows one tool on a single clock from contact: the log line at 1.18 s, the used look at 1.5 s,
// and home 0.2 s later. The scene stack stays at 1 throughout the checks, yet the repair and its 3
// coins still come.
TEST_F(PlayGroundTest, ToolsWithoutTheirSubScenesShowTheirRepairAfterTheWaitAndThenRefuse) {
    openHub();
    ASSERT_TRUE(readyForTools());
    const Vec2 home = toolButton(3)->getPosition();
    ASSERT_TRUE(toolToItem(3));
    // Taken while the finger is still down, since toolToItem returns without lifting. The strokes
    // run from the contact, not from the lift.
    const double contact = harness->now();
    lift();
    EXPECT_TRUE(gearShown());
    ASSERT_TRUE(advanceUntil([&] { return harness->logged(gptest::kSwingNotConnected); }, 2));
    EXPECT_NEAR(harness->now() - contact, 1.18, 1.5 / 60) << "after the two strokes";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "nothing pushed";
    ASSERT_TRUE(advanceUntil([&] { return toolButton(3)->getOpacity() == 150; }, 1));
    EXPECT_NEAR(harness->now() - contact, 1.5, 1.5 / 60);
    // The hint goes to the lowest tool still to use.
    EXPECT_EQ(PlayGround_Hint->hand()->getPosition(), toolButton(1)->getPosition());
    EXPECT_FALSE(item(3)->isVisible());
    EXPECT_TRUE(picture("Swing_Move.png")->isVisible());
    EXPECT_EQ(Total_Coin, 48);
    harness->advance(0.2);
    EXPECT_EQ(toolButton(3)->getPosition(), home) << "home in 0.2 s";

    // A used tool can still be tapped, but the tap brings one more refusal sound and a shake that
    // ends upright within 0.2 s.
    const size_t refusals = timesPlayed("wrong_item.mp3");
    ASSERT_TRUE(tapNode(toolButton(3)));
    EXPECT_EQ(timesPlayed("wrong_item.mp3"), refusals + 1);
    EXPECT_NE(toolButton(3)->getRotation(), 0) << "it shakes";
    harness->advance(0.2);
    EXPECT_EQ(toolButton(3)->getRotation(), 0);

    ASSERT_TRUE(toolToItem(4));
    lift();
    ASSERT_TRUE(advanceUntil([&] { return toolButton(4)->getOpacity() == 150; }, 2));
    EXPECT_TRUE(harness->logged(gptest::kFlagHuntNotConnected));
    // The 45 coins from the bin, then 3 for tool 3 and 3 for tool 4.
    EXPECT_EQ(Total_Coin, 51);
}

// A tool and the name of the scene that must stand on top of the hub after its strokes.
struct PushCase {
    const char* name;
    int tool;
    const char* pushes;
};
class PlayGroundPushTest : public PlayGroundTest, public testing::WithParamInterface<PushCase> {};

// Checks that the hub's wait is interrupted by the sub-scene and not restarted. The push comes
// 0.74 s after contact and the repair 0.76 s after the pop, which together give the same 1.5 s as
// for a tool that pushes nothing, however long the child plays in between.
TEST_P(PlayGroundPushTest, TheSubSceneComesAfterTheStrokesAndTheRepairShowsAfterThePop) {
    const PushCase c = GetParam();
    adFrequency = 1;
    openHub();
    ASSERT_TRUE(readyForTools());
    // Read once the hub is ready for tools, so the difference covers just this tool's push.
    const int ads = adCounter;
    ASSERT_TRUE(toolToItem(c.tool));
    const double contact = harness->now();
    lift();
    ASSERT_TRUE(advanceUntil([&] { return subSceneShown(c.pushes); }, 2));
    EXPECT_NEAR(harness->now() - contact, 0.74, 1.5 / 60);
    EXPECT_EQ(adCounter, ads + 1) << "an interstitial request with the push";

    ASSERT_TRUE(c.tool == 1 ? fitAllParts() : repairSlide());
    ASSERT_TRUE(advanceUntil([&] { return hubShown(); }, 4));
    const double popped = harness->now();
    // Read after the pop, so coins earned inside the sub-scene are left out and the 3 for the
    // repair stand alone.
    const int coins = Total_Coin;
    ASSERT_TRUE(advanceUntil([&] { return toolButton(c.tool)->getOpacity() == 150; }, 2));
    EXPECT_NEAR(harness->now() - popped, 0.76, 1.5 / 60) << "the rest of the 1.5 s wait";
    EXPECT_EQ(item(c.tool)->getFileName(), numbered("playarea_Tool_%d.png", c.tool));
    EXPECT_EQ(Total_Coin, coins + 3);
    const double shown = harness->now();
    const size_t bursts = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts; }, 2));
    EXPECT_NEAR(harness->now() - shown, 1.3, 1.5 / 60);
    // Item 1 is hidden once repaired, while using tool 2 leaves it visible.
    EXPECT_EQ(item(1)->isVisible(), c.tool != 1) << "item 1 gives way to its mended look";
}

// Tools 1 and 2 are the ones that push a scene. The test picks the matching play by tool number,
// so a further row would also need its own branch there.
INSTANTIATE_TEST_SUITE_P(Tools, PlayGroundPushTest,
                         testing::Values(PushCase{"Hammer", 1, "Shadow_Popup"},
                                         PushCase{"Sponge", 2, "Slide_View"}),
                         [](const testing::TestParamInfo<PushCase>& info) { return info.param.name; });

// A finger still down at the push is lost to the covered hub without an event: the action has
// already let go of the tool and shown the panel's buttons, so after the pop nothing is in hand.
TEST_F(PlayGroundTest, AFingerLiftedInTheSubSceneLeavesNothingInHandInTheHub) {
    openHub();
    ASSERT_TRUE(readyForTools());
    ASSERT_TRUE(toolToItem(1));
    ASSERT_TRUE(advanceUntil([&] { return subSceneShown("Shadow_Popup"); }, 2));
    lift();  // in the silhouette match, which never had this finger
    ASSERT_TRUE(fitAllParts());
    ASSERT_TRUE(advanceUntil([&] { return hubShown(); }, 4));
    EXPECT_TRUE(gearShown());
    // Compared with the place after the pop, not with the tool's home, because the question here
    // is whether a new finger moves it.
    const Vec2 hammerAt = toolButton(1)->getPosition();
    harness->drag({600, 400}, {300, 300}, 5);
    EXPECT_EQ(toolButton(1)->getPosition(), hammerAt) << "nothing follows a new finger";
    // Lets the hammer's repair finish before the next tool is taken.
    ASSERT_TRUE(advanceUntil([&] { return toolButton(1)->getOpacity() == 150; }, 2));
    ASSERT_TRUE(takeTool(3));
    // A carried tool stands 70 above the finger, so a finger at (500, 500) puts it at (500, 570).
    moveTo({500, 500});
    EXPECT_NEAR(toolButton(3)->getPositionX(), 500, 1e-3);
    EXPECT_NEAR(toolButton(3)->getPositionY(), 500 + gptest::kHubHeldAbove, 1e-3) << "the new tool in hand";
    lift();
}

// The order mixes tools with and without a sub-scene, and the menu must stay closed until the
// fourth is used. Each round waits for opacity 150, so the next tool is not taken during the wait.
TEST_F(PlayGroundTest, WithEveryToolUsedTheStarsFallAndTheMenuOpens) {
    openHub();
    ASSERT_TRUE(readyForTools());
    for (int t : {3, 1, 2, 4}) {
        ASSERT_TRUE(toolToItem(t)) << t;
        lift();
        if (t == 1) {
            ASSERT_TRUE(advanceUntil([&] { return subSceneShown("Shadow_Popup"); }, 2));
            ASSERT_TRUE(fitAllParts());
        }
        if (t == 2) {
            ASSERT_TRUE(advanceUntil([&] { return subSceneShown("Slide_View"); }, 2));
            ASSERT_TRUE(repairSlide());
        }
        ASSERT_TRUE(advanceUntil([&] { return hubShown() && toolButton(t)->getOpacity() == 150; }, 6)) << t;
        if (t != 4) {
            EXPECT_FALSE(PlayGround_setting->isFanOpen()) << t;
        }
    }
    EXPECT_TRUE(PlayGround_setting->isFanOpen());
    // Read at the moment the last tool turns used, before that tool's own burst, which is due 1.3
    // s later.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    harness->advance(0.3);
    EXPECT_EQ(toolButton(1)->getParent()->getPosition(), Vec2(-500, 0)) << "the panel out in 0.3 s";
    // Brings the clock to 1.75 s, after the brush's burst at 1.3 s and before the stars at 1.8 s.
    // The next 0.1 s passes 1.8 s, so the two bursts are counted apart.
    harness->advance(1.45);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1) << "the brush's burst at 1.3 s";
    harness->advance(0.1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 2) << "the stars at 1.8 s";
    // 45 for rubbish and toys, 12 for the four tools, and 15 + 24 = 39 earned in the two
    // sub-scenes, 96 in all.
    EXPECT_EQ(Total_Coin, 15 * 3 + 4 * 3 + 5 * 3 + 8 * 3);
}

// openHub runs the scene for a single step, so the two-second wait for the key still lies ahead
// when the check begins.
TEST_F(PlayGroundTest, TheBackKeyWaitsTwoSecondsAndIsGuardedAfterClosingThePopup) {
    openHub();
    expectGuardedBackKey(2, 2.5);
}

}  // namespace
