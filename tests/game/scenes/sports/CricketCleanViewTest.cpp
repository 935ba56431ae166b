// The cricket ground's clean-up as a child plays it: the litter into the bin from the left, the
// roller across the pitch, the stump repair popup and the done button that fades to the batting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/scene/TransitionScene.h"
#include "game/scenes/sports/CricketPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

// Drives the clean-up scene with simulated touches and stepped time, then reads the result off
// sprites, labels, coins, recorded sounds and ad requests. The stages must run in order:
// toThePitch() opens the scene and bins the litter, and toThePopup() goes on through the roller to
// the stumps. Coins and ad counts run on across the stages, so an expected total includes what
// earlier stages added. Many checks come in pairs, just before and just after a delay ends, to pin
// the delay down from both sides.
class CricketCleanViewTest : public gptest::CricketTest {
protected:
    // Gives the text of the first Label among the bin's children, or an empty string when the bin
    // has none.
    [[nodiscard]] std::string binLabel() const {
        for (eng::Node* n : bin()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(n)) return label->getString();
        return "";
    }
    [[nodiscard]] eng::Sprite* hand() const { return hand_Cricket[1]->hand(); }
    // Collects the bursts at p whether or not they are active, so one still waiting for its delay
    // is found too. Earlier bursts at the same point may be in the list as well.
    [[nodiscard]] std::vector<eng::ParticleSystem*> burstsAt(Vec2 p) const {
        std::vector<eng::ParticleSystem*> found;
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* ps = static_cast<eng::ParticleSystem*>(n);
            // Compares by distance because float positions may be off by a rounding error.
            if (ps->getFileName() == "toolComplete.plist" && ps->getPosition().distance(p) < 0.01f)
                found.push_back(ps);
        }
        return found;
    }
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    bool toThePitch() {
        openCleanUp();
        return binAllLitter();
    }
    // The && chain stops at the first stage that fails, so no later stage is tried on a scene that
    // is not ready. On success the coins stand at 33: 30 for the litter and 3 for the pitch.
    bool toThePopup() { return toThePitch() && rollThePitch() && openThePopup(); }
};

// --- the litter --------------------------------------------------------------------------------

TEST_F(CricketCleanViewTest, TheLabelCountsDownFromTenAndEachLandingBurstsAtTheBinHalfASecondLater) {
    openCleanUp();
    EXPECT_EQ(binLabel(), "10");
    EXPECT_EQ(interstitials(), 1u) << "the set-up asks for one";
    for (int n = 1; n <= gptest::kCricketLitter; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(binLitter(n));
        EXPECT_EQ(binLabel(), std::to_string(gptest::kCricketLitter - n));
        EXPECT_EQ(litter(n)->getTag(), 10);
        EXPECT_EQ(Total_Coin, 3 * n);
        // Every piece bursts at this same point, so the list can hold earlier ones; back() is
        // taken as the burst of the piece just binned.
        const std::vector<eng::ParticleSystem*> bursts = burstsAt({102, 115});
        ASSERT_FALSE(bursts.empty());
        EXPECT_FALSE(bursts.back()->isActive());
        harness->advance(0.5);
        EXPECT_TRUE(bursts.back()->isActive());
        if (n == 3) {
            // A piece caught while it drops into the bin is not counted again.
            harness->tap({102, 100});
            harness->drag({102, 100}, aimAt(bin()), 5);
            EXPECT_EQ(binLabel(), "7");
        }
    }
    // Ten pieces at 3 coins each; the extra tap and drag after the third piece added nothing.
    EXPECT_EQ(Total_Coin, 30);
}

TEST_F(CricketCleanViewTest, APieceDroppedWhereTheBinWillStandBeforeItArrivesIsNotCounted) {
    openCleanUp();
    harness->advance(0.5);
    EXPECT_LT(bin()->getPositionX(), 0) << "the bin waits on the left for 1.5 s";
    // The result only says that the drag was carried out. Whether the piece counted is read from
    // the label and the coins below.
    ASSERT_TRUE(dragNode(litter(1), Vec2(94, 98 - 60)));
    EXPECT_EQ(binLabel(), "10");
    EXPECT_EQ(litter(1)->getPosition(), Vec2(238, 95)) << "home at once";
    EXPECT_EQ(litter(1)->getLocalZOrder(), 1);
    EXPECT_EQ(Total_Coin, 0);
}

