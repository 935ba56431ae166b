// The basketball play as a child plays it: the net's jigsaw from its tray of three, the countdown
// and the demonstration, and the shots into the three goal areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/sports/BasketBallPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

// Plays the basketball game from the net's jigsaw to the win by touches, and checks positions,
// sounds and coins at set times. Seven pieces placed in the net start a timed sequence of
// countdown, card and demonstration shot, after which the child shoots. The helpers chain in that
// order: throughTheJigsaw opens the scene and places the pieces, and toTheFirstShot waits on until
// the ball can be taken. While a sequence runs the court is locked, which the fixture reads from
// the court sprite's running actions, so a shot has to wait for both the ball and the court.
class BasketBall_PlayViewTest : public gptest::BasketBallTest {
protected:
    [[nodiscard]] eng::Node* jigsaw() const { return trayPiece(1)->getParent(); }
    // Found by its draw order of 30, because its picture changes to that of the place whose piece
    // is carried. Null if the jigsaw has no such child.
    [[nodiscard]] eng::Sprite* standIn() const {
        for (eng::Node* n : jigsaw()->getChildren())
            if (n->getLocalZOrder() == 30) return static_cast<eng::Sprite*>(n);
        return nullptr;
    }
    // Takes the first skeleton in the scene, so it relies on the hoop coming before any other one
    // that may be added.
    [[nodiscard]] eng::SkeletonAnimation* hoop() const {
        const std::vector<eng::Node*> found = harness->findByClass("SkeletonAnimation");
        return found.empty() ? nullptr : static_cast<eng::SkeletonAnimation*>(found.front());
    }
    // Reads track 0, where the hoop's animations play; empty when nothing is set there. The hoop
    // must exist, since it is not checked here.
    [[nodiscard]] std::string hoopAnimation() const {
        eng::SkeletonAnimation::TrackEntry* entry = hoop()->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
    // Counts from 1, in the order the search returns the balls; at() throws if there are fewer
    // than n.
    [[nodiscard]] eng::Sprite* progressBall(int n) const {
        return harness->findAllByPicture("UP_BBC_BallProgress.png").at(static_cast<size_t>(n - 1));
    }
    // Matched by the start of the file name, since the digit after it changes as the count goes
    // down.
    [[nodiscard]] eng::Sprite* countdownNumber() const {
        for (eng::Node* n : harness->findByClass("Sprite")) {
            auto* s = static_cast<eng::Sprite*>(n);
            if (s->getFileName().rfind("Up_Crv_Number", 0) == 0) return s;
        }
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* card() const { return picture("UP_InstructionBasket.png"); }
    [[nodiscard]] eng::Sprite* court() const { return picture("UP_BasketBallPlayBG.png"); }
    // The lock has no flag to read here: it lasts as long as an action runs on the court. An
    // action put on that sprite for another purpose would make it look locked.
    [[nodiscard]] bool locked() const { return court()->getNumberOfRunningActions() > 0; }
    /// The hand is out of sight: transparent, or parked off screen.
    [[nodiscard]] bool handParked() const {
        const eng::Sprite* hand = hand_BasketBallPlay->hand();
        return hand->getOpacity() == 0 || hand->getPosition() == kParkedPosition;
    }

    /// Down on the tray piece, the stand-in moved to `at` (jigsaw space), finger still down.
    void carryTo(int n, Vec2 at) {
        // The start is read before the touch, as the pick hides the tray piece.
        const Vec2 from = harness->centreOf(trayPiece(n));
        harness->touchDown(0, from);
        harness->step();
        // Half way first, then the target, each with a frame after it, so the piece is dragged
        // rather than jumping. The piece hangs 60 above the finger, so to bring it to y 554 the
        // finger goes to y 494.
        harness->touchMove(0, from + (at - gptest::kCarriedAbove - from) * 0.5f);
        harness->step();
        harness->touchMove(0, at - gptest::kCarriedAbove);
        harness->step();
    }
    /// From the play's start through the jigsaw; t = 0 is the seventh piece.
    bool throughTheJigsaw() {
        openPlay();
        return openTheNet() && placeAllPieces();
    }
    /// Past the demonstration, the ball waiting and the court free.
    bool toTheFirstShot() { return throughTheJigsaw() && waitForTheBall(); }
};

TEST_F(BasketBall_PlayViewTest, TheNetOpensTheJigsawOnceAndAPieceFitsWithin25OfItsPlacesCentre) {
    openPlay();
    harness->advance(0.3);
    ASSERT_TRUE(openTheNet());
    EXPECT_FALSE(net()->isVisible());
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 1u);
    // The tap falls where the net was, and a second panel sound would mean the jigsaw had opened
    // again.
    harness->tap({511, 554});
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 1u) << "the net is inert once opened";

