// The second bedroom played as a child would: the rubbish into the bin, the toys onto their
// silhouettes, the frame and the lamp, the paged tools, and the fan's close-up and its way back.
#include "scenes/bedrooms/Bedroom_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kBedroomTools;
using gptest::kOverTheBin;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Where the bin and the pieces end up, in the room's coordinates. The bin starts 500 further
// right, at (1358, 110), and slides to kBinIn. A binned piece shrinks to nothing at kLanding, a
// little above the bin's own position.
constexpr Vec2 kBinIn{858, 110};
constexpr Vec2 kLanding{850, 80};

// Tools, stains and puddles are numbered from 1 here, while kBedroomTools and thumbs are indexed
// from 0, hence the n - 1 throughout.
class Bedroom_ViewTest : public gptest::SecondBedroomTest {
protected:
    // The switch belongs to the director's dispatcher and not to the room, so the answer holds for
    // whichever scene is shown, also while the close-up covers the room.
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return picture(kBedroomTools[tool - 1].dirt, n);
    }
    // The screen point for the finger, which differs from the stain's own place because a tool
    // rubs at its probe, an offset from the finger.
    [[nodiscard]] Vec2 fingerOn(int tool, int n) const {
        return fingerOver(kBedroomTools, tool, dirt(tool, n));
    }
    /// Tools 1 to 5 finished, each on its own page.
    bool finishTheCleaningTools(Where where = Where::current()) {
        // Thumbs 4 to 6 are hidden while page 1 is shown, so tools 1 to 3 come first and the page
        // is turned before tool 4. The first step that fails ends the run with false. Tool 6, the
        // fan's, is left to the caller, so the level is still open afterwards.
        for (int t = 1; t <= 3; ++t)
            if (!finishTool(kBedroomTools, t, where)) return false;
        if (!secondPage(where)) return false;
        for (int t = 4; t <= 5; ++t)
            if (!finishTool(kBedroomTools, t, where)) return false;
        return true;
    }
};

// --- set-up ----------------------------------------------------------------------------------

TEST_F(Bedroom_ViewTest, SetUpSqueezesTheRoomAndLeavesTheBinAndTheToolPanelOutside) {
    // All three start at values other than those expected below, so the checks can pass only if
    // opening the room writes them.
    i5Width = 0;  // as the house menu leaves it
    how_open = 3;
    ScaleXY = 1;
    openRoom();
    EXPECT_EQ(i5Width, 130);
    EXPECT_EQ(how_open, 1);
    EXPECT_FLOAT_EQ(ScaleXY, 0.85f);
    EXPECT_TRUE(isIphon5);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    ASSERT_NE(BV_Setting, nullptr);
    ASSERT_NE(BV_Hand, nullptr);
    EXPECT_EQ(BV_Setting->coinHolder()->getPosition(), Vec2(208, 719));
    EXPECT_EQ(BV_Setting->barBackground()->getPosition(), Vec2(338, 719));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);

    // Bin and panel both wait 500 to the right. The thumbs are the panel's children and keep their
    // places in it, so thumb 1 already reads its final x of 913 + i5Width = 1043 while it is still
    // out of sight.
    EXPECT_EQ(bin()->getPosition(), kBinIn + Vec2(500, 0));
    EXPECT_EQ(counter()->getString(), "6");
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(500, 0));
    EXPECT_EQ(thumbs[0]->getPosition(), Vec2(913 + 130, 586));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(thumbs[static_cast<size_t>(n - 1)]->isVisible(), n <= 3) << n;
    // The button of the page on show is dimmed to 150 and the other one is full. Page 1 is shown
    // at the start, so the up button is the dim one.
    EXPECT_EQ(upButton()->getOpacity(), 150);
    EXPECT_EQ(downButton()->getOpacity(), 255);
    EXPECT_EQ(picture("BD_WestObj_2.png"), nullptr) << "piece 2 shows the seventh picture";
    EXPECT_EQ(frame()->getRotation(), -45);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(silhouette(n)->getColor(), eng::Color3B::BLACK);

    harness->advance(1.5);
    EXPECT_EQ(bin()->getPosition(), kBinIn) << "in after 1 s and a 0.5 s slide";
    EXPECT_EQ(picture("KC_binFront.png")->getPosition(), kBinIn);

    // Another scene replaces the room and one step lets the change happen. The room must clear its
    // two globals as it goes, or they would point at nodes that no longer exist.
    harness->run(eng::Scene::create());
    harness->step();
    EXPECT_EQ(BV_Setting, nullptr);
    EXPECT_EQ(BV_Hand, nullptr);
}

