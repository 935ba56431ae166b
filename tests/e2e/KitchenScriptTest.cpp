// `glimmerpath --headless --script` plays the kitchen from the house menu: the room's rubbish, its
// five tools, the stove close-up and the oven's tap; and, with tests/e2e/kitchen.script, the whole
// level from a fresh start through the town map, the house menu, the oven chain, the hub, the fridge
// chain and the hub's end-of-level menu back to the house menu. The scripts are plain touches written
// from where the scenes put their pieces, as a person would read them off a screenshot; the committed
// one is checked against what the scenes give, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='KitchenScriptTest.TheCommitted*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "engine/TestSupport.h"
#include "game/scenes/kitchen/Repairs.h"
#include "scenes/kitchen/FridgeCleanView.h"
#include "scenes/kitchen/FridgeFanRepairView.h"
#include "scenes/kitchen/FridgeGasView.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "scenes/kitchen/OvenBackView.h"
#include "scenes/kitchen/OvenCleanView.h"
#include "scenes/kitchen/OvenFrontView.h"
#include "scenes/kitchen/StoveCleanView.h"

namespace {

using eng::Vec2;

// Section methods put a scene into the harness, read where its pieces lie and append touches,
// waits and the next expected scene to one shared text. A wait goes into the text only: the
// harness stays at the scene's set-up unless a method advances it, so a piece that has moved by
// then needs a literal position. Sections must be called in playing order, since each starts where
// the one before leaves the player. One fixture test plays a short text at once, the other
// compares the whole level's text with the committed file, and a plain test after them plays that
// file.
class KitchenScriptTest : public gptest::RepairTest {
protected:
    void line(const std::string& text) { script << text << "\n"; }
    // Coordinates go through the stream's default formatting, six significant digits, so 1234.567
    // would be written as 1234.57. The level's text is checked against a committed file, so a
    // change of formatting here changes that file too.
    void point(const char* command, Vec2 p) { script << command << " 0 " << p.x << " " << p.y << "\n"; }
    void tap(Vec2 p) { script << "tap " << p.x << " " << p.y << "\n"; }
    void drag(Vec2 from, Vec2 to) {
        script << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " 10\n";
    }
    void note(const std::string& text) { script << "# " << text << "\n"; }
    /// Press the tool's button, then `moves` moves with the finger about `finger` (a quick scrub,
    /// all in one frame), and let go.
    void rub(Vec2 button, Vec2 finger, int moves) {
        // The waits of 0.017 s are just over a sixtieth of a second, which keeps the press, the
        // scrub and the release in separate frames.
        point("down", button);
        line("wait 0.017");
        // The finger swings between half a unit right and half a unit left, so each move after the
        // first covers one unit while the tool stays on the same stain. With 49 moves the last
        // one, i = 48, ends on the right.
        for (int i = 0; i < moves; ++i) point("move", finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        line("wait 0.017");
        point("up", finger);
        line("wait 0.6");  // the column comes back
    }

    void writeTheHouseMenu() {
        // Set before the scene is created, since a plain harness run has no town map tap behind it
        // to choose the house.
        WhichHouseCall = 1;
        note("the house menu takes taps after 1.5 s; its kitchen opens through a 1 s cross-fade");
        harness->run(Level_Screen::createScene());
        line("wait 1.6");
        tap(harness->centreOf(harness->findByPicture("LS_Icon_Dirt_6.png")));
        line("wait 1.5");
        line("expect-scene Kitchen_Clean");
    }
    void writeTheRoom() {
        openRoom();
        note("the room: 21 pieces of rubbish into the bin, then the five tools rub their dirt away");
        // Read once, before any drag is written; the 21 drags share this end point.
        const Vec2 binAt = harness->centreOf(bin());
        for (int n = 1; n <= 21; ++n) {
            drag(harness->centreOf(waste(n)), binAt);
            line("wait 0.25");
        }
        line("wait 2.5");
        for (int tool = 1; tool <= 5; ++tool) {
            // The five buttons share a column at x = 960, so only the height is taken from the
            // scene.
            const Vec2 at{960, button(tool)->getPositionY()};
            // Tools count from 1 and the table from 0, so tool 1 takes its number of stains from
            // entry 0.
            for (int n = 1; n <= gptest::kKitchenTools[static_cast<size_t>(tool - 1)].dirts; ++n)
                rub(at, fingerFor(tool, n), 49);
        }
        line("wait 0.6");
        tap(harness->centreOf(stove()));
        line("expect-scene StoveCleanView");
        // Kept for writeTheStove, which taps the oven after the close-up has popped. By then the
        // harness holds the stove scene, so the oven can no longer be looked up; this method
        // therefore has to run first.
        ovenAt = harness->centreOf(oven());
    }
    void writeTheStove() {
        // Here the close-up runs on its own, just to be measured. In the played script it lies
        // over the room, which is why the section ends with a check for Kitchen_Clean before it
        // taps the oven.
        harness->run(StoveCleanView::createScene());
        note("the stove close-up: five pieces into the bin, the sponge and the spray; it pops itself");
        line("wait 1.8");
        for (int n = 1; n <= 5; ++n) {
            drag(harness->centreOf(picture("UP_Stove_Garbage%d.png", n)), {946, 94});
            line("wait 0.1");
        }
        line("wait 2");
        for (int n = 1; n <= 6; ++n)
            rub({960, 646}, fingerUnder(picture("UP_Stove_SpongeDirt%d.png", n)), 98);
        for (int n = 1; n <= 7; ++n) rub({960, 525}, fingerUnder(picture("UP_Stove_Dirt%d.png", n)), 98);
        line("wait 2");
        line("expect-scene Kitchen_Clean");
        line("wait 1");
        tap(ovenAt);
        line("wait 0.1");
        line("expect-scene OvenCleanView");
    }

    /// Takes the tool on the button and moves it once so that its tip lands on `at`; lets go there.
    void holdTip(Vec2 button, Vec2 at, Vec2 tip) {
        // The tip is an offset from the finger, so the finger goes to the target less that offset:
        // for a tip of (-100, -100) and a target at (500, 300) it goes to (600, 400). The release
        // is at the same point, so the tip doesn't leave the target.
        point("down", button);
        line("wait 0.017");
        point("move", at - tip);
        line("wait 0.017");
        point("up", at - tip);
    }
    /// Rubs every stain of the pattern with the tool on the button, the finger `below` under it.
    void rubStains(Vec2 button, const char* pattern, int stains, int moves, float below) {
        for (int n = 1; n <= stains; ++n) rub(button, fingerUnder(picture(pattern, n), below), moves);
    }

    void writeTheOvenCleaning() {
        harness->run(OvenCleanView::createScene());
        note("oven cleaning: the door, the loaf into the bin, the spray and the sponge, the done button");
        line("wait 0.5");
        // The loaf is dragged only after the door's 1.3 s, the same pause that KitchenJourneyTest
        // leaves between the two.
        tap(harness->centreOf(picture("UP_Oven_DoorBroken.png")));
        line("wait 1.3");
        drag(harness->centreOf(picture("UP_Oven_BrokeBread.png")), {946, 94});
        line("wait 2.5");
        rubStains({960, 405}, "UP_Oven_Dirt%d.png", 4, 98, 40);
        rubStains({960, 525}, "UP_Oven_SpongeDirt%d.png", 7, 98, 80);
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene OvenBackView");
    }
    void writeTheOvenBack() {
        harness->run(OvenBackView::createScene());
        note("the oven back: four screws out (the screwdriver's tip is 100 left of and below the finger),");
        note("the cover aside, three wires end to end, the cover back, the screws in, the done button");
        // The same sprites serve both passes. The harness isn't advanced in between, so their
        // centres are still the seats, and the touches that take the screws out are written again
        // to put them in.
        const std::vector<eng::Sprite*> screws = screwsNow();
        auto passes = [&] {
            for (eng::Sprite* screw : screws) {
                // One screw takes 0.3 + 2 x 0.017 + 1.9 s, about 2.2 s, so a pass over four takes
                // about 9 s. Each screw is finished before the next press on the tool's button.
                line("wait 0.3");
                holdTip({960, 384}, harness->centreOf(screw), gptest::kOvenDriverTip);
                line("wait 1.9");
            }
        };
        line("wait 1.8");
        passes();
        line("wait 0.5");
        tap(harness->centreOf(ovenCover()));
        // The ends are paired by index, so the two tables must keep the same order and kRightEnds
        // must be at least as long as kLeftEnds.
        for (size_t w = 0; w < gptest::kLeftEnds.size(); ++w) {
            drag(gptest::kLeftEnds[w], gptest::kRightEnds[w]);
            line("wait 0.1");
        }
        // The start is a literal because in the harness the cover still sits in its seat; only the
        // played script has moved it aside.
        drag({884, 435}, gptest::kOvenSeat);  // the cover, aside and half off the screen
        passes();
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene OvenFrontView");
    }
    void writeTheOvenFront() {
        harness->run(OvenFrontView::createScene());
        note(
            "the oven front: both parts in, the door, the cable, the wall switch, the oven on for 4 s and "
            "off");
        line("wait 2.1");
        drag({920, 535}, gptest::kPartTarget + Vec2(10, 10));
        line("wait 0.6");
        drag({923, 294}, gptest::kPartTarget + Vec2(10, 10) - gptest::kPartTwoCarry);
        line("wait 0.6");
        // The pictures are looked up by the names they have at set-up, since the taps are written
        // and not played here. The order matters: the last tap turns the oven on.
        for (const char* next : {"UP_Oven_DoorOpenB.png", "UP_Oven_CableOff.png", "UP_Oven_SwichtOn.png",
                                 "UP_Oven_SwitchOff.png"}) {
            tap(harness->centreOf(picture(next)));
            line("wait 0.1");
        }
        // With the 0.1 s from the loop's last turn the oven runs for 4.2 s, a little over the 4 s
        // it needs, before the same switch is tapped again.
        line("wait 4.1");
        tap(harness->centreOf(picture("UP_Oven_SwitchOff.png")));
        line("wait 1.2");
        line("expect-scene Kitchen_Complete");
    }
    // No scene is run for this section, so the fridge's place is a literal, the same point that
    // KitchenJourneyTest taps.
    void writeTheHubsFridge() {
        note("the kitchen hub rewards the oven and points at the fridge");
        line("wait 1.1");
        tap({896, 405});
        line("wait 0.1");
        line("expect-scene FridgeCleanView");
    }
    void writeTheFridgeCleaning() {
        harness->run(FridgeCleanView::createScene());
        note("fridge cleaning: eight items let go over the bin, fourteen stains, the done button");
        line("wait 1.6");
        for (int n = 1; n <= 8; ++n) {
            // The drop point is a literal shared by the eight items, and the same one
            // KitchenJourneyTest uses.
            drag(harness->centreOf(picture("UP_FCV_Garbage%d.png", n)), {800, 120});
            line("wait 0.1");
        }
        line("wait 2.5");
        rubStains({960, 405}, "UP_FCV_SpongeDirt%d.png", 14, 25, 80);
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene FridgeFanRepairView");
    }
    /// A fridge back: the screws out, the cover aside, the inner repair, the cover back, the screws in.
    template <class Inner>
    void writeAFridgeBack(eng::Sprite* cover, Inner inner, const char* next) {
        // Taken while the screws are in their seats, and used for both the unscrewing and the
        // screwing in. A single touch there works all four screws, so the long wait after it
        // covers the whole set.
        const Vec2 firstScrew = harness->centreOf(screwsNow().front());
        line("wait 1.8");
        holdTip({90, 525}, firstScrew, gptest::kFridgeDriverTip);
        line("wait 7.8");
        // This tap is at the cover's seat, where the harness still shows it, while the later drag
        // has to start from where the played cover has gone.
        tap(harness->centreOf(cover));
        line("wait 0.4");
        inner();
        drag({238, 134}, gptest::kFridgeSeat + Vec2(15, 15));  // the cover's part on screen, aside
        line("wait 0.4");
        holdTip({90, 525}, firstScrew, gptest::kFridgeDriverTip);
        line("wait 7.8");
        tap(harness->centreOf(doneButton()));
        // Long enough for the fan's 0.5 s fade to finish before the scene is checked.
        line("wait 0.7");
        line(std::string("expect-scene ") + next);
    }
    void writeTheFan() {
        harness->run(FridgeFanRepairView::createScene());
        note("the fan: one screw touched and all four come out, the cover aside, four glue spots,");
        note("the cover back, the screws in, the done button's 0.5 s fade-up");
        writeAFridgeBack(
            picture("UP_FCV_FridgePart.png"),
            [&] {
                for (Vec2 spot : gptest::kGlueSpots) {
                    holdTip({90, 384}, spot + Vec2(10, 10), gptest::kGlueTip);
                    // One spot has to be done before the tool is taken from its button again for
                    // the next.
                    line("wait 1.8");
                }
            },
            "FridgeGasView");
    }
    void writeTheGas() {
        harness->run(FridgeGasView::createScene());
        note("the gas: the screws out, the cover aside, the cylinder to the valve for the 10 s refill,");
        note("the cover back, the screws in, the done button");
        writeAFridgeBack(
            picture("UP_FBV_UpPart.png"),
            [&] {
                holdTip({90, 384}, gptest::kValve + Vec2(15, 15), gptest::kGasTip);
                // Slightly longer than the 10 s refill, so the cover isn't dragged back while the
                // cylinder is still at work.
                line("wait 10.2");
            },
            "Kitchen_Complete");
    }
    void writeTheEnd() {
        // The hub picks its state from this flag. In the script's own run the fridge chain sets
        // it; here it is set by hand so that the hub comes up with the level done.
        isFridgeViewDone = true;
        harness->run(Kitchen_Complete::createScene());
        note("the hub again: the level is done, the end-of-level menu after 1.2 s; home, and yes");
        // Unlike the other sections, this one moves the harness along with the script, because the
        // menu's home button and the popup's yes are not in place at set-up. The advances match
        // the written waits, 3 s and 1 s, so the centres are read at the moment the script will
        // tap them.
        harness->advance(3);
        line("wait 3");
        const Vec2 home = harness->centreOf(picture("Btn_Menu.png"));
        tap(home);
        // The tap just written is also played, to bring up the popup whose button is read next.
        harness->tap(home);
        harness->advance(1);
        line("wait 1");
        tap(harness->centreOf(picture("UP_ExitYes.png")));
        line("wait 2");
        line("expect-scene Level_Screen");
    }

    /// Plays the script written so far in a headless run of its own (the harness goes first: the
    /// command makes its own), with a fresh data folder.
    gptest::JourneyRun play(std::vector<std::string> args) {
        // From here on the fixture's methods that look up pieces have no harness to read, so all
        // writing must be done before this call.
        harness.reset();
        gptest::TempDir dir;
        const std::string file = dir.file("kitchen.txt");
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the command opens it.
        std::ofstream(file) << script.str();
        // The caller's arguments end up in the middle: --headless --data-dir, then for example
        // --seconds 1 --scene Level_Screen, then --script and the file.
        args.insert(args.begin(), {"--headless", "--data-dir", dir.file("data")});
        args.insert(args.end(), {"--script", file});
        std::ostringstream out, err;
        // Writing the sections has changed global state, such as WhichHouseCall, which the
        // command's run would otherwise start with. Nothing is reset after the run, so the caller
        // can still read Total_Coin.
        resetGameStateForTests();
        const int code = runCommand(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::ostringstream script;
    Vec2 ovenAt;
};

TEST_F(KitchenScriptTest, AHeadlessScriptCleansTheRoomAndTheStoveAndOpensTheOvenChain) {
    writeTheHouseMenu();
    writeTheRoom();
    writeTheStove();
    const gptest::JourneyRun run = play({"--seconds", "1", "--scene", "Level_Screen"});
    EXPECT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::string printed = run.out;
    const size_t menu = printed.find("scene Level_Screen at");
    const size_t room = printed.find("scene Kitchen_Clean at");
    const size_t stove = printed.find("scene StoveCleanView at");
    // Searched from the stove's entry on, since a search from the start would find the first visit
    // to the room again.
    const size_t back = printed.find("scene Kitchen_Clean at", stove);
    const size_t oven = printed.find("scene OvenCleanView at");
    ASSERT_NE(menu, std::string::npos) << printed;
    ASSERT_NE(room, std::string::npos) << printed;
    EXPECT_LT(menu, room);
    ASSERT_NE(stove, std::string::npos) << printed;
    ASSERT_NE(back, std::string::npos) << printed;
    ASSERT_NE(oven, std::string::npos) << printed;
    EXPECT_LT(room, stove);
    EXPECT_LT(back, oven);
    // 21 pieces of rubbish, 22 steps with the tools, 5 + 6 + 7 in the stove close-up and 1 for the
    // stove's reward make 62 steps, or 186 coins.
    EXPECT_EQ(Total_Coin, 3 * 62);
}

// Built from the source folder, so both tests find the file whatever folder they are started in.
const std::string kLevelScript = std::string(GP_SOURCE_DIR) + "/tests/e2e/kitchen.script";

TEST_F(KitchenScriptTest, TheCommittedLevelScriptIsWhatTheScenesGive) {
    note("The kitchen level, from a fresh start to its end and back on the house menu, as a child plays it.");
    note("Run it with: glimmerpath --headless --script tests/e2e/kitchen.script");
    note("Coordinates are design units, read off where the scenes put their pieces.");
    script << gptest::kFreshStartToTheTownMap;
    note("the first house, through the loading hop");
    line("tap 279 648");
    line("wait 4.5");
    line("expect-scene loadingScreen");
    line("wait 4");
    line("expect-scene Level_Screen");
    // The sections follow the order of play, and the scene each one expects at its end is the one
    // the next starts in. The written touches form one continuous game, so a section moved or left
    // out breaks those after it.
    writeTheHouseMenu();
    writeTheRoom();
    writeTheStove();
    writeTheOvenCleaning();
    writeTheOvenBack();
    writeTheOvenFront();
    writeTheHubsFridge();
    writeTheFridgeCleaning();
    writeTheFan();
    writeTheGas();
    writeTheEnd();

    gptest::expectCommittedScript(kLevelScript, script.str());
}

// Plays the file as it is on disk, without the fixture or its harness, so it checks the committed
// text and not a freshly written one.
TEST(KitchenScript, PlaysTheWholeLevelFromAFreshStartToItsEndAndBackOnTheHouseMenu) {
    gptest::TempDir dir;
    resetGameStateForTests();
    std::ostringstream out, err;
    const int code = runCommand(
        {"--headless", "--trace", "--data-dir", dir.file("data"), "--script", kLevelScript}, out, err);
    // Copied before the reset below, which clears the game's globals so that later tests don't
    // inherit this run.
    const int coins = Total_Coin;
    resetGameStateForTests();
    const gptest::JourneyRun run{code, out.str(), err.str()};
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    // Kitchen_Clean comes twice because the stove close-up pops back to it, and Kitchen_Complete
    // twice because the hub is visited after the oven chain and after the fridge chain.
    const std::vector<std::string> expected = {
        "loadingScreen",   "Main_Screen",         "loadingScreen", "Character_Selection", "LevelSelection",
        "Map_Level",       "loadingScreen",       "Level_Screen",  "Kitchen_Clean",       "StoveCleanView",
        "Kitchen_Clean",   "OvenCleanView",       "OvenBackView",  "OvenFrontView",       "Kitchen_Complete",
        "FridgeCleanView", "FridgeFanRepairView", "FridgeGasView", "Kitchen_Complete",    "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;

    // Every counted step of the level paid, and the kitchen recorded as clean.
    EXPECT_EQ(coins, 3 * 123);
    std::string saved, done;
    // Later stores overwrite earlier ones, so the strings end with the last value written for each
    // key. A key that was never stored leaves its string empty and fails the comparison.
    for (const std::string& stored : run.after("store ")) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        if (stored.rfind("Total_Coin_Value = ", 0) == 0) saved = stored;
        if (stored.rfind("isLevelDone5 = ", 0) == 0) done = stored;
    }
    EXPECT_EQ(saved, "Total_Coin_Value = 369");
    EXPECT_EQ(done, "isLevelDone5 = true");
}

}  // namespace
