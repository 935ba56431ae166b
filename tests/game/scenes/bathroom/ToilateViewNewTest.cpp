// The toilet close-up's cleaning played as a child would: the germs first, then the ten tasks in
// turn, each tool at the tool home only in its turn; the strokes each task takes, its coins, its
// sounds, and the ways out.
#include "scenes/bathroom/ToilateView_New.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Work here is counted by tool: doTask does what belongs to one tool, playBefore stops as the next
// tool sets off, and reachTool also waits until it has arrived. The choice matters, since some
// tests need the tool at rest and others need it still sliding. A fresh close-up is expected in
// both cases, because they play from the germs onwards.
class ToilateViewNewTest : public gptest::BathroomTest {
protected:
    // The base scene is there for the close-up to pop back to when the work is over.
    void openCloseUp() { pushOverABase(ToilateView_New::createScene()); }
    // Compared before and after a touch, this tells whether a tool or the bin accepted it.
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
    /// The task that tool n does (0: the germs, the rubbish and the roll, whose end brings the brush).
    bool doTask(int tool, Where where = Where::current()) {
        switch (tool) {
            case 0:
                // The order matters: the rubbish cannot be taken while a germ lives. The chain
                // stops at the first step that fails.
                return killTheGerms(where) && binTheToiletRubbish(where) && hangTheRoll(where);
            case 1:
                // Each stroke takes 2, so 112 of them leave 255 - 224 = 31 and the next clears the
                // mark.
                return brushTheMarks(113, where);
            case 2:
                return pourTheLiquid(where);
            case 3:
                // At 3 a stroke, 74 strokes leave 255 - 222 = 33 and the next clears the liquid.
                return wipeTheLiquid(75, where);
            case 4:
                // The plunger has to be put in place before its presses can count.
                return placeThePlunger(where) && pressThePlunger(ToilateView_New::kPresses, where);
            case 5:
                // The duster's task also includes the bag, because it is the handover, not the
                // last patch, that brings the spray. At 5 a stroke, 44 strokes leave 255 - 220 =
                // 35 on a patch.
                return dustTheFloor(45, where) && handOverTheBag(where);
            default:
                return sprayTheToilet(ToilateView_New::kSprayMoves, where);
        }
    }
    /// Every task before tool n's done: the tool has just set off for the tool home.
    bool playBefore(int tool, Where where = Where::current()) {
        // Tool 0 has nothing before it, so the loop does not run and the answer is true. For tool
        // 3 it plays tasks 0, 1 and 2.
        for (int t = 0; t < tool; ++t)
            if (!doTask(t, where)) return false;
        return true;
    }
    /// Every task before tool n's done, and the tool at the tool home.
    bool reachTool(int tool, Where where = Where::current()) {
        return playBefore(tool, where) && waitUntilReady(toiletTool(tool), 8, where);
    }
    // The match is exact, so a tool still sliding in is not yet at home.
    [[nodiscard]] bool atHome(int tool) const {
        return toiletTool(tool)->getPosition() == gptest::kToiletToolHome;
    }
};

// --- the germs and the rubbish ---------------------------------------------------------------

