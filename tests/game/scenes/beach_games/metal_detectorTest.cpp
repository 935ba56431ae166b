// The scrap and coin sorting as a child plays it: nothing for its first 5 s, one error clip a drag
// over the wrong container, a sorted part gone for good, a scrap and a coin taken by one finger,
// and the pop 1.5 s after the twentieth part with every coin.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class metal_detectorTest : public gptest::BeachPlaygroundTest {
protected:
    void openSorting() {
        pushOverABase(metal_detector::createScene());
        findSorting();
    }
    // Waits until part k can be reached and has stopped moving. The 8 s cover the 5 s without
    // input and the fall; without the check for running actions, a test could record a position in
    // mid-movement as the part's home.
    bool partReady(int k) {
        return advanceUntil(
            [&] {
                return bool(harness->reach(sortPart(k))) && sortPart(k)->getNumberOfRunningActions() == 0;
            },
            8);
    }
};

TEST_F(metal_detectorTest, NothingActsForItsFirstFiveSeconds) {
    how_open = 1;  // as the flag hunt leaves it
    openSorting();
    EXPECT_EQ(how_open, 1);
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(setting_metal_detector, nullptr);
    harness->advance(4.9);
    ASSERT_EQ(sortPart(1)->getParent(), layer()) << "fallen by now";
    const size_t taps = timesPlayed("tap button.mp3");
    // Pressed at 4.9 s, still inside the dead time, with a frame between press and lift so that a
    // working part would have sounded its tap.
    harness->touchDown(0, harness->centreOf(sortPart(1)));
    harness->step();
    harness->touchUp(0, harness->centreOf(sortPart(1)));
    harness->back();
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_FALSE(isExitPopupVisible);
    // The other side of the limit: the part becomes reachable within the next 0.2 s.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sortPart(1))); }, 0.2));
}

TEST_F(metal_detectorTest, AScrapOverTheSlotPlaysOneErrorClipFliesBackAtTheLiftAndCanBeSortedAfter) {
    openSorting();
    ASSERT_TRUE(partReady(1));
    const Vec2 home = sortPart(1)->getPosition();
    ASSERT_TRUE(press(sortPart(1)));
    moveTo(partOnto(gptest::kSlot));
    // Keeps the part moving over the slot, so an error check that forgot it had already fired
    // would raise the count above one.
    rubHere(20);
    EXPECT_EQ(errorCount(), 1u) << "however long it stays";
    EXPECT_EQ(Total_Coin, 0);
    lift();
    harness->advance(0.2);
    EXPECT_EQ(sortPart(1)->getPosition(), home);
    EXPECT_EQ(sortPart(1)->getOpacity(), 255);
    // The same scrap again: the wrong drop must not have locked it, and only the right container
    // pays.
    ASSERT_TRUE(sort(1));
    harness->advance(0.4);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(errorCount(), 1u);
    harness->advance(1);
    EXPECT_FALSE(harness->reach(sortPart(1))) << "a sorted part is gone";
}

TEST_F(metal_detectorTest, AScrapAndACoinUnderOneFingerBothFollowIt) {
    openSorting();
    ASSERT_TRUE(partReady(10) && partReady(18));
    const eng::Rect scrap = sortPart(10)->getBoundingBox(), coin = sortPart(18)->getBoundingBox();
    // Middle of the overlap of the two boxes, from the larger minimum and the smaller maximum on
    // each axis. Spans 100 to 180 and 150 to 230 share 150 to 180, which gives 165.
    const Vec2 both{
        (std::max(scrap.getMinX(), coin.getMinX()) + std::min(scrap.getMaxX(), coin.getMaxX())) / 2,
        (std::max(scrap.getMinY(), coin.getMinY()) + std::min(scrap.getMaxY(), coin.getMaxY())) / 2};
    ASSERT_TRUE(scrap.containsPoint(both) && coin.containsPoint(both)) << "they lie on each other";
    harness->touchDown(0, screen(both));
    harness->step();
    // The touch went through the harness and not through press, so the finger is recorded by hand
    // for the moves that follow.
    m_finger = screen(both);
    moveTo({500, 400});
    // A carried part hangs 20 above the finger, hence 420 for a finger at 400; both parts end on
    // the same point.
    EXPECT_EQ(sortPart(10)->getPosition(), Vec2(500, 420));
    EXPECT_EQ(sortPart(18)->getPosition(), Vec2(500, 420));
    lift();
}

TEST_F(metal_detectorTest, ThePopComesOneAndAHalfSecondsAfterTheTwentiethWithEveryCoin) {
    openSorting();
    ASSERT_TRUE(sortAll());
    eng::Sprite* piggy = picture("Piggy_Bank.png");
    // The piggy bank starting to move marks the completed sorting, so the 1.5 s are measured from
    // there and not from the last lift.
    ASSERT_TRUE(advanceUntil([&] { return piggy->getNumberOfRunningActions() > 0; }, 1))
        << "the containers leave";
    const double complete = harness->now();
    // The sorting was pushed over a base scene, so a stack of one means it has popped itself.
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 3));
    EXPECT_NEAR(harness->now() - complete, 1.5, 1.5 / 60);
    // Twenty parts at 3 coins; the store must hold the same sum as the running balance.
    EXPECT_EQ(Total_Coin, 60);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 60);
}

TEST_F(metal_detectorTest, TheExitPopupsYesLeavesOneSceneTheBeachMap) {
    WhichSubLevelCall = kAreaBeach;
    openHubFromTheBeachMap();
    harness->director()->pushScene(metal_detector::createScene());
    // Past the 5 s in which the back key is ignored.
    harness->advance(5.1);
    ASSERT_TRUE(backKeyAndYes());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
