// The room cleaning with its bed played as a child would: the panel that slides in late, the second
// pair of tools, the floor-dust tool that rubs below the finger, the thirteenth messy thing, the
// bed that opens on the twelfth tap's lift, the strip's pages, choices and done button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/bedrooms/RoomCleanPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using namespace gptest;

// Drives the room with simulated touches and simulated time, then reads the nodes, coins, sounds
// and saved keys that result. Each test opens its own room and plays only as far as it needs:
// tools on the panel, then the messy things, then the bed with its strip. The helpers return false
// when a step could not be played, so they stand in ASSERT_TRUE where later lines depend on them.
// Bed kind n is bedItems[n - 1]: 1 the pillow, 2 the sheet, 3 the carpet.
class RoomCleanViewTest : public RoomCleanTest {
protected:
    /// The room up to the bed: its four tools and its twelve messy things, the finger lifted.
    bool upToTheBed() { return fourTools() && tidyUpTo(kRoomCleanTidy); }
};

TEST_F(RoomCleanViewTest, NoButtonCanBeReachedUntilThePanelHasSlidInAfterOneAndAHalfSeconds) {
    openRoom();
    eng::Node* panel = button(1)->getParent();
    // Six passes, at t = 0 to 1.25, each ending with a quarter second, so exactly 1.5 s have gone
    // by after the loop. A quarter is exact in binary, so no rounding adds a seventh pass.
    for (double t = 0; t < 1.5; t += 0.25) {
        EXPECT_FALSE(harness->reach(button(1))) << t;
        EXPECT_FALSE(harness->reach(button(2))) << t;
        harness->touchDown(0, {96, 493});  // where the button will stand
        harness->touchUp(0, {96, 493});
        EXPECT_FALSE(picture("Rv_UsedTool1.png")->isVisible()) << t;
        harness->advance(0.25);
    }
    harness->advance(1);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(harness->reach(button(1)));
    EXPECT_TRUE(harness->reach(button(2)));
}

TEST_F(RoomCleanViewTest, ButtonsThreeAndFourComeOnlyAfterOneAndTwoAndThenTakeTheirPlaces) {
    openRoom();
    harness->advance(2.5);
    for (int n : {3, 4}) {
        EXPECT_FALSE(harness->reach(button(n))) << "at scale 0";
        harness->tap(button(n)->getPosition());
        EXPECT_FALSE(picture("Rv_UsedTool%d.png", n)->isVisible()) << "tapped at its very point";
    }
    // Tool 2 before tool 1, and below 4 before 3, so the change of buttons is shown to depend on
    // both being finished and not on their order.
    ASSERT_TRUE(cleanTool(2));
    ASSERT_TRUE(cleanTool(1));
    EXPECT_FALSE(messy(13)->isVisible()) << "the floor dirt done takes the thirteenth messy thing";
    for (int n : {1, 2}) {
        EXPECT_EQ(button(n)->getScaleX(), 0);
        EXPECT_EQ(button(n)->getTag(), 10);
    }
    for (int n : {3, 4}) EXPECT_EQ(button(n)->getScaleX(), 1);
    ASSERT_TRUE(buttonReady(button(3)));
    harness->tap(button(1)->getPosition());
    EXPECT_FALSE(picture("Rv_UsedTool1.png")->isVisible());
    ASSERT_TRUE(cleanTool(4));
    ASSERT_TRUE(cleanTool(3));
    harness->advance(2);
    EXPECT_EQ(button(1)->getParent()->getPosition(), Vec2(-1024, 0)) << "out for good";
}

TEST_F(RoomCleanViewTest, TheFloorDustToolRubs140BelowTheFingerWhileItsSpriteStaysUnderIt) {
    openRoom();
    eng::Sprite* dust = dirt(2, 2);
    // The last argument leaves the finger down, so moreMoves carries on the same touch until the
    // touchUp below.
    ASSERT_TRUE(strokes(button(2), dust, {0, 0}, 3, false));
    EXPECT_EQ(dust->getOpacity(), 255) << "the finger on the dust rubs nothing";
    // The tool rubs 140 below the finger, so a finger 140 above the dust puts the rubbing point on
    // it. One move there takes 20 from the opacity: 255 becomes 235.
    const Vec2 finger = dust->getPosition() + Vec2(0, 140);
    moreMoves(finger, 1);
    EXPECT_EQ(dust->getOpacity(), 235);
    EXPECT_NEAR(picture("Rv_UsedTool2.png")->getPositionX(), finger.x, 0.51f);
    EXPECT_EQ(picture("Rv_UsedTool2.png")->getPositionY(), finger.y);
    EXPECT_TRUE(lastPlaying("WaterClean.mp3"));
    harness->touchUp(0, finger);
    EXPECT_FALSE(lastPlaying("WaterClean.mp3"));
}

