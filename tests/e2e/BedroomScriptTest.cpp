// `glimmerpath --headless --script tests/e2e/bedroom.script` plays, from a fresh start, the first
// bedroom from the house menu to its end, its decoration with a choice in every category (one of
// them bought), and home through the exit popup: the journey's play written down (BedroomJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"

namespace {

TEST(BedroomScript, PlaysTheRoomAndItsDecorationFromAFreshStartAndBackToTheHouseMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kBedroomScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "loadingScreen",       "Level_Screen",   "Bedroom_Clean",
                                               "BedroomDecoration",   "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "104") << "114 earned, 10 spent";
    EXPECT_EQ(gptest::lastStored(run, "isLevelDone0"), "true");
    EXPECT_EQ(gptest::lastStored(run, "Bedroom_Clean_Item_2_5"), "true");
    // One interstitial for the room, asked as the house menu makes it (the loading hops ask for
    // theirs before).
    const size_t room = run.out.rfind("scene Level_Screen at", run.out.find("scene Bedroom_Clean at"));
    ASSERT_NE(room, std::string::npos);
    EXPECT_EQ(run.countFrom(room, "ad Show_Interstitial_AD"), 1u);
}

}  // namespace
