// The gym's run-up area as a child plays it: the rubbish counts the move it meets the bin once the
// bin has come in, each tool rubs its family away (65 moves a dirt, a step of 3 down to 60) with
// its clip at most once a window, the treadmill waits for the fifth tool, and its popup's four
// steps go in turn until the level ends 2.5 s after the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "game/scenes/gym/GymCleanPlay.h"
#include "services/setting_panel.h"

namespace {

using gptest::GymToolUnderTest;
using gptest::kRunupTools;

// Starts each test with the rubbish still in place; the fixtures derived from it go on to the bin,
// the tools or the popup.
class GymRunupTest : public gptest::GymRunupPlay {
protected:
    void SetUp() override { openRunup(); }
};

// --- the bin ---------------------------------------------------------------------------------

struct GymBinCase {
    // Becomes the suffix of the test's name, so it must be unique and made only of characters
    // gtest accepts there.
    const char* name;
    double waitFirst;  // seconds from the start before the drag
    eng::Vec2 finger;
    bool counted;
};
// The first and third cases share the same finger target and differ only in the wait: 1.8 s is
// long enough for the bin to arrive, 0.5 s is not. The second keeps the wait and changes the
// place.
constexpr GymBinCase kGymBinCases[] = {
    {"OnTheBin", 1.8, gptest::kGymBinFinger, true},
    {"BesideTheBin", 1.8, {700, 600}, false},
    {"OnTheBinsPlaceBeforeItHasCome", 0.5, gptest::kGymBinFinger, false},
};

class GymBinTest : public GymRunupTest, public ::testing::WithParamInterface<GymBinCase> {};

TEST_P(GymBinTest, APieceCountsOnTheMoveItMeetsTheBinElseGoesHomeWithItsShadow) {
    const GymBinCase& c = GetParam();
    harness->advance(c.waitFirst);
    const Vec2 home = piece(1)->getPosition();
    // Taken before the drag, so that only a burst caused by this piece can raise the count.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    Harness::TouchResult r = harness->reach(piece(1));
    ASSERT_TRUE(r);
    harness->touchDown(0, r.point);
    harness->step();
    EXPECT_FALSE(shadow(1)->isVisible()) << "hidden while carried";
    double countedAt = -1;
    // The finger travels in twenty equal parts, one a frame, and stops as soon as the piece
    // counts; a miss runs through all twenty and leaves countedAt at -1.
    for (int i = 1; i <= 20 && countedAt < 0; ++i) {
        harness->touchMove(0, r.point + (ViewScales::current().scaled(c.finger) - r.point) * (i / 20.0f));
        // Looked at between the move and the frame's step, so the count must come from the touch
        // itself and countedAt is the time of that very move.
        if (piece(1)->getTag() == 10) countedAt = harness->now();
        harness->step();
    }
    EXPECT_EQ(countedAt >= 0, c.counted);
    // Eight pieces lie about at the start, so the label reads 7 after a counted piece and stays at
    // 8 after a miss.
    EXPECT_EQ(harness->findByLabel("7") != nullptr, c.counted);
    EXPECT_EQ(Total_Coin, c.counted ? 3 : 0) << "booked at once";
    harness->touchUp(0, ViewScales::current().scaled(c.finger));
    harness->step();
    if (c.counted) {
        ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts; }, 0.5));
        // The clock moves in frames of 1/60 s, so an event can be seen up to one frame off; the
        // 1e-6 absorbs rounding.
        EXPECT_NEAR(harness->now() - countedAt, 0.1, 1.0 / 60 + 1e-6) << "the burst after 0.1 s";
        EXPECT_FALSE(shadow(1)->isVisible()) << "the binned piece keeps its shadow hidden";
        // Flying into the bin, it cannot be carried off.
        harness->touchDown(0, harness->centreOf(piece(1)));
        harness->step();
        moreMoves({500, 600}, 5);
        harness->touchUp(0, {500, 600});
        harness->step();
        // The place ruled out is 60 above the last finger position. The label still reading 7
        // shows that the second touch did not count the piece again either.
        EXPECT_NE(piece(1)->getPosition(), Vec2(500, 660));
        EXPECT_NE(harness->findByLabel("7"), nullptr);
    } else {
        // Compared exactly and one frame after the lift, so the piece has to jump home; a glide
        // back would fail here.
        EXPECT_EQ(piece(1)->getPosition(), home) << "home at once";
        EXPECT_TRUE(shadow(1)->isVisible());
        EXPECT_NE(harness->findByLabel("8"), nullptr);
        harness->advance(0.4);
        EXPECT_NE(gptest::ScenePlayTest::picture("UP_TCV_Garbage1.png"), nullptr);
        // Away from its parked place, the hint is showing again, since the piece it points at is
        // still there to be carried.
        EXPECT_NE(hand_GymRunup[1]->hand()->getPosition(), kParkedPosition) << "the hint back on piece 1";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, GymBinTest, ::testing::ValuesIn(kGymBinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the tools -------------------------------------------------------------------------------

class GymToolTest : public GymRunupTest, public ::testing::WithParamInterface<GymToolUnderTest> {
protected:
    // The tools are tried only after all the rubbish is binned; a failure there ends the test
    // before its body.
    void SetUp() override {
        GymRunupTest::SetUp();
        ASSERT_TRUE(binTheRunup());
    }
};

TEST_P(GymToolTest, SixtyFiveMovesClearADirtAndALiftKeepsWhatWasRubbed) {
    const GymToolUnderTest& t = GetParam();
    eng::Sprite* dirt = picture(t.dirt, 1);
    // Without the trailing false the finger is lifted at the end, which is what sends the tool
    // home and puts the kept opacity to the test.
    ASSERT_TRUE(gymStrokes(t, dirt, 30));
    EXPECT_EQ(dirt->getOpacity(), 255 - 30 * 3);
    // The button has to be back before the tool can be picked up a second time; going on at once
    // would reach for it while it is still moving.
    ASSERT_TRUE(waitUntilReady(gymButton(t.tool)));
    EXPECT_NEAR(gymButton(t.tool)->getPositionX(), 960 * ViewScales::current().sx, 0.01)
        << "back at the lift";
    // 30 and 34 moves make 64, and 255 - 64 * 3 = 63. One more reaches 60, where the dirt is
    // cleared outright instead of fading on.
    ASSERT_TRUE(gymStrokes(t, dirt, 34, false));
    EXPECT_EQ(dirt->getOpacity(), 63);
    const int coins = Total_Coin;
    moreMoves(gymFinger(t, dirt), 1);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->touchUp(0, gymFinger(t, dirt));
    harness->step();
}

TEST_P(GymToolTest, ItsClipSoundsAtMostOnceAWindowAndStopsAtTheLift) {
    const GymToolUnderTest& t = GetParam();
    eng::Sprite* dirt = picture(t.dirt, 1);
    eng::Sprite* next = picture(t.dirt, 2);
    const size_t before = timesPlayed(t.sound);
    ASSERT_TRUE(gymStrokes(t, dirt, 2, false));
    // Two moves bring one clip: the first move starts the window and the second falls inside it.
    EXPECT_EQ(timesPlayed(t.sound), before + 1);
    // Within the window: on this dirt, then on the next (a dirt clears after 65 moves).
    const int inWindow = static_cast<int>(t.window * 60) - 4;
    // With a move a frame, the window is t.window * 60 moves, less 4 for the two already made and
    // a margin. A window of 1.5 s would give 86: 60 here and 26 on the next dirt. The cap of 60
    // keeps the first dirt at 62 moves, short of the 65 that clear it.
    moreMoves(gymFinger(t, dirt), std::min(inWindow, 60));
    moreMoves(gymFinger(t, next), inWindow - std::min(inWindow, 60));
    EXPECT_EQ(timesPlayed(t.sound), before + 1) << "once a window";
    EXPECT_TRUE(lastPlaying(t.sound));
    // Six more moves bring the total to 2 + (window - 4) + 6, four past the end of the window, so
    // the clip is due again. It also shows that changing dirts neither restarts nor shortens the
    // window.
    moreMoves(gymFinger(t, next), 6);
    EXPECT_EQ(timesPlayed(t.sound), before + 2) << "again once the window is over";
    // The hold has ended on the second dirt, so the lift has to be made there and not back at the
    // first.
    dirt = next;
    harness->touchUp(0, gymFinger(t, dirt));
    harness->step();
    EXPECT_FALSE(lastPlaying(t.sound));
}

TEST_P(GymToolTest, AFinishedButtonDimsTo150AndRefuses) {
    const GymToolUnderTest& t = GetParam();
    // Only this one family is cleaned, which serves both halves of the test: its own button must
    // refuse, and the treadmill must still wait for the other four.
    ASSERT_TRUE(cleanGymFamily(t));
    eng::Node* button = gymButton(t.tool);
    EXPECT_EQ(button->getOpacity(), 150);
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button));
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // The treadmill waits for all five.
    harness->tap(harness->centreOf(treadmill()));
    harness->advance(0.6);
    EXPECT_EQ(treadmill()->getTag(), 0);
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tools, GymToolTest, ::testing::ValuesIn(kRunupTools),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GymRunupTest, AfterTheFifthToolTheButtonsStayOutAndTheTreadmillOpensOnce) {
    ASSERT_TRUE(binTheRunup());
    ASSERT_TRUE(cleanTheRunup());
    // The tag tells the treadmill's state: 0 while it waits, 20 once it may be tapped, 33 after it
    // has been opened.
    EXPECT_EQ(treadmill()->getTag(), 20);
    harness->advance(1);
    EXPECT_GT(gymButton(5)->getPositionX(), 1400) << "out for good";
    // Opening asks for exactly one ad, so both this counter and the panel sound must stay put when
    // the treadmill is tapped again.
    const int asked = adCounter;
    ASSERT_TRUE(openTreadmill());
    EXPECT_EQ(treadmill()->getTag(), 33);
    EXPECT_EQ(adCounter, asked + 1);
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 1u);
    harness->tap(harness->centreOf(treadmill()));
    harness->step();
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 1u) << "a second tap does nothing";
    EXPECT_EQ(adCounter, asked + 1);
}

