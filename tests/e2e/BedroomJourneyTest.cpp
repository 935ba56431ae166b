// The first bedroom from the first house's menu back to it, played as a child would on a fresh
// store: the waste, the toys, the frame and the lamp, the five tools, then the decoration with a
// choice in every category (one bought with the coins just earned), and home through the
// end-of-level menu's exit popup. The play is written down as tests/e2e/bedroom.script, which
// `glimmerpath --headless --script` plays the same way (BedroomScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BedroomJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"

namespace {

class BedroomJourneyTest : public gptest::FirstBedroomTest {
protected:
    BedroomJourneyTest() {
        isLevelClean = false;  // a fresh start: the room's intro plays
        ScaleXY = 0.85f;       // as the launch sets it, so that the script's run rubs the same
    }
    ~BedroomJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(BedroomJourneyTest, TheFirstBedroomIsTidiedCleanedAndDecoratedAndTheHouseMenuShowsItClean) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(Total_Coin, 0);
    script.start(*harness);
    script.note("the first house's menu: the first bedroom, then its speech intro");
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    script.expectScene("Bedroom_Clean");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_EQ(timesPlayed("StartingText1.mp3"), 1u) << "the room's intro";

    script.note("seven pieces of waste into the bin, nine toys onto their places, the frame and the lamp");
    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(placeAllToys());
    ASSERT_TRUE(tapFrameAndLamp());
    ASSERT_TRUE(waitUntilReady(button(5), 4));
    script.note("the five tools, each over its family's dirt");
    ASSERT_TRUE(finishAllTools());
    EXPECT_TRUE(isLevel_Done[0]);
    EXPECT_EQ(Total_Coin, 3 * 38);
    EXPECT_EQ(percentage_value, 0);
    EXPECT_EQ(progressBar(), 100) << "a full bar stays full here and hands an empty one on";

    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BedroomDecoration" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    script.expectScene("BedroomDecoration");
    script.note("a choice in every category, item 5 of the second bought");
    ASSERT_TRUE(waitUntilReady(decorationPanel(), 3));
    ASSERT_TRUE(decorate(1, 2));
    ASSERT_TRUE(decorate(2, 5));
    EXPECT_EQ(Total_Coin, 3 * 38 - 10) << "item 5 bought";
    ASSERT_TRUE(decorate(3, 1));
    ASSERT_TRUE(decorate(4, 2));
    ASSERT_TRUE(openCategory(5));
    ASSERT_TRUE(chooseItem(5, 1));
    EXPECT_EQ(percentage_value, 0);
    EXPECT_EQ(progressBar(), 0) << "the decoration starts from the empty bar and pays no progress";

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    script.expectScene("Level_Screen");
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_1.png"), nullptr) << "the first bedroom shows clean";
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 104,
                              .keys = {"isLevelDone0", "Bedroom_Clean_Item_2_5"},
                              .clipsOnce = {"StartingText1.mp3"},
                              .interstitials = 1u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kBedroomScriptName),
        std::string(gptest::kBedroomScriptHeader) + gptest::freshStartToTheHouseMenu(1) + script.stop());
}

}  // namespace
