// The Christmas bedroom played as a child would: the trash into the bin and the toys onto their
// places in either order, the frame, lamp and pillow, the five tools, a touch the system takes
// away, and the done button that leads on to the decoration.
#include "scenes/christmas/Christmas_Bedroom_Clean.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "game/scenes/christmas/ChristmasBedroomPlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

// Plays the bedroom from its opening to the scene change that follows the done button. Binning the
// trash and placing the toys brings in the tool column, the tools wear the dirt away, and the done
// button shows once the dirt is gone and the frame, lamp and pillow are fixed. Tests that need the
// tools therefore call openRoom() and then tidyUp() before touching a button. Coins, bursts,
// praise and the random seed are shared state, so loops over several cases reset the game state
// before reopening the room.
class ChristmasBedroomCleanTest : public gptest::ChristmasBedroomTest {
protected:
    /// Trash, toys and objects done; true once the tool column has come in.
    bool tidyUp(Where where = Where::current()) {
        // Button 5 is the last to enter, so once it takes taps the whole column is in. The frame,
        // lamp and pillow are left as they are, and a test that wants the done button taps them
        // itself.
        if (!binAllTrash(where) || !placeAllToys(where)) return false;
        return waitUntilReady(button(5), 4, where);
    }
    // The hand of entry 0, the one that blinks on the object to fix next. The room must be open,
    // as the array entry is dereferenced.
    [[nodiscard]] eng::Sprite* hand() const { return hnd_Christ_BedroomClean[0]->hand(); }
    // The sprite that marks where a tool rubs, at that tool's own offset from the finger.
    [[nodiscard]] eng::Sprite* probe() const { return picture("CloseNormal.png"); }
};

// --- set-up ----------------------------------------------------------------------------------

TEST_F(ChristmasBedroomCleanTest, TheChristmasMenuOpensItWithItsLayoutAndNoSpeechOrInterstitialOfItsOwn) {
    ASSERT_TRUE(openRoomFromTheChristmasMenu());
    EXPECT_EQ(how_open, 1) << "the menu's layout";
    EXPECT_TRUE(isLevelClean);
    // The room opened directly asks for no interstitial, as the back key test checks, so a count
    // of 1 here comes from the way through the menu.
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u) << "the menu's only";
    EXPECT_EQ(picture("GO_Coin.png")->getPosition(), Vec2(641, 719));
    EXPECT_EQ(picture("GUI_Progressbar_Back.png")->getPosition(), Vec2(790, 719));
    EXPECT_EQ(bin()->getPosition(), Vec2(946, 94)) << "the bin slid in";
    EXPECT_NE(harness->findByLabel("7"), nullptr);
    EXPECT_GE(timesPlayed("entry_Sound.mp3"), 1u);
    // Entries 0 to 11 must be filled and entry 12 must still be null, which fixes the number of
    // hints at twelve.
    for (int i = 0; i < 12; ++i) EXPECT_NE(hnd_Christ_BedroomClean[i], nullptr) << i;
    EXPECT_EQ(hnd_Christ_BedroomClean[12], nullptr);
    EXPECT_FALSE(anyButtonShows()) << "the tools wait for the tidying";
}

TEST_F(ChristmasBedroomCleanTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_Bedroom_Clean::createScene());
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u) << "the room asks for none";
}

// --- tidying ---------------------------------------------------------------------------------

struct DropCase {
    // Goes into the trace, so a failure names its row of the table.
    const char* what;
    bool isToy;
    int n;
    int dropOn;  // a toy: the place it is let go over; trash: 0 the bin's corner, -1 elsewhere
    // Whether the drop should pay and stay; otherwise the piece must fly home and remain playable.
    bool counts;
};

