// The theatre level's three scenes played as a child would: the hall's bin, tools, seat and
// projector, the front's sponge and lens, the back's cables and switch.
#include <gtest/gtest.h>

#include "game/scenes/theatre/TheatrePlay.h"

namespace {

using namespace gptest;
using eng::Vec2;

// Opens a theatre scene in each test, drives it with simulated touches and clock advances, and
// reads the outcome from node positions, opacities and tags, the coin total and the ad counter.
// The hall is a chain: the binned pieces bring tool 1, each finished tool brings the next, the
// third frees the seat, and the stitched seat frees the projector. Tests of later steps therefore
// replay the earlier ones through the fixture's helpers before making their own checks.
class TheatreLevelTest : public TheatreTest {};

// --- the hall ----------------------------------------------------------------------------------

TEST_F(TheatreLevelTest, OnlyTheEighthPiecePaysAndAMissGoesHomeWithItsShadow) {
    openHall();
    // The bin arrives by an action of its own, so the test waits until it stands still left of x
    // 1000 before any piece is dragged.
    ASSERT_TRUE(advanceUntil(
        [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() < 1000; }, 3));
    const Vec2 home = piece(1)->getPosition();
    ASSERT_TRUE(dragNode(piece(1), Vec2(300, 500)));
    EXPECT_EQ(piece(1)->getPosition(), home);
    EXPECT_TRUE(shadow(1)->isVisible());
    // One piece is held back here, so the coins must still be 0 after these drops and reach 3 only
    // with the last one.
    for (int n = 1; n < TheaterCleanView::kPieces; ++n) ASSERT_TRUE(binPiece(n));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 0) << "single drops pay nothing";
    ASSERT_TRUE(binPiece(TheaterCleanView::kPieces));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(waitUntilReady(tool(1), 2)) << "tool 1 at the station";
}

TEST_F(TheatreLevelTest, ShortMovesCleanNothingAndThe46thLongMoveClearsADirt) {
    openHall();
    ASSERT_TRUE(binAllPieces());
    ASSERT_TRUE(waitUntilReady(tool(1), 4));
    eng::Sprite* dirt = family(1)[0];
    // The tool's tip hangs 160 below the finger, so the finger goes 160 above the dirt to put the
    // tip on it.
    const Vec2 finger = dirt->getPosition() - kTheatreHallTips[0];
    harness->touchDown(0, harness->reach(tool(1)).point);
    harness->step();
    moveTo(finger);
    // A counted move takes 5 off the opacity, so 255 becomes 250.
    EXPECT_EQ(dirt->getOpacity(), 250) << "the long move onto it counts";
    // A swing of 10 to each side gives moves of exactly 20. That is the limit itself and does not
    // count, so the opacity stays at 250 however many follow.
    for (int i = 0; i < 100; ++i) moveTo(finger + Vec2(i % 2 == 0 ? 10 : -10, 0));  // 20 long each
    EXPECT_EQ(dirt->getOpacity(), 250);
    // The first of these 44 moves runs from -10 to +11 and is 21 long, the others are 22. With the
    // move onto the dirt that makes 45, and 255 - 45 * 5 = 30.
    for (int i = 0; i < kTheatreRubs - 2; ++i) moveTo(finger + Vec2(i % 2 == 0 ? 11 : -11, 0));
    EXPECT_EQ(dirt->getOpacity(), 30) << "45 counted moves";
    // The last swing ended at -11, so this one is 22 long. It clears the dirt outright instead of
    // leaving 25.
    moveTo(finger + Vec2(11, 0));
    EXPECT_EQ(dirt->getOpacity(), 0);
    harness->touchUp(0, finger);
    harness->step();
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "cut at the lift";
}

