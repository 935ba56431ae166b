// The first bedroom played as a child would: the waste into the bin and the toys onto their places
// in either order, the frame and the lamp, the five tools, and the end that leads on to the
// decoration.
#include "scenes/bedrooms/Bedroom_Clean.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

class BedroomCleanTest : public gptest::FirstBedroomTest {};

// --- tidying ---------------------------------------------------------------------------------

struct TidyCase {
    // Names the case in the failure trace.
    const char* what;
    bool isToy;
    int n;
    int dropOn;  // a toy: the place it is let go over; waste: 0 the bin's edge, -1 elsewhere
    // Whether the drop pays its coins and uses up the piece; otherwise the piece must fly home and
    // stay usable.
    bool counts;
};

TEST_F(BedroomCleanTest, WasteCountsWhereverItMeetsTheBinAndAToyOnlyOnItsOwnPlace) {
    const TidyCase cases[] = {
        {"a waste touching the bin's edge", false, 1, 0, true},
        {"a waste dropped elsewhere", false, 2, -1, false},
        {"toy 1 over place 2", true, 1, 2, false},
        {"toy 1 over its own place", true, 1, 1, true},
    };
    for (const TidyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset also touches the flags a room starts from, so isLevelClean is set again before
        // each opening.
        resetGameStateForTests();
        isLevelClean = true;
        openRoom();
        eng::Sprite* piece = c.isToy ? dirtyToy(c.n) : waste(c.n);
        // Noted before the drag, since a drop that does not count has to bring the piece back to
        // exactly this point.
        const Vec2 home = piece->getPosition();
        const size_t burstsBefore = bursts();
        Vec2 finger;
        if (c.isToy) {
            // For a toy the case names the place and not the toy's own number, so toy 1 can be
            // carried to place 2.
            finger = fingerForPlace(c.dropOn);
        } else if (c.dropOn == 0) {
            // The waste (80 x 60) hangs 60 above the finger: its right edge on the bin's left edge.
            finger = {bin()->getBoundingBox().getMinX() - 40, 44};
        } else {
            finger = {300, 550};
        }
        ASSERT_TRUE(dragNode(piece, finger));
        if (!c.counts) {
            // The label counts the waste still lying about. It starts at 7 and only a binned waste
            // lowers it, so a misplaced toy leaves it alone as well.
            EXPECT_NE(harness->findByLabel("7"), nullptr);
            for (int n = 1; n <= 9; ++n) EXPECT_EQ(place(n)->getOpacity(), 0) << "guide " << n;
            harness->advance(0.2);
            // The flight home takes at most 0.2 s. The further 0.3 s catch a coin or a burst that
            // came late.
            EXPECT_EQ(piece->getPosition(), home);
            harness->advance(0.3);
            EXPECT_EQ(Total_Coin, 0);
            EXPECT_EQ(bursts(), burstsBefore);
            // A failed drop must not lock the piece.
            ASSERT_TRUE(dragNode(piece, {300, 500})) << "picked again";
            continue;
        }
        EXPECT_EQ(Total_Coin, 3) << "booked at once";
        if (c.isToy) {
            // Tag 100 marks a toy as placed. It is set at the drop, while the toy is still on its
            // way in.
            EXPECT_EQ(piece->getTag(), 100);
            EXPECT_EQ(timesPlayed("Toy_Put.mp3"), 1u);
            // Stops one frame before the toy arrives: its guide is still faint and no burst has
            // come. The next step brings the burst, fills the place and hides the toy, all in one
            // frame.
            harness->advance(0.2 - 1.0 / 60);
            EXPECT_EQ(bursts(), burstsBefore);
            EXPECT_EQ(place(c.n)->getOpacity(), 150) << "its guide until the toy is in";
            harness->step();
            EXPECT_EQ(bursts(), burstsBefore + 1);
            EXPECT_EQ(place(c.n)->getOpacity(), 255);
            EXPECT_EQ(piece->getOpacity(), 0);
            EXPECT_FALSE(harness->reach(piece)) << "never picked again";
        } else {
            EXPECT_NE(harness->findByLabel("6"), nullptr);
            // The binned waste reads 250 straight after the drop, hardly different from full to
            // the eye.
            EXPECT_EQ(piece->getOpacity(), 250);
            // The burst for waste comes after 0.4 s, twice the time a toy takes.
            harness->advance(0.4 - 1.0 / 60);
            EXPECT_EQ(bursts(), burstsBefore);
            harness->step();
            EXPECT_EQ(bursts(), burstsBefore + 1);
        }
    }
}