// --- the popup -------------------------------------------------------------------------------

class TreadmillTest : public GymRunupTest {
protected:
    // Each stage unlocks the next, so the order cannot be changed. The tests start with the popup
    // open and none of its steps done.
    void SetUp() override {
        GymRunupTest::SetUp();
        ASSERT_TRUE(binTheRunup());
        ASSERT_TRUE(cleanTheRunup());
        ASSERT_TRUE(openTreadmill());
    }
};

TEST_F(TreadmillTest, TheStepsGoInTurnWithTheirNumbersOfMoves) {
    // Out of turn: items 3 and 4 are at 150 and nothing follows the finger.
    for (int n : {3, 4}) {
        // An opacity of 150 marks an item that cannot be used yet or any longer, 255 one whose
        // turn it is.
        EXPECT_EQ(item(n)->getOpacity(), 150);
        const Vec2 at = item(n)->getPosition();
        harness->drag(harness->centreOf(item(n)), scaled(gptest::kTreadmillPart), 10);
        EXPECT_EQ(item(n)->getPosition(), at) << n;
    }
    // Each move adds 3, so 83 give 249. The 84th would make 252 by the step alone, but the filler
    // is then taken as complete and set to a full 255.
    ASSERT_TRUE(fillCrack(1, 83));
    EXPECT_EQ(filler(1)->getOpacity(), 249);
    const int coins = Total_Coin;
    ASSERT_TRUE(fillCrack(1, 1));
    EXPECT_EQ(filler(1)->getOpacity(), 255);
    EXPECT_EQ(Total_Coin, coins + 3);
    ASSERT_TRUE(fillCrack(2));
    EXPECT_EQ(item(3)->getOpacity(), 150) << "not before the third";
    ASSERT_TRUE(fillCrack(3));
    // The third crack hands the turn over: the part in item 3 lights up and the filling tool in
    // item 1 dims, so no two steps overlap.
    EXPECT_EQ(item(3)->getOpacity(), 255);
    EXPECT_EQ(item(1)->getOpacity(), 150);

    // The part let go short goes back to the panel.
    ASSERT_TRUE(dragNode(item(3), Vec2(600, 600), 10));
    // The home position is given in design units and scaled, as the item itself was laid out on
    // the scaled view.
    EXPECT_EQ(item(3)->getPosition(), scaled({928, 449}));
    ASSERT_TRUE(fitThePart());
    EXPECT_TRUE(picture("UP_GRV_ZUseTool3.png")->isVisible());
    // Item 2 becomes usable only now that the part is fitted; it takes off the fillers and also
    // brings up the part's finish.
    EXPECT_EQ(item(2)->getOpacity(), 255);

    // The fillers fade by 3 a move: 255 - 68 * 3 = 51 is still showing, while the 69th move, at
    // 48, clears the filler at once.
    ASSERT_TRUE(clearFiller(1, 68));
    EXPECT_EQ(filler(1)->getOpacity(), 51);
    ASSERT_TRUE(clearFiller(1, 1));
    EXPECT_EQ(filler(1)->getOpacity(), 0);
    // The finish works the other way and fades in: 66 * 3 = 198, and the 67th move jumps from what
    // would be 201 to a full 255.
    ASSERT_TRUE(finishThePart(66));
    EXPECT_EQ(picture("UP_GRV_ZUseTool4.png")->getOpacity(), 198);
    ASSERT_TRUE(finishThePart(1));
    EXPECT_EQ(picture("UP_GRV_ZUseTool4.png")->getOpacity(), 255);
    // Filler 1 and the finish are done, but fillers 2 and 3 are not. The finish may be done
    // between fillers; the top part waits until all of them are gone.
    EXPECT_EQ(item(4)->getOpacity(), 150) << "the fillers first";
    ASSERT_TRUE(clearFiller(2));
    ASSERT_TRUE(clearFiller(3));
    EXPECT_EQ(item(4)->getOpacity(), 255);

    // The top part carried a move a frame until it is on.
    eng::Sprite* top = picture("UP_GRV_PartSet.png");
    Harness::TouchResult r = harness->reach(item(4));
    ASSERT_TRUE(r);
    harness->touchDown(0, r.point);
    harness->step();
    // The spot that is tested lies above the finger by kGymProbeAbove, so the finger has to aim
    // that much lower for the spot to meet the target.
    const Vec2 to = scaled(gptest::kTreadmillTop - gptest::kGymProbeAbove);
    double last = -1;
    for (int i = 1; i <= 20 && last < 0; ++i) {
        harness->touchMove(0, r.point + (to - r.point) * (i / 20.0f));
        // Checked before the step, so the 2.5 s below are counted from the move that put the part
        // on and not from the lift.
        if (top->isVisible()) last = harness->now();
        harness->step();
    }
    harness->touchUp(0, to);
    // If the part never went on, last is still -1 and the timing below would mean nothing, so the
    // test stops here.
    ASSERT_GE(last, 0) << "the top part went on";
    ASSERT_TRUE(advanceUntil([] { return setting_GymRunup->isFanOpen(); }, 3));
    EXPECT_NEAR(harness->now() - last, 2.5, 1.0 / 60 + 1e-6)
        << "the end-of-level menu 2.5 s after the last step";
    EXPECT_NE(picture("UP_MainMachineDone.png"), nullptr);
    const size_t stars = timesPlayed("ending particle.mp3");
    // The stars are due 1 s after the menu; the extra 0.05 s is three frames of slack.
    harness->advance(1.05);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + 1) << "the stars 1 s later";
    // 46 payments of 3 coins make 138. Being exact, the sum also catches any step that pays twice,
    // such as a filler rubbed again.
    EXPECT_EQ(Total_Coin, 3 * 46) << "8 pieces, 29 dirts, 8 repair steps and the close";
}

TEST_F(GymRunupTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(GymRunupCleanView::createScene());
}

}  // namespace
