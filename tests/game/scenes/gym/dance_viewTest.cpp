// The dance hall as a child plays it: the crack opens the jigsaw popup once, a piece goes in only
// within 25 of its own place on both axes, the sixth closes the popup and calls the tool panel in
// 1.6 s later; the three tools rub their dirt away in 49 moves (the dust brush only at a small
// square at each spot's centre), a finished tool cannot be taken again and the panel stays out
// after the third; the light answers only after the third tool, and its snap hands over to the
// dance stage 1 s later, taking an exit popup opened meanwhile along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/gym/GymDancePlay.h"
#include "host/RecordingHost.h"

namespace {

using eng::Vec2;
using gptest::kDanceTargets;
using host::AdCall;

// Opens the hall in the constructor with the popup closed, so each test decides how far to play
// before its own part begins.
class dance_viewTest : public gptest::GymDanceTest {
protected:
    dance_viewTest() { openHall(); }

    // Counts the requests made since the start of the test, so a test compares it with a running
    // total and not with the last request.
    [[nodiscard]] size_t interstitials() const { return host.countRequests(AdCall::Show_InterstitialAD); }
    // The panel is reached through its first button: the three buttons are its children and move
    // along with it.
    [[nodiscard]] eng::Node* toolPanel() const { return toolButton(0)->getParent(); }
    /// The jigsaw done and the panel home.
    bool throughTheJigsaw() {
        harness->advance(0.5);
        // The order is fixed and && stops at the first failure: pieces can be placed only in the
        // open popup, and the tools come in only after the sixth piece.
        return openTheJigsaw() && placeAllPieces() && toolReady(0);
    }
};

TEST_F(dance_viewTest, TheCrackOpensThePopupOnceAndNoThumbnailAnswersBeforeIt) {
    // Where thumbnail 1 will be, while the popup is still at scale 0.
    harness->tap({76, 62});
    harness->step();
    // No tap sound and a thumbnail still in the tray: a point over a popup at scale 0 must not
    // reach what lies inside it.
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
    EXPECT_TRUE(thumb(1)->isVisible());
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(crack()));
    EXPECT_FALSE(crack()->isVisible());
    EXPECT_EQ(crack()->getTag(), 20);
    EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1u);
    EXPECT_EQ(interstitials(), 1u);
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(popup()->getScale(), 1);
    // A fixed point is tapped here because the crack has been hidden. Neither the opening sound
    // nor the ad may come a second time.
    harness->tap({211, 258});
    harness->step();
    EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1u) << "the mended crack is inert";
    EXPECT_EQ(interstitials(), 1u);
}

TEST_F(dance_viewTest, APieceFitsWithin25OfItsOwnPlaceOnBothAxes) {
    ASSERT_TRUE(openTheJigsaw());
    // The misses come first, as a placed piece cannot be picked up again. Each is just outside on
    // one axis: 26 aside, 26 below, and 26 aside with a harmless 10 on the other, so one good axis
    // is not enough. 25 exactly still fits.
    const struct {
        Vec2 off;
        bool fits;
    } drops[] = {{{26, 0}, false}, {{0, -26}, false}, {{-26, 10}, false}, {{25, 0}, true}};
    for (const auto& drop : drops) {
        SCOPED_TRACE(testing::Message() << drop.off.x << ", " << drop.off.y);
        ASSERT_TRUE(carryPiece(1, kDanceTargets[0] + drop.off, false));
        // Checked with the finger still down: a piece goes in on the move that brings it close
        // enough, and the lift only decides what happens after a miss.
        EXPECT_EQ(placedPiece(1)->isVisible(), drop.fits);
        harness->touchUp(0, kDanceTargets[0] + drop.off);
        harness->step();
        EXPECT_EQ(thumb(1)->isVisible(), !drop.fits) << "back in the tray after a miss";
    }
    EXPECT_EQ(thumb(1)->getScaleX(), 0) << "a placed thumbnail cannot be hit";
    EXPECT_EQ(thumb(1)->getTag(), 10);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 1u);
    // The edges count: 25 aside on both axes, the other way.
    ASSERT_TRUE(carryPiece(2, kDanceTargets[1] - Vec2(25, 25)));
    // A corner drop is about 35 from the centre yet fits, while 26 straight aside did not. The
    // allowed area is therefore a square tested axis by axis, not a circle.
    EXPECT_TRUE(placedPiece(2)->isVisible());
}

