// The tool column's station form on its own: three tools that take turns at the station, each
// followed by the finger with its probe, going back when let go and leaving when finished, each
// the way its slide describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"
#include "services/mechanics/ToolColumn.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;
using Slide = ToolColumn::Slide;
using Taken = ToolColumn::Taken;
using ExitFrom = ToolColumn::ExitFrom;

// Tools come in from the right and leave to the right, all at one height. A slide in therefore
// makes x fall from 1400 to 800, and anything below 800 is an overshoot.
constexpr Slide kSlide = {.waits = {1400, 300}, .rest = {800, 300}, .exit = {1200, 300}};
// Both are measured from the finger. They differ, so a sprite placed by the probe's offset, or the
// other way round, would be noticed.
constexpr Vec2 kSprite{0, -70}, kProbe{0, -200};
// The three places are copied from kSlide one by one because a braced initializer starts from the
// type's defaults: whatever is not named here does not follow kSlide.
constexpr Slide kWobbling = {.waits = kSlide.waits,
                             .rest = kSlide.rest,
                             .exit = kSlide.exit,
                             .wobble = ToolColumn::Wobble::rocking(5, 0.2f),
                             .heldZ = 20,
                             .restZ = 1};
// The first two tools with rest points and exits of their own: the first eases in and wobbles,
// the second keeps still and stays put when taken until the finger moves.
constexpr std::array<Slide, 3> kOwnPlaces = {{{.waits = kSlide.waits,
                                               .rest = {700, 150},
                                               .exit = {1500, 150},
                                               .in = {.easing = ToolColumn::Easing::BackOut},
                                               .wobble = kWobbling.wobble,
                                               .heldZ = 20,
                                               .restZ = 1},
                                              {.waits = kSlide.waits,
                                               .rest = {690, 170},
                                               .exit = {1500, 170},
                                               .taken = Taken::Stays,
                                               .heldZ = 20,
                                               .restZ = 1},
                                              kWobbling}};
// Only the easing is named, so the move keeps its default time of one second; the arrival test
// below counts on that.
constexpr ToolColumn::Move kBounce = {.easing = ToolColumn::Easing::BounceOut};
constexpr Slide kBouncing = {.waits = kSlide.waits,
                             .rest = kSlide.rest,
                             .exit = kSlide.exit,
                             .in = kBounce,
                             .out = kBounce,
                             .sound = "entry_Sound.mp3",
                             .taken = Taken::AtGrip,
                             .refusedWhileBusy = true,
                             .settle = 0.1f,
                             .heldZ = 20,
                             .restZ = 1};

