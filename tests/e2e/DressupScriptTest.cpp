// `glimmerpath --headless --scene DressupSelection_Screen --script tests/e2e/dressup.script` plays
// the girl's dress-up from its picker on a fresh store: a top she cannot pay for yet, a free item in
// every category, Done, home to the picker, and the picker's menu button to the beach map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/DressupPlay.h"

namespace {

// Holds one script file to one play from two sides. The fixture test plays the girl's dress-up in
// the harness while a ScriptWriter records it from start() to stop(), then hands header and
// recording to expectCommittedScript. The plain test plays the same file by name and checks the
// run's printed output. A change to the play therefore touches the file and the expectations of
// both tests.
constexpr const char* kScriptName = "dressup.script";
constexpr const char* kScriptHeader =
    "# options: --scene DressupSelection_Screen\n"
    "# The girl's dress-up from its picker on a fresh store, as a child plays it: a top she cannot\n"
    "# pay for yet, a free item in each of the seven categories, Done, home to the picker, and the\n"
    "# picker's menu button to the beach map.\n"
    "# Run it with: glimmerpath --headless --scene DressupSelection_Screen --script "
    "tests/e2e/dressup.script\n"
    "# Coordinates are design units.\n";

class DressupScriptTest : public gptest::DressupTest {
protected:
    DressupScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
    // An ASSERT that fails leaves the test body early, so the recording is ended here, while the
    // base fixture's harness still exists. After a full play stop() has already run once and must
    // bear the second call.
    ~DressupScriptTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(DressupScriptTest, TheCommittedScriptDressesTheGirlWithFreeItemsAndEndsOnTheBeachMap) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    harness->run(DressupSelection_Screen::createScene());
    // Starts after run(), so the opening of the picker is not recorded; the header's options line
    // names that scene instead.
    script.start(*harness);
    script.note("the picker: the girl");
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(thumbnail(gptest::kGirl)).ok; }, 1));
    ASSERT_TRUE(tapNode(thumbnail(gptest::kGirl)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Dress_Up_View" && !isInTransition(); }, 3));
    script.expectScene("Dress_Up_View");
    script.note("a top she cannot pay for, then item 1 of every category; Done");
    ASSERT_TRUE(openCategory(gptest::kGirl, 1));
    ASSERT_TRUE(tapItem(gptest::kGirl, 1, 3));
    ASSERT_EQ(harness->messages().size(), 1u) << "refused";
    // The last argument is the category to leave out; 0 leaves out none, because the refused top
    // still leaves category 1 without an item.
    ASSERT_TRUE(wearFirstItems(gptest::kGirl, 7, 0));
    ASSERT_TRUE(tapDoneWhenShown());
    script.note("home, yes: the picker");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "DressupSelection_Screen" && !isInTransition(); }, 2));
    script.expectScene("DressupSelection_Screen");
    script.note("the menu button: the beach map");
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    script.expectScene("MapBeach");
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_FALSE(harness->store().getBoolForKey("Dressup_Girl_Item_1_3"));

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName),
                                  std::string(kScriptHeader) + script.stop());
}

TEST(DressupScript, PlaysTheGirlsDressupFromItsPickerToTheBeachMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> scenes = run.scenes();
    // Keeps at most the last four scenes. With six it starts at index 2; with two, min gives 2 and
    // the whole list is compared, so a short run fails the check instead of stepping before
    // begin().
    const std::vector<std::string> tail(scenes.end() - std::min<long>(4, static_cast<long>(scenes.size())),
                                        scenes.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"DressupSelection_Screen", "Dress_Up_View",
                                              "DressupSelection_Screen", "MapBeach"}))
        << run.out;
    EXPECT_EQ(run.after("message ").size(), 1u) << "the one refused purchase";
    EXPECT_EQ(gptest::lastStored(run, "Dressup_Girl_Item_1_3"), "false");
}

}  // namespace
