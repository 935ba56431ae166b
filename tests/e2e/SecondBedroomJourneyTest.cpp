// The second bedroom from the second house's menu back to it, played as a child would on a fresh
// store: six pieces into the bin, three toys, the frame and the lamp, the five cleaning tools over
// both pages, the fan with its close-up's four tools and the wire close-up's four wires, both pops,
// and home through the end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "services/setting_panel.h"

namespace {

class SecondBedroomJourneyTest : public gptest::SecondBedroomTest {
protected:
    SecondBedroomJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(SecondBedroomJourneyTest, TheRoomAndBothCloseUpsArePlayedFromTheHouseMenuAndBackWith129Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    const size_t mark = harness->soundMark();  // the house menu plays the burst's sound as it opens
    EXPECT_EQ(i5Width, 130);
    EXPECT_EQ(timesPlayed("StartingText10.mp3"), 1u);

    ASSERT_TRUE(cleanTheRoom());
    harness->advance(0.6);  // the last coins land
    EXPECT_EQ(Total_Coin, 3 * (6 + 3 + 2 + 20));
    EXPECT_FALSE(isLevel_Done[kRoomBedroom_View]) << "the fan is left";

    eng::Sprite* theFan = fan();
    ASSERT_TRUE(throughBothCloseUps());
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(isLevel_Done[kRoomBedroom_View]);
    EXPECT_EQ(theFan->getFileName(), "BDV_Fan_Clean.png");
    EXPECT_TRUE(BV_Setting->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(percentage_value, 96);
    EXPECT_EQ(progressBar(), 93) << "the bar at the level's end, the last step's burst still to start";

    // Home, yes: the second house's menu, alone on the stack.
    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    const std::vector<std::string> played = harness->soundsSince(mark);
    // A burst for every counted step; the wire close-up's two sparkles at its end sound the same.
    EXPECT_EQ(std::count(played.begin(), played.end(), "tool_particle.mp3"), 43 + 2);
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 1));
    EXPECT_NEAR(harness->now() - leaving, 0.2, 1.0 / 60 + 1e-6) << "after its 0.2 s fade";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(i5Width, 0);
    EXPECT_NE(picture("LS_Icon_Clean_7.png"), nullptr) << "the menu shows the room clean until a restart";

    harness->advance(1);
    EXPECT_EQ(Total_Coin, 129);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 129);
    EXPECT_TRUE(isLevel_Done[kRoomBedroom_View]);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone6")) << "the room counts as done for this run only";
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
}

}  // namespace