class ToolColumnStationTest : public gptest::SceneTest {
protected:
    /// Three tools at the station, each with its slide (the last one given serves the tools after
    /// it). A tool's sprite is its button, or a parked picture of its own when its slide says so.
    /// A touch that begins on a tool takes it; a lift puts it down, or finishes it when the test says.
    void open(const std::vector<Slide>& slides = {kSlide}) {
        // Unscaled offsets let the tests add kSprite and kProbe to the finger's position directly.
        column = ToolColumn({.offsetsScaled = false});
        stage = MechanicStage::open(*harness);
        for (size_t i = 0; i < tools.size(); ++i) {
            // The index is held at the last slide given. With two slides the three tools get
            // slides 0, 1 and 1; with one they all share it. An empty list is not allowed for,
            // since size() - 1 would wrap around.
            const Slide& slide = slides[std::min(i, slides.size() - 1)];
            // The tools are made at the origin; it is add() that puts them at their slide's
            // waiting place, where the first test finds them before any call.
            tools[i] = stage->sprite("UP_SRC_PanelTool2.png", {0, 0});
            held[i] = tools[i];
            if (slide.ownHeldPicture) {
                // A tool with its own picture in hand needs a second sprite besides its button. It
                // starts parked and hidden, and the take brings it out.
                held[i] = stage->sprite("UP_SRC_PanelTool1.png", kParkedPosition);
                held[i]->setVisible(false);
            }
            column.add({.button = tools[i],
                        .sprite = held[i],
                        .grip = {.spriteOffset = kSprite, .probeOffset = kProbe}},
                       slide);
        }
        column.makeProbe(stage, 1, 1, 0);
        stage->began = [this](Vec2 p) {
            // toolAt answers only with a tool that may be taken now, so no further check is
            // needed. The answer is kept even when it is -1, which lets a test see that a touch
            // was refused.
            taken = column.toolAt(p);
            if (taken >= 0) column.take(taken, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        stage->ended = [this](Vec2) {
            // A test can switch this between touches. When it has already called finish itself,
            // the lift falls through to putDown with an empty hand, and the tool's way out must go
            // on undisturbed.
            if (finishOnLift)
                column.finish();
            else
                column.putDown();
        };
    }
    [[nodiscard]] bool stillAt(int i, Vec2 p) const {
        const eng::Node* t = tools[static_cast<size_t>(i)];
        // Position alone is not enough, as a tool could merely be passing through the point. A
        // wobble counts as a running action too, so this also shows that the rocking has ended.
        return t->getPosition() == p && t->getNumberOfRunningActions() == 0;
    }
    /// Tool 0 called in and taken at its rest point once it is there.
    void takeTheFirst(Vec2 rest = kSlide.rest) {
        column.callToStation();
        // The slide in takes one second; the extra tenth makes sure it has ended before the touch.
        harness->advance(1.1);
        harness->touchDown(0, rest);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, though
        // it is marked as failed.
        ASSERT_EQ(taken, 0);
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    std::array<eng::Sprite*, 3> tools{};
    // The same sprites as the tools, except where a slide asks for a picture of its own in hand.
    std::array<eng::Sprite*, 3> held{};
    // Neither an index nor the -1 of a missed touch, so a test that has not touched anything yet
    // cannot be mistaken for one whose touch was refused.
    int taken = -2;
    bool finishOnLift = false;
};

TEST_F(ToolColumnStationTest, TheToolsWaitUntilCalledAndTheFirstComesToTheStationInItsTime) {
    open();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stillAt(i, kSlide.waits));
    column.callToStation();
    harness->advance(0.5);
    // Half way through the time the tool is still to the right of its rest point, so it slides
    // there and does not jump.
    EXPECT_GT(tools[0]->getPositionX(), kSlide.rest.x);
    harness->advance(0.5);
    EXPECT_TRUE(stillAt(0, kSlide.rest));
    EXPECT_TRUE(stillAt(1, kSlide.waits)) << "one at a time";
}

TEST_F(ToolColumnStationTest, ATakenToolFollowsWithItsProbeAndJumpsBackWhenLetGo) {
    open();
    takeTheFirst();
    const Vec2 finger{400, 500};
    // The touch is exactly on the tool's centre, so being put at the finger leaves it where it
    // was. The sprite's offset comes in only with the first move.
    EXPECT_EQ(tools[0]->getPosition(), kSlide.rest) << "put at the touch";
    harness->touchMove(0, finger);
    // From the finger at (400, 500) the tool goes to (400, 430) and the probe to (400, 300).
    EXPECT_EQ(tools[0]->getPosition(), finger + kSprite);
    EXPECT_EQ(column.probe()->getPosition(), finger + kProbe);
    EXPECT_EQ(column.tip(), column.probe()->getBoundingBox());
    harness->touchUp(0, finger);
    // No frame passes between the lift and this check: with the default way home the tool is put
    // back within the call.
    EXPECT_TRUE(stillAt(0, kSlide.rest)) << "at once";
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);
    EXPECT_EQ(column.inHand(), -1);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesOutOfReachWhileTheNextSlidesInAndCanBeTakenOnItsWay) {
    open();
    takeTheFirst();
    // Set only after the take, so that the coming lift finishes the tool. That one call starts the
    // first tool's way out and the second one's way in.
    finishOnLift = true;
    harness->touchMove(0, {500, 400});
    harness->touchUp(0, {500, 400});
    EXPECT_TRUE(column.isFinished(0));

    // On its way out the finished tool is touched: nothing is taken.
    finishOnLift = false;
    harness->advance(0.2);
    // The tool is tapped where it is at this moment, so the refusal is not just a miss. Its way
    // out also has to survive the tap.
    harness->tap(tools[0]->getPosition());
    EXPECT_EQ(taken, -1);
    EXPECT_GT(tools[0]->getNumberOfRunningActions(), 0u);

    // Tool 2, sliding in, is taken on its way: its slide stops, the finger alone moves it.
    harness->advance(0.5);
    // A check on the test itself: if the second tool had already arrived, taking it would say
    // nothing about stopping a slide.
    ASSERT_GT(tools[1]->getNumberOfRunningActions(), 0u);
    const Vec2 on = tools[1]->getPosition();
    harness->touchDown(0, on);
    EXPECT_EQ(taken, 1);
    // Long enough for the second tool to have reached its rest had its slide gone on, and for the
    // first to complete its way out.
    harness->advance(1);
    EXPECT_TRUE(stillAt(1, on));
    EXPECT_TRUE(stillAt(0, kSlide.exit));
    EXPECT_TRUE(stillAt(2, kSlide.waits));
    harness->touchUp(0, on);
    // A tool caught on its way goes to its rest point when let go, not back to where it was
    // caught.
    EXPECT_TRUE(stillAt(1, kSlide.rest));
}

TEST_F(ToolColumnStationTest, TheFirstWaitsItsDelayThenOvershootsItsOwnRestAndSettlesThere) {
    open({kOwnPlaces.begin(), kOwnPlaces.end()});
    column.callToStation(1.2f);
    // Just short of the 1.2 s delay, so the tool must not have moved at all.
    harness->advance(1.15);
    EXPECT_EQ(tools[0]->getPosition(), kSlide.waits) << "still waiting";
    float leftmost = kSlide.waits.x;
    // 66 frames are 1.1 s, which brings the clock to 2.25 s. The slide ends at 1.2 + 1 = 2.2 s, so
    // the loop sees all of it.
    for (int f = 0; f < 66; ++f) {
        harness->advance(1.0 / 60);
        // The overshoot is over before the slide ends, so it can be caught only by watching each
        // frame and keeping the smallest x.
        leftmost = std::min(leftmost, tools[0]->getPositionX());
    }
    EXPECT_LT(leftmost, kOwnPlaces[0].rest.x) << "a back-out slide overshoots";
    EXPECT_TRUE(stillAt(0, kOwnPlaces[0].rest));
}

TEST_F(ToolColumnStationTest, AHeldToolWobblesRaisedAndIsBackStraightAtItsOwnRestWhenLetGo) {
    open({kOwnPlaces.begin(), kOwnPlaces.end()});
    takeTheFirst(kOwnPlaces[0].rest);
    EXPECT_EQ(tools[0]->getLocalZOrder(), 20);
    // The rocking starts from upright: 0.2 s to -5 degrees, then twice that time for the double
    // way to +5, which is reached at 0.6 s.
    harness->advance(0.2);
    EXPECT_NEAR(tools[0]->getRotation(), -5, 0.01);
    harness->advance(0.4);
    EXPECT_NEAR(tools[0]->getRotation(), 5, 0.01);
    // Now the tool is on its way back, at about 2.5 degrees. Letting go here shows that it is set
    // upright and not merely caught at a moment when it stood straight.
    harness->advance(0.1);
    harness->touchUp(0, {300, 400});
    EXPECT_TRUE(stillAt(0, kOwnPlaces[0].rest));
    EXPECT_EQ(tools[0]->getRotation(), 0);
    EXPECT_EQ(tools[0]->getLocalZOrder(), 1);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesForItsOwnExitAndTheNextComesToItsOwnRestUneased) {
    open({kOwnPlaces.begin(), kOwnPlaces.end()});
    takeTheFirst(kOwnPlaces[0].rest);
    finishOnLift = true;
    // The rocking stands at about -2.5 degrees here, so the zero checked after the lift has to
    // come from the finish.
    harness->advance(0.3);
    harness->touchUp(0, {300, 400});
    EXPECT_EQ(tools[0]->getRotation(), 0);
    float leftmost = kSlide.waits.x;
    // 61 frames are just over the one second that both slides take, the first tool's out and the
    // second one's in.
    for (int f = 0; f < 61; ++f) {
        harness->advance(1.0 / 60);
        leftmost = std::min(leftmost, tools[1]->getPositionX());
    }
    // The smallest x over the whole slide is the rest point itself, 690, so the second tool did
    // not inherit the first one's back-out ease.
    EXPECT_FLOAT_EQ(leftmost, kOwnPlaces[1].rest.x) << "no overshoot";
    EXPECT_TRUE(stillAt(0, kOwnPlaces[0].exit));
    EXPECT_TRUE(stillAt(1, kOwnPlaces[1].rest));
}

TEST_F(ToolColumnStationTest, BouncingSlidesSoundAndReportTheirArrivalAndASlidingOrSettlingToolIsRefused) {
    open({kBouncing});
    std::vector<std::pair<int, double>> arrivals;
    // Each arrival is noted with the clock's time, so its number, its tool and its moment can all
    // be checked after the loop.
    column.setArrived([&](int i) { arrivals.emplace_back(i, harness->now()); });
    column.callToStation(0.5f);
    // The sound belongs to the start of the slide and not to the call: there is none at 0.45 s and
    // one at 0.55 s, on either side of the half-second delay.
    harness->advance(0.45);
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 0u) << "the sound comes with the slide";
    harness->advance(0.1);
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 1u);
    // A bounce-out slide never passes the rest point but bounces back off it before it ends.
    float leftmost = kSlide.waits.x, previous = kSlide.waits.x;
    bool backAgain = false;
    // From 0.55 s on, 57 frames lead to 1.5 s, when the slide is due to end. The loop stops
    // earlier if the arrival is reported.
    for (int f = 0; f < 57 && arrivals.empty(); ++f) {
        harness->advance(1.0 / 60);
        const float x = tools[0]->getPositionX();
        leftmost = std::min(leftmost, x);
        // The slide runs to the left, so a growing x means that the tool is moving away from its
        // rest point again.
        if (x > previous) backAgain = true;
        previous = x;
        // Asked once more because the arrival may have come in this very frame, and from then on
        // the tool may be taken.
        if (arrivals.empty()) {
            EXPECT_NE(column.toolAt(tools[0]->getPosition()), 0) << "refused while it slides";
        }
    }
    // This has to stop the test, as the lines after it read the first entry.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].first, 0);
    // A delay of 0.5 s plus a slide of 1 s; the report may be off by one frame.
    EXPECT_NEAR(arrivals[0].second, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_GE(leftmost, kSlide.rest.x) << "no overshoot";
    EXPECT_TRUE(backAgain) << "a bounce before the end";
    EXPECT_TRUE(stillAt(0, kSlide.rest));
    // Let go, it rests 0.1 s before it can be taken.
    harness->touchDown(0, kSlide.rest);
    harness->touchUp(0, {300, 400});
    EXPECT_EQ(column.toolAt(kSlide.rest), -1);
    // Slightly more than the 0.1 s settling time, after which the same touch point answers again.
    harness->advance(0.12);
    EXPECT_EQ(column.toolAt(kSlide.rest), 0);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesAfterItsDelayAndTheNextComesWhenItsSlideSays) {
    Slide first = kBouncing, second = kBouncing;
    first.leavesAfter = 0.5f;
    // An empty value means that finishing this tool calls nobody. The second tool's 1.5 s is
    // counted from the finish, not from the moment the tool leaves.
    first.nextAfter = std::nullopt;  // the scene calls the next one
    second.leavesAfter = 0.5f;
    second.nextAfter = 1.5f;
    open({first, second, kBouncing});
    takeTheFirst();
    column.finish();
    harness->advance(0.45);
    // The take was at the grip, so the tool waits at (800, 230) and not at its rest point.
    // Finishing does not move it before its delay is over.
    EXPECT_EQ(tools[0]->getPosition(), kSlide.rest + kSprite) << "it waits its delay where it was";
    // That makes 1.55 s since the finish, just past the half-second delay and the one-second way
    // out.
    harness->advance(1.1);
    EXPECT_TRUE(stillAt(0, kSlide.exit));
    EXPECT_TRUE(stillAt(1, kSlide.waits)) << "no next tool without a call";
    column.callToStation(0.2f);
    harness->advance(1.25);
    EXPECT_TRUE(stillAt(1, kSlide.rest));
    // A second finger, because the first one was not lifted after the finish.
    harness->touchDown(1, kSlide.rest);
    column.finish();
    // 1.45 s is just short of nextAfter, so the third tool still waits. After another 1.1 s the
    // clock is at 2.55 s, past the 1.5 + 1 it needs.
    harness->advance(1.45);
    EXPECT_EQ(tools[2]->getPosition(), kSlide.waits);
    harness->advance(1.1);
    EXPECT_TRUE(stillAt(2, kSlide.rest)) << "called in 1.5 s after the finish";
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 5u) << "three slides in, two out";
}