TEST_F(ChristmasBedroomCleanTest, TrashCountsWhereverItMeetsTheBinAndAToyOnlyOnItsOwnPlace) {
    const DropCase cases[] = {
        {"trash touching the bin at a corner", false, 1, 0, true},
        {"trash dropped elsewhere", false, 2, -1, false},
        {"toy 1 over place 2", true, 1, 2, false},
        {"toy 1 over its own place", true, 1, 1, true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        openRoom();
        eng::Sprite* piece = c.isToy ? dirtyToy(c.n) : trash(c.n);
        const Vec2 home = piece->getPosition();
        const size_t burstsBefore = bursts();
        Vec2 finger;
        if (c.isToy) {
            finger = fingerForPlace(c.dropOn);
        } else if (c.dropOn == 0) {
            // The trash (60 x 50) hangs 60 above the finger: its lower right corner on the bin's
            // upper left one.
            const eng::Rect box = bin()->getBoundingBox();
            // Half the trash is 30 wide and 25 high, so its centre lands at (minX - 30, maxY + 25)
            // and its box meets the bin's at a single point. A test that demanded a real overlap
            // would refuse this drop.
            finger = {box.getMinX() - 30, box.getMaxY() + 25 - 60};
        } else {
            finger = {300, 550};
        }
        // Seeding, drawing two numbers and seeding again with the same value lets the test know in
        // advance what the drop will draw. It holds as long as the drop's first two draws are the
        // resting point's x and then y.
        eng::seedArc4random(77);
        const uint32_t r1 = eng::arc4random(), r2 = eng::arc4random();
        eng::seedArc4random(77);
        ASSERT_TRUE(dragNode(piece, finger));
        if (!c.counts) {
            // The counter still reads 7, because a miss takes nothing off the trash left to bin.
            EXPECT_NE(harness->findByLabel("7"), nullptr);
            if (c.isToy) {
                for (int n = 1; n <= 8; ++n) EXPECT_EQ(place(n)->getOpacity(), 0) << "guide " << n;
            }
            harness->advance(0.2);
            EXPECT_EQ(piece->getPosition(), home) << "home in 0.2 s";
            EXPECT_EQ(piece->getLocalZOrder(), 1);
            // Half a second more gives a late burst or payment time to show itself before both are
            // ruled out.
            harness->advance(0.5);
            EXPECT_EQ(Total_Coin, 0);
            EXPECT_EQ(bursts(), burstsBefore);
            ASSERT_TRUE(dragNode(piece, {300, 500})) << "picked again";
            continue;
        }
        EXPECT_EQ(Total_Coin, 3) << "booked at once";
        if (c.isToy) {
            // One frame short of 0.2 s the toy is still gliding, so there is no burst yet and its
            // place is only half shown; the single step below completes the move.
            harness->advance(0.2 - 1.0 / 60);
            EXPECT_EQ(bursts(), burstsBefore);
            EXPECT_EQ(place(c.n)->getOpacity(), 150) << "its guide until the toy is in";
            for (int n = 2; n <= 8; ++n) EXPECT_EQ(place(n)->getOpacity(), 0) << "guide " << n;
            harness->step();
            EXPECT_EQ(bursts(), burstsBefore + 1);
            // The toy and its place swap: the clean picture goes to full opacity while the dirty
            // one drops to 0 on the same spot.
            EXPECT_EQ(place(c.n)->getOpacity(), 255);
            EXPECT_EQ(piece->getOpacity(), 0);
            EXPECT_EQ(piece->getPosition(), place(c.n)->getPosition());
        } else {
            EXPECT_NE(harness->findByLabel("6"), nullptr);
            // The 250 looks almost opaque but doubles as the mark of binned trash: binAllTrash()
            // skips a piece whose opacity is not 255.
            EXPECT_EQ(piece->getOpacity(), 250);
            EXPECT_EQ(piece->getParent(), bin());
            // The trash takes 0.4 s to settle, twice as long as a toy, and the burst again belongs
            // to the last frame.
            harness->advance(0.4 - 1.0 / 60);
            EXPECT_EQ(bursts(), burstsBefore);
            harness->step();
            EXPECT_EQ(bursts(), burstsBefore + 1);
            bool burstAtTheBin = false;
            for (eng::Node* system : harness->findByClass("ParticleSystem"))
                burstAtTheBin |= system->getPosition() == Vec2(939, 170);
            EXPECT_TRUE(burstAtTheBin);
            // The trash is now the bin's child, so this is in the bin's own coordinates. The
            // remainders keep x within 45 to 115 and y within 68 to 140.
            EXPECT_EQ(piece->getPosition(), Vec2(45 + r1 % 71, 68 + r2 % 73)) << "its drawn resting point";
        }
        // Done for good: binned (250) or placed (0), it ignores the finger.
        const int coins = Total_Coin;
        const Vec2 at = piece->getPosition();
        // A raw drag at the piece's place, since a finished piece is expected not to answer;
        // position and coins must both stay put.
        harness->drag(harness->centreOf(piece), {300, 500}, 10);
        harness->advance(0.5);
        EXPECT_EQ(piece->getPosition(), at);
        EXPECT_EQ(Total_Coin, coins);
    }
}

TEST_F(ChristmasBedroomCleanTest, EveryThirdDropPraisesCountingTrashAndToysTogether) {
    openRoom();
    ASSERT_TRUE(dragNode(trash(1), bin()));
    harness->advance(0.3);
    // The toy is the second drop. If trash and toys were counted apart, the next piece of trash
    // would be only the second of its kind and earn no praise.
    ASSERT_TRUE(dragNode(dirtyToy(1), fingerForPlace(1)));
    harness->advance(0.3);
    EXPECT_EQ(praiseCount(), 0u);
    ASSERT_TRUE(dragNode(trash(2), bin()));
    EXPECT_EQ(praiseCount(), 1u) << "the third drop";
    harness->advance(0.3);
    ASSERT_TRUE(dragNode(trash(3), bin()));
    harness->advance(0.3);
    ASSERT_TRUE(dragNode(dirtyToy(2), fingerForPlace(2)));
    // These are drops four and five, so the count stays at 1 until a sixth.
    EXPECT_EQ(praiseCount(), 1u);
}

TEST_F(ChristmasBedroomCleanTest, EitherTidyingOrderBringsTheObjectsHintAndTheToolsOnlyAtTheFifteenthDrop) {
    for (bool toysFirst : {false, true}) {
        SCOPED_TRACE(toysFirst ? "toys first" : "trash first");
        resetGameStateForTests();
        openRoom();
        ASSERT_TRUE(toysFirst ? placeAllToys() : binAllTrash());
        // Button 5 sets off 2.0 s after the final drop, so 3 s would be long enough to reveal
        // tools that came in after one task alone.
        harness->advance(3);
        EXPECT_FALSE(anyButtonShows()) << "one task still open";
        const size_t entries = timesPlayed("entry_Sound.mp3");
        if (toysFirst) {
            ASSERT_TRUE(binAllTrash());
        } else {
            ASSERT_TRUE(placeAllToys());
        }
        // The schedule below is measured from this final drop.
        const double last = harness->now();
        harness->advance(0.15);
        EXPECT_EQ(hand()->getPosition(), frame()->getPosition()) << "the hand blinks on the frame";
        for (int k = 0; k < 5; ++k) {
            // The target time is absolute and the current time is taken off it, so the small
            // advances do not add up to a drift. For k = 2 it stops one frame before last + 1.6 s,
            // and two frames later the third entry sound must have played.
            harness->advance(last + 1.2 + 0.2 * k - 1.0 / 60 - harness->now());
            EXPECT_EQ(timesPlayed("entry_Sound.mp3"), entries + k) << "button " << k + 1;
            harness->advance(2.0 / 60);
            EXPECT_EQ(timesPlayed("entry_Sound.mp3"), entries + k + 1) << "button " << k + 1;
        }
        ASSERT_TRUE(waitUntilReady(button(5), 1));
        // Seven pieces of trash and eight toys are the fifteen drops, worth 45 coins.
        EXPECT_EQ(Total_Coin, 3 * 15);
    }
}

TEST_F(ChristmasBedroomCleanTest, TheObjectsFixOnceEachAtAnyTimeAndNoneBlinksWhenAllAreFixedEarly) {
    openRoom();
    ASSERT_TRUE(tapNode(frame()));
    EXPECT_EQ(frame()->getFileName(), "Christmas_BDC_Frame1.png");
    // As with binned trash, 250 instead of 255 goes with an object that is done.
    EXPECT_EQ(frame()->getOpacity(), 250);
    EXPECT_EQ(Total_Coin, 3);
    const size_t burstsBefore = bursts();
    harness->advance(0.1);
    EXPECT_EQ(bursts(), burstsBefore + 1) << "after 0.1 s";
    // With the frame fixed the hint moves to the next object still open, even though the tidying
    // has not begun.
    EXPECT_EQ(hand()->getPosition(), lamp()->getPosition()) << "the hand blinks on the lamp";

    ASSERT_TRUE(tapNode(lamp()));
    EXPECT_EQ(lamp()->getFileName(), "Christmas_BDC_Lamp1.png");
    harness->advance(0.15);
    EXPECT_EQ(hand()->getPosition(), pillow()->getPosition() - Vec2(30, 30)) << "then on the pillow";
    ASSERT_TRUE(tapNode(pillow()));
    EXPECT_EQ(pillow()->getRotation(), 0);
    EXPECT_EQ(pillow()->getOpacity(), 250);
    EXPECT_EQ(Total_Coin, 9);

    // Raw taps, because fixed objects should ignore them; the total staying at 9 shows that none
    // pays twice.
    for (eng::Sprite* object : {frame(), lamp(), pillow()}) harness->tap(harness->centreOf(object));
    harness->advance(0.3);
    EXPECT_EQ(Total_Coin, 9) << "each fixes once";

    ASSERT_TRUE(tidyUp());
    // The hint normally starts when the tidying ends, but here no object is left for it to point
    // at.
    EXPECT_EQ(hand()->getOpacity(), 0) << "no blink at the tools' entry";
    // The objects and the tidying are done, yet the dirt is untouched, so the button must stay
    // hidden.
    EXPECT_FALSE(doneButton()->isVisible());
}

// --- the tools -------------------------------------------------------------------------------

struct ToolCase {
    // The tool picked up and rubbed with, numbered from 1 as its button is.
    int tool;
    int otherTool;  // whose dirt must not change
    // The angle, in degrees, expected of the hint arrow while this tool is held.
    int arrowRotation;
};

TEST_F(ChristmasBedroomCleanTest, EachToolTakesFortyNineMovesADirtAndTouchesNoOtherFamily) {
    const ToolCase cases[] = {{1, 2, 30}, {2, 1, 30}, {3, 1, 120}, {4, 5, 30}, {5, 4, 30}};
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.tool);
        resetGameStateForTests();
        openRoom();
        ASSERT_TRUE(tidyUp());
        eng::Sprite* target = dirt(c.tool, 1);
        // The other family's opacities are kept from before the rub, so any wear on them shows up
        // in the comparison at the end.
        std::vector<uint8_t> others;
        for (int n = 1; n <= tool(c.otherTool).dirts; ++n)
            others.push_back(dirt(c.otherTool, n)->getOpacity());
        // The last argument keeps the finger down, so the 49th move below continues the same rub.
        ASSERT_TRUE(rubWith(button(c.tool), fingerFor(c.tool, 1), 48, false));
        // Each move takes 5 off: 255 - 48 * 5 = 15. The next would leave 10, but the dirt is then
        // removed whole, which is why 49 moves are enough.
        EXPECT_EQ(target->getOpacity(), 15);
        EXPECT_EQ(hnd_Christ_BedroomClean[1]->arrow()->getRotation(), c.arrowRotation);
        EXPECT_EQ(hnd_Christ_BedroomClean[1]->arrow()->getPosition().x, dirt(c.tool, 2)->getPosition().x)
            << "over the family's second piece";
        const int coins = Total_Coin;
        const size_t praise = praiseCount(), burstsBefore = bursts();
        moreMoves(fingerFor(c.tool, 1), 1);
        EXPECT_EQ(target->getOpacity(), 0);
        EXPECT_EQ(Total_Coin, coins + 3);
        EXPECT_EQ(praiseCount(), praise + 1);
        // One frame is all the burst may take, unlike the delayed ones for trash and toys.
        harness->step();
        EXPECT_EQ(bursts(), burstsBefore + 1) << "at once";
        harness->touchUp(0, fingerFor(c.tool, 1));
        for (int n = 1; n <= tool(c.otherTool).dirts; ++n)
            EXPECT_EQ(dirt(c.otherTool, n)->getOpacity(), others[static_cast<size_t>(n - 1)]);
        // Other dirt of this family remains, so the button must come back at full opacity and not
        // at the 180 of a finished tool.
        ASSERT_TRUE(waitUntilReady(button(c.tool), 2));
        EXPECT_EQ(button(c.tool)->getOpacity(), 255) << "put down unfinished";
    }
}