TEST_F(TheatreLevelTest, EachFamilyTakes46LongMovesADirtAndALeavingToolIsNeverTakenAgain) {
    openHall();
    ASSERT_TRUE(binAllPieces());
    struct Case {
        int tool, dirts;
    };
    for (const Case& c : {Case{1, 8}, Case{2, 6}, Case{3, 3}}) {
        SCOPED_TRACE(c.tool);
        // family() stops at the first number without a picture, so the size is checked before the
        // loops below rely on the list.
        ASSERT_EQ(family(c.tool).size(), static_cast<size_t>(c.dirts));
        // 45 counted moves leave the first dirt at 30, the tool put down goes back to the station;
        // taken again, the first long move clears it.
        eng::Sprite* first = family(c.tool)[0];
        const Vec2 finger = first->getPosition() - kTheatreHallTips[static_cast<size_t>(c.tool - 1)];
        ASSERT_TRUE(waitUntilReady(tool(c.tool), 4));
        harness->touchDown(0, harness->reach(tool(c.tool)).point);
        harness->step();
        // The first move comes all the way from the station and is long enough too, so all 45
        // count.
        for (int i = 0; i < kTheatreRubs - 1; ++i) moveTo(finger + Vec2(i % 2 == 0 ? 11 : -11, 0));
        EXPECT_EQ(first->getOpacity(), 30);
        harness->touchUp(0, finger);
        harness->step();
        EXPECT_EQ(tool(c.tool)->getPosition(), Vec2(918, 311)) << "back at the station";
        harness->touchDown(0, harness->reach(tool(c.tool)).point);
        harness->step();
        moveTo(finger);
        EXPECT_EQ(first->getOpacity(), 0);
        harness->touchUp(0, finger);
        harness->step();
        // The first dirt is already at 0 and is skipped, so this clears the rest of the family and
        // sends the tool away.
        ASSERT_TRUE(cleanWith(c.tool));
        for (eng::Sprite* dirt : family(c.tool)) EXPECT_EQ(dirt->getOpacity(), 0);
        // Leaving, it takes no tap; the next one slides in and can be taken on its way.
        harness->advance(0.1);
        // The tool leaves towards larger x. A tap that took hold of it would break that motion, so
        // a growing x and a running action show that the tap was ignored.
        const float leavingAt = tool(c.tool)->getPositionX();
        ASSERT_TRUE(tapNode(tool(c.tool)));
        harness->step();
        EXPECT_GT(tool(c.tool)->getPositionX(), leavingAt) << "still leaving";
        EXPECT_GT(tool(c.tool)->getNumberOfRunningActions(), 0u);
        if (c.tool < 3) {
            eng::Sprite* next = tool(c.tool + 1);
            ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(next)); }, 1));
            harness->touchDown(0, harness->reach(next).point);
            harness->step();
            moveTo({600, 600});
            // A held tool keeps a fixed offset from the finger: with the finger at (600, 600),
            // tool 2 sits at (600, 630) and tool 3 at (600, 520).
            EXPECT_EQ(next->getPosition(), Vec2(600, 600) + (c.tool + 1 == 2 ? Vec2(0, 30) : Vec2(0, -80)));
            harness->touchUp(0, {600, 600});
            harness->step();
            EXPECT_EQ(next->getPosition(), Vec2(918, 311)) << "let go, at the station";
        }
    }
    harness->advance(1.1);
    EXPECT_EQ(seat()->getTag(), 10) << "the seat may be tapped 1 s after the floor";
    for (int n = 1; n <= TheaterCleanView::kTools; ++n)
        EXPECT_EQ(tool(n)->getPosition(), Vec2(1500, 311)) << n;
}

TEST_F(TheatreLevelTest, SixStitchesWithinOnePullCloseThePopupOnceAndPayOnce) {
    openHall();
    ASSERT_TRUE(cleanTheHall());
    // Being reachable or carrying tag 10 is allowed on its own. Both together would mean the
    // projector could be used before the seat is stitched.
    EXPECT_FALSE(harness->reach(projector()) && projector()->getTag() == 10);
    const int asked = adCounter;
    ASSERT_TRUE(openTheSeat());
    EXPECT_EQ(adCounter, asked + 1);
    harness->advance(2);
    // The baseline is read after two seconds in the popup, so the difference below holds only what
    // the stitching pays.
    const int before = Total_Coin;
    harness->touchDown(0, harness->reach(needleButton()).point);
    harness->step();
    // Eight moves jitter by 2 around the close-up although six stitches are enough. The surplus
    // must neither end the popup again nor pay a second time.
    for (int n = 0; n < 8; ++n) moveTo(closeUp() + Vec2(n % 2 == 0 ? 2 : -2, 0));
    EXPECT_EQ(needleButton()->getTag(), 10);
    harness->advance(0.5);
    EXPECT_FALSE(inputOn()) << "the pause from the end step";
    harness->touchUp(0, closeUp());
    harness->advance(3);
    EXPECT_EQ(Total_Coin - before, 3) << "one burst";
    EXPECT_EQ(projector()->getTag(), 10);
    const Vec2 needleWas = needle()->getPosition();
    harness->touchDown(0, needleButton()->getPosition());
    harness->step();
    moveTo({300, 300});
    EXPECT_EQ(needle()->getPosition(), needleWas) << "the needle refuses";
    harness->touchUp(0, {300, 300});
    harness->step();
}