TEST_F(ToolColumnStationTest, TheTakePutsTheToolAtTheFingerAtItsGripOrLeavesItUntilTheFirstMove) {
    // Off the centre by (10, 20), so the three ways give three different places: (810, 320) at the
    // finger, (810, 250) at the grip and (800, 300) where it stood.
    const Vec2 touch = kSlide.rest + Vec2(10, 20);
    const std::array<std::pair<Taken, Vec2>, 3> cases = {
        {{Taken::AtFinger, touch}, {Taken::AtGrip, touch + kSprite}, {Taken::Stays, kSlide.rest}}};
    for (const auto& [how, at] : cases) {
        SCOPED_TRACE(static_cast<int>(how));
        Slide slide = kSlide;
        slide.taken = how;
        open({slide});
        column.callToStation();
        harness->advance(1.1);
        harness->touchDown(0, touch);
        ASSERT_EQ(taken, 0);
        // A pause without a finger move: the tool must neither drift nor begin to rock.
        harness->advance(0.3);
        EXPECT_EQ(tools[0]->getPosition(), at);
        EXPECT_EQ(tools[0]->getRotation(), 0) << "no wobble";
        harness->touchMove(0, {400, 500});
        // From the first move on the three ways no longer differ: each puts the tool at the finger
        // plus its offset, (400, 430).
        EXPECT_EQ(tools[0]->getPosition(), Vec2(400, 500) + kSprite);
        harness->touchUp(0, {400, 500});
        EXPECT_TRUE(stillAt(0, kSlide.rest));
    }
}