TEST_F(RoomCleanViewTest, TheHandSweepsAcrossForTheFloorDirtAndUpwardForTheOtherTools) {
    openRoom();
    harness->advance(2.5);
    harness->touchDown(0, harness->centreOf(button(1)));
    // Read straight after the touch, before any time passes, so the hand is still at its starting
    // point: 30 to the left of the dirt for a sweep across, 30 below it for an upward one.
    EXPECT_EQ(hint(1)->hand()->getPosition(), dirt(1, 1)->getPosition() - Vec2(30, 0));
    harness->touchUp(0, {500, 400});
    ASSERT_TRUE(buttonReady(button(2)));
    harness->touchDown(0, harness->centreOf(button(2)));
    EXPECT_EQ(hint(2)->hand()->getPosition(), dirt(2, 1)->getPosition() - Vec2(0, 30));
    harness->touchUp(0, {500, 400});
}

TEST_F(RoomCleanViewTest, TheBedOpensOnlyOnTheLiftOfTheTwelfthTidyTap) {
    openRoom();
    ASSERT_TRUE(fourTools());
    harness->advance(0.6);
    EXPECT_EQ(hint(9)->ringOne()->getPosition(), messy(1)->getPosition());
    ASSERT_TRUE(tidyUpTo(kRoomCleanTidy - 1));
    harness->advance(0.6);
    EXPECT_EQ(hint(9)->ringOne()->getPosition(), messy(12)->getPosition()) << "back once the finger lifted";
    const Vec2 hidden = strip()->getPosition();
    // A plain tapNode, as no strip is expected to come down; the second that follows would give it
    // time to show if it did.
    ASSERT_TRUE(tapNode(bedItems[0]));
    harness->advance(1);
    EXPECT_EQ(strip()->getPosition(), hidden) << "eleven taps: no bed yet";

    // The twelfth tap is split into its touch and its lift. The thing is tidied on the touch, a
    // frame passes with no ring on the bed, and the ring is there as soon as the finger lifts,
    // with no frame between.
    const Vec2 twelfth = harness->centreOf(messy(12));
    harness->touchDown(0, twelfth);
    EXPECT_TRUE(tidy(12)->isVisible());
    harness->step();
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), kParkedPosition) << "the finger is still down";
    harness->touchUp(0, twelfth);
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), bedItems[0]->getPosition()) << "the pillow rings";
    ASSERT_TRUE(tapBedItem(1));
    // The strip comes down by 768 - 120 = 648 points; the done button later sends it up by the
    // same distance.
    EXPECT_EQ(strip()->getPosition(), hidden - Vec2(0, 768 - 120));
}

TEST_F(RoomCleanViewTest, PagesShowThreeThumbnailsAtATimeAndTheEndButtonsAreInert) {
    openRoom();
    ASSERT_TRUE(upToTheBed());
    ASSERT_TRUE(tapBedItem(2));
    // The thumbnails a page shows, and the opacity of its two page buttons: 150 for the one that
    // leads nowhere, 255 for the one that works.
    struct Page {
        std::vector<int> shown;
        uint8_t previous, next;
    };
    const Page pages[] = {
        {{1, 2, 3}, 150, 255},
        {{4, 5, 6}, 255, 255},
        {{7, 8, 9}, 255, 255},
        {{10}, 255, 150},
    };
    EXPECT_EQ(thumbnail(2, 4)->getPositionX(), 343) << "the fourth sheet stands apart";
    // A tap on previous while on page 1; the first pass of the loop then still expects thumbnails
    // 1 to 3.
    ASSERT_TRUE(tapNode(previous()));
    ASSERT_TRUE(stripStill());
    // Each pass checks its page and then taps next, so the fourth pass also taps it on the last
    // page.
    for (size_t p = 0; p < std::size(pages); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(shownThumbnails(2), pages[p].shown);
        EXPECT_TRUE(shownThumbnails(1).empty());
        EXPECT_EQ(previous()->getOpacity(), pages[p].previous);
        EXPECT_EQ(next()->getOpacity(), pages[p].next);
        ASSERT_TRUE(tapNode(next()));
        ASSERT_TRUE(stripStill());
    }
    EXPECT_EQ(shownThumbnails(2), std::vector<int>{10}) << "next does nothing on the last page";
    // One step back reaches page 3, which shows that the extra tap on next was not counted as a
    // fifth page.
    ASSERT_TRUE(tapNode(previous()));
    ASSERT_TRUE(stripStill());
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(shownThumbnails(2), (std::vector<int>{7, 8, 9}));
    // Another bed item: its own kind, from page 1.
    ASSERT_TRUE(tapBedItem(3));
    // The strip stood on page 3 of the sheets, so showing 1 to 3 here means the page was reset.
    EXPECT_EQ(shownThumbnails(3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(shownThumbnails(2).empty());
}

TEST_F(RoomCleanViewTest, AThumbnailDressesTheBedForCoinsEveryTimeWithoutCountingTheItemAsTapped) {
    openRoom();
    ASSERT_TRUE(upToTheBed());
    harness->advance(2);
    // Taken after a two second wait, so that coins from the tidying do not fall into the
    // differences checked below.
    const int coins = Total_Coin;
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(tapBedItem(1));
    EXPECT_EQ(bedItems[0]->getFileName(), "Rv_UsedTakiya0.png") << "the tap chose no thumbnail";
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins);
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), bedItems[2]->getPosition()) << "the carpet rings next";

    ASSERT_TRUE(tapNode(thumbnail(1, 2)));
    EXPECT_EQ(bedItems[0]->getFileName(), "Rv_UsedTakiya2.png");
    ASSERT_TRUE(stripStill());
    ASSERT_TRUE(tapNode(thumbnail(1, 2)));
    harness->advance(1);
    // Three coins for each choice, 2 x 3 = 6.
    EXPECT_EQ(Total_Coin, coins + 6) << "the same thumbnail twice pays twice";
    // Kept in a local so that begin and end below belong to the same container.
    const auto played = harness->soundsSince(mark);
    EXPECT_EQ(std::count(played.begin(), played.end(), "tool_particle.mp3"), 2);
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), bedItems[2]->getPosition()) << "still the carpet";

    // The done button without all three marks only sends the strip up.
    const Vec2 shown = strip()->getPosition();
    ASSERT_TRUE(tapNode(done()));
    ASSERT_TRUE(stripStill());
    EXPECT_EQ(strip()->getPosition(), shown + Vec2(0, 768 - 120));
    EXPECT_FALSE(harness->store().hasKey("isLevelDone6"));
    EXPECT_FALSE(setting_roomclean->isFanOpen());
}