TEST_F(dance_viewTest, APieceOverAnotherPiecesPlaceGoesBackToTheTray) {
    ASSERT_TRUE(openTheJigsaw());
    ASSERT_TRUE(carryPiece(1, kDanceTargets[1], false));
    EXPECT_FALSE(thumb(1)->isVisible()) << "the drag image stands in for it";
    EXPECT_EQ(harness->findAllByPicture("dance_jigsaw_1.png").size(), 2u) << "showing the whole piece";
    harness->touchUp(0, kDanceTargets[1]);
    harness->step();
    EXPECT_TRUE(thumb(1)->isVisible());
    // Piece 1 has not gone in at home nor filled the place it was held over: each piece is
    // compared with its own target only.
    EXPECT_FALSE(placedPiece(1)->isVisible());
    EXPECT_FALSE(placedPiece(2)->isVisible());
    EXPECT_EQ(Total_Coin, 0);
}

TEST_F(dance_viewTest, TheSixthPieceClosesThePopupAndThePanelComesIn16sLater) {
    harness->advance(0.5);
    ASSERT_TRUE(openTheJigsaw());
    ASSERT_TRUE(placeAllPieces());
    // The times below run from the move that placed the piece, so the one frame spent on the lift
    // is taken off again.
    const double sixth = harness->now() - 1.0 / 60;  // placed on the last move, a frame before the lift
    EXPECT_EQ(interstitials(), 2u) << "the popup's and the sixth piece's";
    const size_t bursts = timesPlayed("tool_particle.mp3");
    EXPECT_FLOAT_EQ(toolPanel()->getPositionX(), -1500) << "waiting";
    // Advances only what is left of the 1.5 s: with one frame already gone that is about 1.483 s,
    // which lands where the popup has just closed.
    harness->advance(1.5 - (harness->now() - sixth));
    EXPECT_EQ(popup()->getScale(), 0) << "closed after 1 s and 0.5 s";
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts);
    // Goes on to 1.62 s, just past the 1.6 s at which the crack bursts and the panel sets out.
    harness->advance(0.12);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1) << "the crack's burst at 1.6 s";
    EXPECT_GT(toolPanel()->getPositionX(), -1500) << "on its way home";
    ASSERT_TRUE(toolReady(0));
    EXPECT_FLOAT_EQ(toolPanel()->getPositionX(), 0);
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(harness->reach(toolButton(t))) << "all three from the start";
    harness->advance(3);
    // Seven payments of 3 coins, counted after 3 s so that the late one for the floor is in.
    EXPECT_EQ(Total_Coin, 21) << "six pieces and the mended floor";
}

TEST_F(dance_viewTest, FortyEightMovesLeave15AndThe49thClears) {
    ASSERT_TRUE(throughTheJigsaw());
    // Each move takes 5: 255 - 48 * 5 = 15 is still showing, while the 49th would leave 10 and
    // clears the object outright. The finger stays down for that last move.
    ASSERT_TRUE(strokesAt(0, fingerFor(0, floorObject(1)), 48, false));
    EXPECT_EQ(floorObject(1)->getOpacity(), 15);
    EXPECT_TRUE(lastPlaying("Web_Clean.mp3"));
    moreMoves(fingerFor(0, floorObject(1)), 1);
    EXPECT_EQ(floorObject(1)->getOpacity(), 0);
    harness->touchUp(0, fingerFor(0, floorObject(1)));
    harness->step();
    EXPECT_FALSE(lastPlaying("Web_Clean.mp3")) << "the lift stops it";
}