TEST_F(ToolColumnStationTest,
       AFinishedToolLeavesForAPlaceOrByItsExitFromItselfOrTheFingerOrAtTheFingersHeight) {
    // The same exit serves as a place or as a distance. That gives (300, 100) as a place, (350 +
    // 100 high) (600, 450) from the tool, (600, 520) from the finger and (300, 420) at the
    // finger's height.
    const Vec2 finger{300, 420}, exit{300, 100};
    const std::array<std::pair<ExitFrom, Vec2>, 4> cases = {{{ExitFrom::Place, exit},
                                                             {ExitFrom::Tool, finger + kSprite + exit},
                                                             {ExitFrom::Finger, finger + exit},
                                                             {ExitFrom::FingerHeight, {exit.x, finger.y}}}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(static_cast<int>(from));
        Slide slide = kSlide;
        slide.exit = exit;
        slide.exitFrom = from;
        open({slide, kSlide});
        takeTheFirst();
        harness->touchMove(0, finger);
        // Finished before the lift, so the finger's last place is the one from the move. The lift
        // that follows has an empty hand and leaves the way out alone.
        column.finish();
        harness->touchUp(0, finger);
        harness->advance(1.05);
        EXPECT_TRUE(stillAt(0, to));
        EXPECT_EQ(column.toolAt(kSlide.rest), 1) << "the next one came in meanwhile";
    }
}

