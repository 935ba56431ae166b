// The cafe's juice filling and popcorn making played as a child would, each pushed over a plain
// scene so that it can pop back: the flavour drawn, the one tap that pours, the glass to the
// tray; the popcorn machine's steps in their turn, its locks and its four bursts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/theatre/CafePlay.h"

namespace {

using eng::Vec2;

// Drives the two cafe close-ups, juice filling and popcorn making, by touch and simulated time,
// from the first step until each sets its done flag and pops. The juice and popcorn tests push the
// close-up over a plain scene, so a pop shows as a scene stack of one. The exit tests need the
// real cafe underneath, because they check what its back key does afterwards. Taps that should be
// refused are tried before the right one, with the click count, the pour count or a tag as proof
// that nothing happened.
class JuiceTest : public gptest::CafeTest {
protected:
    void openJuice() {
        pushOverABase(DrinkFrontView::createScene());
        harness->step();
    }
    // Finds the timer by its parent, the glass, which tells it apart from the stream's timer. The
    // result is null when the glass has none, so callers use it only after the pour has begun.
    [[nodiscard]] eng::ProgressTimer* fill() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (node->getParent() == juiceGlass()) return dynamic_cast<eng::ProgressTimer*>(node);
        return nullptr;
    }
    // The stream is known by part of its sprite's file name, which holds for every flavour. Null
    // means no such timer is on screen.
    [[nodiscard]] eng::ProgressTimer* stream() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (auto* t = dynamic_cast<eng::ProgressTimer*>(node);
                t && t->getSprite()->getFileName().find("DrpAnim1") != std::string::npos)
                return t;
        return nullptr;
    }
    /// The glass carried high over the machine and lowered onto `to`, so it passes no other tap.
    bool dragGlassFromAbove(Vec2 to, Where where = Where::current()) {
        Harness::TouchResult r = harness->reach(juiceGlass());
        // An unreachable glass is reported at the calling test's line and no touch is sent, so the
        // caller's ASSERT_TRUE ends the test there.
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        harness->step();
        // Straight up first, then sideways at height 650, then down. A direct line could cross
        // another tap's place on the way and be judged there. The step after each move lets the
        // scene handle it before the next.
        harness->touchMove(0, {r.point.x, 650});
        harness->step();
        harness->touchMove(0, {to.x, 650});
        harness->step();
        harness->touchMove(0, to);
        harness->step();
        harness->touchUp(0, to);
        harness->step();
        return true;
    }
};

/// The first run's seed from 1 on in which the juice filling draws flavour k.
uint32_t seedFor(int k) {
    // The loop has no upper limit: it ends at the first seed whose draw gives k, so k must lie
    // between 1 and kFlavours. The draw below has to use the same range as the scene, or the seed
    // would promise the wrong flavour.
    for (uint32_t seed = 1;; ++seed) {
        gptest::drawAsFirstMade(seed, "DrinkFrontView");
        if (eng::Random::uniformInt(1, DrinkFrontView::kFlavours) == k) return seed;
    }
}

