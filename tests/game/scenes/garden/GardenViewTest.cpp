// The house garden played as a child would: the tool chain in its order, what each step refuses
// before its turn, the pushes, the pan and the bin, the spray's count, the watering and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "core/GameState.h"
#include "eng/ui/Menu.h"
#include "game/scenes/garden/GardenPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Plays the garden through touches and the back key, and reads the outcome from tags, visibility,
// opacity, sounds, coins and the store. The fixture's helpers try one tool at a time and put it
// straight back, while the inherited sweep, scoop, spray and water steps move the chain forward.
// Those steps must run in chain order, since a tool refuses a press before its turn. The game's
// state lives in globals such as Total_Coin and isLevel_Done, so a test that measures a change
// first saves or resets the value it compares with.
class GardenViewTest : public gptest::GardenTest {
protected:
    /// A press on the tool's button and a lift at once: whether the garden took the tool (its
    /// button hid while the finger was down).
    bool tryTool(int n) {
        if (!waitForTool(n)) return false;
        harness->touchDown(0, harness->centreOf(toolButton(n)));
        harness->step();
        // Read one frame after the press and before the lift: a taken tool's button is hidden only
        // while the tool is held, so after the lift a pick and a refusal would look alike.
        const bool taken = !toolButton(n)->isVisible();
        harness->touchUp(0, harness->centreOf(toolButton(n)));
        harness->advance(1.1);  // the panel back home if it went out
        return taken;
    }
    // One expected answer: the tool button to press, from 1 to 4, and whether the garden should
    // take it at this stage.
    struct Try {
        int button;
        bool taken;
    };
    void expectTries(const char* stage, std::initializer_list<Try> tries) {
        for (const Try& t : tries) {
            SCOPED_TRACE(testing::Message() << stage << ": tool " << t.button);
            // The tag carries the tool's place in the chain, so it is saved before the try. A try
            // that moved it would change what the following tries and steps find.
            const int tag = toolButton(t.button)->getTag();
            EXPECT_EQ(tryTool(t.button), t.taken);
            EXPECT_EQ(toolButton(t.button)->getTag(), tag) << "a pick or a put-down leaves the tag";
        }
    }
};

// Between the steps, each stage is probed with tries that leave it as it was. The tool whose turn
// it is comes last in each list and is put down unused, so the real step after it starts from the
// same stage.
TEST_F(GardenViewTest, EachToolAnswersOnlyInItsTurnOfTheChain) {
    openGarden();
    expectTries("at the start", {{2, false}, {3, false}, {1, true}});
    ASSERT_TRUE(sweepTheLeaves());
    EXPECT_EQ(toolButton(1)->getTag(), 20);
    expectTries("leaves swept", {{1, false}, {3, false}, {2, true}});
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_EQ(pan()->getTag(), 111);
    EXPECT_EQ(toolButton(2)->getTag(), 110);
    EXPECT_EQ(toolButton(2)->getOpacity(), 150);
    expectTries("leaf load in the bin", {{2, false}, {1, false}, {3, true}});
    ASSERT_TRUE(sweepThePatches());
    EXPECT_EQ(toolButton(3)->getTag(), 20);
    // The pan is needed twice. Its button dims to 150 with tag 110 after the leaf load, and the
    // swept patches wake it again with tag 555 at full opacity.
    EXPECT_EQ(toolButton(2)->getTag(), 555);
    EXPECT_EQ(toolButton(2)->getOpacity(), 255);
    expectTries("dirt swept", {{3, false}, {2, true}});
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_EQ(toolButton(1)->getTag(), 210);
    // With the second load gone, buttons 1 to 3 are hidden and could not be reached by a try, so
    // the last stage probes the spray alone.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(toolButton(n)->isVisible());
    EXPECT_FALSE(harness->reach(canButton()).ok) << "the can waits out of view until the spray is done";
    expectTries("dirt load in the bin", {{4, true}});
}