TEST_F(Bedroom_ViewTest, OnAFreshStartTheRoomSpeaksAndTheBackKeyWaitsTwoSeconds) {
    isLevelClean = false;
    openRoom();
    // The two tries straddle the limit: 1.9 s is refused and 1.9 + 0.2 = 2.1 s opens the popup.
    harness->advance(1.9);
    harness->back();
    EXPECT_FALSE(isExitPopupVisible);
    harness->advance(0.2);
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    // A second press of the same key closes the popup again.
    harness->back();
    EXPECT_FALSE(isExitPopupVisible);
    harness->advance(2);
    // Counted at the very end, after more than 4 s, so a text spoken a second time would show up
    // as well.
    EXPECT_EQ(timesPlayed("StartingText10.mp3"), 1u);
}

// --- the bin ---------------------------------------------------------------------------------

struct BinCase {
    const char* what;
    double startAfter;         // seconds after set-up the drag starts
    bool firstPieceBinned;     // piece 1 binned first, and left to shrink for 1.5 s
    std::optional<Vec2> from;  // a point of the room where the finger goes down; piece 1's centre if not
    Vec2 to;                   // where the finger lets go, in the room
    bool counts;
    const char* labelAfter;  // 1 s later
};

// Each case drags once from a fresh room and then checks coins, tap sound, way home and label.
// Coins are paid at the hit and the label follows later, so the two are checked at different
// times.
TEST_F(Bedroom_ViewTest, APieceCountsWhenItsCornerSquareMeetsTheBinsTopSquare) {
    const BinCase cases[] = {
        {"squares meet", 1.6, false, {}, kOverTheBin, true, "5"},
        // Over the bin's lower part, coming from the left below its top: the squares never meet.
        {"box on the bin's box, squares apart", 1.6, false, {}, {858, 60}, false, "6"},
        {"while the bin slides in", 1.05, false, {}, kOverTheBin, true, "5"},
        {"from where the first piece shrank to nothing", 1.6, true, kLanding, kOverTheBin, false, "5"},
    };
    for (const BinCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so each resets the globals and opens its own room.
        // isLevelClean is set after the reset, which could otherwise overwrite it.
        resetGameStateForTests();
        isLevelClean = true;
        openRoom();
        if (c.firstPieceBinned) {
            // 1.6 s is just past the 1.5 s the bin needs to arrive. The further 1.5 s let the
            // binned piece finish its turn, jump and shrinking, so that its spot can be tried with
            // the finger.
            harness->advance(1.6);
            ASSERT_TRUE(binPiece(1));
            harness->advance(1.5);
            EXPECT_EQ(piece(1)->getPosition(), kLanding);
            EXPECT_EQ(piece(1)->getScale(), 0);
            EXPECT_FALSE(harness->reach(piece(1))) << "at scale 0 it is out of reach";
        } else {
            harness->advance(c.startAfter);
        }
        // Taken after the preparation, because the first piece of the last case has already earned
        // 3 coins and made its tap sound.
        const int coins = Total_Coin;
        const size_t taps = timesPlayed("tap.mp3");
        const Vec2 home = piece(1)->getPosition();
        // With a given start point the finger goes down where the shrunken piece lies. Nothing may
        // be picked up there, so that case expects no tap sound, no coins and a label that stays
        // at 5 instead of dropping to 4.
        harness->drag(c.from ? screen(*c.from) : harness->reach(piece(1)).point, screen(c.to), 10);
        if (c.startAfter < 1.5) {
            EXPECT_GT(bin()->getNumberOfRunningActions(), 0u) << "still sliding";
        }
        EXPECT_EQ(Total_Coin - coins, c.counts ? 3 : 0);
        EXPECT_EQ(timesPlayed("tap.mp3") - taps, c.from ? 0u : 1u);
        // Only a piece that was really carried and missed has a way home. Opacity 255 shows that
        // it is still unused, as a binned piece is at 254.
        if (!c.counts && !c.from) {
            harness->advance(0.2);
            EXPECT_EQ(piece(1)->getPosition(), home) << "home in 0.2 s";
            EXPECT_EQ(piece(1)->getOpacity(), 255);
        }
        // The label changes 0.8 s after the hit, so one second is enough for it to settle.
        harness->advance(1);
        EXPECT_EQ(counter()->getString(), c.labelAfter);
    }
}