    const Vec2 centre = aimAt(place(1));
    // The three tries show that each axis is tested by itself and 25 is included: (26, 26) fails
    // on both, (-26, 25) fails on x alone, and (25, -25) fits although it is about 35 away from
    // the centre.
    carryTo(1, centre + Vec2(26, 26));
    EXPECT_FALSE(trayPiece(1)->isVisible()) << "hidden at the pick";
    EXPECT_EQ(standIn()->getFileName(), "UP_BBC_PnlPzlU1.png");
    EXPECT_FALSE(place(1)->isVisible()) << "26 off does not fit";
    // The finger stays down between the tries, so the fit is judged anew at each move and needs no
    // new pick.
    harness->touchMove(0, centre + Vec2(-26, 25) - gptest::kCarriedAbove);
    harness->step();
    EXPECT_FALSE(place(1)->isVisible());
    harness->touchMove(0, centre + Vec2(25, -25) - gptest::kCarriedAbove);
    harness->step();
    EXPECT_TRUE(place(1)->isVisible()) << "25 off fits, during the move";
    EXPECT_EQ(trayPiece(1)->getTag(), 10);
    EXPECT_EQ(Total_Coin, 3);
    harness->touchUp(0, centre);

    // Over another piece's place nothing; the lift puts it back in its slot.
    carryTo(2, aimAt(place(3)));
    EXPECT_FALSE(place(3)->isVisible());
    EXPECT_FALSE(place(2)->isVisible());
    harness->touchUp(0, aimAt(place(3)));
    harness->step();
    EXPECT_TRUE(trayPiece(2)->isVisible());
    EXPECT_FALSE(standIn()->isVisible());
    // The upper slot, where piece 2 started.
    EXPECT_EQ(trayPiece(2)->getPosition(), Vec2(933, 400));
}

TEST_F(BasketBall_PlayViewTest, TheWaitingPiecesComeInOrderIntoTheSlotFreedLastAfterEachPopIn) {
    openPlay();
    ASSERT_TRUE(openTheNet());
    // The tray shows three pieces at a time; those still waiting are scaled to 0.
    for (int n = 4; n <= 7; ++n) EXPECT_EQ(trayPiece(n)->getScaleX(), 0) << n;
    // The lower piece first: T4 comes into the lower slot, not its own upper one.
    ASSERT_TRUE(placePiece(3));
    harness->advance(0.45);
    EXPECT_EQ(trayPiece(4)->getScaleX(), 0) << "after the 0.5 s pop-in";
    harness->advance(0.1);
    // This is the slot piece 3 has just left, so a waiting piece takes the place that became free
    // and not one fixed by its number.
    EXPECT_EQ(trayPiece(4)->getPosition(), Vec2(925, 231));
    EXPECT_GT(trayPiece(4)->getScaleX(), 0);
    EXPECT_EQ(trayPiece(5)->getScaleX(), 0);
    // Each piece in this list is already in the tray, or on its way in, when its turn comes:
    // placing 3 brought 4, then 1 brings 5, 4 brings 6 and 2 brings 7. placePiece waits out each
    // pop-in.
    const int order[] = {1, 4, 2, 5, 6, 7};
    for (int n : order) ASSERT_TRUE(placePiece(n)) << n;
    harness->advance(1.2);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(trayPiece(n)->getScaleX(), 0) << "none left after T7: " << n;
    EXPECT_EQ(Total_Coin, 7 * 3);
}