TEST_F(ChristmasBedroomCleanTest, TheProbeSitsAtEachToolsOffsetAndOneMoveCanWearTwoMarks) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    const Vec2 finger{500, 400};
    ASSERT_TRUE(rubWith(button(4), finger, 1));
    // The move leaves the probe where it was; the lift parks it.
    ASSERT_TRUE(waitUntilReady(button(4), 2));
    // The finger stays down here, because lifting it would park the probe before its position
    // could be read.
    ASSERT_TRUE(rubWith(button(4), finger, 1, false));
    // The one move stands half a unit right of the finger.
    EXPECT_EQ(probe()->getPosition(), finger + Vec2(0.5f - 20, -200)) << "the broom's tip 200 below";
    harness->touchUp(0, finger);
    ASSERT_TRUE(waitUntilReady(button(1), 2));
    ASSERT_TRUE(rubWith(button(1), finger, 1, false));
    EXPECT_EQ(probe()->getPosition(), finger + Vec2(0.5f - 20, 100)) << "the spray's 100 above, 20 left";
    harness->touchUp(0, finger);

    // Marks 2 and 3 lie 20 apart: a probe between them wears both.
    eng::Sprite* two = dirt(1, 2);
    eng::Sprite* three = dirt(1, 3);
    // The midpoint is about 10 from either mark, near enough for the probe to touch both with the
    // same move.
    const Vec2 between = (harness->centreOf(two) + harness->centreOf(three)) / 2;
    ASSERT_TRUE(waitUntilReady(button(1), 2));
    const int coins = Total_Coin;
    // Taking the spray's offset (-20, 100) away from the target gives the finger position that
    // puts the probe on the midpoint.
    ASSERT_TRUE(rubWith(button(1), between - Vec2(-20, 100), 49));
    EXPECT_EQ(two->getOpacity(), 0);
    EXPECT_EQ(three->getOpacity(), 0);
    // Two marks worn out by the same 49 moves pay 3 coins each.
    EXPECT_EQ(Total_Coin, coins + 6);
}