// A roller on its pitch: landed on its track, it moves only across while its probe keeps the
// track's height; let go, it stays; taken there again, it does not jump to the finger.
TEST_F(ToolColumnStationTest, AToolOnItsTrackMovesAcrossStaysWhereLetGoAndIsTakenThere) {
    Slide roller = kSlide;
    // The point where the tool lands. Its height then holds for as long as the tool is on the
    // track, while x goes with the finger.
    roller.track = Vec2{450, 250};
    roller.exit = {1500, 0};
    roller.exitFrom = ExitFrom::Finger;
    open({roller, kSlide});
    takeTheFirst();
    harness->touchMove(0, {500, 400});
    // The tool jumps to the track's point, but the probe keeps the finger's x of 500 and takes
    // only the height of 250. The two come together at the next move.
    column.toTrack();
    EXPECT_EQ(tools[0]->getPosition(), Vec2(450, 250));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(500, 250)) << "the probe at the track's height";
    harness->touchMove(0, {620, 100});
    EXPECT_EQ(tools[0]->getPosition(), Vec2(620, 250)) << "across only";
    EXPECT_EQ(column.probe()->getPosition(), Vec2(620, 250));
    harness->touchUp(0, {620, 100});
    harness->advance(0.5);
    EXPECT_TRUE(stillAt(0, {620, 250})) << "left where it was let go";
    // Other than a tool put back at the station, one left on its track keeps its probe there
    // instead of having it parked.
    EXPECT_EQ(column.probe()->getPosition(), Vec2(620, 250));
    EXPECT_EQ(column.inHand(), -1);

    // Ten to the right of the tool's centre, so a jump to the finger would show as 630.
    harness->touchDown(0, {630, 250});
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(tools[0]->getPosition(), Vec2(620, 250)) << "taken where it stands";
    harness->touchMove(0, {700, 600});
    EXPECT_EQ(tools[0]->getPosition(), Vec2(700, 250));
    column.finish();
    harness->touchUp(0, {700, 600});
    harness->advance(1.05);
    // The exit is counted from the finger at (700, 600), not from the tool at height 250: 700 +
    // 1500 = 2200 across, at 600.
    EXPECT_TRUE(stillAt(0, {2200, 600})) << "off from the finger";
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);

    // A tool with no track of its own is not put on one.
    harness->touchDown(0, kSlide.rest);
    ASSERT_EQ(taken, 1);
    harness->touchMove(0, {500, 400});
    // For a tool whose slide names no track the call changes nothing, and it stays at the finger
    // plus its offset.
    column.toTrack();
    EXPECT_EQ(tools[1]->getPosition(), Vec2(500, 400) + kSprite);
    harness->touchUp(0, {500, 400});
    EXPECT_TRUE(stillAt(1, kSlide.rest));
}