// Follows one unbroken run on a single clock. Most steps are checked shortly before and shortly
// after they are due, so a change to one delay shows up at the step it moves.
TEST_F(BasketBall_PlayViewTest, FromTheSeventhPieceTheCountdownTheCardAndTheDemonstrationKeepTheirTimes) {
    openPlay();
    ASSERT_TRUE(openTheNet());
    for (int n = 1; n < 7; ++n) ASSERT_TRUE(placePiece(n));
    // The seventh piece is placed by hand instead of through placePiece, so the moment it fits can
    // be taken as the start of the clock.
    ASSERT_TRUE(advanceUntil(
        [&] { return harness->reach(trayPiece(7)) && trayPiece(7)->getNumberOfRunningActions() == 0; }, 2));
    carryTo(7, aimAt(place(7)));  // placed on the last move, before its frame
    ASSERT_TRUE(place(7)->isVisible());
    // carryTo steps one frame after the move that places the piece, so the start lies one frame
    // back.
    const double t0 = harness->now() - 1.0 / 60;
    harness->touchUp(0, aimAt(place(7)));
    // Goes to a time counted from t0 and not from the last check, so small errors do not add up.
    // The times must rise from call to call.
    auto at = [&](double t) { harness->advance(t0 + t - harness->now()); };
    const eng::Node* popup = jigsaw();
    // Kept to compare with later, so the check does not depend on where the panel waits off
    // screen.
    const Vec2 panelStart = picture("Up_Panel_Progress.png")->getPosition();
    EXPECT_TRUE(hoop()->isVisible());
    EXPECT_EQ(hoopAnimation(), "Animation_4");
    EXPECT_TRUE(cardButton()->isVisible());
    EXPECT_TRUE(locked());

    at(0.98);
    EXPECT_EQ(popup->getScale(), 1);
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 0u);
    at(1.05);
    EXPECT_NE(popup->getScale(), 1) << "shrinking from 1.0";
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 1u);
    at(1.98);
    EXPECT_EQ(picture("Up_Panel_Progress.png")->getPosition(), panelStart);
    at(2.6);
    EXPECT_NE(picture("Up_Panel_Progress.png")->getPosition(), panelStart) << "sliding in from 2.0";
    // The four digits are sampled 1.2 s apart, at 2.6, 3.8, 5.0 and 6.2, each time well inside the
    // digit's own turn.
    EXPECT_EQ(countdownNumber()->getFileName(), "Up_Crv_Number3.png");
    EXPECT_GT(countdownNumber()->getScaleX(), 0);
    at(3.8);
    EXPECT_EQ(countdownNumber()->getFileName(), "Up_Crv_Number2.png");
    at(3.98);
    EXPECT_TRUE(locked());
    at(4.02);
    // The lock ends while the countdown is still running, so a free court does not mean that the
    // demonstration is over.
    EXPECT_FALSE(locked()) << "the lock ends at 4.0";
    EXPECT_EQ(card()->getScaleX(), 0);
    at(5.0);
    EXPECT_EQ(countdownNumber()->getFileName(), "Up_Crv_Number1.png");
    EXPECT_GT(card()->getScaleX(), 0) << "open from 4.5";
    at(6.2);
    EXPECT_EQ(countdownNumber()->getFileName(), "Up_Crv_Number0.png");
    at(8.05);
    EXPECT_TRUE(handParked());
    at(8.15);
    EXPECT_FALSE(handParked()) << "the hand shows the flick at 8.1";
    at(9.05);
    EXPECT_GT(card()->getScaleX(), 0);
    EXPECT_FALSE(handParked());
    at(9.15);
    EXPECT_TRUE(handParked()) << "hidden as the demonstration starts";
    at(9.55);
    EXPECT_EQ(card()->getScaleX(), 0) << "closed at 9.5";
    at(11.05);
    EXPECT_FALSE(locked());
    EXPECT_EQ(hoopAnimation(), "Animation_4");
    at(11.15);
    EXPECT_EQ(hoopAnimation(), "Animation_3") << "the demo shot at 11.1";
    EXPECT_TRUE(locked());
    EXPECT_EQ(progressBall(1)->getScaleX(), 0);
    // Seven pieces at 3 coins; the demonstration shot then pays like a basket of the child's and
    // makes it 24.
    EXPECT_EQ(Total_Coin, 21);
    at(11.85);
    EXPECT_GT(progressBall(1)->getScaleX(), 0) << "the first progress ball at 11.8";
    EXPECT_EQ(Total_Coin, 24);
    EXPECT_EQ(timesPlayed("Basketball Net.mp3"), 0u);
    at(12.35);
    // 1.2 s after the demo shot at 11.1, the same delay as for a basket the child scores.
    EXPECT_EQ(timesPlayed("Basketball Net.mp3"), 1u) << "at 12.3";
    at(15.05);
    EXPECT_NE(ball()->getPosition(), gptest::kBallRest);
    EXPECT_TRUE(locked());
    at(15.15);
    EXPECT_EQ(ball()->getPosition(), gptest::kBallRest) << "in place at 15.1";
    // The court comes free 4 s after the demo shot, when the ball is back at rest.
    EXPECT_FALSE(locked());
}