TEST_F(JuiceTest, EveryFlavourIsOrderedPouredAndHandedOnAlike) {
    for (int k = 1; k <= DrinkFrontView::kFlavours; ++k) {
        SCOPED_TRACE(k);
        // Seeded right before the scene is made, so that its draw is the one seedFor foresaw. The
        // check on WhichJuiceFlavor confirms it.
        eng::Random::seedAll(seedFor(k));
        // The flag and the coins are globals that survive the pop. Left alone, they would carry
        // the last flavour's result into this pass.
        isJuiceViewDone = false;
        Total_Coin = 0;
        openJuice();
        EXPECT_EQ(WhichJuiceFlavor, k);
        EXPECT_TRUE(picture("UP_DJV_Popup%d.png", k)) << "the bubble shows the order";
        const size_t pours = timesPlayed("JuiceMachineSFX.mp3");
        // The next flavour, wrapping round after the last: for k = 1 it is 2, and for k =
        // kFlavours the remainder is 0, which gives 1. It never equals k as long as there are at
        // least two flavours.
        const int other = k % DrinkFrontView::kFlavours + 1;
        ASSERT_TRUE(dragGlassFromAbove(underTap(other)));
        EXPECT_EQ(juiceGlass()->getPosition(), gptest::kJuiceGlassStart) << "another flavour's place";
        // The right tap with the glass back at its start. The pour count must not move, so the
        // flavour alone is not enough.
        ASSERT_TRUE(tapNode(juiceTap(k)));
        EXPECT_EQ(timesPlayed("JuiceMachineSFX.mp3"), pours) << "not before the glass stands under it";
        ASSERT_TRUE(dragGlassFromAbove(underTap(k)));
        EXPECT_EQ(juiceGlass()->getTag(), DrinkFrontView::kGlassUnderTap);
        // Now the glass stands in its place but the tap is the wrong one, the other half of the
        // condition for a pour.
        ASSERT_TRUE(tapNode(juiceTap(other)));
        EXPECT_EQ(timesPlayed("JuiceMachineSFX.mp3"), pours) << "the other taps never pour";
        ASSERT_TRUE(tapNode(juiceTap(k)));
        EXPECT_EQ(timesPlayed("JuiceMachineSFX.mp3"), pours + 1);
        EXPECT_EQ(stream()->getSprite()->getFileName(), numbered("UP_DJV_Juice%dDrpAnim1.png", k));
        EXPECT_EQ(fill()->getSprite()->getFileName(), numbered("UP_DMV_Juice%d.png", k));
        // The glass is tried on the tray at 2.8 s and again a little past 3.1 s. The first try
        // must leave it under the tap; the second finds it full and is taken.
        harness->advance(2.8);
        ASSERT_TRUE(dragNode(juiceGlass(), gptest::kJuiceTraySquare + Vec2(15, 15)));
        EXPECT_EQ(juiceGlass()->getTag(), DrinkFrontView::kGlassUnderTap) << "not before the stream ends";
        harness->advance(0.3);
        EXPECT_EQ(fill()->getPercentage(), 100);
        ASSERT_TRUE(dragNode(juiceGlass(), gptest::kJuiceTraySquare + Vec2(15, 15)));
        EXPECT_EQ(juiceGlass()->getTag(), DrinkFrontView::kGlassServed);
        // The pop is due one second after the serve, so the flag is read at about 0.95 s and again
        // at 1.05 s.
        harness->advance(0.95);
        EXPECT_FALSE(isJuiceViewDone);
        harness->advance(0.1);
        EXPECT_TRUE(isJuiceViewDone);
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "popped a second after the serve";
        EXPECT_EQ(Total_Coin, 3) << "the tray's burst is the only one";
    }
}

TEST_F(JuiceTest, AFullGlassDroppedShortGoesBackUnderItsTap) {
    openJuice();
    const int k = WhichJuiceFlavor;
    ASSERT_TRUE(dragNode(juiceGlass(), underTap(k)));
    // Remembers where the glass settled under the tap, which need not be the exact point at which
    // the finger let go.
    const Vec2 under = juiceGlass()->getPosition();
    ASSERT_TRUE(tapNode(juiceTap(k)));
    harness->advance(3.1);
    // Dropped away from the tray, a full glass returns to its place under the tap and not to where
    // it stood at the start.
    ASSERT_TRUE(dragNode(juiceGlass(), Vec2{600, 150}));
    EXPECT_EQ(juiceGlass()->getPosition(), under);
    EXPECT_EQ(juiceGlass()->getTag(), DrinkFrontView::kGlassUnderTap);
}

class PopcornTest : public gptest::CafeTest {
protected:
    void openPopcorn() {
        pushOverABase(PopcornMakingView::createScene());
        harness->step();
    }
};