TEST_F(ToilateViewNewTest, NoRubbishIsTakenWhileAGermLivesAndTheGermsPayNothing) {
    openCloseUp();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    EXPECT_EQ(timesPlayed("StartingText3.mp3"), 0u) << "no speech";
    std::vector<eng::Sprite*> germs = bubbles();
    // Asserted, because the loop below goes by this count and a missing germ would shorten the
    // test unnoticed.
    ASSERT_EQ(germs.size(), 3u);
    // The piece is dragged with none, one and two germs dead, and goes back to its place all three
    // times.
    for (size_t killed = 0; killed < germs.size(); ++killed) {
        const Vec2 home = garbage(1)->getPosition();
        harness->drag(harness->centreOf(garbage(1)), harness->centreOf(toiletBin()), 10);
        EXPECT_EQ(garbage(1)->getPosition(), home) << killed << " germs dead";
        EXPECT_NE(garbage(1)->getTag(), 10);
        ASSERT_TRUE(tapNode(germs[killed]));
        // The tag marks the germ as dead at the touch itself, while its sound follows 0.8 s later.
        EXPECT_EQ(germs[killed]->getTag(), 10);
    }
    EXPECT_EQ(timesPlayed("germs kill tap.mp3"), 0u) << "each after 0.8 s";
    harness->advance(0.8);
    EXPECT_EQ(timesPlayed("germs kill tap.mp3"), 3u);
    // That makes 1.8 s since the third germ, which is still before the arrows are due.
    harness->advance(1);
    for (eng::Sprite* germ : germs) EXPECT_FALSE(harness->reach(germ)) << "shrunk away";
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(bursts(), 0u);
    EXPECT_EQ(hand_ToilateNew[1]->arrow()->getOpacity(), 0) << "the arrows come 2 s after the third";
    harness->advance(0.25);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_GT(hand_ToilateNew[n]->arrow()->getOpacity(), 0) << n;
        // The arrow hops up and down only, so its x must match the piece exactly and its y may
        // differ by up to 10.
        const Vec2 off = hand_ToilateNew[n]->arrow()->getPosition() - garbage(n)->getPosition();
        EXPECT_EQ(off.x, 0) << n;
        EXPECT_LE(std::abs(off.y), 10) << n << ": hopping over it";
    }
    ASSERT_TRUE(binTheToiletRubbish());
    // Four pieces at 3 coins; the three germs added nothing.
    EXPECT_EQ(Total_Coin, 12);
}

TEST_F(ToilateViewNewTest, APieceCountsOnTheMoveThatMeetsTheBinAndIsNeverTakenAgain) {
    openCloseUp();
    ASSERT_TRUE(killTheGerms());
    // Let go away from the bin: home at once, still raised.
    const Vec2 home = garbage(2)->getPosition();
    ASSERT_TRUE(dragNode(garbage(2), Vec2{500, 600}));
    EXPECT_EQ(garbage(2)->getPosition(), home);
    // The raised order stays after a drag that missed. It drops to 1 only when the piece lands in
    // the bin.
    EXPECT_EQ(garbage(2)->getLocalZOrder(), 10);

    const Vec2 from = harness->centreOf(garbage(2));
    const Vec2 to = harness->centreOf(toiletBin());
    harness->touchDown(0, from);
    int moves = 0;
    // The finger covers a twentieth of the way with each move and stops as soon as the piece
    // counts. The limit of 20 ends the loop when it does not.
    while (garbage(2)->getTag() != 10 && moves < 20) {
        ++moves;
        harness->touchMove(0, from + (to - from) * (static_cast<float>(moves) / 20));
        harness->step();
    }
    ASSERT_EQ(garbage(2)->getTag(), 10) << "counted before the finger lifts";
    // Fewer than 20 moves means the piece counted on touching the bin, before the finger got to
    // its centre.
    EXPECT_LT(moves, 20);
    EXPECT_EQ(garbage(2)->getPosition(), Vec2(903, 556)) << "at its spot in the bin";
    EXPECT_EQ(garbage(2)->getLocalZOrder(), 1);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    // Lifting the finger must not send the piece home, as it did after the drag that missed.
    harness->touchUp(0, to);
    EXPECT_EQ(garbage(2)->getPosition(), Vec2(903, 556));
    harness->advance(0.1);
    EXPECT_EQ(bursts(), 1u);
    const size_t before = taps();
    harness->tap(harness->centreOf(garbage(2)));
    EXPECT_EQ(taps(), before) << "a binned piece is not taken";
}

// --- the strokes of each rub-out ------------------------------------------------------------

struct StrokeCase {
    const char* what;
    // Also tells reachTool how much to play first.
    int tool;
    int strokes;  // the stroke that clears it
    // Opacity taken by a stroke. The clearing stroke removes whatever is left, even when that is
    // more than one step.
    int step;
};