TEST_F(dance_viewTest, TheDustBrushRubsOnlyAtTheSpotsCentre) {
    ASSERT_TRUE(throughTheJigsaw());
    // Over the spot's box, 30 left of its centre: the probe's box ends 6 short of the centre.
    ASSERT_TRUE(strokesAt(1, fingerFor(1, dust(1)) - Vec2(30, 0), 30, false));
    // Thirty moves to the side neither rub the spot nor start the clip, so the sound depends on a
    // real hit and not on the tool being held.
    EXPECT_EQ(dust(1)->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 0u);
    // The finger slides to the centre without a lift and the same hold begins to rub. Ten moves
    // take about 0.17 s, well within 0.43 s, so the clip sounds once.
    moreMoves(fingerFor(1, dust(1)), 10);
    EXPECT_EQ(dust(1)->getOpacity(), 255 - 50);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u) << "again at most every 0.43 s";
    harness->touchUp(0, fingerFor(1, dust(1)));
    harness->step();
}

TEST_F(dance_viewTest, AFinishedToolRefusesAndAfterTheThirdThePanelStaysOut) {
    ASSERT_TRUE(throughTheJigsaw());
    ASSERT_TRUE(cleanWithTool(0));
    // The panel leaves while a tool is held, so the second tool has to be ready again before the
    // first one's button can be judged or tapped.
    ASSERT_TRUE(toolReady(1));
    EXPECT_EQ(toolButton(0)->getOpacity(), 150);
    EXPECT_EQ(toolButton(0)->getTag(), 10);
    const size_t taps = timesPlayed("tap button.mp3");
    // tapNode only says that the tap was delivered. The refusal shows in the sound count and in
    // the panel, which would have left had the tool been taken.
    ASSERT_TRUE(tapNode(toolButton(0)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "not taken";
    EXPECT_FLOAT_EQ(toolPanel()->getPositionX(), 0) << "the panel stays";
    ASSERT_TRUE(cleanWithTool(1));
    ASSERT_TRUE(cleanWithTool(2));
    harness->advance(3);
    EXPECT_LT(toolPanel()->getPositionX(), -500) << "out for good";
    // The three families add six payments of 3 to the 21 of the jigsaw, 39 in all.
    EXPECT_EQ(Total_Coin, 21 + 3 * 6);
}

TEST_F(dance_viewTest, TheLightRefusesBeforeTheThirdTool) {
    ASSERT_TRUE(throughTheJigsaw());
    ASSERT_TRUE(cleanWithTool(0));
    ASSERT_TRUE(cleanWithTool(1));
    const Vec2 lies = light()->getPosition();
    // liftLight() carries the finger all the way to the outline, so only the unfinished third tool
    // can be what keeps the light down.
    ASSERT_TRUE(liftLight());
    EXPECT_EQ(light()->getPosition(), lies);
    // 254 is the mark of a hung light, a difference the child cannot see; 255 means that it was
    // never hung.
    EXPECT_EQ(light()->getOpacity(), 255);
    EXPECT_TRUE(lightOutline()->isVisible());
}

TEST_F(dance_viewTest, TheLightLetGoShortFallsBackAndHungItHandsOverToTheStage) {
    ASSERT_TRUE(throughTheJigsaw());
    ASSERT_TRUE(cleanAll());
    const Vec2 lies = light()->getPosition();
    // Let go at a height of 400, far below the outline at 694. Nothing may be hung, and the light
    // must be free to be lifted again.
    ASSERT_TRUE(liftLight({516, 400}));
    EXPECT_EQ(light()->getPosition(), lies) << "back at once";
    EXPECT_EQ(hand_dance[1]->hand()->getOpacity(), 0) << "its hint does not come back";
    harness->advance(3);
    EXPECT_EQ(hand_dance[1]->hand()->getOpacity(), 0);
    const Vec2 from = harness->centreOf(light());
    harness->touchDown(0, from);
    harness->step();
    double hung = -1;
    for (int i = 1; i <= 10 && hung < 0; ++i) {
        harness->touchMove(0, from + (gptest::kDanceLightOnItsOutline - from) * (static_cast<float>(i) / 10));
        // Read between the move and the step, so the second before the hand-over is counted from
        // the move that hung the light.
        if (light()->getOpacity() == 254) hung = harness->now();
        harness->step();
    }
    ASSERT_GE(hung, 0);
    harness->touchUp(0, gptest::kDanceLightOnItsOutline);
    // The light snaps to its exact place wherever the finger is, and the lift that follows must
    // not move it again.
    EXPECT_EQ(light()->getPosition(), Vec2(516, 694));
    EXPECT_EQ(light()->getOpacity(), 254);
    EXPECT_FALSE(lightOutline()->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "dance_decoration"; }, 1.1));
    EXPECT_NEAR(harness->now() - hung, 1, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(isInTransition());
    // A stack of one shows that the stage has replaced the hall; had it been pushed, the hall
    // would still lie beneath it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // The 39 coins of jigsaw and tools and 3 for the light, 14 payments in all.
    EXPECT_EQ(Total_Coin, 42) << "fourteen bursts";
    EXPECT_EQ(setting_dance, nullptr) << "the hall's globals went with it";
}

TEST_F(dance_viewTest, AnExitPopupOpenedInTheHallsLastSecondGoesWithIt) {
    ASSERT_TRUE(throughTheJigsaw());
    ASSERT_TRUE(cleanAll());
    harness->advance(1);
    // The picture sits inside its button, so the tap goes to the parent. The settings are opened
    // before the light is hung, which leaves the hall's last second for the popup alone.
    ASSERT_TRUE(tapNode(picture("Btn_setting.png")->getParent()));
    harness->advance(0.6);
    ASSERT_TRUE(liftLight());
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    // Hung about 0.5 s ago, and at most 0.4 s is allowed here, so the popup is surely open before
    // the hall goes.
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.4));
    // Noted while the popup is open, so the checks below see only what is asked for as the hall is
    // left.
    const size_t banners = host.countRequests(AdCall::Show_Banner_Bottom);
    const size_t boxHidden = host.countRequests(AdCall::Hide_BoxAD);
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "dance_decoration"; }, 0.6));
    harness->step();
    // The flag outlives the scene. Left set, it would make the stage believe that a popup is still
    // showing.
    EXPECT_FALSE(isExitPopupVisible);
    // Leaving must do what closing the popup does for the ads: the banner is asked for once more
    // and the box ad is hidden once.
    EXPECT_EQ(host.countRequests(AdCall::Show_Banner_Bottom), banners + 1);
    EXPECT_EQ(host.countRequests(AdCall::Hide_BoxAD), boxHidden + 1);
    // The stage's back key, once on, opens the stage's own popup.
    harness->advance(2.1);
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
}

