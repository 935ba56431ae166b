// The Christmas bedroom from the Christmas menu back to it, played as a child would on a fresh
// store: the trash, the toys, the frame, lamp and pillow, the five tools, the done button, then
// the decoration with variant 2 in every category, and home through the end-of-level menu's exit
// popup. The play is written down as tests/e2e/christmas_bedroom.script, which
// `glimmerpath --headless --script` plays the same way (ChristmasBedroomScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='ChristmasBedroomJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/ChristmasBedroomScript.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/christmas/ChristmasBedroomPlay.h"
#include "world/Christmas_Level_Screen.h"

namespace {

class ChristmasBedroomJourneyTest : public gptest::ChristmasBedroomTest {
protected:
    ChristmasBedroomJourneyTest() {
        ScaleXY = 0.85f;  // as the launch sets it, so that the script's run rubs the same
        i5Width = 0;      // as the town map leaves it
    }
    ~ChristmasBedroomJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(ChristmasBedroomJourneyTest, TheBedroomIsTidiedCleanedAndDecoratedAndHomeLeadsBackToTheChristmasMenu) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(Total_Coin, 0);
    WhichSubLevelCall = kAreaChristmasHouse;  // as the town map leaves it
    harness->run(Christmas_Level_Screen::createScene());
    harness->advance(1.6);
    script.start(*harness);
    script.note("the Christmas menu: level 2, the bedroom");
    ASSERT_TRUE(tapNode(picture("Christmas_Level_ItemBG2.png")));
    ASSERT_TRUE(advanceUntil(
        [&] {
            return shownScene() == "Christmas_Bedroom_Clean" && !isInTransition() && harness->reach(trash(1));
        },
        4));
    script.expectScene("Christmas_Bedroom_Clean");
    EXPECT_EQ(how_open, 1);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u) << "the menu's";

    script.note(
        "seven pieces of trash into the bin, eight toys onto their places, the frame, lamp and pillow");
    ASSERT_TRUE(binAllTrash());
    ASSERT_TRUE(placeAllToys());
    ASSERT_TRUE(fixObjects());
    ASSERT_TRUE(waitUntilReady(button(5), 4));
    script.note("the five tools, each over its family's dirt");
    ASSERT_TRUE(finishAllTools());
    EXPECT_EQ(Total_Coin, 3 * 38);

    script.note("the done button, and the decoration 1.2 s later");
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));
    ASSERT_TRUE(tapNode(doneButton()));
    const double tapped = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_BedroomCleanDecoreView"; }, 2));
    EXPECT_NEAR(harness->sceneChanges().back().time - tapped, 1.2, 0.02);
    ASSERT_TRUE(advanceUntil([&] { return !isInTransition(); }, 0.4));
    EXPECT_NEAR(harness->now() - tapped, 1.5, 0.02) << "through a 0.3 s fade";
    script.expectScene("Christmas_BedroomCleanDecoreView");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 2u) << "and the decoration's";

    script.note("variant 2 in each of the seven categories");
    ASSERT_TRUE(waitUntilReady(categoryButton(7), 2));
    for (int k = 1; k <= 6; ++k) ASSERT_TRUE(decorate(k, 2)) << k;
    ASSERT_TRUE(openCategory(7));
    ASSERT_TRUE(tapNode(thumbnail(7, 2)));
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_Level_Screen"; }, 1));
    EXPECT_FALSE(isInTransition()) << "without a transition";
    script.expectScene("Christmas_Level_Screen");
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 135, .coinsFor = "45 counted steps", .interstitials = 2u});
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(harness->store().hasKey("isLevelDone" + std::to_string(i))) << i;

    gptest::expectCommittedScript(gptest::scriptFile(gptest::kChristmasBedroomScriptName),
                                  std::string(gptest::kChristmasBedroomScriptHeader) +
                                      gptest::freshStartToTheChristmasMenu() + script.stop());
}

}  // namespace
