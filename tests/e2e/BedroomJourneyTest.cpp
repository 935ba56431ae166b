// The first bedroom from the first house's menu back to it, played as a child would on a fresh
// store: the waste, the toys, the frame and the lamp, the five tools, then the decoration with a
// choice in every category (one bought with the coins just earned), and home through the
// end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"

namespace {

class BedroomJourneyTest : public gptest::FirstBedroomTest {
protected:
    BedroomJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(BedroomJourneyTest, TheFirstBedroomIsTidiedCleanedAndDecoratedAndTheHouseMenuShowsItClean) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(Total_Coin, 0);
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_EQ(timesPlayed("StartingText1.mp3"), 1u) << "the room's intro";

    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(placeAllToys());
    ASSERT_TRUE(tapFrameAndLamp());
    ASSERT_TRUE(waitUntilReady(button(5), 4));
    ASSERT_TRUE(finishAllTools());
    EXPECT_TRUE(isLevel_Done[0]);
    EXPECT_EQ(Total_Coin, 3 * 38);

    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BedroomDecoration" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    ASSERT_TRUE(waitUntilReady(decorationPanel(), 3));
    ASSERT_TRUE(decorate(1, 2));
    ASSERT_TRUE(decorate(2, 5));
    EXPECT_EQ(Total_Coin, 3 * 38 - 10) << "item 5 bought";
    ASSERT_TRUE(decorate(3, 1));
    ASSERT_TRUE(decorate(4, 2));
    ASSERT_TRUE(openCategory(5));
    ASSERT_TRUE(chooseItem(5, 1));

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_1.png"), nullptr) << "the first bedroom shows clean";
    EXPECT_EQ(Total_Coin, 104);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 104);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone0"));
    EXPECT_TRUE(harness->store().getBoolForKey("Bedroom_Clean_Item_2_5"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_EQ(timesPlayed("StartingText1.mp3"), 1u);
}

}  // namespace