TEST_F(BedroomCleanTest, WhileAToyIsCarriedTheOpenPlacesShowFaintlyAndTheFilledOnesFully) {
    openRoom();
    ASSERT_TRUE(dragNode(dirtyToy(3), fingerForPlace(3)));
    harness->advance(0.5);
    ASSERT_EQ(place(3)->getOpacity(), 255);
    // Pressed and moved by hand instead of with dragNode, because the guides have to be read while
    // the toy is still held.
    harness->touchDown(0, harness->centreOf(dirtyToy(5)));
    harness->touchMove(0, {500, 400});
    harness->step();
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(place(n)->getOpacity(), n == 3 ? 255 : 150) << n;
    harness->touchUp(0, {500, 400});
    // No step in between: the lift itself hides the open guides, while the filled place 3 stays.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(place(n)->getOpacity(), n == 3 ? 255 : 0) << n;
}

TEST_F(BedroomCleanTest, OneTouchOverAWasteAndAToyTakesTheToyAndLeavesTheWasteRaised) {
    openRoom();
    // Waste 2 (302, 130) and toy 9 (343, 150) overlap about (320, 135).
    const Vec2 both{320, 135};
    // Both boxes must really contain the point, or the drag below would test only one piece.
    ASSERT_TRUE(waste(2)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(dirtyToy(9)->getBoundingBox().containsPoint(both));
    const Vec2 wasteHome = waste(2)->getPosition();
    // Released on the toy's place. Only the toy may travel, though the waste lies under the same
    // finger.
    harness->drag(both, fingerForPlace(9), 10);
    EXPECT_EQ(dirtyToy(9)->getTag(), 100) << "the toy went to its place";
    EXPECT_EQ(waste(2)->getPosition(), wasteHome) << "the waste stayed";
    // The press did reach the waste and raised it to 10, but the toy took over the drag. The waste
    // must not be left stuck in that state, hence the binning below.
    EXPECT_EQ(waste(2)->getLocalZOrder(), 10) << "raised";
    harness->advance(0.5);
    ASSERT_TRUE(dragNode(waste(2), bin())) << "and can still be binned";
    EXPECT_NE(harness->findByLabel("6"), nullptr);
}

TEST_F(BedroomCleanTest, TheFrameFirstPaysABurstAndTheLampThenBlinksASecondFrameTapDoesNothing) {
    openRoom();
    // The frame goes first here; the hand then points to the lamp as the tap still to be done.
    ASSERT_TRUE(tapNode(frame()));
    EXPECT_EQ(frame()->getFileName(), "BD_frame_1.png");
    EXPECT_EQ(frame()->getOpacity(), 250);
    EXPECT_EQ(Total_Coin, 3);
    const size_t burstsBefore = bursts();
    harness->advance(0.1);
    EXPECT_EQ(bursts(), burstsBefore + 1);
    eng::Sprite* hand = hnd_BedroomClean[0]->hand();
    EXPECT_EQ(hand->getPosition(), lamp()->getPosition()) << "the hand blinks on the lamp";
    harness->advance(0.3);
    // The hand blinks, so its opacity is read 0.3 s later, when it must be partly or fully
    // visible.
    EXPECT_GT(hand->getOpacity(), 0);

    ASSERT_TRUE(tapNode(frame()));
    harness->advance(0.2);
    EXPECT_EQ(Total_Coin, 3) << "a second tap pays nothing";
    EXPECT_EQ(bursts(), burstsBefore + 1);
    ASSERT_TRUE(tapNode(lamp()));
    EXPECT_EQ(lamp()->getFileName(), "BD_lamp_1.png");
    // The lamp pays 3 on top of the frame's 3; the second tap on the frame added nothing.
    EXPECT_EQ(Total_Coin, 6);
}

TEST_F(BedroomCleanTest, EitherTidyingOrderBringsTheOneToolEntryAndNoButtonShowsBefore) {
    for (bool toysFirst : {false, true}) {
        SCOPED_TRACE(toysFirst ? "toys first" : "waste first");
        resetGameStateForTests();
        isLevelClean = true;
        openRoom();
        if (toysFirst) {
            ASSERT_TRUE(placeAllToys());
        } else {
            ASSERT_TRUE(binAllWaste());
        }
        // Well beyond the 1.2 s after which the tools come in, so an entry started by the first
        // task alone would show by now.
        harness->advance(3);
        EXPECT_FALSE(anyButtonShows()) << "one task still open";
        const size_t entries = timesPlayed("entry_Sound.mp3");
        if (toysFirst) {
            ASSERT_TRUE(binAllWaste());
        } else {
            ASSERT_TRUE(placeAllToys());
        }
        // Stops 0.05 s early and not just one frame, which leaves room for the time the last drop
        // itself takes.
        harness->advance(1.2 - 0.05);
        EXPECT_FALSE(anyButtonShows());
        // Waits for the fifth button, then expects all five to be reachable.
        ASSERT_TRUE(waitUntilReady(button(5), 2));
        for (int t = 1; t <= 5; ++t) EXPECT_TRUE(harness->reach(button(t))) << t;
        EXPECT_EQ(timesPlayed("entry_Sound.mp3"), entries + 5) << "one entry, each button sounding";
        // Seven waste and nine toys, 16 pieces at 3 coins: 48, whichever group came first.
        EXPECT_EQ(Total_Coin, 3 * 16);
    }
}

// --- the tools -------------------------------------------------------------------------------

struct ToolCase {
    int tool;
    int otherTool;  // whose dirt lies under the same finger and must not change
    // Tilt in degrees of the hint arrows over the family's dirts.
    int arrowRotation;
};

TEST_F(BedroomCleanTest, EachToolTakesTwentyFiveMovesADirtAndTouchesNoOtherFamily) {
    // Tools 1 and 2 are checked against each other, as are 4 and 5, while 3 is checked against 1.
    // Only the arrows of tool 3 are tilted by 120 instead of 30.
    const ToolCase cases[] = {{1, 2, 30}, {2, 1, 30}, {3, 1, 120}, {4, 5, 30}, {5, 4, 30}};
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.tool);
        resetGameStateForTests();
        isLevelClean = true;
        openRoom();
        ASSERT_TRUE(tidyUp());
        eng::Sprite* target = dirt(c.tool, 1);
        eng::Sprite* other = dirt(c.otherTool, 1);
        // The last argument keeps the finger down, so the 25th move can follow in the same drag.
        // At 10 a move, 24 moves bring 255 down to 15.
        ASSERT_TRUE(rubWith(button(c.tool), fingerFor(c.tool, 1), 24, false));
        EXPECT_EQ(target->getOpacity(), 15);
        EXPECT_EQ(other->getOpacity(), 255);
        EXPECT_EQ(hnd_BedroomClean[12]->hand()->getOpacity(), 0)
            << "the tool hint hides while a tool is held";
        // The arrows over the family's other dirts, tilted the family's way.
        EXPECT_EQ(hnd_BedroomClean[1]->arrow()->getRotation(), c.arrowRotation);
        // The arrow at index 1 belongs to dirt 2. Only x is compared, so its height above the dirt
        // is left open.
        EXPECT_EQ(hnd_BedroomClean[1]->arrow()->getPosition().x, dirt(c.tool, 2)->getPosition().x);
        const int coins = Total_Coin;
        const size_t praise = praiseCount();
        // The 25th move clears the dirt to 0 and not to the 5 that another 10 would leave, and
        // pays its coins and its praise once.
        moreMoves(fingerFor(c.tool, 1), 1);
        EXPECT_EQ(target->getOpacity(), 0);
        EXPECT_EQ(Total_Coin, coins + 3);
        EXPECT_EQ(praiseCount(), praise + 1);
        // Lifted by hand, because the rub above left the finger down.
        harness->touchUp(0, fingerFor(c.tool, 1));
        // Put down unfinished: its button comes back at full opacity.
        ASSERT_TRUE(waitUntilReady(button(c.tool), 2));
        EXPECT_EQ(button(c.tool)->getOpacity(), 255);
        EXPECT_EQ(icon(c.tool)->getOpacity(), 255);
    }
}

