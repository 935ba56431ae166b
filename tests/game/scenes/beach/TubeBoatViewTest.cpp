// The tube boat played as a child would: its set-up, the scissors at the station (a weed cut only
// under the probe, one per half second), the thorns (none before the bucket, one let go unmoved
// stays, none while the popup is open), the patch popup (the first done at once with the starting
// patch, later ones after a choice, the last choice kept, one interstitial), the towel's fifty
// moves and the pump's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/beach/BoatFishPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Plays the tube boat through touches and simulated time, one stage or rule to a test: weeds,
// thorns, patches, stains, pump and back key. A test opens its own boat and reaches a later stage
// by replaying the ones before it through the fixture (cutTheWeeds, then thornsAndPatches, then
// wipeTheStains), so that order must be kept. What the scene did is read from tags, pictures,
// opacities, positions, log lines and sounds. The helper added here counts the particle bursts
// since a sound mark, which keeps the bursts of earlier stages out of a count.
class TubeBoatViewTest : public gptest::BoatFishTest {
protected:
    size_t bursts(size_t mark) const {
        const std::vector<std::string> played = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(played.begin(), played.end(), "tool_particle.mp3"));
    }
};

TEST_F(TubeBoatViewTest, SetsUpItsPanelTheSlotAndTheWideLayerWithoutTheBannerStrip) {
    // Set before the scene opens, so that a set-up which wrote true to it would show in the check
    // below.
    isLevelClean = false;
    openBoat();
    EXPECT_EQ(how_open, 0);
    EXPECT_FALSE(isLevelClean) << "the scene does not touch it";
    ASSERT_NE(TubeBoat_setting, nullptr);
    ASSERT_NE(Hand_Tube_Boat, nullptr);
    EXPECT_EQ(TubeBoat_setting->getLocalZOrder(), 112);
    EXPECT_EQ(Hand_Tube_Boat->getLocalZOrder(), 111);
    // The coin holder, the bar and the tool slot further down all carry the same shift of 130: 755
    // + 130 = 885 here, 863 + 130 = 993 for the slot.
    EXPECT_EQ(TubeBoat_setting->coinHolder()->getPosition(), Vec2(755 + 130, 719));
    EXPECT_EQ(TubeBoat_setting->barBackground()->getPosition(), Vec2(900 + 130, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1);
    // Height 1500 is where the patch popup waits while closed; the later tests read the same
    // number as "not open".
    EXPECT_EQ(popupLayer()->getPosition(), Vec2(0, 1500));
    // Just short of the one-second wait. The 1.1 s that follow bring the clock to 2.05 s, past
    // both the wait and the 1 s slide.
    harness->advance(0.95);
    EXPECT_FALSE(harness->reach(tool(1))) << "the scissors wait a second";
    harness->advance(1.1);
    EXPECT_EQ(tool(1)->getPosition(), Vec2(863 + 130, 525)) << "at the slot after its 1 s slide";
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    EXPECT_FALSE(harness->reach(tool(2))) << "the towel waits its turn";
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("StartingText23.mp3"), 1u);
}

TEST_F(TubeBoatViewTest, AWeedIsCutOnlyUnderTheProbeAndNoFasterThanOneAHalfSecond) {
    openBoat();
    // The wait and the slide take 2 s together; before that the scissors cannot be taken. The
    // other tests that need the scissors begin with the same 2.1 s.
    harness->advance(2.1);
    ASSERT_TRUE(takeTool(1));
    EXPECT_EQ(tool(1)->getFileName(), "TubeBoat_UseTool1.png");
    // The finger is kept in screen points while the tool stands in the layer, which is scaled by
    // 0.8 in width, so the finger is converted before the 50 is added.
    EXPECT_EQ(tool(1)->getPosition(), layer()->convertToNodeSpace(m_finger) + Vec2(0, 50))
        << "the tool stands 50 above the finger";
    // The finger itself on weed 1: the probe is 80 left and 100 up, away from it.
    moveFingerTo(screen(weed(1)->getPosition()));
    moveFingerTo(screen(weed(1)->getPosition()) + Vec2(1, 0));
    // On a weed, tag 10 means cut. On a thorn the same number means that it can be taken.
    EXPECT_NE(weed(1)->getTag(), 10);
    // Weeds 5 and 4 lie 60 apart: the probe over one, then the other within the half second.
    moveFingerTo(snipFinger(weed(5)));
    EXPECT_EQ(weed(5)->getTag(), 10);
    EXPECT_EQ(timesPlayed("Scissors.mp3"), 1u);
    moveFingerTo(snipFinger(weed(4)));
    // 0.3 s after the first snip the probe is already over weed 4, yet the lock holds. With the
    // next 0.25 s it is 0.55 s, past the half second.
    harness->advance(0.3);
    EXPECT_NE(weed(4)->getTag(), 10) << "the snip lock still runs";
    harness->advance(0.25);
    // Shifted by half a point so that the finger really moves again: it already stands on the weed
    // from the refused try.
    moveFingerTo(snipFinger(weed(4)) + Vec2(0.5f, 0));
    EXPECT_EQ(weed(4)->getTag(), 10);
    EXPECT_EQ(timesPlayed("Scissors.mp3"), 2u);
    lift();
    EXPECT_EQ(tool(1)->getFileName(), "TubeBoat_PanelTool1.png");
    EXPECT_EQ(tool(1)->getPosition(), Vec2(863 + 130, 525)) << "given back at the slot";
}