// Follows one piece along its timeline, counted from the hit: coins, sound and praise at once, the
// label at 0.8 s, the burst and the squash of the bin from 1 s, everything at rest by 1.5 s.
TEST_F(Bedroom_ViewTest, ABinnedPieceTurnsJumpsAndShrinksAndTheLabelFollowsWhenItHasTurned) {
    openRoom();
    harness->advance(1.6);
    const size_t bursts = timesPlayed("tool_particle.mp3");
    harness->touchDown(0, harness->reach(piece(3)).point);
    harness->step();
    // No frame passes between here and the touches below, so this is the moment of the hit from
    // which the later times are measured.
    const double hit = harness->now();
    harness->touchMove(0, screen(kOverTheBin));
    harness->touchUp(0, screen(kOverTheBin));
    // One below full opacity can't be seen, yet it tells a used picture from an untouched one at
    // 255. The frame, the lamp and the fan are checked by the same mark.
    EXPECT_EQ(piece(3)->getOpacity(), 254);
    EXPECT_EQ(piece(3)->getLocalZOrder(), 1);
    EXPECT_EQ(timesPlayed("Dustbin.mp3"), 1u);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(advanceUntil([&] { return counter()->getString() == "5"; }, 1));
    // Time moves in frames, so the change may be noticed up to one frame of 1/60 s late. The small
    // extra absorbs rounding.
    EXPECT_NEAR(harness->now() - hit, 0.8, 1.0 / 60 + 1e-6) << "once the piece has turned four times";
    EXPECT_EQ(piece(3)->getRotation(), 4 * 360);
    // Still the old count at 0.8 s: the burst belongs to the landing and not to the label.
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts);
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") == bursts + 1; }, 0.3));
    EXPECT_NEAR(harness->now() - hit, 1, 1.0 / 60 + 1e-6) << "the burst at the bin after 1 s";
    harness->advance(0.1);
    EXPECT_FLOAT_EQ(bin()->getScaleX(), 1.1f) << "the bin squashes after 1 s";
    EXPECT_FLOAT_EQ(bin()->getScaleY(), 0.9f);
    harness->advance(0.4);
    EXPECT_EQ(piece(3)->getPosition(), kLanding);
    EXPECT_EQ(piece(3)->getScale(), 0);
    EXPECT_EQ(bin()->getScaleX(), 1);
}

TEST_F(Bedroom_ViewTest, TheSixthPieceSendsTheBinAwayAndTheHandToTheFirstToy) {
    openRoom();
    ASSERT_TRUE(binAll());
    // The left edge of the bin's box lies beyond x = 1024 on the screen, so no part of the bin is
    // left in view.
    EXPECT_GT(screen(bin()->getBoundingBox().origin).x, 1024) << "out of sight to the right";
    // Six pieces at 3 coins each.
    EXPECT_EQ(Total_Coin, 18);
    harness->advance(0.3);
    const Vec2 hand = BV_Hand->hand()->getPosition();
    // The hand is caught at an unknown point of its tapping, so its height is checked as a range
    // of 20 and its x exactly.
    EXPECT_EQ(hand.x, toy(1)->getPositionX());
    EXPECT_GE(hand.y, toy(1)->getPositionY() + 45);  // tapping 20 up and back
    EXPECT_LE(hand.y, toy(1)->getPositionY() + 65);
    EXPECT_EQ(BV_Hand->hand()->getRotation(), 180);
}