TEST_F(CricketCleanViewTest, AfterAMissTheHandPointsASecondLaterFromTheLowestPieceLeft) {
    openCleanUp();
    ASSERT_TRUE(binLitter(1));
    ASSERT_TRUE(binLitter(2));
    // With 1 and 2 binned, the lowest piece left is 3. Dropping 5 instead tells "lowest left"
    // apart from "last touched".
    ASSERT_TRUE(dragNode(litter(5), Vec2(600, 600)));
    EXPECT_EQ(hand()->getPosition(), litter(3)->getPosition()) << "placed at once on the lowest piece left";
    harness->advance(0.95);
    EXPECT_EQ(hand()->getOpacity(), 0) << "shown only after 1 s";
    // 0.95 + 0.07 = 1.02 s, just past the one-second delay.
    harness->advance(0.07);
    EXPECT_GT(hand()->getOpacity(), 0);
    // A distance instead of equality, since the hand may have begun to move by now.
    EXPECT_LT(hand()->getPosition().distance(litter(3)->getPosition()), 40)
        << "from litter 3, not the dropped 5";
}

// --- the roller --------------------------------------------------------------------------------

TEST_F(CricketCleanViewTest, TheRollerIsOutOfReachUntilTheTenthPieceThenRollsInToItsStation) {
    openCleanUp();
    for (int n = 1; n < gptest::kCricketLitter; ++n) ASSERT_TRUE(binLitter(n));
    // Two idle seconds with nine pieces binned show that the roller waits for the tenth piece and
    // not for time to pass.
    harness->advance(2);
    EXPECT_FALSE(harness->reach(roller())) << "it waits right of the window";
    ASSERT_TRUE(binLitter(10));
    harness->advance(1.01);
    EXPECT_EQ(roller()->getPosition(), Vec2(911, 406));
    EXPECT_TRUE(harness->reach(roller()));
    harness->advance(0.3);
    EXPECT_EQ(bin()->getPosition(), Vec2(-1500, 94)) << "the bin left a second after the tenth";
}

TEST_F(CricketCleanViewTest, LetGoOffThePitchTheRollerIsBackAtItsStationAtOnce) {
    ASSERT_TRUE(toThePitch());
    ASSERT_TRUE(waitUntilReady(roller()));
    // The roller's probe is 100 left of and 50 below the finger, so it ends at (600, 550), off the
    // pitch.
    ASSERT_TRUE(dragNode(roller(), Vec2(700, 600)));
    EXPECT_EQ(roller()->getPosition(), Vec2(911, 406));
    EXPECT_EQ(roller()->getTag(), 30);
}

TEST_F(CricketCleanViewTest, OnThePitchItRubsOnlyFromTheNextMoveMovesOnlyAcrossAndStaysWhenLetGo) {
    ASSERT_TRUE(toThePitch());
    ASSERT_TRUE(rollerOntoThePitch());
    EXPECT_EQ(roller()->getTag(), 33);
    // The finger is at (600, 320), yet the roller stands at (905, 242): entering the pitch puts it
    // at a set place, and the move that brings it there rubs no crack.
    EXPECT_EQ(roller()->getPosition(), Vec2(905, 242));
    for (int n = 1; n <= gptest::kCricketCracks; ++n) EXPECT_EQ(crack(n)->getOpacity(), 255);

    // The finger is 100 right of the crack so that the probe is over it. The height of 600 is far
    // above the pitch, which shows that the roller's y no longer follows the finger.
    harness->touchMove(0, {crack(1)->getPositionX() + gptest::kCricketRollerProbeLeft, 600});
    harness->step();
    EXPECT_EQ(roller()->getPosition(), Vec2(crack(1)->getPositionX() + 100, 242)) << "across only";
    EXPECT_EQ(crack(1)->getOpacity(), 250);
    // One move takes 5 off the opacity. With the move above this makes 48, and 255 - 48 * 5 = 15.
    rollOver(1, 47);
    EXPECT_EQ(crack(1)->getOpacity(), 15) << "48 moves";
    harness->touchUp(0, {479, 600});
    const Vec2 left = roller()->getPosition();
    harness->advance(0.5);
    EXPECT_EQ(roller()->getPosition(), left) << "it stays on the pitch";
    EXPECT_EQ(crack(1)->getOpacity(), 15) << "a crack keeps what it reached";

    // Taken again where it stands, it does not jump to the finger.
    ASSERT_TRUE(rubWith(roller(), {crack(1)->getPositionX() + 100, 300}, 1, false));
    // Subtraction alone would leave 15 - 5 = 10, so a crack this faint is cleared outright instead
    // of being rubbed down to exactly 0.
    EXPECT_EQ(crack(1)->getOpacity(), 0) << "the 49th move clears it";
    EXPECT_EQ(crack(1)->getPosition(), kParkedPosition);
    EXPECT_EQ(Total_Coin, 30) << "a crack pays nothing by itself";
    harness->touchUp(0, {479, 300});
}

