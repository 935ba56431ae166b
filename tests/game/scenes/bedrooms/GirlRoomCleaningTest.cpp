// The girl's room played as a child would: the left-hand tools and their hints, the rub-out's
// strokes and clips, the buttons that wait at scale 0, the rubbish that waits for the tools, the
// messy things that wait for the bin, and the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "game/scenes/bedrooms/GirlRoomPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using namespace gptest;

// Plays the girl's room in gesture order and checks what each step unlocks: tools 1 and 2 bring up
// tool 3, the three tools free the rubbish, the ninth piece in the bin frees the messy things, and
// the seventh of those ends the level. Each test opens its own room and drives it by touches and
// by advancing the harness clock, so the waits are part of what is checked. Nodes are looked up by
// picture, and progress is read from their opacity, tag, scale and position. Total_Coin outlives a
// room, so tests compare it with a value read beforehand or count from zero.
class GirlRoomCleaningTest : public gptest::GirlRoomTest {};

TEST_F(GirlRoomCleaningTest, NoHintBeforeTheFirstPickThenTheHandSweepsTheFirstDirtLeftOfThatTool) {
    openRoom();
    harness->advance(2.5);
    for (int entry = 1; entry <= 20; ++entry) EXPECT_TRUE(handParked(hint(entry))) << "entry " << entry;

    // Eleven moves clear dirt 1 and the stroke then lifts, so the next press is a fresh pick with
    // dirt 2 as the first one left.
    ASSERT_TRUE(stroke(1, 1, kStrokesToClear));
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 0);
    // Put down and taken again: the sweep starts at the first dirt left.
    ASSERT_TRUE(buttonReady(button(1)));
    harness->touchDown(0, harness->centreOf(button(1)));
    // Read with no time passed since the press, so the touch itself must set the hand 30 left of
    // the dirt; the sweep then covers 60 across.
    EXPECT_EQ(hint(1)->hand()->getPosition(), dirt(1, 2)->getPosition() - Vec2(30, 0));
    harness->advance(0.2 + 1.0);
    EXPECT_EQ(hint(1)->hand()->getPosition(), dirt(1, 2)->getPosition() + Vec2(30, 0)) << "across in 1 s";
    harness->touchUp(0, {500, 400});
    EXPECT_TRUE(handParked(hint(1))) << "put down";

    ASSERT_TRUE(buttonReady(button(2)));
    harness->touchDown(0, harness->centreOf(button(2)));
    EXPECT_EQ(hint(2)->hand()->getPosition(), dirt(2, 1)->getPosition() - Vec2(30, 0));
    EXPECT_TRUE(handParked(hint(1)));
    harness->touchUp(0, {500, 400});
}

TEST_F(GirlRoomCleaningTest, TenStrokesLeaveADirtAt55TheEleventhClearsItWithABurstAndNoPraise) {
    struct Case {
        int tool, dirt;
    };
    for (Case c : {Case{1, 3}, Case{2, 6}}) {
        SCOPED_TRACE(c.tool);
        openRoom();
        // Read after each opening because the coins of the first case carry over into the second.
        const int coins = Total_Coin;
        const size_t mark = harness->soundMark();
        // The finger stays down after ten moves: 255 - 10 * 20 = 55. The next move must therefore
        // belong to the same press.
        ASSERT_TRUE(stroke(c.tool, c.dirt, 10, false));
        EXPECT_EQ(dirt(c.tool, c.dirt)->getOpacity(), 55);
        moreStrokes(dirt(c.tool, c.dirt), kGirlRoomTools[static_cast<size_t>(c.tool - 1)].probe, 1);
        EXPECT_EQ(dirt(c.tool, c.dirt)->getOpacity(), 0);
        harness->touchUp(0, {500, 400});
        harness->advance(1);
        EXPECT_EQ(Total_Coin, coins + 3);
        const auto played = harness->soundsSince(mark);
        EXPECT_EQ(std::count(played.begin(), played.end(), "tool_particle.mp3"), 1);
        EXPECT_EQ(praiseCount(), 0u);
        // The probe must wear down only the dirt under it, so the rest of the family keeps full
        // opacity.
        for (int n = 1; n <= kGirlRoomTools[static_cast<size_t>(c.tool - 1)].dirts; ++n)
            if (n != c.dirt) {
                EXPECT_EQ(dirt(c.tool, n)->getOpacity(), 255) << "dirt " << n;
            }
    }
}

