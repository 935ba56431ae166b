// The beach aquariums from their hub (`--scene UP2_Aquarium_Selection`) on a fresh store, each house
// on its own page in turn, cleaned and then decorated (one item of each category, the fish set),
// back on the hub with that house clean: house 1 (the wheel, eight spots, the sponge, the cloth and
// tool 4), house 2 (the wheel, the machine, seven pieces and five stains), house 3 (the wheel, the
// crack's pipe fitting, three water stains, the machine, thirteen blades and five stains) and house 4
// (the fish's bath with one toy); then home to the beach map. The play is written down as
// tests/e2e/beach_aquariums.script, which `glimmerpath --headless --scene UP2_Aquarium_Selection --script`
// plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BeachAquariumsJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/aquarium/AquariumBathPlay.h"

namespace {

// Both tests use this name: the journey compares its freshly written play with the file, and the
// script test plays the file through the command. A change in the play therefore has to reach the
// file before the two agree.
constexpr const char* kBeachAquariumsScriptName = "beach_aquariums.script";

// Adds to the bath fixture the half that all four houses share, the decoration; the cleaning
// differs by house and stays in the test body.
class BeachAquariumsJourneyTest : public gptest::AquariumBathTest {
protected:
    BeachAquariumsJourneyTest() { allowLog("Opacity ---- "); }
    /// The decoration of the aquarium on screen, from its start to the hub again.
    void decorate(gptest::ScriptWriter& writer, Where where = Where::current()) {
        // Four calls share these assertions, so the trace names the line of the call that failed.
        SCOPED_TRACE(testing::Message() << "from line " << where.line());
        // Nothing is tapped to get here: the cleaning just finished brings the decoration up by
        // itself, so call this straight after it.
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration"; }, 2.2));
        writer.expectScene("UP2_Aquarium_F_Decoration");
        keepDecorationNodes();
        // Counts from 0, while openHouse counts from 1: house 1 is aquarium 0. The copy taken here
        // is the index checked after the last Done.
        const int aquarium = Aquarium_Selection;
        writer.note("the decoration: one castle, one stone, one object and one panel picture");
        // Only house 1 needs the tool before its tank can be decorated; the later use, which
        // closes the lid, is common to all four.
        if (aquarium == 0) {
            ASSERT_TRUE(useTool()) << "the tool lifts the lid";
        }
        ASSERT_TRUE(decorateTheTank());
        writer.note("Done, the lid on, the wheel refills the tank, the fish back, one fish set, Done");
        // The first of two Dones: it ends the choosing for the tank and leads to the lid, the
        // wheel and the fish. The second, after the fish set, ends the level.
        ASSERT_TRUE(tapDone());
        ASSERT_TRUE(useTool()) << "the tool closes the lid";
        ASSERT_TRUE(turnTheWheel());
        ASSERT_TRUE(tapFishButton());
        ASSERT_TRUE(choose(5, 1));
        ASSERT_TRUE(closeList());
        ASSERT_TRUE(tapDone());
        EXPECT_EQ(isDecorateDone[static_cast<size_t>(aquarium)], 1);
        writer.note("2 s after the end-of-level menu the hub again, through a 0.5 s fade");
        // The hub can be the shown scene while its fade still runs, so both are awaited; 4 s
        // leaves room for the 2 s wait and the 0.5 s fade.
        ASSERT_TRUE(
            advanceUntil([&] { return shownScene() == "UP2_Aquarium_Selection" && !isInTransition(); }, 4));
        // The writer takes down frames as well as touches, so changing even this short wait
        // changes the script.
        harness->advance(0.1);
        writer.expectScene("UP2_Aquarium_Selection");
    }
};

TEST_F(BeachAquariumsJourneyTest, AllFourAquariumsAreCleanedAndDecoratedFromTheHubFor231Coins) {
    // The coin checks below are absolute totals, so they hold only from an empty purse.
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    isLevelClean = false;  // as the game starts
    gptest::ScriptWriter writer;
    // Started before the hub opens, so that the hub's first frames are in the script too.
    writer.start(*harness);
    openHub();
    writer.expectScene("UP2_Aquarium_Selection");
    EXPECT_EQ(WhichSubLevelCall, kAreaBeachAquariums);
    auto openHouse = [&](int house, const char* scene) {
        ASSERT_TRUE(tapHouse(house));
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == scene && !isInTransition(); }, 1.6));
        writer.expectScene(scene);
    };

    writer.note("house 1: the wheel, eight spots, the sponge, the cloth and tool 4");
    openHouse(1, "UP2_Aquarium_CleanView");
    keepFirstAquariumNodes();
    ASSERT_TRUE(cleanTheFirstAquarium());
    // Three coins a step: 1 + 8 + 1 + 1 = 11 steps, 33 coins.
    EXPECT_EQ(Total_Coin, 33) << "the drain, eight spots, the sponge and the cloth";
    ASSERT_TRUE(finishTheFirstAquarium());
    decorate(writer);
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_GlassD.png")->isVisible()) << "house 1 clean";
    // Finishing the cleaning and decorating add five paid steps: 33 + 15 = 48.
    EXPECT_EQ(Total_Coin, 48);

    writer.note("the next page, house 2: the wheel, the machine, seven pieces and five stains");
    // The hub comes back on the page of the house just played, so a single page turn reaches the
    // next one.
    ASSERT_TRUE(page(next()));
    openHouse(2, "UP2_Aquarium_CleanView_2");
    keepSecondAquariumNodes();
    ASSERT_TRUE(cleanTheSecondAquarium());
    // 13 more steps: 48 + 39 = 87.
    EXPECT_EQ(Total_Coin, 87) << "the machine, seven pieces and five stains";
    decorate(writer);
    // Pages count from 0 and each moves the strip one house width to the left, so house n rests at
    // -(n - 1) shifts.
    EXPECT_EQ(strip()->getPosition(), eng::Vec2(-gptest::kAquariumHouseShift, 0)) << "page 1";
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_PluckD1.png")->isVisible()) << "house 2 clean";
    EXPECT_EQ(Total_Coin, 102);

    writer.note("the next page, house 3: the wheel, the crack's six pipes, three water stains, the machine,");
    writer.note("thirteen blades and five stains");
    ASSERT_TRUE(page(next()));
    openHouse(3, "UP2_Aquarium_CleanView2");
    keepThirdAquariumNodes();
    // The pipe fitting's scene comes and goes within this call; the script test's scene list is
    // where it is named. Coins are not checked again until the end: houses 3 and 4 together pay
    // 231 - 102 = 129, or 43 steps.
    ASSERT_TRUE(cleanTheThirdAquarium());
    decorate(writer);
    EXPECT_EQ(strip()->getPosition(), eng::Vec2(-2 * gptest::kAquariumHouseShift, 0)) << "page 2";

    writer.note("the next page, house 4: the shampoo, the sponge, the shower, the towel, one toy and Done");
    ASSERT_TRUE(page(next()));
    openHouse(4, "UP2_Aquarium_BathView");
    ASSERT_TRUE(bathTheFish());
    decorate(writer);
    EXPECT_EQ(strip()->getPosition(), eng::Vec2(-3 * gptest::kAquariumHouseShift, 0)) << "page 3";
    // Checked after the last house, so a later house that reset an earlier one's flags would show
    // here.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(isOpenAquarium[i]) << "house " << i + 1 << " clean";
        EXPECT_EQ(isDecorateDone[i], 1) << "house " << i + 1 << " decorated";
    }

    writer.note("home, to the beach map");
    ASSERT_TRUE(tapNode(home()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 0.6));
    harness->advance(0.1);
    writer.expectScene("MapBeach");
    // A single scene on the stack means that nothing is left pushed beneath the map.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    // 77 steps at 3 coins make 231; the nine requests are four houses, four cleanings and one
    // crack.
    gptest::expectJourneyEnd(
        *harness, host,
        {.coins = 231,
         .coinsFor = "77 counted steps",
         .clipsOnce = {"StartingText34.mp3"},
         .adCounter = 9,
         .adsFor = "each house's and each cleaning's interstitial request, and the crack's"});

    // The options line has to stay in the header: playScriptFile is given only the file's name,
    // and this play starts at the hub, not at the usual first scene.
    std::string script =
        "# options: --scene UP2_Aquarium_Selection\n"
        "# The beach aquariums from their hub on a fresh start: all four aquariums cleaned (the third\n"
        "# with its pipe fitting, the fourth a fish's bath) and decorated, the hub again after each, and\n"
        "# out to the beach map, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --scene UP2_Aquarium_Selection --script "
        "tests/e2e/beach_aquariums.script\n"
        "# Written from BeachAquariumsJourneyTest's play, touch by touch and frame by frame; the scenes\n"
        "# draw at 0.8 of their width.\n";
    // The header is part of the compared text, so rewording it also means rewriting the committed
    // file.
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kBeachAquariumsScriptName), script);
}