TEST_F(ChristmasBedroomCleanTest, TheDusterPutDownHalfWayGoesOnAndAFinishedButtonRefuses) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    ASSERT_TRUE(rubWith(button(3), fingerFor(3, 1), 20));
    // Twenty moves at 5 each: 255 - 100 = 155. The wear must survive putting the tool down, or the
    // 29 moves below would not finish the mark.
    EXPECT_EQ(dirt(3, 1)->getOpacity(), 155);
    ASSERT_TRUE(waitUntilReady(button(3), 2));
    ASSERT_TRUE(rubWith(button(3), fingerFor(3, 1), 29));
    EXPECT_EQ(dirt(3, 1)->getOpacity(), 0) << "20 and 29 moves make 49";
    ASSERT_TRUE(finishTool(3));
    harness->advance(0.5);
    EXPECT_EQ(button(3)->getOpacity(), 180);
    EXPECT_EQ(icon(3)->getOpacity(), 180);
    // Button 5 taking taps shows that the column is back in use, so the refusal that follows
    // concerns button 3 alone.
    ASSERT_TRUE(waitUntilReady(button(5), 2));
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button(3)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "a finished tool cannot be taken";
}

TEST_F(ChristmasBedroomCleanTest, TheWaterSoundStartsOnTheFirstMoveWaitsItsWindowAndStopsAtTheLift) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    const Vec2 away{600, 500};
    ASSERT_TRUE(rubWith(button(5), away, 1, false));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "the first move";
    // At 60 moves a second the 3.39 s window is 203.4 moves. The first move and these stay just
    // inside it, and the three below carry the rub past its end.
    moreMoves(away, 3.39 * 60 - 2);
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "not again within 3.39 s";
    moreMoves(away, 3);
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u);
    harness->touchUp(0, away);
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3")) << "stopped at the lift";
}