TEST_F(ToolColumnStationTest, LetGoEarlyAToolGoesHomeInItsOwnEasedMoveAndIsBusyMeanwhile) {
    Slide slide = kSlide;
    // A move home with a time of its own replaces the jump back, and refusedWhileBusy keeps the
    // tool out of reach for as long as it lasts.
    slide.home = {.time = 0.3f, .easing = ToolColumn::Easing::In, .rate = 0.3f};
    slide.refusedWhileBusy = true;
    open({slide});
    takeTheFirst();
    harness->touchMove(0, {300, 400});
    harness->touchUp(0, {300, 400});
    harness->advance(0.15);
    // Half way through, a rate below 1 has covered most of the way (0.5 ^ 0.3 of it).
    EXPECT_GT(tools[0]->getPositionX(), 650);
    EXPECT_LT(tools[0]->getPositionX(), kSlide.rest.x);
    EXPECT_EQ(column.toolAt(tools[0]->getPosition()), -1) << "busy on its way home";
    // Together 0.31 s, just past the 0.3 s the way home takes.
    harness->advance(0.16);
    EXPECT_TRUE(stillAt(0, kSlide.rest));
    EXPECT_EQ(column.toolAt(kSlide.rest), 0);
}

TEST_F(ToolColumnStationTest, AToolWithAPictureOfItsOwnInHandHidesTheStationsPictureMeanwhile) {
    Slide slide = kSlide;
    slide.ownHeldPicture = true;
    slide.exit = {1200, 0};
    slide.exitFrom = ExitFrom::Tool;
    open({slide});
    takeTheFirst();
    EXPECT_FALSE(tools[0]->isVisible());
    EXPECT_TRUE(held[0]->isVisible());
    harness->touchMove(0, {400, 500});
    EXPECT_EQ(held[0]->getPosition(), Vec2(400, 500) + kSprite);
    // The hidden button does not follow the finger. Its place has to be kept, as it is what shows
    // again at the lift.
    EXPECT_EQ(tools[0]->getPosition(), kSlide.rest) << "the station's picture stays where it was";
    EXPECT_EQ(column.toolAt(kSlide.rest), -1) << "nor can it be taken twice";
    harness->touchUp(0, {400, 500});
    EXPECT_FALSE(held[0]->isVisible());
    EXPECT_TRUE(tools[0]->isVisible());
    EXPECT_TRUE(stillAt(0, kSlide.rest));

    // Set aside (a screwdriver left turning a screw), it is the picture in hand that stays there.
    harness->touchDown(0, kSlide.rest);
    // Setting aside frees the hand without bringing the station's picture back, so the lift after
    // it changes neither of the two.
    column.setAside({500, 500});
    harness->touchUp(0, kSlide.rest);
    EXPECT_EQ(held[0]->getPosition(), Vec2(500, 500));
    EXPECT_TRUE(held[0]->isVisible());
    EXPECT_FALSE(tools[0]->isVisible());
    // Only a tool that is in hand can be put down, so it is taken back first; then the two
    // pictures change places again.
    column.backInHand(0);
    column.putDown();
    EXPECT_FALSE(held[0]->isVisible());
    EXPECT_TRUE(tools[0]->isVisible());

    // Finished, the station's picture shows again and moves off by its exit.
    harness->touchDown(0, kSlide.rest);
    harness->touchMove(0, {400, 500});
    column.finish();
    harness->touchUp(0, {400, 500});
    EXPECT_FALSE(held[0]->isVisible());
    EXPECT_TRUE(tools[0]->isVisible());
    harness->advance(1.05);
    // The exit is counted from the station's picture at its rest, so it ends at (2000, 300). The
    // place of the picture in hand, (400, 430), plays no part.
    EXPECT_TRUE(stillAt(0, kSlide.rest + Vec2(1200, 0)));

    // Its sprite must be a picture of its own, and only such a slide may have one.
    allowLog("a station tool without button, or with a sprite its slide does not hold");
    eng::Sprite* extra = stage->sprite("UP_SRC_PanelTool3.png", {0, 0});
    // Button and sprite are one here although the slide asks for two. The next line tries the
    // opposite: two sprites with a slide that holds no picture of its own.
    EXPECT_EQ(column.add({.button = extra, .sprite = extra}, slide), -1);
    EXPECT_EQ(column.add({.button = extra, .sprite = held[0]}, kSlide), -1);
    // A refused tool is not added, so the indexes of the three others stay valid.
    EXPECT_EQ(column.size(), 3);
}