TEST_F(ToilateViewNewTest, EachRubOutClearsOnItsLastStrokeAndNotBefore) {
    const StrokeCase cases[] = {
        {"the brush on mark 2", 1, 113, 2},
        {"the towel on the liquid", 3, 75, 3},
        {"the duster on patch 1", 5, 45, 5},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the globals, so coins and flags from the one before are wiped first.
        resetGameStateForTests();
        isLevelClean = true;
        openCloseUp();
        ASSERT_TRUE(reachTool(c.tool));
        const bool towel = c.tool == 3;
        eng::Node* target = c.tool == 1 ? toiletMark(2) : towel ? toiletLiquid() : floorPatch(1);
        // The three tools are aimed differently: the brush by a finger position for its mark, the
        // towel by the offset of its tip, and the duster by the finger itself.
        const Vec2 finger = c.tool == 1 ? brushFingerFor(2)
                            : towel     ? aimAt(target) - gptest::kTowelTip
                                        : aimAt(target);
        // The earlier tasks have paid already, so the rewards are measured from here.
        const int coins = Total_Coin;
        ASSERT_TRUE(rubWith(toiletTool(c.tool), finger, c.strokes - 1, false));
        // One stroke short of the end this is 31 for the brush, 33 for the towel and 35 for the
        // duster.
        EXPECT_EQ(target->getOpacity(), 255 - c.step * (c.strokes - 1));
        if (towel) {
            // Mark 5 fades along with the liquid: 30 when the liquid stands at 33. Both must reach
            // 0 on the same stroke.
            EXPECT_EQ(toiletMark(5)->getOpacity(), target->getOpacity() - 3) << "3 below the liquid";
        }
        EXPECT_EQ(Total_Coin, coins);
        moreMoves(finger, 1);
        EXPECT_EQ(target->getOpacity(), 0);
        if (towel) {
            EXPECT_EQ(toiletMark(5)->getOpacity(), 0);
        }
        EXPECT_EQ(Total_Coin, coins + 3);
        // Rubbing on over a spot that is already gone must not pay a second time.
        moreMoves(finger, 10);
        EXPECT_EQ(Total_Coin, coins + 3) << "counted once";
        harness->touchUp(0, finger);
    }
}