TEST_F(GardenViewTest, ATargetStillOnItsWayIsNotPushedThoughTheBroomStillSounds) {
    openGarden();
    ASSERT_TRUE(waitForTool(1) && press(toolButton(1)));
    // The broom works 190 below the finger, so putting its tip at (10, 10) from the leaf's centre
    // takes a finger at (10, 200) from it: 10 - (-190) = 200.
    const Vec2 finger = aimAt(leaf(1)) + Vec2(10, 10) - gptest::kBroomTip;
    // The mark is set before the first push, so the two clips counted below are the one this push
    // starts and a single repeat during the 40 moves.
    const size_t mark = harness->soundMark();
    moveTo(finger);
    ASSERT_EQ(leaf(1)->getTag(), 15) << "the first push, to its halfway point";
    // The broom follows the leaf on its way: the leaf is not pushed again, the clip comes again
    // after its 0.43 s.
    for (int i = 0; i < 40; ++i)
        moveTo(aimAt(leaf(1)) + Vec2(10, 10) - gptest::kBroomTip + Vec2(i % 2 ? 0.5f : -0.5f, 0));
    EXPECT_EQ(leaf(1)->getTag(), 15);
    size_t clips = 0;
    for (const std::string& played : harness->soundsSince(mark)) clips += played == "Web_Clean.mp3";
    EXPECT_EQ(clips, 2u);
    // The leaf finishes its way while the finger keeps moving at (10, 210), which holds the tip at
    // (10, 20) from the centre. The next move brings it back to (10, 10), and that one gives the
    // second push.
    for (int i = 0; i < 30 && leaf(1)->getNumberOfRunningActions() > 0; ++i)
        moveTo(aimAt(leaf(1)) + Vec2(10, 210));
    moveTo(aimAt(leaf(1)) + Vec2(10, 10) - gptest::kBroomTip);
    EXPECT_EQ(leaf(1)->getTag(), 20) << "the second push, onto the pile";
    harness->touchUp(0, finger);
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "the lift cuts the clip";
}

TEST_F(GardenViewTest, TheFullPanIsTakenOnlyOnceItsRingShowsAndGoesBackToThePileWhenDroppedOutsideTheBin) {
    openGarden();
    ASSERT_TRUE(sweepTheLeaves());
    ASSERT_TRUE(waitForTool(2) && press(toolButton(2)));
    // Ten equal steps carry the pan to the pile. At i = 10 the sum is exactly the pile's point,
    // whatever the button's centre is by then, because the centre cancels out.
    for (int i = 1; i <= 10; ++i)
        moveTo(harness->centreOf(toolButton(2)) +
               (gptest::kGardenPile - harness->centreOf(toolButton(2))) * (i / 10.0f));
    ASSERT_EQ(pan()->getTag(), 3) << "on the pile";
    // The finger is still down here, so this move would drag the pan to (300, 500) if the drag
    // were still on.
    moveTo({300, 500});
    harness->touchUp(0, {300, 500});
    harness->advance(1.1);
    EXPECT_EQ(pan()->getPosition(), gptest::kGardenPile)
        << "reaching the pile ended the drag: the moves did nothing";
    EXPECT_TRUE(picture("Gv_DoneDust.png")->isVisible());
    // Before its ring shows, the full pan does not come.
    ASSERT_TRUE(dragNode(pan(), gptest::kGardenBin));
    // dragNode only reports that the gesture was played, so it succeeds even when the pan is
    // refused. The unchanged tag 3 is what proves the refusal.
    EXPECT_EQ(pan()->getTag(), 3);
    ASSERT_TRUE(advanceUntil([&] { return pan()->getTag() == 6; }, 1));
    EXPECT_TRUE(harness->isShown(gardenHint(7)->ringOne()));
    // Dropped outside the bin: back to the pile with its load, its ring again there.
    ASSERT_TRUE(dragNode(pan(), Vec2{500, 450}));
    // The pan, its load and the ring are separate nodes, so each one's return to the pile is
    // checked by itself.
    EXPECT_EQ(pan()->getPosition(), gptest::kGardenPile);
    EXPECT_EQ(picture("Gv_DoneDust.png")->getPosition(), gptest::kGardenPile);
    EXPECT_EQ(pan()->getTag(), 6);
    EXPECT_EQ(gardenHint(7)->ringOne()->getPosition(), gptest::kGardenPile);
    ASSERT_TRUE(dragNode(pan(), gptest::kGardenBin));
    EXPECT_EQ(pan()->getTag(), 111);
}

