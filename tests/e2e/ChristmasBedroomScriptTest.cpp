// `glimmerpath --headless --script tests/e2e/christmas_bedroom.script` plays, from a fresh start,
// the Christmas bedroom from the Christmas menu to its end, its decoration with a choice in every
// category, and home through the exit popup: the journey's play written down
// (ChristmasBedroomJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/ChristmasBedroomScript.h"

namespace {

TEST(ChristmasBedroomScript, PlaysTheRoomAndItsDecorationFromAFreshStartAndBackToTheChristmasMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kChristmasBedroomScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen",
                                               "Main_Screen",
                                               "loadingScreen",
                                               "Character_Selection",
                                               "LevelSelection",
                                               "Map_Level",
                                               "Christmas_Level_Screen",
                                               "Christmas_Bedroom_Clean",
                                               "Christmas_BedroomCleanDecoreView",
                                               "Christmas_Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "135") << "45 counted steps";
    // The menu's interstitial and the decoration's; the room marks no room done.
    const size_t menu = run.out.find("scene Christmas_Level_Screen at");
    ASSERT_NE(menu, std::string::npos);
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 2u);
    EXPECT_EQ(run.countFrom(menu, "store isLevelDone"), 0u);
}

}  // namespace