TEST_F(GirlRoomCleaningTest, TheClipStartsOnAClearedDirtTooOnceAWindowAndStopsOnTheLift) {
    openRoom();
    ASSERT_TRUE(stroke(1, 1, kStrokesToClear));
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u) << "eleven strokes inside 0.43 s";
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "the lift stopped it";

    // The dirt is already at opacity 0, so this shows that the clip depends on the probe touching
    // the dirt's place, not on anything being left to clean. The finger stays down for the next
    // check.
    ASSERT_TRUE(stroke(1, 1, 1, false));
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 2u)
        << "on the cleared dirt, and the window was closed by the lift";
    // Half a second outlasts the 0.43 s window, so the next move may start the clip again without
    // a lift.
    harness->advance(0.5);
    moreStrokes(dirt(1, 1), {0, 0}, 1);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 3u) << "the window had ended";
    harness->touchUp(0, {500, 400});

    ASSERT_TRUE(stroke(2, 1, 3, false));
    EXPECT_EQ(timesPlayed("Mouth Spray.mp3"), 1u);
    // 7.5 s keeps the next move inside the 8 s window. The later 0.5 s, added to the frames the
    // moves themselves take, carries the one after it past the end.
    harness->advance(7.5);
    moreStrokes(dirt(2, 1), {0, 50}, 1);
    EXPECT_EQ(timesPlayed("Mouth Spray.mp3"), 1u) << "its window is 8 s";
    harness->advance(0.5);
    moreStrokes(dirt(2, 1), {0, 50}, 1);
    EXPECT_EQ(timesPlayed("Mouth Spray.mp3"), 2u);
    harness->touchUp(0, {500, 400});
}

TEST_F(GirlRoomCleaningTest, ButtonThreeAtScaleZeroCannotBeTakenUntilOneAndTwoAreDoneWhichThenCannot) {
    openRoom();
    harness->advance(2);
    eng::Sprite* held3 = picture("Grc_UsedTool3.png");
    EXPECT_FALSE(harness->reach(button(3))) << "at scale 0";
    // The button's own position serves as a screen point only because the panel is home at (0, 0)
    // after the 2 s wait.
    harness->touchDown(0, button(3)->getPosition());
    EXPECT_FALSE(held3->isVisible()) << "tapped at its very point";
    harness->touchUp(0, button(3)->getPosition());

    ASSERT_TRUE(cleanTool(1));
    EXPECT_EQ(button(1)->getOpacity(), 150);
    EXPECT_EQ(button(1)->getTag(), 10);
    EXPECT_EQ(button(3)->getScaleX(), 0) << "tool 2 is left";
    ASSERT_TRUE(cleanTool(2));
    EXPECT_EQ(button(1)->getScaleX(), 0);
    EXPECT_EQ(button(2)->getScaleX(), 0);
    EXPECT_EQ(button(3)->getScaleX(), 1);
    for (int n : {1, 2}) {
        // Button 3 being ready means the panel is home and still, so the raw positions of buttons
        // 1 and 2 are again where a finger would land.
        ASSERT_TRUE(buttonReady(button(3)));
        harness->touchDown(0, button(n)->getPosition());
        EXPECT_FALSE(picture("Grc_UsedTool%d.png", n)->isVisible()) << "button " << n;
        harness->touchUp(0, button(n)->getPosition());
    }
    ASSERT_TRUE(cleanTool(3));
    EXPECT_EQ(button(3)->getTag(), 10);
}

TEST_F(GirlRoomCleaningTest, APickSlidesThePanelAWindowLeftAndBackUntilAllThreeAreDoneThenItStaysOut) {
    openRoom();
    eng::Node* panel = button(1)->getParent();
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0)) << "home from the start";
    // Taken in the first 1.5 s: out, then home again at 1.5 s while the tool is still held.
    harness->touchDown(0, harness->centreOf(button(2)));
    EXPECT_TRUE(picture("Grc_UsedTool2.png")->isVisible());
    EXPECT_FALSE(button(2)->isVisible());
    harness->advance(1);
    EXPECT_EQ(panel->getPosition(), Vec2(-1024, 0));
    // The first 0.5 s reaches the 1.5 s mark where the panel turns back, and the further 1 s
    // covers its slide home.
    harness->advance(0.5 + 1);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(picture("Grc_UsedTool2.png")->isVisible()) << "still held";
    harness->touchUp(0, {500, 400});
    EXPECT_TRUE(button(2)->isVisible());
    EXPECT_FALSE(picture("Grc_UsedTool2.png")->isVisible());

    ASSERT_TRUE(threeTools());
    harness->advance(2);
    EXPECT_EQ(panel->getPosition(), Vec2(-1024, 0)) << "out for good";
}

