// The beach playground from the beach map back to it, played as a child would on a fresh store:
// level 8's tap, the eight pieces of rubbish and the seven toys into the bin, the hammer with the
// silhouette match, the sponge with the slide repair, the screwdriver and the paint brush (their
// sub-scenes are not built yet, so each shows its repair straight after its strokes), the stars and
// the end-of-level menu, and home through the exit popup.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/setting_panel.h"

namespace {

class BeachPlaygroundJourneyTest : public gptest::BeachPlaygroundTest {
protected:
    BeachPlaygroundJourneyTest() {
        isLevelClean = true;
    }  // left by an earlier scene: the beach map clears it

    /// Tool t to its item; with a sub-scene, that played to its pop; then the repair shown.
    bool mend(int t, const char* subScene = nullptr, const std::function<bool()>& play = {},
              Where where = Where::current()) {
        if (!toolToItem(t, where)) return false;
        lift();
        if (subScene && !advanceUntil([&] { return subSceneShown(subScene); }, 2, where)) return false;
        if (play && !play()) return false;
        return advanceUntil([&] { return hubShown() && toolButton(t)->getOpacity() == 150; }, 6, where);
    }
};

TEST_F(BeachPlaygroundJourneyTest, ThePlaygroundIsPlayedFromTheBeachMapToItsMenuAndBackWith96Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;
    ASSERT_TRUE(openHubFromTheBeachMap());
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(which_level, 8);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(rubbish(1))); }, 12))
        << "the speech intro first";

    ASSERT_TRUE(clearRubbishAndToys());
    EXPECT_EQ(Total_Coin, 45) << "15 objects";
    ASSERT_TRUE(mend(1, "Shadow_Popup", [&] { return fitAllParts(); }));
    EXPECT_EQ(Total_Coin, 45 + 15 + 3) << "five fits and the repair";
    ASSERT_TRUE(mend(2, "Slide_View", [&] { return repairSlide(); }));
    EXPECT_EQ(Total_Coin, 63 + 24 + 3) << "eight slide steps and the repair";
    ASSERT_TRUE(mend(3));
    EXPECT_TRUE(harness->logged(gptest::kSwingNotConnected));
    ASSERT_TRUE(mend(4));
    EXPECT_TRUE(harness->logged(gptest::kFlagHuntNotConnected));
    EXPECT_TRUE(PlayGround_setting->isFanOpen()) << "the end-of-level menu";
    harness->advance(2);

    ASSERT_TRUE(homeToTheBeachMap());
    EXPECT_EQ(PlayGround_setting, nullptr);

    EXPECT_EQ(Total_Coin, 96) << "32 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 96);
    EXPECT_EQ(adCounter, ads + 5) << "the map's and the four tools' interstitial requests";
    EXPECT_EQ(timesPlayed("StartingText28.mp3"), 1u) << "the speech, after the beach map";
}

}  // namespace