TEST_F(ToilateViewNewTest, ThePlungerCountsAPressOnlyOnceItsPumpIsOverSoQuickMovesCountOneASecond) {
    openCloseUp();
    ASSERT_TRUE(reachTool(4));
    ASSERT_TRUE(placeThePlunger());
    EXPECT_EQ(toiletTool(4)->getTag(), 10);
    EXPECT_EQ(toiletTool(4)->getPosition(), Vec2(556, 386));
    // The eleven payments made before the plunger; putting it in place left the total as it was.
    const int coins = Total_Coin;
    EXPECT_EQ(coins, 3 * 11) << "placing pays nothing";

    // Quick moves for 8.9 s press nine times at most.
    Harness::TouchResult r = harness->reach(toiletTool(4));
    ASSERT_TRUE(r) << r.problem;
    harness->touchDown(0, r.point);
    // At 60 frames a second, 534 frames are 8.9 s. With presses counted at 0, 1 and so on up to 8
    // s, that makes nine. The finger sways by a unit so that there is a real move in every frame.
    for (int i = 0; i < 534; ++i) {
        harness->touchMove(0, r.point + Vec2(i % 2 ? 1.0f : -1.0f, 0));
        harness->step();
    }
    EXPECT_EQ(picture("UP_Tv_CleanWater.png"), nullptr);
    // Twenty more frames pass the 9 s mark, where the tenth press can count.
    for (int i = 0; i < 20; ++i) {
        harness->touchMove(0, r.point + Vec2(i % 2 ? 1.0f : -1.0f, 0));
        harness->step();
    }
    EXPECT_NE(picture("UP_Tv_CleanWater.png"), nullptr) << "the tenth press, 9 s after the first";
    harness->touchUp(0, r.point);
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(ToilateViewNewTest, TenPressesASecondApartOverTwoDragsCleanTheWater) {
    openCloseUp();
    ASSERT_TRUE(reachTool(4));
    ASSERT_TRUE(placeThePlunger());
    ASSERT_TRUE(pressThePlunger(6));
    // The sixth pump must be over before the next press, or that press would be lost and the count
    // below would fall short.
    harness->advance(1);
    ASSERT_TRUE(pressThePlunger(3));
    EXPECT_EQ(picture("UP_Tv_CleanWater.png"), nullptr);
    // This comes too soon after the ninth press and is not counted, so the total stays at nine.
    ASSERT_TRUE(pressThePlunger(1));
    EXPECT_EQ(picture("UP_Tv_CleanWater.png"), nullptr) << "the ninth still pumping";
    harness->advance(1);
    // The pump has had its second, so this is the tenth press and the water changes.
    ASSERT_TRUE(pressThePlunger(1));
    EXPECT_NE(picture("UP_Tv_CleanWater.png"), nullptr);
    EXPECT_TRUE(advanceUntil([&] { return atHome(5); }, 1.1)) << "the duster comes";
}

TEST_F(ToilateViewNewTest, SprayMovesAddUpOverDragsAndTheHundredAndFortiethEndsTheCleaning) {
    openCloseUp();
    ASSERT_TRUE(reachTool(6));
    const int coins = Total_Coin;
    EXPECT_EQ(coins, 51);
    // The moves add up across three holds: 100, 39 and 1 make 140. The spray going home in between
    // does not reset them.
    ASSERT_TRUE(sprayTheToilet(100));
    EXPECT_TRUE(atHome(6)) << "let go, home at once";
    ASSERT_TRUE(sprayTheToilet(39));
    EXPECT_FALSE(isToilateZoomViewDone);
    // Looked up while the cleaning is still going on, before the move that ends it.
    auto* fragrance = dynamic_cast<eng::ParticleSystem*>(harness->findByClass("ParticleSystem").front());
    ASSERT_TRUE(waitUntilReady(toiletTool(6)));
    // The finger stays down here, so the flag is seen to come with the move itself and not with
    // the lift.
    ASSERT_TRUE(rubWith(toiletTool(6), {500, 400}, 1, false));
    EXPECT_TRUE(isToilateZoomViewDone);
    EXPECT_NE(fragrance, nullptr);
    EXPECT_EQ(Total_Coin, coins) << "the spray pays nothing";
    harness->touchUp(0, {500, 400});
    harness->advance(0.6);
    EXPECT_GT(toiletTool(6)->getPositionX(), 1024) << "gone";
    // The first list of decorations follows once the spray has left.
    ASSERT_TRUE(waitForTheList(1));
    EXPECT_EQ(decorationPanel(1)->getPosition(), Vec2(920, 436));
}

// --- the order of the tasks ------------------------------------------------------------------

TEST_F(ToilateViewNewTest, TheBinTappedBeforeTheDustingDoesNothing) {
    openCloseUp();
    ASSERT_TRUE(reachTool(5));
    // The duster's turn has come but the floor is still dirty, so the bin must refuse the touch.
    const size_t before = taps();
    harness->tap(harness->centreOf(toiletBin()));
    EXPECT_EQ(taps(), before);
    EXPECT_TRUE(picture("UP_Tv_DustbinCleanBag.png")->isVisible());
    EXPECT_FALSE(tiedBag()->isVisible());
    ASSERT_TRUE(dustTheFloor());
    // The bin becomes reachable only a little after the last patch, so it is waited for instead of
    // tapped at once.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(toiletBin())); }, 1));
    ASSERT_TRUE(tapNode(toiletBin()));
    EXPECT_TRUE(tiedBag()->isVisible());
    EXPECT_FALSE(picture("UP_Tv_DustbinCleanBag.png")->isVisible());
    // The pieces lay in the bin, so they have to vanish with the bag that is tied around them.
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(garbage(n)->isVisible());
    // The bag let go away from the hand goes back into the bin, ready again.
    ASSERT_TRUE(waitUntilReady(carrierHand()));
    ASSERT_TRUE(dragNode(tiedBag(), Vec2{500, 600}));
    EXPECT_TRUE(tiedBag()->isVisible());
    EXPECT_FALSE(picture("UP_Tv_BagMove.png")->isVisible());
    const int coins = Total_Coin;
    // This time the bag ends over the hand and is accepted: it pays once and calls the spray.
    ASSERT_TRUE(dragNode(tiedBag(), carrierHand()));
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_TRUE(advanceUntil([&] { return atHome(6); }, 1.1)) << "the spray comes";
}

TEST_F(ToilateViewNewTest, AToolLeavingAfterItsTaskCannotBeTakenAgain) {
    for (int t : {3, 4, 5, 6}) {
        SCOPED_TRACE(t);
        resetGameStateForTests();
        isLevelClean = true;
        openCloseUp();
        ASSERT_TRUE(reachTool(t));
        // For the duster only the floor is done. The full task would go on to the bag, and by then
        // the duster would have left the screen.
        const bool done = t == 5 ? dustTheFloor() : doTask(t);
        ASSERT_TRUE(done);
        harness->advance(0.2);
        // It must still be within reach, or a refused touch would show nothing.
        Harness::TouchResult r = harness->reach(toiletTool(t));
        ASSERT_TRUE(r) << "still on screen: " << r.problem;
        const size_t before = taps();
        const int coins = Total_Coin;
        // The towel is moved to where it worked, so that a wrongly accepted touch would rub there
        // again. The others sway around the point where they were touched.
        const Vec2 over = t == 3 ? aimAt(toiletLiquid()) - gptest::kTowelTip : r.point;
        harness->touchDown(0, r.point);
        for (int i = 0; i < 20; ++i) {
            harness->touchMove(0, over + Vec2(i % 2 ? 1.0f : -1.0f, 0));
            harness->step();
        }
        harness->touchUp(0, over);
        EXPECT_EQ(taps(), before) << "not taken";
        harness->advance(1);
        // A tool that had been taken and let go would have gone to the tool home instead.
        EXPECT_GT(toiletTool(t)->getPositionX(), 1024) << "gone, not back at the tool home";
        EXPECT_EQ(Total_Coin, coins) << "no second reward";
    }
}

TEST_F(ToilateViewNewTest, AToolTakenWhileItSlidesToTheToolHomeStaysInTheFinger) {
    // The towel slides in while the bottle leaves, and every touch waits for the bottle.
    for (int t : {1, 4, 5, 6}) {
        SCOPED_TRACE(t);
        resetGameStateForTests();
        isLevelClean = true;
        openCloseUp();
        // This stops as the tool sets off. reachTool would wait for the end of the slide, which is
        // the very part to be tested.
        ASSERT_TRUE(playBefore(t));
        harness->advance(0.75);  // three quarters into its 1 s slide, partly on screen
        ASSERT_GT(toiletTool(t)->getNumberOfRunningActions(), 0u) << "still sliding";
        Harness::TouchResult r = harness->reach(toiletTool(t));
        ASSERT_TRUE(r) << r.problem;
        harness->touchDown(0, r.point);
        // Only 0.25 s of the slide was left, so a slide still running would have carried the tool
        // home by now.
        harness->advance(0.7);
        const Vec2 off = toiletTool(t)->getPosition() - r.point;
        EXPECT_LE(std::abs(off.x), 10) << "stayed in the finger";
        EXPECT_LE(std::abs(off.y), 10);
        harness->touchUp(0, r.point);
        EXPECT_TRUE(atHome(t)) << "let go: at the tool home at once";
    }
}

// --- sounds ----------------------------------------------------------------------------------

TEST_F(ToilateViewNewTest, ATaskSoundStartsOncePerWindowAndTheLiftStopsItAndOpensTheWindowAgain) {
    openCloseUp();
    ASSERT_TRUE(reachTool(1));
    // A hundred strokes leave the mark at 255 - 200 = 55, so the sound is tried while there is
    // still something to rub.
    ASSERT_TRUE(rubWith(toiletTool(1), brushFingerFor(1), 100, false));  // 1.67 s, in one window
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 1u);
    EXPECT_TRUE(harness->isEffectPlaying("Toilet Cleaning Brush.mp3"));
    harness->touchUp(0, brushFingerFor(1));
    EXPECT_FALSE(harness->isEffectPlaying("Toilet Cleaning Brush.mp3"));
    // A single stroke right after the lift starts the clip again. In the washbasin close-up the
    // same lift leaves the window shut.
    ASSERT_TRUE(rubWith(toiletTool(1), brushFingerFor(1), 1));
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 2u) << "the lift cancelled the window";
    ASSERT_TRUE(rubWith(toiletTool(1), brushFingerFor(3), 250, false));  // over 4.13 s
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 3u);
    harness->touchUp(0, brushFingerFor(3));
    ASSERT_TRUE(rubWith(toiletTool(1), brushFingerFor(4), 1, false));
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 4u);
    harness->touchUp(0, brushFingerFor(4));
    ASSERT_TRUE(brushTheMarks());
    ASSERT_TRUE(pourTheLiquid());
    // The first move starts the sound and the next start comes after 0.79 s, so one second holds
    // two. Sixty strokes leave the liquid at 255 - 180 = 75, still there to be wiped.
    ASSERT_TRUE(rubWith(toiletTool(3), aimAt(toiletLiquid()) - gptest::kTowelTip, 60, false));  // 1 s
    EXPECT_EQ(timesPlayed("towel RUB.mp3"), 2u) << "a 0.79 s window";
}