// --- toys, frame and lamp --------------------------------------------------------------------

TEST_F(Bedroom_ViewTest, ToysWaitForTheBinAndOnlyTheirOwnSilhouetteTakesThem) {
    openRoom();
    harness->advance(1.6);
    const Vec2 home = toy(1)->getPosition();
    // Toy 1 goes to its own silhouette, so it is the rubbish still lying about that holds it back
    // and not a wrong target. The missing tap sound shows that it wasn't even picked up.
    ASSERT_TRUE(dragNode(toy(1), screen(silhouette(1)->getPosition() - Vec2(0, 40))));
    EXPECT_EQ(toy(1)->getPosition(), home) << "not while rubbish is left";
    EXPECT_EQ(timesPlayed("tap.mp3"), 0u);

    ASSERT_TRUE(binAll());
    const int coins = Total_Coin;
    harness->touchDown(0, harness->reach(toy(1)).point);
    harness->touchMove(0, screen(silhouette(2)->getPosition() - Vec2(0, 40)));
    // The blink needs some frames to move the colour away from black, so it can't be checked
    // straight after the move.
    harness->steps(3);
    EXPECT_NE(silhouette(1)->getColor(), eng::Color3B::BLACK)
        << "its own silhouette blinks while it is carried";
    harness->touchUp(0, screen(silhouette(2)->getPosition() - Vec2(0, 40)));
    // The lift must end the blink on black. A colour left halfway would look like a silhouette
    // partly filled.
    EXPECT_EQ(silhouette(1)->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(silhouette(2)->getColor(), eng::Color3B::BLACK);
    harness->advance(0.2);
    EXPECT_EQ(toy(1)->getPosition(), home);
    EXPECT_EQ(Total_Coin, coins);

    // The same toy is still usable after the wrong drop, and 3 coins come from this placing alone.
    ASSERT_TRUE(placeToy(1));
    EXPECT_FALSE(toy(1)->isVisible());
    EXPECT_EQ(silhouette(1)->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(timesPlayed("Toy_Put.mp3"), 1u);
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(Bedroom_ViewTest, FrameAndLampWaitForTheThirdToyAndATapOnBothTakesTheFrame) {
    openRoom();
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(placeToy(1));
    ASSERT_TRUE(placeToy(2));
    // The frame hangs tilted down over the lamp's top: a tap there lies in both boxes.
    const Vec2 both{60, 450};
    // Both boxes must hold the point, or the taps below would prove nothing about which of the two
    // wins.
    ASSERT_TRUE(frame()->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(lamp()->getBoundingBox().containsPoint(both));
    // Two toys are placed and one is missing, so neither picture may take the tap and both stay at
    // 255.
    harness->tap(screen(both));
    EXPECT_EQ(frame()->getOpacity(), 255);
    EXPECT_EQ(lamp()->getOpacity(), 255);

    ASSERT_TRUE(placeToy(3));
    const int coins = Total_Coin;
    harness->tap(screen(both));
    EXPECT_EQ(frame()->getOpacity(), 254);
    EXPECT_EQ(lamp()->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("Screw.mp3"), 1u);
    // Time for the frame to turn from -45 degrees to upright.
    harness->advance(0.3);
    EXPECT_EQ(frame()->getRotation(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(500, 0)) << "the panel waits for the lamp";

    ASSERT_TRUE(tapNode(lamp()));
    EXPECT_EQ(lamp()->getFileName(), "BD_lamp_1.png");
    EXPECT_EQ(lamp()->getOpacity(), 254);
    // 3 for the frame and 3 for the lamp.
    EXPECT_EQ(Total_Coin, coins + 6);
    harness->advance(1);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
}

// --- the tools -------------------------------------------------------------------------------

TEST_F(Bedroom_ViewTest, FiftyMovesLeaveFiveAndTheFiftyFirstCleansTheStain) {
    ASSERT_TRUE(openTheToolPanel());
    const int coins = Total_Coin;
    const size_t praise = praiseCount();
    // Each move takes 5 off the opacity: 255 - 50 * 5 = 5, and the 51st move brings it to 0. The
    // last argument, false, keeps the finger down so that moreMoves can go on with the same drag.
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 50, false));
    EXPECT_EQ(thumbs[0]->getFileName(), "BDV_Panel_Use_1.png");
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 5);
    EXPECT_EQ(Total_Coin, coins);
    moreMoves(fingerOn(1, 1), 1);
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    harness->touchUp(0, fingerOn(1, 1));
    // The thumb shows its "Use" picture only while carried. The lift brings the panel picture
    // back, at full opacity because the tool still has work.
    EXPECT_EQ(thumbs[0]->getFileName(), "BDV_Panel_Thumb_1.png");
    EXPECT_EQ(thumbs[0]->getOpacity(), 255) << "two stains are left";
}

TEST_F(Bedroom_ViewTest, OneMoveOverTwoScribblesRubsTheFirstOnly) {
    ASSERT_TRUE(openTheToolPanel());
    // The probe (120 x 120 at (390, 581)) meets the spots of scribbles 2 and 6.
    const Vec2 finger = screen(Vec2(390, 581) - kBedroomTools[1].probe);
    ASSERT_TRUE(waitForPanel());
    harness->touchDown(0, harness->reach(thumbs[1]).point);
    // One single move, so a single rub of 5: scribble 2 falls to 250 and scribble 6 must keep its
    // 255, although the probe meets both.
    harness->touchMove(0, finger);
    harness->step();
    EXPECT_EQ(dirt(2, 2)->getOpacity(), 250);
    EXPECT_EQ(dirt(2, 6)->getOpacity(), 255);
    harness->touchUp(0, finger);
}

TEST_F(Bedroom_ViewTest, PuddlesAreCountedWithoutPraiseAndFloorDirtWithIt) {
    ASSERT_TRUE(openTheToolPanel());
    ASSERT_TRUE(secondPage());
    size_t praise = praiseCount();
    int coins = Total_Coin;
    // Three puddles pay 3 coins each, hence 9, while the praise count stays put. The floor dirt
    // below adds one praise for each of its three stains.
    ASSERT_TRUE(finishTool(kBedroomTools, 5));
    EXPECT_EQ(praiseCount(), praise);
    EXPECT_EQ(Total_Coin, coins + 9);
    praise = praiseCount();
    ASSERT_TRUE(finishTool(kBedroomTools, 4));
    EXPECT_EQ(praiseCount(), praise + 3);
}

TEST_F(Bedroom_ViewTest, AFamilysLastStainEndsTheDragWithTheFingerDown) {
    ASSERT_TRUE(openTheToolPanel());
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 51));
    ASSERT_TRUE(useThumb(1, fingerOn(1, 2), 51));
    // The third and last stain goes with the finger still down, so what follows comes from the
    // cleaning itself and not from a lift.
    ASSERT_TRUE(useThumb(1, fingerOn(1, 3), 51, false));
    // 150 marks a thumb as used up; the same value dims the button of the shown page.
    EXPECT_EQ(thumbs[0]->getOpacity(), 150);
    EXPECT_EQ(thumbs[0]->getFileName(), "BDV_Panel_Thumb_1.png");
    const Vec2 home(913 + 130, 586);
    harness->advance(0.2);
    EXPECT_EQ(thumbs[0]->getPosition(), home);
    moreMoves(screen({500, 300}), 5);  // the finger is still down: nothing follows it
    EXPECT_EQ(thumbs[0]->getPosition(), home);
    harness->advance(1);
    // Five tools still have work, so the panel must be back in its place.
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
    harness->touchUp(0, screen({500, 300}));

    // Used, the thumb answers with a refusal and a wiggle and stays where it is.
    const size_t taps = timesPlayed("tap.mp3");
    ASSERT_TRUE(tapNode(thumbs[0]));
    EXPECT_EQ(timesPlayed("wrong_item.mp3"), 1u);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    // Read straight after the tap, while the wiggle's first swing is still running.
    EXPECT_GT(thumbs[0]->getRotation(), 0);
    harness->advance(0.25);  // twice to 10 and -10, 0.05 s each way
    EXPECT_EQ(thumbs[0]->getRotation(), 0);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
}