TEST_F(GirlRoomCleaningTest, RubbishWaitsForTheToolsAMissGoesHomeAndOnlyTheFullBinPaysAndLeaves) {
    openRoom();
    harness->advance(2);
    const Vec2 start = rubbish(1)->getPosition();
    EXPECT_EQ(start, Vec2(236, 58)) << "30 above its home";
    // True here means only that the drag was carried out; the unchanged position and tag show that
    // the piece ignored it.
    ASSERT_TRUE(binPiece(1));
    EXPECT_EQ(rubbish(1)->getPosition(), start) << "no rubbish before the three tools";
    EXPECT_NE(rubbish(1)->getTag(), 10);

    ASSERT_TRUE(threeTools());
    EXPECT_EQ(hint(4)->hand()->getPosition(), Vec2(236, 28)) << "the hand from the first piece's home";
    ASSERT_TRUE(dragNode(rubbish(1), Vec2(500, 400)));
    EXPECT_EQ(rubbish(1)->getPosition(), Vec2(236, 28)) << "home at once, 30 below its start";

    const int coins = Total_Coin;
    // Stops at the eighth piece, so that the payment and the messy things can be checked just
    // before the bin is full.
    for (int n = 1; n < kGirlRoomRubbish; ++n) ASSERT_TRUE(binPiece(n)) << n;
    EXPECT_EQ(rubbish(1)->getTag(), 10);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins) << "single drops pay nothing";
    // The first messy thing is transparent and the harness will not aim at it, so its point is
    // tapped directly.
    tapAt(messy(1));
    ASSERT_TRUE(tapNode(messy(2)));
    EXPECT_TRUE(messy(2)->isVisible()) << "no messy thing before the ninth drop";

    // Taken before the last drop, since the bin leaves afterwards and its travel of 800 is
    // measured from here.
    const Vec2 binAt = picture("KC_bin.png")->getPosition();
    ASSERT_TRUE(binPiece(kGirlRoomRubbish));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->advance(2.1);
    EXPECT_EQ(picture("KC_bin.png")->getPosition(), binAt + Vec2(800, 0));
    EXPECT_EQ(picture("KC_binFront.png")->getPosition(), binAt + Vec2(800, 0));
    EXPECT_EQ(rubbish(kGirlRoomRubbish)->getScaleX(), 0) << "into the bin, shrunk away";
}

TEST_F(GirlRoomCleaningTest, TheTransparentFirstMessyThingIsRungFirstAndTheSeventhTapEndsTheLevelOnce) {
    openRoom();
    ASSERT_TRUE(threeTools());
    ASSERT_TRUE(binAll());
    // Gives the hint time to settle on its next target; the same wait follows the first tap, when
    // the ring moves on to messy thing 2.
    harness->advance(0.3);
    EXPECT_EQ(hint(6)->ringOne()->getPosition(), messy(1)->getPosition());
    EXPECT_EQ(messy(1)->getOpacity(), 0);
    tapAt(messy(1));
    EXPECT_FALSE(messy(1)->isVisible());
    EXPECT_TRUE(tidy(1)->isVisible());
    harness->advance(0.3);
    EXPECT_EQ(hint(6)->ringOne()->getPosition(), messy(2)->getPosition());

    for (int n = 2; n <= kGirlRoomTidy; ++n) ASSERT_TRUE(tapNode(messy(n))) << n;
    EXPECT_TRUE(isLevel_Done[kRoomGirlRoomCleaning]);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone10"));
    // Stops just short of the stars at 1.5 s: the menu is already open and the ending sound still
    // silent. The next 0.2 s crosses that moment.
    harness->advance(1.4);
    EXPECT_TRUE(setting_girlroomclean->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(hint(6)->ringOne()->getPosition(), kParkedPosition) << "no ring";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars at 1.5 s";

    // Nothing is left to tap.
    const size_t mark = harness->soundMark();
    // Tapped by point because hidden things cannot be aimed at; a second ending or payment would
    // show up as a sound.
    for (int n = 1; n <= kGirlRoomTidy; ++n) tapAt(messy(n));
    EXPECT_TRUE(harness->soundsSince(mark).empty());
    harness->advance(2);
    // Three coins each for 4 + 12 + 5 = 21 dirts, one full bin and seven messy things make 87,
    // counted from zero. The wait before it lets any late payment arrive.
    EXPECT_EQ(Total_Coin, 3 * (21 + 1 + 7));
}

TEST_F(GirlRoomCleaningTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(GirlRoomCleaning::createScene());
}

}  // namespace