TEST_F(GardenViewTest, AStainTakes103SprayMovesAndItsCoinsFollow) {
    openGarden();
    ASSERT_TRUE(sweepTheLeaves() && scoopAndEmpty() && sweepThePatches() && scoopAndEmpty());
    const int coins = Total_Coin;
    ASSERT_TRUE(waitForTool(4));
    // The last argument keeps the finger down after 102 moves, so the sound can be heard still
    // playing and the next move belongs to the same spray. The finger stays at (10, -60) from the
    // stain, which puts the spray's tip on its centre.
    ASSERT_TRUE(rubWith(toolButton(4), aimAt(stain(1)) - gptest::kSprayTip, 102, false));
    EXPECT_EQ(stain(1)->getOpacity(), 51);
    EXPECT_TRUE(lastPlaying("Mouth Spray.mp3"));
    // Move 103 takes the opacity from 51 straight to 0, and the tag and the three coins come with
    // that same move.
    moreMoves(aimAt(stain(1)) - gptest::kSprayTip, 1);
    EXPECT_EQ(stain(1)->getOpacity(), 0);
    EXPECT_EQ(stain(1)->getTag(), 20);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->touchUp(0, {500, 500});
    EXPECT_FALSE(lastPlaying("Mouth Spray.mp3"));
    EXPECT_FALSE(isLevel_Done[kRoomGardenView]) << "four stains still there";
}

// Left by the back key or, as a child does, by the gear's home button (it waits folded under the
// gear until the gear fans the buttons out).
TEST_F(GardenViewTest, LeavingBetweenTheSprayAndTheWateringKeepsTheFlagButWritesNoKey) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    // Both ways out run in one test, and the globals outlive a round. Without the resets below,
    // the second round would start with the flag already set by the first, and the check after the
    // cleaning would prove nothing.
    for (const bool homeButton : {false, true}) {
        SCOPED_TRACE(homeButton ? "the home button" : "the back key");
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        isLevelScreen = false;  // as the house menu leaves it when it opens a room
        isLevel_Done[kRoomGardenView] = false;
        openGarden();
        ASSERT_TRUE(cleanTheGarden());
        ASSERT_TRUE(isLevel_Done[kRoomGardenView]);
        harness->advance(0.5);
        if (homeButton) {
            eng::Node* home = picture("Btn_Menu.png")->getParent();
            // The cast holds only while the home button is a direct child of the menu that fans it
            // out.
            auto* fan = static_cast<eng::Menu*>(home->getParent());
            EXPECT_FALSE(harness->reach(home)) << "folded under the gear";
            ASSERT_TRUE(tapNode(picture("Btn_setting.png")->getParent()));
            // The fan has to be both still and enabled before the tap: while it unfolds, the
            // button is moving and might not take the touch.
            ASSERT_TRUE(
                advanceUntil([&] { return fan->getNumberOfRunningActions() == 0 && fan->isEnabled(); }, 1));
            ASSERT_TRUE(tapNode(home));
        } else {
            harness->back();
        }
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        harness->advance(0.3);
        ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 2));
        // The flag in memory and the key in the store part ways here: the spray's end sets the
        // flag, but the key comes only after the watering.
        EXPECT_TRUE(isLevel_Done[kRoomGardenView]);
        EXPECT_FALSE(harness->store().hasKey("isLevelDone7"));
    }
}