TEST_F(BedroomCleanTest, AFamilyFinishedMidDragEndsTheDragAndDimsItsButton) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    // The first two dirts are rubbed in drags of their own. The third is finished with the finger
    // still down, which is the moment under test.
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(waitUntilReady(button(4), 2));
        ASSERT_TRUE(rubWith(button(4), fingerFor(4, n), 25));
    }
    ASSERT_TRUE(waitUntilReady(button(4), 2));
    ASSERT_TRUE(rubWith(button(4), fingerFor(4, 3), 25, false));
    ASSERT_EQ(dirt(4, 3)->getOpacity(), 0);
    eng::Sprite* broom = picture("KC_Use_broom.png");
    // A point 150 to the right, where the broom would follow the finger if the drag were still
    // alive.
    const Vec2 elsewhere = fingerFor(4, 3) + Vec2(150, 0);
    moreMoves(elsewhere, 5);
    EXPECT_NE(broom->getPosition(), elsewhere) << "the drag has ended: the broom flies home";
    harness->touchUp(0, elsewhere);
    harness->advance(0.5);
    // 180 is the look of a finished tool; one put down with dirt left returns at 255.
    EXPECT_EQ(button(4)->getOpacity(), 180);
    EXPECT_EQ(icon(4)->getOpacity(), 180);
    EXPECT_EQ(broom->getOpacity(), 0);
    const size_t taps = timesPlayed("tap button.mp3");
    // Waits until another tool is ready, so that the refusal below is due to the finished family
    // and not to buttons that are still away.
    ASSERT_TRUE(waitUntilReady(button(5), 2));
    harness->tap(harness->centreOf(button(4)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "a finished tool cannot be taken";
}

TEST_F(BedroomCleanTest, AReleasedToolBringsTheHintBackFromTheFirstUnfinishedFamily) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    eng::Sprite* hand = hnd_BedroomClean[12]->hand();
    // The hand leads from a button to its family's first dirt, round after round.
    auto leads = [&](int t, int n) {
        // The hand must be seen exactly on the button first and on the dirt after it. The second
        // wait only starts once the first has succeeded, so a hand going the other way round does
        // not pass by chance.
        return advanceUntil([&] { return hand->getPosition() == button(t)->getPosition(); }, 2) &&
               advanceUntil([&] { return hand->getPosition() == dirt(t, n)->getPosition(); }, 2);
    };
    EXPECT_TRUE(leads(1, 1)) << "from button 1 at the entry";
    ASSERT_TRUE(finishTool(1));
    ASSERT_TRUE(waitUntilReady(button(3), 2));
    // Tool 3 is used last and left unfinished. The hint must still go to tool 2, so it follows the
    // order of the families and not the latest use.
    ASSERT_TRUE(rubWith(button(3), fingerFor(3, 1), 5));  // put down unfinished
    ASSERT_TRUE(waitUntilReady(button(3), 2));
    EXPECT_TRUE(leads(2, 1)) << "button 2 is the first unfinished";
}

