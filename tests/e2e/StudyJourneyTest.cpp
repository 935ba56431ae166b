// The study room from the second house's menu back to it, played as a child would on a fresh
// store: seven pieces into the bin, the five tools over both pages, the globe's map puzzle, the
// frame's jigsaw, the table's shadow match and repair, the hub's end, and home through the
// end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/setting_panel.h"

namespace {

class StudyJourneyTest : public gptest::StudyTest {
protected:
    StudyJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(StudyJourneyTest, TheHubAndItsThreeSubGamesArePlayedFromTheHouseMenuAndBackWith162Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_TRUE(openHubFromTheHouseMenu());
    const size_t mark = harness->soundMark();
    EXPECT_EQ(i5Width, 130);
    EXPECT_EQ(timesPlayed("StartingText11.mp3"), 1u);

    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(cleanTheStudy());
    harness->advance(0.6);  // the last coins land
    EXPECT_EQ(Total_Coin, 3 * (7 + 21));
    EXPECT_EQ(globe()->getOpacity(), 255);

    ASSERT_TRUE(throughTheSubGames());
    for (int game = 1; game <= 3; ++game) EXPECT_TRUE(StudyRoomCheckDone[game]) << game;
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomSTD_UPDATE_MainView]; }, 0.6))
        << "the hub's next poll";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(STD_Main_Setting->isFanOpen()) << "the end-of-level menu";

    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    const std::vector<std::string> played = harness->soundsSince(mark);
    EXPECT_GE(std::count(played.begin(), played.end(), "cheer sound.mp3"), 1);
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 1));
    EXPECT_NEAR(harness->now() - leaving, 0.2, 1.0 / 60 + 1e-6) << "after its 0.2 s fade";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(i5Width, 0);
    EXPECT_NE(picture("LS_Icon_Clean_10.png"), nullptr) << "the menu shows the study clean until a restart";

    harness->advance(1);
    EXPECT_EQ(Total_Coin, 162) << "54 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 162);
    EXPECT_TRUE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone9")) << "the study counts as done for this run only";
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 4u) << "the hub and its three taps";
    EXPECT_EQ(timesPlayed("StartingText11.mp3"), 1u);
}

}  // namespace