TEST_F(GardenViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(GardenView::createScene());
}

TEST_F(GardenViewTest, OneCanMoveCountsForEveryPlantItMeetsAndTheCountsSurviveAPutDown) {
    openGarden();
    ASSERT_TRUE(cleanTheGarden());
    ASSERT_TRUE(waitUntilReady(canButton(), 3));
    // Plants 1 and 2 overlap: the sensor where both boxes meet counts for both.
    const eng::Rect both = plant(1)->getBoundingBox();
    const eng::Rect second = plant(2)->getBoundingBox();
    // The middle of the shared box: the larger of the two minimums and the smaller of the two
    // maximums bound it on each axis. With x from 100 to 200 and from 160 to 260, the shared part
    // is 160 to 200 and its middle 180. It is worked out once, from the first frames, and serves
    // both takes.
    const Vec2 overlap{
        (std::max(both.getMinX(), second.getMinX()) + std::min(both.getMaxX(), second.getMaxX())) / 2,
        (std::max(both.getMinY(), second.getMinY()) + std::min(both.getMaxY(), second.getMaxY())) / 2};
    ASSERT_TRUE(rubWith(canButton(), overlap - gptest::kHouseGardenCanSensor, 30));
    EXPECT_EQ(plant(1)->getFileName(), "UP_Gv_Grow1Flowe2.png") << "30 moves: its second frame";
    EXPECT_EQ(plant(2)->getFileName(), "UP_Gv_Grow2Flowe2.png");
    EXPECT_TRUE(canButton()->isVisible()) << "put down, it can be taken again";
    ASSERT_TRUE(rubWith(canButton(), overlap - gptest::kHouseGardenCanSensor, 30));
    EXPECT_EQ(plant(2)->getTag(), 10) << "60 moves over two takes";
    EXPECT_EQ(plant(2)->getFileName(), "UP_Gv_Grow2Flowe3.png");
    // Plant 1 has met the same 60 moves and is still not grown, so the plants do not all need the
    // same number.
    EXPECT_NE(plant(1)->getTag(), 10);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone7"));
}

TEST_F(GardenViewTest, TheWholeChainCleansTheGardenAndTheWateringEndsIt) {
    openGarden();
    ASSERT_TRUE(sweepTheLeaves());
    EXPECT_EQ(toolButton(1)->getTag(), 20);
    EXPECT_EQ(toolButton(1)->getOpacity(), 150);
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_EQ(toolButton(2)->getTag(), 110);
    ASSERT_TRUE(sweepThePatches());
    EXPECT_EQ(toolButton(2)->getTag(), 555);
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_FALSE(toolButton(1)->isVisible());
    EXPECT_TRUE(toolButton(4)->isVisible());
    // Four steps are behind: leaves, leaf load, patches and dirt load, at three coins a burst.
    EXPECT_EQ(Total_Coin, 4 * 3);
    ASSERT_TRUE(sprayTheStains());
    EXPECT_TRUE(isLevel_Done[kRoomGardenView]) << "the cleaning is done";
    EXPECT_FALSE(harness->store().hasKey("isLevelDone7")) << "the key waits for the watering";
    ASSERT_TRUE(waterThePlants());
    EXPECT_FALSE(canButton()->isVisible()) << "the can button stays hidden after the end";
    // The key is polled because it is written some time after the last plant has grown, not with
    // the last move.
    ASSERT_TRUE(advanceUntil([&] { return harness->store().getBoolForKey("isLevelDone7"); }, 2));
    EXPECT_TRUE(setting_Garden->isFanOpen());
    // Ten bursts follow the first four: five for the stains, the other five during the watering
    // and at its end.
    EXPECT_EQ(Total_Coin, 14 * 3);
}

}  // namespace