// --- a touch the system takes away -----------------------------------------------------------

TEST_F(ChristmasBedroomCleanTest, ATouchTakenAwayWhileHoldingSendsTheThingHomeAndTheNextPickWorks) {
    for (const char* what : {"trash", "toy", "tool"}) {
        SCOPED_TRACE(what);
        resetGameStateForTests();
        openRoom();
        const std::string kind = what;
        if (kind == "tool") {
            // The tool buttons come in only after the tidying, while trash and toys can be picked
            // up at once.
            ASSERT_TRUE(tidyUp());
        }
        eng::Node* held = kind == "trash" ? static_cast<eng::Node*>(trash(3))
                          : kind == "toy" ? static_cast<eng::Node*>(dirtyToy(3))
                                          : static_cast<eng::Node*>(button(2));
        // Read before the touch goes down, as the held piece then follows the finger.
        const Vec2 home = held->getPosition();
        harness->touchDown(0, harness->centreOf(held));
        harness->touchMove(0, {500, 500});
        harness->step();
        // The system takes the touch away in mid-air, so the piece must be released without an
        // ordinary lift.
        harness->touchCancel(0);
        harness->advance(0.5);
        if (kind == "tool") {
            EXPECT_EQ(picture("Christmas_BDC_UseWallTool.png")->getOpacity(), 0) << "given back";
            ASSERT_TRUE(waitUntilReady(button(2), 2));
            EXPECT_EQ(icon(2)->getOpacity(), 255);
            ASSERT_TRUE(rubWith(button(2), fingerFor(2, 1), 49));
            EXPECT_EQ(dirt(2, 1)->getOpacity(), 0) << "taken again";
        } else {
            EXPECT_EQ(held->getPosition(), home);
            if (kind == "toy") {
                // The guide shown for a carried toy must vanish too, or it would stay behind as a
                // ghost on its place.
                for (int n = 1; n <= 8; ++n) EXPECT_EQ(place(n)->getOpacity(), 0) << "guide " << n;
                ASSERT_TRUE(dragNode(held, fingerForPlace(3)));
            } else {
                ASSERT_TRUE(dragNode(held, bin()));
            }
            // The state was reset for this round, so 3 coins mean that the cancelled carry paid
            // nothing and the drop after it paid once.
            EXPECT_EQ(Total_Coin, 3) << "the next pick works";
        }
    }
}