TEST_F(PopcornTest, EachStepWaitsItsTurnAndTheMachinePaysFourBurstsThenPops) {
    openPopcorn();
    // A step that accepts its tap makes the click sound, so an unchanged count shows that the
    // switch, the glass and the machine all ignored theirs.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(popcornSwitch()));
    ASSERT_TRUE(tapNode(popcornGlass()));
    ASSERT_TRUE(tapNode(machineBack()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "nothing before the door";
    ASSERT_TRUE(tapNode(popcornDoor()));
    // The scoop is dragged to the very point where it will work later, so only its turn can be
    // what keeps it hidden.
    ASSERT_TRUE(dragFromPanel(scoopButton(), gptest::kPopcornScoopFinger));
    EXPECT_FALSE(scoop()->isVisible()) << "the scoop waits at 150";
    ASSERT_TRUE(dragFromPanel(bowlButton(), {300, 300}));  // dropped elsewhere
    EXPECT_FALSE(picture("UP_PMV_FrontMoveBowl.png")->isVisible());
    EXPECT_TRUE(bowlButton()->isVisible()) << "its button comes back";
    EXPECT_GT(bowlButton()->getParent()->getNumberOfRunningActions(), 0) << "and the panel slides in";
    // Dropped at the right point, the bowl starts pouring and the background takes all touches.
    // 3.9 s and 0.2 s more stand on either side of the 4 s lock.
    ASSERT_TRUE(dragFromPanel(bowlButton(), gptest::kPopcornBowlFinger));
    EXPECT_TRUE(lockedByTheBackground());
    harness->advance(3.9);
    EXPECT_TRUE(lockedByTheBackground()) << "4 s after the pour";
    harness->advance(0.2);
    EXPECT_FALSE(lockedByTheBackground());
    // Counted afresh, since opening the door has already made a click of its own.
    const size_t before = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(popcornDoor()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), before) << "the door closes only once the bowl is empty";
    // Waits for the tag and not for a fixed time: the door takes its closing tap only after the
    // bowl has emptied, which is later than the end of the lock.
    ASSERT_TRUE(waitForTag(popcornDoor(), PopcornMakingView::kDoorMayClose, 4));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(tapNode(popcornDoor()));
    harness->advance(1);
    ASSERT_TRUE(tapNode(popcornSwitch()));
    EXPECT_TRUE(lastPlaying("PopcornMaking.mp3"));
    // The popping holds the lock for 8 s, bracketed here at 7.9 s and 8.1 s; the clip must have
    // stopped by the second check.
    harness->advance(7.9);
    EXPECT_TRUE(lockedByTheBackground()) << "8 s of popping";
    harness->advance(0.2);
    EXPECT_FALSE(lastPlaying("PopcornMaking.mp3"));
    ASSERT_TRUE(tapNode(popcornSwitch()));
    // The popping is over and the switch tapped again, yet the scoop stays dimmed: it becomes
    // usable only with the tap on the glass.
    EXPECT_EQ(scoopButton()->getOpacity(), 150) << "the scoop waits for the glass";
    ASSERT_TRUE(tapNode(popcornGlass()));
    EXPECT_EQ(scoopButton()->getOpacity(), 255);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(scoopButton())); }, 1.1));
    EXPECT_FALSE(bowlButton()->isVisible()) << "the panel's return offers only the scoop";
    ASSERT_TRUE(dragFromPanel(scoopButton(), gptest::kPopcornScoopFinger));
    harness->advance(1.4);
    EXPECT_TRUE(lockedByTheBackground());
    EXPECT_EQ(Total_Coin, 6) << "full 1.1 s after the drop";
    // The coins come before the scoop can be taken: its burst is paid while the background still
    // locks the room, and the tag follows later.
    ASSERT_TRUE(waitForTag(scoop(), PopcornMakingView::kScoopFull, 1));
    EXPECT_EQ(scoop()->getPosition(), gptest::kPopcornScoopRest);
    // A full scoop let go away from the cup goes back to its rest, ready for another try, and
    // nothing is poured.
    ASSERT_TRUE(dragNode(scoop(), Vec2{400, 650}));  // dropped short
    EXPECT_EQ(scoop()->getPosition(), gptest::kPopcornScoopRest);
    ASSERT_TRUE(dragNode(scoop(), gptest::kPopcornCupFinger));
    ASSERT_TRUE(waitForTag(machineBack(), PopcornMakingView::kMachineMayFinish, 7));
    harness->advance(0.5);
    EXPECT_EQ(Total_Coin, 9);
    ASSERT_TRUE(tapNode(machineBack()));
    // Like the juice, the machine pops one second after its last step; 0.95 s and 1.05 s are
    // checked.
    harness->advance(0.95);
    EXPECT_FALSE(isPopcornViewDone);
    harness->advance(0.1);
    EXPECT_TRUE(isPopcornViewDone);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // Three coins each for the poured bowl, the filled scoop, the filled cup and the finished
    // machine: 12.
    EXPECT_EQ(Total_Coin, 12) << "four bursts";
}