TEST_F(Bedroom_ViewTest, NoThumbIsTakenWhileThePanelMoves) {
    // The way to the panel is walked step by step, so that the test can stop in the middle of the
    // slide.
    openRoom();
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(placeToys());
    ASSERT_TRUE(tapNode(frame()));
    ASSERT_TRUE(tapNode(lamp()));
    harness->advance(0.8);  // sliding in, nearly there
    // If the slide were already over, the drag below would test an idle panel, so the test stops
    // here in that case.
    ASSERT_GT(panelLayer()->getNumberOfRunningActions(), 0u);
    const size_t taps = timesPlayed("tap.mp3");
    // The refused drag leaves no tap sound and no rub. The same thumb on the same stain then works
    // once the panel rests: one move, 255 - 5 = 250.
    harness->drag(harness->reach(thumbs[0]).point, fingerOn(1, 1), 5);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 255);
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 1));
    EXPECT_EQ(dirt(1, 1)->getOpacity(), 250) << "idle, it is taken";
}

// Rubbing goes on without a break, yet the scrub sound may start again only after its window of
// about 1.59 s. The first 51 moves and the next 40 stay inside it, and 8 more pass its end.
TEST_F(Bedroom_ViewTest, TheSpongeScrubsOnceAWindowAndTheLiftStopsIt) {
    ASSERT_TRUE(openTheToolPanel());
    ASSERT_TRUE(useThumb(1, fingerOn(1, 1), 51, false));
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u);
    moreMoves(fingerOn(1, 2), 40);  // 1.52 s after the first rub
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u);
    moreMoves(fingerOn(1, 2), 8);  // past 1.59 s
    EXPECT_EQ(timesPlayed("sponge.mp3"), 2u);
    EXPECT_TRUE(lastPlaying("sponge.mp3"));
    harness->touchUp(0, fingerOn(1, 2));
    // The second scrub has just begun, so it is the lift that cuts it off and not the sound's own
    // end.
    EXPECT_FALSE(lastPlaying("sponge.mp3"));
}