TEST_F(BedroomCleanTest, ThePuddleSoundPlaysOncePerDragShorterThanItsWindow) {
    openRoom();
    ASSERT_TRUE(tidyUp());
    const Vec2 away{600, 500};
    // At one move a frame, 60 moves last a second, well inside the sound's window.
    ASSERT_TRUE(rubWith(button(5), away, 60));  // a second of moves
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u);
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3")) << "stopped at the lift";
    ASSERT_TRUE(waitUntilReady(button(5), 2));
    ASSERT_TRUE(rubWith(button(5), away, 10));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u) << "the next drag starts it again";
    ASSERT_TRUE(waitUntilReady(button(5), 2));
    // 3.5 x 60 = 210 moves, or 3.5 s. The sound plays at the start and once more after 3.39 s,
    // which takes the count from 2 to 4.
    ASSERT_TRUE(rubWith(button(5), away, 3.5 * 60));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 4u) << "a drag longer than 3.39 s hears it twice";
}

// --- the end ---------------------------------------------------------------------------------

TEST_F(BedroomCleanTest, TheRoomEndsWhenTheToolsAndBothTapsAreDoneInEitherOrder) {
    for (bool tapsLast : {false, true}) {
        SCOPED_TRACE(tapsLast ? "the lamp tap last" : "the fifth family last");
        resetGameStateForTests();
        isLevelClean = true;
        // Each round needs a fresh store, as the first one writes the key that is checked below.
        harness->reopenStore();
        openRoom();
        ASSERT_TRUE(tidyUp());
        if (!tapsLast) {
            ASSERT_TRUE(tapFrameAndLamp());
        }
        const size_t stars = timesPlayed("ending particle.mp3");
        // Four families are finished by the helper. The fifth is rubbed dirt by dirt, so that the
        // moment of its last move is known.
        for (int t = 1; t <= 4; ++t) ASSERT_TRUE(finishTool(t));
        for (int n = 1; n <= 2; ++n) {
            ASSERT_TRUE(waitUntilReady(button(5), 2));
            ASSERT_TRUE(rubWith(button(5), fingerFor(5, n), 25));
        }
        ASSERT_TRUE(waitUntilReady(button(5), 2));
        ASSERT_TRUE(rubWith(button(5), fingerFor(5, 3), 25, false));
        // Read before the lift, because the room ends at the move that clears the last dirt. When
        // the taps come last, the lamp's tap replaces this time.
        double ended = harness->now();
        harness->touchUp(0, fingerFor(5, 3));
        if (tapsLast) {
            harness->advance(0.1);
            EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + 1) << "stars at the fifth family";
            // The tools alone do not end the room, and neither does the first of the two taps.
            EXPECT_FALSE(isLevel_Done[0]);
            ASSERT_TRUE(tapNode(frame()));
            harness->advance(0.1);
            EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + 2) << "and at each later tap";
            EXPECT_FALSE(isLevel_Done[0]);
            ASSERT_TRUE(tapNode(lamp()));
            ended = harness->now();
        }
        EXPECT_TRUE(isLevel_Done[0]);
        // Reopening drops whatever was only in memory, so the key must have been written out.
        harness->reopenStore();
        EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone0")) << "flushed";
        harness->advance(0.1);
        // With the taps last, the fifth family and the frame give one fall each and the lamp two,
        // its own and the end's: 4. Otherwise the last dirt brings both falls at once: 2.
        EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + (tapsLast ? 4 : 2)) << "the stars fall twice";
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BedroomDecoration"; }, 1.5));
        EXPECT_NEAR(harness->sceneChanges().back().time - ended, 1.0, 0.02);
        EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
        ASSERT_TRUE(isInTransition()) << harness->now() - ended;
        // One frame before the fade's end the change is still running; two more frames take it
        // past the end.
        harness->advance(0.2 - 1.0 / 60);
        EXPECT_TRUE(isInTransition());
        harness->advance(2.0 / 60);
        EXPECT_FALSE(isInTransition()) << "a 0.2 s fade";
        // 16 tidied pieces, 2 taps and 20 dirts, 38 in all at 3 coins: 114.
        EXPECT_EQ(Total_Coin, 3 * 38);
    }
}

