// The washroom's hall as a child plays it: the doors answer only once both tools are done, an
// unfinished cabin's door pushes it once while every later touch waits for it, a finished cabin's
// door shows the notice, the sponge takes two dirts in one move, and the end comes once, on the
// first frame after the last cabin pops, with its coins booked at once.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "eng/scene/TransitionScene.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class HallTest : public gptest::WashroomTest {
protected:
    HallTest() { adFrequency = 1; }
    void SetUp() override { openHall(); }
    [[nodiscard]] size_t stackSize() const { return harness->director()->getSceneStackSize(); }
};

TEST_F(HallTest, TheDoorsAreInertAndSilentBeforeBothTools) {
    const std::vector<eng::Sprite*> floor = floorDirt();
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(cleanFamily(0, floor));
    harness->advance(1.1);
    const int asked = adCounter;
    for (int n = 1; n <= 4; ++n) {
        const size_t mark = harness->soundMark();
        ASSERT_TRUE(tapNode(door(n)));
        harness->step();
        EXPECT_TRUE(harness->soundsSince(mark).empty()) << n;
    }
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(touch_manage);
    EXPECT_TRUE(harness->messages().empty());
    EXPECT_EQ(adCounter, asked);
    EXPECT_TRUE(handParked(hint(1)) && hint(1)->arrow()->getOpacity() == 0) << "no door arrows yet";
}

TEST_F(HallTest, AnUnfinishedDoorPushesItsCabinOnceWithoutATransition) {
    ASSERT_TRUE(cleanTheHall());
    harness->advance(0.5);
    for (int n = 1; n <= 4; ++n) EXPECT_GT(hint(n)->arrow()->getOpacity(), 0) << "the arrow of door " << n;
    const int asked = adCounter;
    const Vec2 door3 = harness->centreOf(door(3));
    harness->tap(harness->centreOf(door(1)));
    harness->tap(door3);  // a quick second tap in the same frame, before the cabin shows
    harness->step();
    EXPECT_EQ(shownScene(), "ladies_toilet_pipe_jigso");
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(harness->runningScene()), nullptr) << "no transition";
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_TRUE(touch_manage);
    EXPECT_EQ(adCounter, asked + 1);
}

TEST_F(HallTest, DoorsTwoAndFourPushTheFloorAndTheBlockedToiletCabins) {
    ASSERT_TRUE(cleanTheHall());
    const int asked = adCounter;
    ASSERT_TRUE(enterCabin(2));
    EXPECT_EQ(shownScene(), "ladies_toilet_floor_clean");
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_TRUE(touch_manage);
    EXPECT_EQ(adCounter, asked + 1);
    is_toilet_clean[2] = true;  // as the cabin sets it before it pops
    touch_manage = false;
    harness->director()->popScene();
    harness->advance(0.1);
    ASSERT_TRUE(enterCabin(4));
    EXPECT_EQ(shownScene(), "ladies_toilet_clean");
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_EQ(adCounter, asked + 2);
}

TEST_F(HallTest, AFinishedCabinsDoorShowsTheNoticeAndPushesNothing) {
    ASSERT_TRUE(cleanTheHall());
    is_toilet_clean[1] = true;
    ASSERT_TRUE(tapNode(door(1)));
    harness->step();
    EXPECT_EQ(stackSize(), 1u);
    ASSERT_EQ(harness->messages().size(), 1u);
    EXPECT_EQ(harness->messages().front().title, "washroom");
    EXPECT_EQ(harness->messages().front().message, "Please clean other washroom,it is already clean");
}

TEST_F(HallTest, TheSpongeTakesTwoDirtsInOneMove) {
    const std::vector<eng::Sprite*> floor = floorDirt();
    ASSERT_TRUE(binAll());
    // Floor dirts 3 and 5 both meet the probe with the finger 90 above the point between them.
    const Vec2 between = (floor[2]->getPosition() + floor[4]->getPosition()) / 2;
    ASSERT_TRUE(buttonReady(spongeButton()));
    ASSERT_TRUE(rubWith(spongeButton(), between - gptest::kPoolSpongeProbe, gptest::kPoolStrokesToClear));
    EXPECT_EQ(floor[2]->getOpacity(), 0);
    EXPECT_EQ(floor[4]->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 3 * 6 + 3 * 2);
}

TEST_F(HallTest, TheEndComesOnceOnTheFirstFrameAfterTheLastPopAndPaysAtOnce) {
    ASSERT_TRUE(cleanTheHall());
    ASSERT_TRUE(enterCabin(1));
    for (int cabin = 1; cabin <= 4; ++cabin) is_toilet_clean[cabin] = true;
    harness->advance(2);
    EXPECT_EQ(shownScene(), "ladies_toilet_pipe_jigso") << "the hall waits under it";
    const int coins = Total_Coin;
    touch_manage = false;
    eng::Director::getInstance()->popScene();
    harness->step();
    ASSERT_EQ(shownScene(), "ladies_washroom");
    harness->step();
    EXPECT_EQ(Total_Coin, coins + 3) << "booked with the burst";
    const double seen = harness->now();
    ASSERT_TRUE(advanceUntil([] { return setting_ladies_washroom->isFanOpen(); }, 3.1));
    EXPECT_NEAR(harness->now() - seen, 3, 1.0 / 60 + 1e-6);
    harness->advance(10);
    EXPECT_EQ(Total_Coin, coins + 3) << "once";
}

TEST_F(HallTest, HomeAndYesBeforeTheLastBurstKeepsItsCoins) {
    WhichSubLevelCall = kAreaSwimming;
    ASSERT_TRUE(cleanTheHall());
    const int coins = Total_Coin;
    for (int cabin = 1; cabin <= 4; ++cabin) is_toilet_clean[cabin] = true;
    harness->advance(4);
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), coins + 3);
}

TEST_F(HallTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(ladies_washroom::createScene());
}

}  // namespace