// --- the end and the ways out ----------------------------------------------------------------

TEST_F(ToilateViewNewTest, TheWholeCleaningPaysSeventeenBurstsAndTheHubReadsTheFlagOnlyAfterThePop) {
    isGendiZoomViewDone = true;  // the washbasin is done: the toilet is unlocked
    openRoom();
    ASSERT_TRUE(advanceUntil([&] { return toilet()->getTag() == 33; }, 0.1));
    // Fetched while the room is the running scene, because it is checked later with the close-up
    // on top.
    eng::Sprite* tub = bathtub();
    ASSERT_TRUE(tapNode(toilet()));
    ASSERT_EQ(harness->sceneChanges().back().name, "ToilateView_New");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 2u) << "the room's and the toilet's";
    const int coins = Total_Coin;
    ASSERT_TRUE(cleanTheToilet());
    EXPECT_TRUE(isToilateZoomViewDone);
    harness->advance(2);
    // The flag is already set, yet the tub keeps its old tag, since the room does not update while
    // it is covered.
    EXPECT_NE(tub->getTag(), 44) << "the hub waits under the close-up";
    EXPECT_EQ(bursts(), 17u);
    EXPECT_EQ(Total_Coin - coins, 51);
    // The four lists of decorations have to be closed in turn before the close-up pops.
    for (int c = 1; c <= 4; ++c) ASSERT_TRUE(tapDone(c)) << c;
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 2));
    EXPECT_EQ(harness->sceneChanges().back().name, "Bath_Clean");
    // The room needs one frame of its own after the pop to read the flag and change the tub's tag.
    harness->step();
    EXPECT_EQ(tub->getTag(), 44);
    EXPECT_EQ(setting_ToilateNew, nullptr) << "the close-up's globals go with it";
    for (Hand_Indication* hints : hand_ToilateNew) EXPECT_EQ(hints, nullptr);
}

TEST_F(ToilateViewNewTest, YesInTheCloseUpsPopupLeadsToTheHouseMenuAloneOnTheStack) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    WhichSubLevelCall = kAreaFirstHouse;
    harness->run(Bath_Clean::createScene());
    harness->director()->pushScene(ToilateView_New::createScene());
    harness->step();
    // Leaving at this point gives up a half-done cleaning with only the rubbish paid for.
    ASSERT_TRUE(killTheGerms() && binTheToiletRubbish());
    harness->advance(2);  // the back key is on
    harness->back();
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    // Time for a late scene change to show up, if the close-up had left one pending.
    harness->advance(1);
    EXPECT_EQ(harness->sceneChanges().back().name, "Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // The coins for the four pieces are kept, although the toilet does not count as done.
    EXPECT_EQ(Total_Coin, 12);
    EXPECT_FALSE(isToilateZoomViewDone);
}

}  // namespace