TEST_F(CricketCleanViewTest, TheFifthCrackPaysOnceFromTheCentreAndTheRollerLeavesOutOfReach) {
    ASSERT_TRUE(toThePitch());
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(crackedStumps()));
    EXPECT_EQ(interstitials(), 1u) << "the stumps ignore taps before the pitch is rolled";
    ASSERT_TRUE(rollThePitch());
    EXPECT_EQ(Total_Coin, 33);
    // The test's title promises a single payment: 30 + 3 coins and one burst, although five cracks
    // went.
    EXPECT_EQ(burstsAt({512, 384}).size(), 1u);
    harness->advance(0.05);
    ASSERT_TRUE(harness->reach(roller())) << "on its way out";
    // A tap on the departing roller must not bring its hint back; the hand's position below tells
    // the two hints apart.
    harness->tap(harness->reach(roller()).point);
    harness->advance(0.6);
    EXPECT_GT(hand()->getOpacity(), 0) << "the hand blinks on the stumps, not the roller's hint";
    EXPECT_EQ(hand()->getPosition(), crackedStumps()->getPosition());
    harness->advance(1);
    EXPECT_FALSE(harness->reach(roller()));

    ASSERT_TRUE(tapNode(crackedStumps()));
    EXPECT_EQ(interstitials(), 2u);
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 1u);
    ASSERT_TRUE(tapNode(crackedStumps()));
    EXPECT_EQ(interstitials(), 2u) << "once only";
}

// --- the stump repair popup --------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    // The levels add up: 3 means pieces, bails and joints are done, but no strips.
    int steps;       // how far the popup got first: 0 open, 1 both pieces, 2 both bails, 3 three joints,
                     // 4 three strips
    int object;      // the panel object tried
    // Only "stump 3" and "joint 1" are recognised; any other text leaves the drop point at (600,
    // 600).
    const char* at;  // where it is let go
};