TEST_F(dance_viewTest, PiecesGoInInAnyOrder) {
    ASSERT_TRUE(openTheJigsaw());
    // Last piece first. Pieces are numbered from 1 and the targets from 0, hence n - 1.
    for (int n = dance_view::kPieces; n >= 1; --n) ASSERT_TRUE(carryPiece(n, kDanceTargets[n - 1])) << n;
    for (int n = 1; n <= dance_view::kPieces; ++n) EXPECT_TRUE(placedPiece(n)->isVisible()) << n;
    // One ad for the popup and one for the sixth piece placed, which here is piece 1: the number
    // of pieces in place decides, not which one comes last.
    EXPECT_EQ(interstitials(), 2u);
}

TEST_F(dance_viewTest, AToolPutDownMidCleanGoesOnWhereItLeftOffAndItsClipRepeatsWhileHeld) {
    ASSERT_TRUE(throughTheJigsaw());
    const Vec2 finger = fingerFor(2, wallCrack());
    ASSERT_TRUE(strokesAt(2, finger, 20, false));
    // Twenty moves last about 0.33 s, less than the 0.43 s between two clips.
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u);
    harness->advance(0.45);
    // No move is made during the 0.45 s wait, and the single move after it is what brings the clip
    // back.
    moreMoves(finger, 1);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 2u) << "again once 0.43 s have passed";
    harness->touchUp(0, finger);
    harness->step();
    // The wait itself rubs nothing off: 21 moves of 5 leave 150.
    EXPECT_EQ(wallCrack()->getOpacity(), 255 - 5 * 21);
    EXPECT_TRUE(toolButton(2)->isVisible()) << "back on the panel";
    // Only the strokes still missing are made after the second pick-up. If the lift had reset the
    // crack, these would not be enough to clear it.
    ASSERT_TRUE(strokesAt(2, finger, gptest::kDanceStrokesToClear - 21));
    EXPECT_EQ(wallCrack()->getOpacity(), 0);
    EXPECT_EQ(toolButton(2)->getTag(), 10);
}

TEST_F(dance_viewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(dance_view::createScene());
}

}  // namespace