TEST_F(PopcornTest, PlayedThroughItSetsItsFlag) {
    openPopcorn();
    ASSERT_TRUE(playPopcorn());
    harness->advance(1.1);
    EXPECT_TRUE(isPopcornViewDone);
    EXPECT_EQ(Total_Coin, 12);
}

// --- the exit popup around the close-ups' pops ----------------------------------------------

class CloseUpExitTest : public gptest::CafeTest {
protected:
    // The mark is an index into the host's call list. Searching from the end with position 0 can
    // match only at the start, so this keeps the lines that begin with the ad prefix.
    [[nodiscard]] std::vector<std::string> adCallsSince(size_t mark) const {
        std::vector<std::string> calls = host.calls(), out;
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind("ad ", 0) == 0) out.push_back(calls[i]);
        return out;
    }
    /// The close-up pushed over the cafe, as the cafe's tap pushes it.
    void overTheCafe(const eng::Ptr<eng::Scene>& closeUp) {
        // The cafe runs as the bottom scene for 2.5 s, so its back key is already on when the
        // close-up pops and the key can be tested at once.
        harness->run(CaffeMainView::createScene());
        harness->advance(2.5);  // the cafe's back key is on
        harness->director()->pushScene(closeUp);
        harness->step();
    }
    /// The exit popup asked for (the back key, as home asks for it) half a second after the
    /// close-up's last step: the popup goes with the scene at its pop, and the cafe's first back
    /// key opens the cafe's own.
    void expectThePopupToGoWithThePop() {
        // The pop comes one second after the last step. Waiting 0.5 s and allowing the popup at
        // most 0.4 s puts it on screen by 0.9 s, just ahead of the pop.
        harness->advance(0.5);
        harness->back();
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.4));
        // Taken once the popup is open, so the ad calls made by its opening stay out of the
        // comparison below.
        const size_t mark = host.calls().size();
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "CaffeMainView"; }, 1));
        EXPECT_FALSE(isExitPopupVisible);
        // The whole list is compared, so an extra call, a missing one or another order fails: the
        // banner is shown first, then the box ad hidden.
        EXPECT_EQ(adCallsSince(mark),
                  (std::vector<std::string>{host::requestLine(host::AdCall::Show_Banner_Bottom),
                                            host::requestLine(host::AdCall::Hide_BoxAD)}));
        harness->step();
        harness->back();
        harness->advance(0.45);
        // The popup flag was cleared by the pop. If it had stayed set, seeing it true here would
        // prove nothing about the cafe's own popup, hence the scale check as well.
        EXPECT_TRUE(isExitPopupVisible);
        EXPECT_FLOAT_EQ(picture("UP_ExitYes.png")->getParent()->getParent()->getScale(), 1);
    }
};

TEST_F(CloseUpExitTest, AJuicePopupOpenedJustBeforeThePopGoesWithIt) {
    overTheCafe(DrinkFrontView::createScene());
    harness->advance(1);
    // Ends with the serve, which starts the one-second wait for the pop. The popup check has to
    // follow directly, because its timing counts from that step.
    ASSERT_TRUE(playJuice());
    expectThePopupToGoWithThePop();
}

TEST_F(CloseUpExitTest, APopcornPopupOpenedJustBeforeThePopGoesWithIt) {
    overTheCafe(PopcornMakingView::createScene());
    ASSERT_TRUE(playPopcorn());
    expectThePopupToGoWithThePop();
}

TEST_F(CloseUpExitTest, YesInTheJuiceFillingsPopupLeadsToTheTheatreMenu) {
    expectYesToLeadToTheTheatreMenu(DrinkFrontView::createScene());
}

TEST_F(CloseUpExitTest, YesInThePopcornMakingsPopupLeadsToTheTheatreMenu) {
    expectYesToLeadToTheTheatreMenu(PopcornMakingView::createScene());
}

}  // namespace