TEST_F(ToolColumnStationTest, AHeldToolRocksByItsOwnTurnsAndStandsStraightOrKeepsItsTiltWhenLetGo) {
    struct Case {
        ToolColumn::Wobble wobble;
        std::array<float, 3> at;  // its angle 0.25, 0.45 and 0.7 s after the take
        float letGo;              // and once let go
    };
    // The first case swings to +5 in 0.25 s, to -5 in 0.2 s and then starts over, so it is back at
    // +5 at 0.7 s. The second turns 25 degrees a second: -5 at 0.2 s, so -3.75 at 0.25 s, 1.25 at
    // 0.45 s, and after +5 at 0.6 s it is at 2.5 at 0.7 s.
    const std::array<Case, 2> cases = {{
        {{.turns = {{{5, 0.25f}, {-5, 0.2f}}}}, {5, -5, 5}, 0},
        {ToolColumn::Wobble::rocking(5, 0.2f, false), {-3.75f, 1.25f, 2.5f}, 2.5f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letGo);
        Slide slide = kSlide;
        slide.wobble = c.wobble;
        open({slide});
        takeTheFirst();
        harness->advance(0.25);
        EXPECT_NEAR(tools[0]->getRotation(), c.at[0], 0.01);
        harness->advance(0.2);
        EXPECT_NEAR(tools[0]->getRotation(), c.at[1], 0.01);
        harness->advance(0.25);
        EXPECT_NEAR(tools[0]->getRotation(), c.at[2], 0.01);
        harness->touchUp(0, {300, 400});
        EXPECT_TRUE(stillAt(0, kSlide.rest));
        // The last argument of the second case's rocking is false, and there the angle at the
        // moment of the lift, 2.5 degrees, remains. The first case goes back to upright from its
        // full 5.
        EXPECT_NEAR(tools[0]->getRotation(), c.letGo, 0.01);
    }
}

}  // namespace