TEST_F(BedroomCleanTest, TheEndStarsFallFromTheMiddleOfAWindowOfAnotherShape) {
    // Set before the room opens, so the scene is laid out for this size from the start.
    eng::Director::getInstance()->setDesignResolutionSize(1136, 640);
    openRoom();
    ASSERT_TRUE(tidyUp());
    ASSERT_TRUE(tapFrameAndLamp());
    for (int t = 1; t <= 5; ++t) ASSERT_TRUE(finishTool(t));
    ASSERT_TRUE(isLevel_Done[0]);
    // Finds the falling stars by their type and file; the cast gives null for other nodes, which
    // are skipped.
    std::vector<eng::Node*> stars = harness->findAll([](eng::Node* n) {
        auto* system = dynamic_cast<eng::ParticleSystem*>(n);
        return system && system->getFileName() == "fallingstar.plist";
    });
    ASSERT_EQ(stars.size(), 2u) << "at the fifth family, and at the end";
    // Half of 1136 x 640. Stars placed at a fixed point for another window shape would miss it.
    for (eng::Node* system : stars) EXPECT_EQ(system->getPosition(), Vec2(568, 320));
}

TEST_F(BedroomCleanTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Bedroom_Clean::createScene());
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u) << "one request at set-up";
}

}  // namespace
