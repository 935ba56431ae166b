// The toilet level from the second house's menu back to it, played as a child would on a fresh
// store: the speech, the four tools of the room in their two pairs, the ring on the toilet, the
// inside's four tools and its flush, the level's end on the first frame back, and home through the
// end-of-level menu's exit popup. The play is written down as tests/e2e/toilet.script, which
// `glimmerpath --headless --script` plays from a fresh start (BathroomScriptTest).
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bathroom/ToiletPlay.h"
#include "services/setting_panel.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class ToiletJourneyTest : public gptest::ToiletTest {
protected:
    ToiletJourneyTest() {
        isLevelClean = false;  // a fresh start: the level's intro plays
        script.start(*harness);
    }
    ~ToiletJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(ToiletJourneyTest, TheToiletLevelIsCleanedInsideAndOutFromTheSecondHousesMenuAndBackThere) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    WhichSubLevelCall = kAreaSecondHouse;  // as the town map leaves it for the second house
    WhichHouseCall = 2;
    harness->run(Level_Screen::createScene());
    script.note("the second house's menu: the toilet");
    harness->advance(1.6);
    ASSERT_TRUE(tapNode(picture("LS_Icon_Dirt_9.png")));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "ToilateView"; }, 2));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    // The speech comes first; the first pair of tools can be taken after it.
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(toolButton(1)).ok; }, 12));
    script.expectScene("ToilateView");
    EXPECT_EQ(timesPlayed("StartingText9.mp3"), 1u);
    const size_t menuSounds = bursts();  // the house menu plays the burst's sound as it opens

    script.note("the room: cobwebs and floor, then stains and water marks; the ring on the toilet");
    ASSERT_TRUE(cleanTheToiletRoom());
    EXPECT_EQ(Total_Coin, 3 * 40);
    ASSERT_TRUE(tapTheRing());
    script.expectScene("ToilateCleanView");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    script.note("the inside: sponge, brush, liquid, spray, the flush; it pops itself");
    ASSERT_TRUE(cleanTheInside());
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(flushButton()).ok; }, 1));
    ASSERT_TRUE(flush());
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 7));
    harness->step();
    script.expectScene("ToilateView");
    EXPECT_TRUE(isLevel_Done[kRoomToilateView]);
    EXPECT_FALSE(isToilateClean) << "consumed";
    ASSERT_NE(setting_Toilate, nullptr);
    EXPECT_TRUE(setting_Toilate->isFanOpen());
    EXPECT_EQ(percentage_value, 51);
    EXPECT_EQ(progressBar(), 100) << "the bar the child sees at the level's end";

    // Home, yes: the second house's menu, alone on the stack, showing the toilet clean.
    script.note("the end-of-level menu: home, and yes");
    harness->advance(1);  // the menu's buttons fan out and take taps after 0.6 s
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    EXPECT_EQ(bursts() - menuSounds, 40u + 17u) << "a burst for every counted step";
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(picture("LS_Icon_Clean_9.png")).ok; }, 2));
    script.expectScene("Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(WhichHouseCall, 2);
    EXPECT_EQ(picture("LS_Icon_Dirt_9.png"), nullptr);
    EXPECT_EQ(setting_Toilate, nullptr) << "the level's globals went with it";
    EXPECT_EQ(setting_Tclean, nullptr);

    gptest::expectJourneyEnd(*harness, host, {.coins = 171, .keys = {"isLevelDone8"}, .interstitials = 2u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kToiletScriptName),
        std::string(gptest::kToiletScriptHeader) + gptest::freshStartToTheHouseMenu(2) + script.stop());
}

}  // namespace