// One let-go and what must follow. The two strings together choose the branch of the test: no
// sound means a snap back, a sound without an animation a miss, and both a basket.
struct ShotCase {
    const char* name;
    Vec2 to;                // the let-go, after a grab at (512, 95) on the resting ball
    const char* animation;  // "" for no basket
    const char* sound;      // 1.2 s after a basket, at once for a miss; "" for none
};
// The cases sit on the edges. A let-go at y 299 is no shot and one at 300 is. From the grab at y
// 95, 446 is a rise of 351 and scores in the centre, while 445 is a rise of 350 and misses. The
// point (440, 560) lies in the centre and the left area at once, and the centre wins.
const ShotCase kShots[] = {
    {"BelowThreeHundredSnapsBack", {512, 299}, "", ""},
    {"AtThreeHundredIsAShot", {512, 300}, "", "Ball Bouncing.mp3"},
    {"CentreAfter351IsABasket", {512, 446}, "Animation_3", "Basketball Net.mp3"},
    {"CentreAfter350Misses", {512, 445}, "", "Ball Bouncing.mp3"},
    {"CentreAndLeftTogetherIsCentre", {440, 560}, "Animation_3", "Basketball Net.mp3"},
    {"Left", {371, 561}, "Animation_2", "Basketball Net.mp3"},
    {"Right", {657, 562}, "Animation_1", "Basketball Direct Net.mp3"},
};
// A point on the resting ball, 15 above its centre at (512, 80). The rise of a shot is counted
// from here.
constexpr Vec2 kGrab{512, 95};
// A new ball waits a second below the screen, by the window's height, before it rises to rest.
const Vec2 kNewBall = gptest::kBallRest - Vec2(0, 768);

// Joins the fixture with the shot cases and adds nothing of its own.
class BasketBallShot : public BasketBall_PlayViewTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BasketBallShot, ALetGoIsABasketAMissOrASnapBack) {
    const ShotCase& c = GetParam();
    ASSERT_TRUE(toTheFirstShot());
    const int coins = Total_Coin;
    // After the demonstration the hoop may still hold that shot's animation, so a miss is checked
    // against this value and not against an empty name.
    const std::string before = hoopAnimation();
    harness->touchDown(0, kGrab);
    harness->step();
    EXPECT_EQ(ball()->getPosition(), kGrab) << "the grab lifts the ball to the finger";
    harness->touchMove(0, (kGrab + c.to) / 2);
    harness->step();
    harness->touchMove(0, c.to);
    harness->step();
    EXPECT_EQ(ball()->getPosition(), c.to);
    // Marked after the drag, so only what the let-go itself causes is counted.
    const size_t sounds = harness->soundMark();
    harness->touchUp(0, c.to);
    harness->step();
    const std::vector<std::string> atOnce = harness->soundsSince(sounds);

    // Wrapped in a string so that the text is compared and not the pointer.
    if (std::string(c.sound).empty()) {
        EXPECT_EQ(ball()->getPosition(), gptest::kBallRest) << "back at once";
        EXPECT_FALSE(locked());
        EXPECT_TRUE(atOnce.empty());
        return;
    }
    EXPECT_TRUE(locked());
    if (std::string(c.animation).empty()) {
        // The whole list is compared: the bounce and no other sound.
        EXPECT_EQ(atOnce, std::vector<std::string>{c.sound});
        EXPECT_EQ(hoopAnimation(), before);
        harness->advance(1.5);
        EXPECT_FLOAT_EQ(ball()->getPositionX(), c.to.x) << "bounced towards the touch's x";
        ASSERT_TRUE(advanceUntil([&] { return ball()->getPosition() == kNewBall; }, 0.1))
            << "the new ball below the screen after the bounce";
        harness->advance(0.95);
        EXPECT_EQ(ball()->getPosition(), kNewBall) << "waiting there for a second";
        EXPECT_TRUE(advanceUntil([&] { return ball()->getPosition() == gptest::kBallRest; }, 1.2));
        EXPECT_TRUE(locked()) << "the new ball is in place before the lock ends";
        const Vec2 rest = ball()->getPosition();
        // A full drag to a height that would count as a shot, so the ball staying put shows that
        // the lock refuses the touch.
        harness->drag(gptest::kBallRest, {512, 500}, 5);
        EXPECT_EQ(ball()->getPosition(), rest) << "ignored while locked";
        EXPECT_TRUE(tapNode(cardButton())) << "the instruction button still answers";
        harness->advance(0.1);
        EXPECT_GT(card()->getScaleX(), 0);
        EXPECT_EQ(Total_Coin, coins);
        return;
    }
    EXPECT_FALSE(ball()->isVisible());
    EXPECT_EQ(hoopAnimation(), c.animation);
    const size_t later = harness->soundMark();
    // The pair of checks at about 1.15 and 1.25 s encloses the delay of 1.2 s.
    harness->advance(1.15);
    const std::vector<std::string> early = harness->soundsSince(later);
    EXPECT_EQ(std::find(early.begin(), early.end(), c.sound), early.end()) << "not before 1.2 s";
    harness->advance(0.1);
    const std::vector<std::string> net = harness->soundsSince(later);
    EXPECT_NE(std::find(net.begin(), net.end(), c.sound), net.end()) << "1.2 s after the let-go";
    // The demonstration has filled the first progress ball, so the child's first basket fills the
    // second.
    EXPECT_EQ(Total_Coin, coins + 3) << "the second progress ball";
    EXPECT_GT(progressBall(2)->getScaleX(), 0);
    // 1.15 + 0.1 + 0.75 makes 2 s, and the frame stepped after the let-go puts the check just past
    // it.
    harness->advance(0.75);
    EXPECT_EQ(ball()->getPosition(), kNewBall) << "2 s after the let-go, the new ball below the screen";
    EXPECT_TRUE(ball()->isVisible());
}