TEST_F(RoomCleanViewTest, TheDoneButtonEndsTheLevelOnceAllThreeWereTappedAndOnlyOnce) {
    openRoom();
    ASSERT_TRUE(upToTheBed());
    // The ring goes pillow, carpet, sheet, so tapping 1 and 3 leaves the sheet as the one still to
    // do.
    for (int kind : {1, 3}) ASSERT_TRUE(tapBedItem(kind));
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), bedItems[1]->getPosition()) << "the sheet rings last";
    ASSERT_TRUE(tapBedItem(2));
    EXPECT_EQ(hint(10)->ringOne()->getPosition(), kParkedPosition);
    ASSERT_TRUE(tapNode(done()));
    EXPECT_TRUE(isLevel_Done[kRoomBedroom_View]);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone6"));
    EXPECT_FALSE(isLevel_Done[kRoomGirlRoomCleaning]);
    harness->advance(1.1);
    EXPECT_TRUE(setting_roomclean->isFanOpen());
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars after 1 s";

    // Still dressed for coins; a later done button only sends the strip up.
    ASSERT_TRUE(tapBedItem(2));
    ASSERT_TRUE(tapNode(thumbnail(2, 3)));
    EXPECT_EQ(bedItems[1]->getFileName(), "Rv_UseChader3.png");
    ASSERT_TRUE(stripStill());
    ASSERT_TRUE(tapNode(done()));
    // Longer than the 1.1 s in which the first ending played its stars, so a second ending would
    // have been heard by now.
    harness->advance(2);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
}

TEST_F(RoomCleanViewTest, OnlyTheCarpetRingsTheNextBedItemAgainOnEveryTap) {
    openRoom();
    ASSERT_TRUE(upToTheBed());
    // Leaves only the sheet untapped, so the next item to ring is bedItems[1] throughout.
    for (int kind : {1, 3}) ASSERT_TRUE(tapBedItem(kind));
    eng::Sprite* ring = hint(10)->ringOne();
    harness->advance(0.5);
    ASSERT_EQ(ring->getPosition(), bedItems[1]->getPosition());
    ASSERT_EQ(ring->getOpacity(), 255) << "the sheet's ring pulses";
    ASSERT_TRUE(tapBedItem(1));
    EXPECT_EQ(ring->getOpacity(), 255) << "a second pillow tap leaves the ring alone";
    // Tapped with tapNode so that the opacity is read at once, while the ring is hidden; 1.2 s
    // later it is back on the sheet.
    ASSERT_TRUE(tapNode(bedItems[2]));
    EXPECT_EQ(ring->getOpacity(), 0) << "the carpet hides it and rings again";
    harness->advance(1.2);
    EXPECT_EQ(ring->getPosition(), bedItems[1]->getPosition());
    EXPECT_EQ(ring->getOpacity(), 255);
}

TEST_F(RoomCleanViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    // The shared helper is handed a new scene, so openRoom is not called here.
    expectTheBackKeyToOpenAndCloseTheExitPopup(RoomCleanView::createScene());
}

}  // namespace