// --- the end ---------------------------------------------------------------------------------

TEST_F(ChristmasBedroomCleanTest, TheDoneButtonNeedsAllFiveFamiliesAndTheThreeObjectsAndLeadsOnOnce) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    ASSERT_TRUE(finishAllTools());
    harness->advance(0.5);
    // This order leaves the objects for last, so the tap on the pillow is what completes the set.
    EXPECT_FALSE(doneButton()->isVisible()) << "the objects are still to fix";
    ASSERT_TRUE(tapNode(frame()));
    ASSERT_TRUE(tapNode(lamp()));
    EXPECT_FALSE(doneButton()->isVisible());
    ASSERT_TRUE(tapNode(pillow()));
    EXPECT_TRUE(doneButton()->isVisible());
    // Fifteen drops, twenty pieces of dirt (7 + 3 + 4 + 3 + 3) and three objects make 38 rewards
    // of 3, or 114 coins.
    EXPECT_EQ(Total_Coin, 3 * 38);
    harness->advance(0.65);
    EXPECT_EQ(button(1)->getPosition().x, 1500) << "each pulse sends the column out";

    ASSERT_TRUE(tapNode(doneButton()));
    const double tapped = harness->now();
    harness->advance(0.5);
    // The second tap falls inside the 1.2 s between the first tap and the scene change, while the
    // button is still there to be hit.
    ASSERT_TRUE(tapNode(doneButton()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_BedroomCleanDecoreView"; }, 1.5));
    // The tolerance of 0.02 s is just over one frame of 1/60 s.
    EXPECT_NEAR(harness->sceneChanges().back().time - tapped, 1.2, 0.02);
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_TRUE(isInTransition());
    harness->advance(2.0 / 60);
    EXPECT_FALSE(isInTransition()) << "a 0.3 s fade";
    // A second change started by the later tap would come about 1.7 s after the first tap, so two
    // more seconds would bring it to light.
    harness->advance(2);
    size_t decorations = 0;
    for (const auto& change : harness->sceneChanges())
        decorations += change.name == "Christmas_BedroomCleanDecoreView";
    EXPECT_EQ(decorations, 1u) << "two taps, one scene";
    // Leaving the room for the decoration must not yet store the level as done.
    EXPECT_FALSE(harness->store().hasKey("isLevelDone0"));
}

}  // namespace