TEST_F(TubeBoatViewTest, TheSixthWeedSendsTheScissorsOutAndTheBucketInAndOnlyThenTheThornsCanBeTaken) {
    openBoat();
    harness->advance(2.1);
    // Before the weeds: a thorn does not come with the finger.
    const Vec2 home = thorn(1)->getPosition();
    // This has to come before the weeds are cut, for cutting them is what brings the bucket and
    // frees the thorns.
    harness->drag(screen(home), screen(home + Vec2(0, 100)), 5);
    harness->step();
    EXPECT_EQ(thorn(1)->getPosition(), home) << "no thorn before the bucket is in";
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(cutTheWeeds());
    // The burst belongs to the stage and not to a single weed: six cuts, one burst.
    EXPECT_EQ(bursts(mark), 1u) << "one burst for the weeds";
    harness->advance(1.1);
    EXPECT_GT(tool(1)->getPositionX(), 1500) << "the scissors left to the right";
    EXPECT_FALSE(harness->reach(tool(2))) << "the towel comes only after the patches";
    // 1.1 s after the last cut the scissors are gone but the thorns are still locked; the tag
    // follows within the next 2 s.
    EXPECT_NE(thorn(1)->getTag(), 10);
    ASSERT_TRUE(advanceUntil([&] { return thorn(1)->getTag() == 10; }, 2));
    EXPECT_EQ(picture("JwellaryBucketuse.png")->getPosition(), Vec2(912, 135));
}

TEST_F(TubeBoatViewTest, AThornLetGoUnmovedStaysOneMovedAwayFallsAndCountsAndNoneIsTakenWhileThePopupIsOpen) {
    openBoat();
    harness->advance(2.1);
    ASSERT_TRUE(cutTheWeeds());
    ASSERT_TRUE(advanceUntil([&] { return thorn(2)->getTag() == 10; }, 4));
    const Vec2 home = thorn(2)->getPosition();
    // Pressed and lifted without a move between, which must count neither as a pull nor as a drop.
    ASSERT_TRUE(tapNode(thorn(2)));
    // Long enough for a fall or a popup to show, if the tap had wrongly started one.
    harness->advance(1.2);
    EXPECT_EQ(thorn(2)->getPosition(), home);
    EXPECT_EQ(popupLayer()->getPositionY(), 1500) << "no popup for a thorn that did not move";
    // Taken again, moved away from the bucket and let go: it falls and the popup comes.
    pressAt(harness->reach(thorn(2)).point);
    moveFingerTo(m_finger + Vec2(0, 40));
    // The count runs from the start of the test, so 1 also proves that the tap before made no such
    // sound.
    EXPECT_EQ(timesPlayed("Air out of ball.mp3"), 1u);
    lift();
    // Tag 50 marks a thorn that has been let go after a move. It is set at the lift, before the
    // fall is over.
    EXPECT_EQ(thorn(2)->getTag(), 50);
    harness->advance(0.6);
    EXPECT_LT(thorn(2)->getPositionY(), 0) << "fallen out of view";
    ASSERT_TRUE(advanceUntil([&] { return popupRests(); }, 1));
    // While it is open, thorn 1 does not come.
    const Vec2 one = thorn(1)->getPosition();
    // Pressed by its screen point and without asking for reach, since the open popup is expected
    // to keep the thorn from being taken.
    pressAt(screen(one));
    moveFingerTo(m_finger + Vec2(0, 30));
    lift();
    EXPECT_EQ(thorn(1)->getPosition(), one);
}