class CricketPopupRefusals : public CricketCleanViewTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(CricketPopupRefusals, TheObjectDoesNothingThere) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(toThePopup());
    if (c.steps >= 1) {
        ASSERT_TRUE(fitPiece(1, brokenStump(3)) && fitPiece(2, brokenStump(4)));
    }
    if (c.steps >= 2) {
        ASSERT_TRUE(fitPiece(3, bail(1)) && fitPiece(3, bail(2)));
    }
    if (c.steps >= 3) {
        ASSERT_TRUE(glueAllJoints());
    }
    if (c.steps >= 4) {
        ASSERT_TRUE(brushAllStrips());
    }
    harness->advance(c.steps >= 4 ? 0.5 : 2);  // the popup closes 1.5 s after the last strip
    const int coins = Total_Coin;
    // Coins and sounds are marked after the preparation, so only the refused attempt itself is
    // measured.
    const size_t sounds = harness->soundMark();
    eng::Sprite* object = panelObject(c.object);
    // A std::string makes the comparisons below compare text; == on two const char* would compare
    // addresses.
    const std::string at = c.at;
    Vec2 to{600, 600};
    if (at == "stump 3") to = aimAt(brokenStump(3));
    // For joint 1 this is (332, 324) + (12, 12) - (-80, -20) = (424, 356), which puts the tube's
    // probe at (344, 336), within a few units of the joint.
    if (at == "joint 1") to = gptest::kCricketJoints[0] + Vec2(12, 12) - gptest::kCricketTubeProbe;
    // Raw touches instead of fitPiece() or glueJoint(), because those first wait for the object to
    // be ready and give up if it never is, as may happen with an object not yet on offer.
    harness->touchDown(0, harness->centreOf(object));
    harness->touchMove(0, to);
    harness->step();
    harness->touchUp(0, to);
    harness->advance(0.2);
    EXPECT_EQ(Total_Coin, coins);
    const std::vector<std::string> since = harness->soundsSince(sounds);
    EXPECT_EQ(std::count(since.begin(), since.end(), "cooking drop.mp3"), 0);
    if (c.steps == 0 && c.object == 2) {
        EXPECT_TRUE(object->isVisible()) << "back in the panel on the lift";
        EXPECT_FALSE(brokenStump(3)->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Popup, CricketPopupRefusals,
                         testing::Values(RefusedCase{"PieceTwoOverStumpThree", 0, 2, "stump 3"},
                                         RefusedCase{"TheBailBeforeBothPieces", 0, 3, "stump 3"},
                                         RefusedCase{"TheTubeBeforeBothBails", 1, 4, "joint 1"},
                                         RefusedCase{"TheTubeAfterTheThirdJoint", 3, 4, "joint 1"},
                                         RefusedCase{"TheBrushAfterTheThirdStrip", 4, 5, "joint 1"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             // Becomes part of the test's name, so each must be unique and made of
                             // letters, digits or underscores, without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(CricketCleanViewTest, TheBailOverBothPlacesGoesToTheFirstAndIsOfferedAgainForTheSecond) {
    ASSERT_TRUE(toThePopup());
    EXPECT_EQ(panelObject(3)->getOpacity(), 150);
    ASSERT_TRUE(fitPiece(1, brokenStump(3)));
    EXPECT_EQ(panelObject(3)->getOpacity(), 150);
    ASSERT_TRUE(fitPiece(2, brokenStump(4)));
    EXPECT_EQ(panelObject(3)->getOpacity(), 255);
    EXPECT_FALSE(panelObject(1)->isVisible()) << "a landed piece stays out of the panel";
    // The midpoint of the two aiming points, where the bail is over both places at once and the
    // scene has to choose.
    const Vec2 between = (aimAt(bail(1)) + aimAt(bail(2))) / 2;
    ASSERT_TRUE(waitUntilReady(panelObject(3)));
    ASSERT_TRUE(rubWith(panelObject(3), between, 1));
    EXPECT_TRUE(bail(1)->isVisible());
    EXPECT_FALSE(bail(2)->isVisible());
    EXPECT_TRUE(panelObject(3)->isVisible()) << "offered again";
    EXPECT_EQ(panelObject(4)->getScaleX(), 0) << "the tube waits for the second bail";
    ASSERT_TRUE(rubWith(panelObject(3), aimAt(bail(1)), 1));
    EXPECT_FALSE(bail(2)->isVisible()) << "over the filled place only: nothing";
    EXPECT_TRUE(panelObject(3)->isVisible());
    ASSERT_TRUE(rubWith(panelObject(3), between, 1));
    EXPECT_TRUE(bail(2)->isVisible());
    EXPECT_FALSE(panelObject(3)->isVisible());
    harness->advance(0.5);
    EXPECT_EQ(panelObject(4)->getScaleX(), 1) << "the tube, the brush's area and the brush grow in";
    // Four landings at 3 coins, two pieces and two bails; the try over the filled place paid
    // nothing.
    EXPECT_EQ(Total_Coin, 33 + 12);
}

TEST_F(CricketCleanViewTest, AGluedJointIsNotGluedAgainAndEachJointPaysAtItsStripAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(toThePopup());
    ASSERT_TRUE(fitPiecesAndBails());
    harness->advance(0.6);
    const int coins = Total_Coin;
    ASSERT_TRUE(glueJoint(2));
    // The coins come with the gluing; only the burst waits for its 1.5 s.
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(strip(2)->getTag(), 20);
    const std::vector<eng::ParticleSystem*> bursts = burstsAt(strip(2)->getPosition());
    ASSERT_EQ(bursts.size(), 1u);
    harness->advance(1.45);
    EXPECT_FALSE(bursts[0]->isActive());
    harness->advance(0.1);
    EXPECT_TRUE(bursts[0]->isActive());
    EXPECT_EQ(strip(2)->getScaleY(), 1) << "grown down from its top";
    // Carrying the tube there still succeeds as a gesture, so true here does not mean that the
    // joint was glued again.
    ASSERT_TRUE(glueJoint(2));
    EXPECT_EQ(Total_Coin, coins + 3) << "glued already";
    EXPECT_TRUE(panelObject(4)->isVisible()) << "the tube back in the panel on the lift";
}

TEST_F(CricketCleanViewTest, AStripTakes25BrushMovesAndTheScrubSoundsOncePerWindow) {
    ASSERT_TRUE(toThePopup());
    ASSERT_TRUE(fitPiecesAndBails());
    ASSERT_TRUE(glueAllJoints());
    const size_t sounds = harness->soundMark();
    ASSERT_TRUE(brushStrip(1, 24, false));
    // A strip loses 10 per move: 255 - 24 * 10 = 15. The 25th would leave 5, but the strip is
    // cleared to 0, as with the cracks.
    EXPECT_EQ(strip(1)->getOpacity(), 15);
    const std::vector<std::string> since = harness->soundsSince(sounds);
    EXPECT_EQ(std::count(since.begin(), since.end(), "sponge rub.mp3"), 1) << "24 frames, inside 1.29 s";
    harness->touchUp(0, underStrip(1));
    EXPECT_FALSE(lastPlaying("sponge rub.mp3")) << "the lift cuts the clip";
    ASSERT_TRUE(brushStrip(1, 1));
    EXPECT_EQ(strip(1)->getOpacity(), 0);
    EXPECT_EQ(wholeStump(1)->getOpacity(), 255);
    const std::vector<std::string> after = harness->soundsSince(sounds);
    // Counted from the same mark as before, so the 1 is the first play. Lifting the finger stops
    // the clip but does not reset the window, and the 25th move stays silent.
    EXPECT_EQ(std::count(after.begin(), after.end(), "sponge rub.mp3"), 1) << "its window runs on";
}

TEST_F(CricketCleanViewTest, TenBurstsInThePopupThenTheDoneButtonPulsesAndAnswersOnceWithAFade) {
    ASSERT_TRUE(toThePopup());
    // Kept before the repair because crackedStumps() searches by picture, and the repaired sprite
    // carries another one.
    eng::Sprite* stumps = crackedStumps();
    ASSERT_TRUE(fitPiecesAndBails());
    ASSERT_TRUE(glueAllJoints());
    ASSERT_TRUE(brushAllStrips());
    ASSERT_NE(doneButton(), nullptr);
    EXPECT_FALSE(doneButton()->isVisible());
    harness->advance(1.6);
    EXPECT_TRUE(doneButton()->isVisible());
    EXPECT_EQ(stumps->getFileName(), "UP_Cr_RightStamp.png");
    harness->advance(1);
    // 10 + 1 + 10 = 21 payments of 3 coins. The popup's ten are two pieces, two bails, three
    // joints and three strips.
    EXPECT_EQ(Total_Coin, 63) << "ten litter, the pitch and ten popup steps";
    ASSERT_NE(doneButton(), nullptr);
    // Both start outside the pulse's range, so the first frame replaces them.
    float low = 10, high = 0;
    for (int f = 0; f < 90; ++f) {
        harness->step();
        low = std::min(low, doneButton()->getScaleX());
        high = std::max(high, doneButton()->getScaleX());
    }
    EXPECT_NEAR(low, 1.4f, 0.01f);
    EXPECT_NEAR(high, 1.5f, 0.01f);

    const Vec2 at = harness->reach(doneButton()).point;
    harness->touchDown(0, at);
    // A second finger lands on the button before the frame is stepped; the request must still go
    // out only once.
    harness->touchDown(1, at);
    harness->step();
    harness->touchUp(0, at);
    harness->touchUp(1, at);
    harness->step();
    EXPECT_EQ(interstitials(), 3u) << "the set-up's, the stumps', the done button's once";
    EXPECT_TRUE(isInTransition());
    harness->advance(0.9);
    EXPECT_TRUE(isInTransition()) << "a 1 s fade";
    // 0.9 + 0.2 = 1.1 s, past the end of the fade, so the batting scene is the one shown.
    harness->advance(0.2);
    EXPECT_EQ(shownScene(), "Cricket_View");
}

TEST_F(CricketCleanViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(CricketCleanView::createScene());
}

}  // namespace