// Each axis is accepted or refused by itself: a move with one coordinate out of range still moves
// the ball along the other. The limits themselves count as outside, so x 50 and 960 are refused
// and 959 is taken.
TEST_F(BasketBall_PlayViewTest, TheDraggedBallStaysInsideItsClamps) {
    ASSERT_TRUE(toTheFirstShot());
    harness->touchDown(0, kGrab);
    harness->step();
    // A first move inside both ranges gives known values, so the later checks can tell a kept
    // coordinate from a new one.
    harness->touchMove(0, {300, 400});
    harness->step();
    harness->touchMove(0, {50, 450});
    harness->step();
    EXPECT_EQ(ball()->getPosition(), Vec2(300, 450)) << "x 50 is outside the open interval";
    harness->touchMove(0, {960, 500});
    harness->step();
    EXPECT_EQ(ball()->getPosition(), Vec2(300, 500));
    harness->touchMove(0, {959, 700});
    harness->step();
    EXPECT_EQ(ball()->getPosition(), Vec2(959, 500)) << "y 700 is not below 700";
    harness->touchUp(0, {959, 700});
}

TEST_F(BasketBall_PlayViewTest, TheSixthBasketAfterTheDemonstrationWinsWithNoNewBall) {
    ASSERT_TRUE(toTheFirstShot());
    // Five baskets here; the sixth is shot by hand below, to read the time at its let-go.
    for (int shot = 1; shot < 6; ++shot) {
        ASSERT_TRUE(waitForTheBall());
        ASSERT_TRUE(shootTo({514, 560}));
    }
    ASSERT_TRUE(waitForTheBall());
    harness->touchDown(0, kGrab);
    harness->step();
    harness->touchMove(0, {514, 560});
    harness->step();
    harness->touchUp(0, {514, 560});
    // Read before the next frame is stepped, so the 2.7 s count from the touch itself. The check
    // allows one frame, the step at which advanceUntil can notice the fan.
    const double letGo = harness->now();
    harness->step();
    ASSERT_TRUE(advanceUntil([&] { return setting_BasketBallPlay->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - letGo, 2.7, 1.0 / 60 + 1e-6);
    // Seven pieces, the demonstration and six baskets make 14 rewards of 3 coins, 42 in all.
    EXPECT_EQ(Total_Coin, 14 * 3);
    // Well past the 2 s after which a new ball would show following an ordinary basket.
    harness->advance(3);
    EXPECT_FALSE(ball()->isVisible()) << "no new ball";
    // One tap where the ball would rest and one where the net was; neither may pay again after the
    // win.
    harness->tap({512, 80});
    harness->tap({511, 554});
    EXPECT_EQ(Total_Coin, 14 * 3);
}

TEST_F(BasketBall_PlayViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    // The scene is handed over fresh, with the jigsaw still unopened.
    expectTheBackKeyToOpenAndCloseTheExitPopup(BasketBall_PlayView::createScene());
}

// Names each run after its case, so a failing shot can be told from the test's name; the names
// must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shots, BasketBallShot, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