TEST_F(TubeBoatViewTest, TheFirstDoneAppliesTheStartingPatchAtOnceLaterOnesWaitForAChoiceAndKeepTheLast) {
    adFrequency = 1;
    openBoat();
    harness->advance(2.1);
    ASSERT_TRUE(cutTheWeeds());
    // Read before the first thorn, so that the difference at the end holds just the requests made
    // while the popups open and close.
    const int ads = adCounter;
    ASSERT_TRUE(thornIntoTheBucket(1));
    EXPECT_EQ(doneButton()->getOpacity(), 255) << "already usable at the first opening";
    // Marked after the weeds, whose own burst would otherwise be counted with the patch's.
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(tapNode(doneButton()));
    EXPECT_TRUE(patch(1)->isVisible());
    EXPECT_EQ(patch(1)->getFileName(), "CubeBoatBandage_Use1.png");
    harness->advance(0.7);
    EXPECT_EQ(bursts(mark), 1u);
    // The popup must be back at its resting height before the next thorn, as none is taken while
    // it is open.
    ASSERT_TRUE(advanceUntil([&] { return popupLayer()->getPositionY() == 1500; }, 1));

    ASSERT_TRUE(thornIntoTheBucket(2));
    // Opacity tells the state of the button: 150 while it refuses, 255 once a choice is made.
    EXPECT_EQ(doneButton()->getOpacity(), 150);
    harness->tap(screen(doneButton()->getPosition()));
    harness->step();
    EXPECT_FALSE(patch(2)->isVisible()) << "refused until a choice";
    // Two choices in a row, 9 and then 11: the patch must show picture 11, so a later choice
    // replaces the earlier one.
    ASSERT_TRUE(tapChoice(9));
    harness->advance(0.3);
    ASSERT_TRUE(tapChoice(11));
    EXPECT_EQ(doneButton()->getOpacity(), 255);
    ASSERT_TRUE(tapNode(doneButton()));
    EXPECT_TRUE(patch(2)->isVisible());
    EXPECT_EQ(patch(2)->getFileName(), "CubeBoatBandage_Use11.png") << "the last choice kept";
    harness->advance(0.4);
    for (int k = 3; k <= 4; ++k) {
        ASSERT_TRUE(thornIntoTheBucket(k));
        ASSERT_TRUE(tapChoice(k));
        ASSERT_TRUE(tapDone());
        harness->advance(0.4);
    }
    EXPECT_EQ(adCounter, ads + 1) << "one interstitial request for four openings";
    // With the 0.4 s at the end of the loop this is 2 s after the last patch was put on.
    harness->advance(1.6);
    EXPECT_EQ(patch(1)->getOpacity(), 0) << "the patches fade once the fourth is on";
    ASSERT_TRUE(waitUntilReady(tool(2), 2)) << "the towel comes";
}

TEST_F(TubeBoatViewTest, FortyNineTowelMovesLeaveTenTheFiftiethClearsAndTheThirdStainCallsThePump) {
    openBoat();
    harness->advance(2.1);
    ASSERT_TRUE(cutTheWeeds());
    ASSERT_TRUE(thornsAndPatches());
    ASSERT_TRUE(takeTool(2));
    // The finger swings half a point to either side, so each pass is a real move and stays on the
    // stain. The 10 left fits a loss of 5 a move from a full 255: 255 - 49 * 5 = 10.
    for (int i = 0; i < 49; ++i) moveFingerTo(towelFinger(stain(1)) + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    EXPECT_EQ(stain(1)->getOpacity(), 10);
    EXPECT_TRUE(harness->logged("Opacity----10"));
    const size_t mark = harness->soundMark();
    // The loop ends on an even i, half a point to the right, so going to the middle is again a
    // move: the fiftieth. It clears the stain to 0 and not to 5.
    moveFingerTo(towelFinger(stain(1)));
    EXPECT_EQ(stain(1)->getOpacity(), 0);
    EXPECT_TRUE(harness->logged("counter 1"));
    EXPECT_FALSE(lastPlaying("towel RUB.mp3")) << "stopped when the stain is done";
    harness->advance(0.2);
    EXPECT_EQ(bursts(mark), 1u);
    lift();
    // Wipes what is left after stain 1; the log then has to reach counter 3.
    ASSERT_TRUE(wipeTheStains());
    EXPECT_TRUE(harness->logged("counter 3"));
    harness->advance(1.6);
    EXPECT_GT(tool(2)->getPositionX(), 1500) << "the towel left";
    ASSERT_TRUE(waitUntilReady(tool(3), 2)) << "the pump tool came";
}

TEST_F(TubeBoatViewTest, ThePumpTakesItsToolOnceAndTheEndOfLevelMenuOpensThreeSecondsAfter) {
    openBoat();
    harness->advance(2.1);
    ASSERT_TRUE(playTheBoat());
    // Taken as soon as the helper returns, because the three seconds are measured from the drop of
    // the pump tool.
    const double dropped = harness->now();
    eng::Sprite* pump = picture("VollyBall_View_AirPimp_Anim_1.png");
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->getOpacity(), 254);
    EXPECT_FALSE(harness->reach(tool(3))) << "the tool is parked";
    harness->advance(0.2);
    EXPECT_TRUE(lastPlaying("Air Pump.mp3"));
    ASSERT_TRUE(advanceUntil([&] { return TubeBoat_setting->isFanOpen(); }, 4));
    // Two frames of slack, 2 / 60 s, as the menu can only be noticed on a frame.
    EXPECT_NEAR(harness->now() - dropped, 3.0, 2.0 / 60 + 1e-6) << "0.1 s and 2.9 s of pumping";
    EXPECT_FALSE(lastPlaying("Air Pump.mp3"));
    EXPECT_EQ(picture("TubeBoat_Boat3.png") != nullptr, true);
}

TEST_F(TubeBoatViewTest, TheBackKeyWaitsASecondAndAHalfThenOpensAndClosesTheExitPopup) {
    openBoat();
    harness->advance(1.4);
    harness->back();
    // Now at 1.7 s, past the guard of 1.5 s: the early press must be dropped, not kept and
    // answered later.
    harness->advance(0.3);
    EXPECT_FALSE(isExitPopupVisible);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    harness->back();
    EXPECT_FALSE(isExitPopupVisible);
}

}  // namespace
