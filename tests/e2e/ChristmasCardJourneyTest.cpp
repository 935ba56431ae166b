// The Christmas card maker from the Christmas menu back to it, played as a child would on a fresh
// store: item 2 in categories 1 to 5, one sticker, the outline tapped, one stroke of colour, the
// colouring closed, and home through the end-of-level menu's exit popup. The play is written down
// as tests/e2e/card.script, which `glimmerpath --headless --script` plays the same way
// (ChristmasCardScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='ChristmasCardJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/ChristmasBedroomScript.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "eng/base/FileUtils.h"
#include "eng/render/TextureCache.h"
#include "game/scenes/christmas/CardPlay.h"
#include "services/setting_panel.h"

namespace {

// Plays the card maker in the harness while a script writer records the touches, then compares the
// recording with the committed script; a second test runs that script headless and reads its log.
// The recording starts on the Christmas menu, so the shared lead-in from a fresh start is put in
// front of it before the comparison. The two tests meet only in the script file: a changed play
// shows up in the first, while the second goes on playing what the file holds until it is
// rewritten.
constexpr const char* kCardScriptName = "card.script";
constexpr const char* kCardScriptHeader =
    "# The Christmas card maker and its colouring, from a fresh start to the card's end and back on\n"
    "# the Christmas menu, as a child plays it: glimmerpath --headless --script tests/e2e/card.script\n"
    "# Written from ChristmasCardJourneyTest's play, touch by touch and frame by frame.\n";

class ChristmasCardJourneyTest : public gptest::CardTest {
protected:
    ChristmasCardJourneyTest() { isLevelClean = false; }  // a fresh start
    // Runs on an early return from a failed ASSERT too, and before the base fixture is torn down.
    // After a full play this is the second stop, as the test has already taken the text.
    ~ChristmasCardJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(ChristmasCardJourneyTest, ACardIsMadeAndColouredFromTheChristmasMenuAndBackWith18Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    openTheChristmasMenu();
    // Recording begins only here: the lead-in text already holds the way to the menu, which would
    // otherwise stand in the script twice.
    script.start(*harness);
    script.note("the Christmas menu: level 6, the card maker, through a 1 s cross-fade");
    ASSERT_TRUE(enterLevel(6, "Christmas_CardView"));
    script.expectScene("Christmas_CardView");
    // Taken once the level is open, because the menu's tap plays this clip too. Five parts and one
    // sticker then make the 6 counted below.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    script.note("item 2 of the card's four parts and of its outline, each strip closed again");
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(choose(n, 2)) << n;
    script.note("one sticker");
    ASSERT_TRUE(choose(6, 1));
    script.note("the outline: the colouring, one stroke, and its close");
    ASSERT_TRUE(tapTheOutline());
    script.expectScene("Christmas_Card_Color_Draw");
    harness->advance(0.5);
    paintAStroke();
    ASSERT_TRUE(closeTheColouring());
    // The moment of the return, from which the wait for the end-of-level menu is measured; the
    // tolerance of 2.0 / 60 is two frames at 60 a second.
    const double back = harness->now();
    script.expectScene("Christmas_CardView");

    // The colouring wrote both pictures; the card shows the coloured one.
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readImageSize(dir + "ScreenShot2.png", w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    ASSERT_TRUE(eng::readImageSize(dir + "ScreenSort1.png", w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 620);
    EXPECT_EQ(Maintain_Image, 2);

    ASSERT_TRUE(advanceUntil([] { return stn_Christ_CardView->isFanOpen(); }, 2));
    EXPECT_NEAR(harness->now() - back, 1.0, 2.0 / 60) << "the level ends 1 s after the return";
    EXPECT_EQ(part(5)->getFileName(), dir + "ScreenShot2.png");
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(backOnTheChristmasMenu());
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(1);
    script.expectScene("Christmas_Level_Screen");
    EXPECT_EQ(timesPlayed("tool_particle.mp3") - bursts, 6u) << "counted steps";
    gptest::expectJourneyEnd(
        *harness, host,
        {.coins = 18, .adCounter = 2, .adsFor = "the menu's interstitial and the push step's"});
    EXPECT_EQ(Maintain_Image, 2);

    // stop() ends the recording and returns its text. The parts must stay in this order: the
    // header, the touches that reach the menu, then the play that starts there.
    gptest::expectCommittedScript(
        gptest::scriptFile(kCardScriptName),
        std::string(kCardScriptHeader) + gptest::freshStartToTheChristmasMenu() + script.stop());
}

TEST(ChristmasCardScript, PlaysTheCardFromAFreshStartAndBackToTheChristmasMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(kCardScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",
        "Main_Screen",
        "loadingScreen",
        "Character_Selection",
        "LevelSelection",
        "Map_Level",
        "Christmas_Level_Screen",
        "Christmas_CardView",
        "Christmas_Card_Color_Draw",
        "Christmas_CardView",
        "Christmas_Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "18") << "6 counted steps";
    // The first showing of the menu, which is also the run's last scene; counting from here keeps
    // earlier requests and sounds out of the totals.
    const size_t menu = run.out.find("scene Christmas_Level_Screen at");
    ASSERT_NE(menu, std::string::npos);
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 2u) << "the menu's and the push step's";
    EXPECT_EQ(run.countFrom(menu, "sound ending particle.mp3"), 1u) << "the card's end, once";
}

}  // namespace