TEST_F(TheatreLevelTest, ALiftLostInThePauseLeavesTheNextTouchClean) {
    openHall();
    ASSERT_TRUE(cleanTheHall());
    ASSERT_TRUE(openTheSeat());
    harness->touchDown(0, harness->reach(needleButton()).point);
    harness->step();
    moveTo(closeUp());
    harness->advance(0.55);  // the end step: the pause begins
    ASSERT_FALSE(inputOn());
    // Input is off at this moment, so the scene does not hear of the lift and must drop the held
    // needle by itself.
    harness->touchUp(0, closeUp());
    harness->advance(0.9);
    ASSERT_TRUE(inputOn());
    // This touch starts away from the button. The needle has to be hidden and its button showing,
    // or the earlier grab would have carried over into it.
    harness->touchDown(0, {200, 600});
    harness->step();
    EXPECT_FALSE(needle()->isVisible());
    EXPECT_TRUE(needleButton()->isVisible());
    moveTo(closeUp());
    EXPECT_EQ(needleButton()->getTag(), -1) << "a touch elsewhere moves no needle";
    harness->touchUp(0, closeUp());
    harness->step();
    // The one stitch made before the pause must not get in the way of a full run.
    ASSERT_TRUE(stitchTheSeat());
}

// --- the front and the back ----------------------------------------------------------------------

TEST_F(TheatreLevelTest, TheFrontsLensLetGoElsewhereVanishesAndTheNextButtonComesOnlyAfterTheFit) {
    openFront();
    const int asked = adCounter;
    ASSERT_TRUE(wipeTheSpots());
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 9);
    ASSERT_TRUE(dragNode(dishLens(), Vec2(300, 300)));
    EXPECT_TRUE(dishLens()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    ASSERT_TRUE(fitTheLens());
    EXPECT_FALSE(brokenLens()->isVisible());
    ASSERT_TRUE(tapNode(nextButton()));
    harness->step();
    EXPECT_EQ(shownScene(), "TheatorBackView");
    EXPECT_EQ(adCounter, asked + 1);
}

TEST_F(TheatreLevelTest, ACableOnAnotherSocketGoesHomeAndBelow250OnlyItsXFollows) {
    openBack();
    const Vec2 home = cable(1)->getPosition();
    // Index 1 is the second socket, so cable 1 is dropped on a place that is not its own.
    ASSERT_TRUE(dragNode(cable(1), kTheatreSockets[1]));
    EXPECT_EQ(cable(1)->getPosition(), home);
    EXPECT_TRUE(cable(1)->isVisible());
    harness->touchDown(0, aimAt(cable(1)));
    harness->step();
    // Above 250 the plug is 260 above the finger; at or below it only its x follows.
    struct Move {
        Vec2 finger, cable;
        const char* what;
    };
    // The third row brings the plug down from 660 to 520, so the fourth can show that the y kept
    // below 250 is the latest one, not the first.
    const Move moves[] = {{{600, 400}, {600, 660}, "260 above"},
                          {{500, 200}, {500, 660}, "sideways only"},
                          {{480, 260}, {480, 520}, "just above 250: 260 above again"},
                          {{470, 240}, {470, 520}, "just below: sideways only"}};
    for (const Move& m : moves) {
        moveTo(m.finger);
        EXPECT_EQ(cable(1)->getPosition(), m.cable) << m.what;
    }
    // No socket lies at (470, 240), so the cable stays loose and the switch is tapped with none of
    // the plugs in.
    harness->touchUp(0, {470, 240});
    harness->step();
    ASSERT_TRUE(tapNode(wallSwitch()));
    EXPECT_EQ(wallSwitch()->getFileName(), "UP_PBV_SwicthOff.png") << "not before the third plug";
    ASSERT_TRUE(plugAll());
    EXPECT_TRUE(pluggedCable(3)->isVisible());
    ASSERT_TRUE(tapNode(wallSwitch()));
    EXPECT_EQ(wallSwitch()->getFileName(), "UP_PBV_SwicthOn.png");
    // The two waits bracket the delay: 4.9 s is just short of it, and 0.2 s more passes it.
    harness->advance(4.9);
    EXPECT_FALSE(setting_BackView->isFanOpen());
    harness->advance(0.2);
    EXPECT_TRUE(setting_BackView->isFanOpen()) << "5 s after the switch";
}

}  // namespace