TEST_F(Bedroom_ViewTest, ThePageButtonsShowTheirPageAndTheShownPagesButtonIsInert) {
    ASSERT_TRUE(openTheToolPanel());
    const size_t taps = timesPlayed("tap.mp3");
    ASSERT_TRUE(tapNode(upButton()));  // page 1 is shown: nothing
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    ASSERT_TRUE(secondPage());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    // Page 2 holds thumbs 4 to 6, and the two buttons swap their opacities with it.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(thumbs[static_cast<size_t>(n - 1)]->isVisible(), n >= 4) << n;
    EXPECT_EQ(downButton()->getOpacity(), 150);
    EXPECT_EQ(upButton()->getOpacity(), 255);
    harness->advance(0.7);
    ASSERT_TRUE(tapNode(upButton()));
    EXPECT_TRUE(thumbs[0]->isVisible());
    EXPECT_FALSE(thumbs[3]->isVisible());
}

// --- the fan ---------------------------------------------------------------------------------

TEST_F(Bedroom_ViewTest, TheFanToolDoesNothingOffTheFan) {
    ASSERT_TRUE(openTheToolPanel());
    ASSERT_TRUE(secondPage());
    // Ten moves well away from the fan and then a lift. No close-up opens, input stays on and the
    // thumb is back at full opacity, so the tool can be tried again.
    ASSERT_TRUE(useThumb(6, screen({300, 300}), 10));
    EXPECT_EQ(fan()->getOpacity(), 255);
    EXPECT_EQ(harness->sceneChanges().back().name, "Bedroom_View");
    EXPECT_TRUE(inputOn());
    harness->advance(0.2);
    EXPECT_EQ(thumbs[5]->getOpacity(), 255);
}