TEST(BeachAquariumsScript, PlaysAllFourAquariumsFromTheHubToTheBeachMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kBeachAquariumsScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    // The order is exact, with the hub after each decoration. House 2's UP2_Aquarium_CleanView_2
    // and house 3's UP2_Aquarium_CleanView2 differ only by an underscore; the latter appears
    // twice, around the pipe fitting.
    const std::vector<std::string> expected = {"loadingScreen",
                                               "UP2_Aquarium_Selection",
                                               "UP2_Aquarium_CleanView",
                                               "UP2_Aquarium_F_Decoration",
                                               "UP2_Aquarium_Selection",
                                               "UP2_Aquarium_CleanView_2",
                                               "UP2_Aquarium_F_Decoration",
                                               "UP2_Aquarium_Selection",
                                               "UP2_Aquarium_CleanView2",
                                               "UP2_Aquarium_PipeView",
                                               "UP2_Aquarium_CleanView2",
                                               "UP2_Aquarium_F_Decoration",
                                               "UP2_Aquarium_Selection",
                                               "UP2_Aquarium_BathView",
                                               "UP2_Aquarium_F_Decoration",
                                               "UP2_Aquarium_Selection",
                                               "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "231") << "77 steps paid";
    // Counted over the whole output: one playing, although the hub is shown five times.
    EXPECT_EQ(run.countFrom(0, "sound StartingText34.mp3"), 1u);
}

}  // namespace