TEST_F(Bedroom_ViewTest, TheFanOpensItsCloseUpAndIsDoneAFifthOfASecondAfterItPopsBack) {
    ASSERT_TRUE(openTheToolPanel());
    const int coins = Total_Coin;
    eng::Sprite* theFan = fan();  // the room's nodes, also while the close-up covers the room
    // Input goes off as soon as the fan takes the tool, one step before the push is recorded, so
    // no other touch can slip in between.
    ASSERT_TRUE(toolOnTheFan());
    EXPECT_EQ(theFan->getOpacity(), 254);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 1u);
    EXPECT_EQ(thumbs[5]->getPosition(), Vec2(-10, 620)) << "it waits aside in the panel";
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "Fan_Popup");

    // The room's remaining wait doesn't run while it is covered: after 3 s in the close-up the
    // tool is still not done, and 0.2 s are left once the room is back.
    harness->advance(3);
    popWhenShown("Fan_Popup");
    const double popped = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return thumbs[5]->getOpacity() == 150; }, 1));
    EXPECT_NEAR(harness->now() - popped, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(theFan->getFileName(), "BDV_Fan_Clean.png");
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->advance(1);
    EXPECT_EQ(thumbs[5]->getPosition(), Vec2(917 + 130, 254));
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(isLevel_Done[kRoomBedroom_View]) << "five tools are left";
}

TEST_F(Bedroom_ViewTest, TheFanAsTheLastToolEndsTheLevelInItsDoneStepBeforeItsBurst) {
    ASSERT_TRUE(openTheToolPanel());
    ASSERT_TRUE(finishTheCleaningTools());
    // Five finished tools don't end the level; the fan is still missing.
    EXPECT_FALSE(isLevel_Done[kRoomBedroom_View]);
    ASSERT_TRUE(toolOnTheFan(false));  // the finger stays down through the fan step and the fade
    harness->advance(1.2);
    EXPECT_TRUE(inputOn()) << "the fade has switched input back on for the close-up";
    harness->touchUp(0, {500, 500});  // on the close-up, which never had this finger
    // Sounds are collected from the pop onwards, so bursts from the cleaning before can't be
    // mistaken for the fan's.
    const size_t mark = harness->soundMark();
    popWhenShown("Fan_Popup");
    harness->advance(0.25);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(isLevel_Done[kRoomBedroom_View]);
    // The level counts as done in memory, but the store has no true value under this key at this
    // point.
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone6"));
    EXPECT_TRUE(BV_Setting->isFanOpen()) << "the end-of-level menu";
    const std::vector<std::string> sounds = harness->soundsSince(mark);
    const auto cheer = std::find(sounds.begin(), sounds.end(), "cheer sound.mp3");
    ASSERT_NE(cheer, sounds.end());
    // The search starts at the cheer, so it finds only a burst that comes after it. That fixes the
    // order: first the end of the level, then the burst.
    EXPECT_NE(std::find(cheer, sounds.end(), "tool_particle.mp3"), sounds.end()) << "the fan's burst follows";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cheer sound.mp3"), 1);
    harness->advance(1);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(500, 0)) << "in and at once out again";
    // Six pieces, three toys, frame and lamp, the twenty stains of tools 1 to 5 and the fan make
    // 32 steps of 3 coins, 96 in all.
    EXPECT_EQ(Total_Coin, 3 * (6 + 3 + 2 + 20 + 1));

    // The latch: another touch ends nothing more.
    harness->tap(screen({500, 400}));
    harness->advance(0.5);
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 1u);
}

}  // namespace
