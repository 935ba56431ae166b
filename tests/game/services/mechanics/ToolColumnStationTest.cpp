// The tool column's station form on its own: three tools that take turns at one rest point, each
// followed by the finger with its probe, jumping back when let go and leaving when finished.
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

constexpr ToolColumn::Station kStation = {.waiting = {1400, 300}, .rest = {800, 300}, .exit = {1200, 300}};
constexpr Vec2 kSprite{0, -70}, kProbe{0, -200};
constexpr ToolColumn::Station kWobbling = {.waiting = {1400, 300},
                                           .rest = {800, 300},
                                           .exit = {1200, 300},
                                           .wobble = 5,
                                           .wobbleStep = 0.2f,
                                           .heldZ = 20,
                                           .restZ = 1};
constexpr ToolColumn::Station kBouncing = {.waiting = {1400, 300},
                                           .rest = {800, 300},
                                           .exit = {1200, 300},
                                           .heldZ = 20,
                                           .restZ = 1,
                                           .easing = ToolColumn::Easing::BounceOut,
                                           .slideSound = "entry_Sound.mp3",
                                           .offsetAtTake = true,
                                           .refusesSliding = true,
                                           .settleTime = 0.1f};
constexpr std::array<Vec2, 2> kRests = {{{700, 150}, {690, 170}}};
constexpr std::array<Vec2, 2> kExits = {{{1500, 150}, {1500, 170}}};

class ToolColumnStationTest : public gptest::SceneTest {
protected:
    /// A touch that begins on a tool takes it; a lift puts it down, or finishes it when the test says.
    /// With own places, the first two tools have rest points and exits of their own; the first
    /// eases in and wobbles, the second keeps still and stays put when taken until the finger moves.
    void open(const ToolColumn::Station& station = kStation, bool ownPlaces = false) {
        column = ToolColumn({.offsetsScaled = false});
        stage = MechanicStage::open(*harness);
        column.setStation(station);
        for (size_t i = 0; i < tools.size(); ++i) {
            tools[i] = stage->sprite("UP_SRC_PanelTool2.png", {0, 0});
            ToolColumn::Tool tool{.button = tools[i],
                                  .sprite = tools[i],
                                  .grip = {.spriteOffset = kSprite, .probeOffset = kProbe}};
            if (ownPlaces && i < kRests.size()) {
                tool.rest = kRests[i];
                tool.exit = kExits[i];
                tool.easesIn = i == 0;
                tool.wobbles = i == 0;
                tool.staysAtTake = i == 1;
            }
            column.add(tool);
        }
        column.makeProbe(stage, 1, 1, 0);
        stage->began = [this](Vec2 p) {
            taken = column.toolAt(p);
            if (taken >= 0) column.take(taken, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        stage->ended = [this](Vec2) {
            if (finishOnLift)
                column.finish();
            else
                column.putDown();
        };
    }
    [[nodiscard]] bool stillAt(int i, Vec2 p) const {
        const eng::Node* t = tools[static_cast<size_t>(i)];
        return t->getPosition() == p && t->getNumberOfRunningActions() == 0;
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    std::array<eng::Sprite*, 3> tools{};
    int taken = -2;
    bool finishOnLift = false;
    bool across = false;
};

TEST_F(ToolColumnStationTest, TheToolsWaitUntilCalledAndTheFirstComesToTheStationInItsTime) {
    open();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stillAt(i, kStation.waiting));
    column.callToStation();
    harness->advance(0.5);
    EXPECT_GT(tools[0]->getPositionX(), kStation.rest.x);
    harness->advance(0.5);
    EXPECT_TRUE(stillAt(0, kStation.rest));
    EXPECT_TRUE(stillAt(1, kStation.waiting)) << "one at a time";
}

TEST_F(ToolColumnStationTest, ATakenToolFollowsWithItsProbeAndJumpsBackWhenLetGo) {
    open();
    column.callToStation();
    harness->advance(1);
    const Vec2 finger{400, 500};
    harness->touchDown(0, kStation.rest);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(tools[0]->getPosition(), kStation.rest) << "put at the touch";
    harness->touchMove(0, finger);
    EXPECT_EQ(tools[0]->getPosition(), finger + kSprite);
    EXPECT_EQ(column.probe()->getPosition(), finger + kProbe);
    EXPECT_EQ(column.tip(), column.probe()->getBoundingBox());
    harness->touchUp(0, finger);
    EXPECT_TRUE(stillAt(0, kStation.rest)) << "at once";
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);
    EXPECT_EQ(column.inHand(), -1);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesOutOfReachWhileTheNextSlidesInAndCanBeTakenOnItsWay) {
    open();
    column.callToStation();
    harness->advance(1);
    finishOnLift = true;
    harness->touchDown(0, kStation.rest);
    harness->touchMove(0, {500, 400});
    harness->touchUp(0, {500, 400});
    EXPECT_TRUE(column.isFinished(0));

    // On its way out the finished tool is touched: nothing is taken.
    finishOnLift = false;
    harness->advance(0.2);
    harness->tap(tools[0]->getPosition());
    EXPECT_EQ(taken, -1);
    EXPECT_GT(tools[0]->getNumberOfRunningActions(), 0u);

    // Tool 2, sliding in, is taken on its way: its slide stops, the finger alone moves it.
    harness->advance(0.5);
    ASSERT_GT(tools[1]->getNumberOfRunningActions(), 0u);
    const Vec2 on = tools[1]->getPosition();
    harness->touchDown(0, on);
    EXPECT_EQ(taken, 1);
    harness->advance(1);
    EXPECT_TRUE(stillAt(1, on));
    EXPECT_TRUE(stillAt(0, kStation.exit));
    EXPECT_TRUE(stillAt(2, kStation.waiting));
    harness->touchUp(0, on);
    EXPECT_TRUE(stillAt(1, kStation.rest));
}

// Each tool at a rest point and an exit of its own, an eased slide in after a delay, and a wobble
// and a raised z while held.
TEST_F(ToolColumnStationTest, TheFirstWaitsItsDelayThenOvershootsItsOwnRestAndSettlesThere) {
    open(kWobbling, true);
    column.callToStation(1.2f);
    harness->advance(1.15);
    EXPECT_EQ(tools[0]->getPosition(), kWobbling.waiting) << "still waiting";
    float leftmost = kWobbling.waiting.x;
    for (int f = 0; f < 66; ++f) {
        harness->advance(1.0 / 60);
        leftmost = std::min(leftmost, tools[0]->getPositionX());
    }
    EXPECT_LT(leftmost, kRests[0].x) << "a back-out slide overshoots";
    EXPECT_TRUE(stillAt(0, kRests[0]));
}

TEST_F(ToolColumnStationTest, AHeldToolWobblesRaisedAndIsBackStraightAtItsOwnRestWhenLetGo) {
    open(kWobbling, true);
    column.callToStation();
    harness->advance(1.1);
    harness->touchDown(0, kRests[0]);
    EXPECT_EQ(tools[0]->getLocalZOrder(), 20);
    harness->advance(0.2);
    EXPECT_NEAR(tools[0]->getRotation(), -5, 0.01);
    harness->advance(0.4);
    EXPECT_NEAR(tools[0]->getRotation(), 5, 0.01);
    harness->advance(0.1);
    harness->touchUp(0, {300, 400});
    EXPECT_TRUE(stillAt(0, kRests[0]));
    EXPECT_EQ(tools[0]->getRotation(), 0);
    EXPECT_EQ(tools[0]->getLocalZOrder(), 1);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesForItsOwnExitAndTheNextComesToItsOwnRestUneased) {
    open(kWobbling, true);
    column.callToStation();
    harness->advance(1.1);
    finishOnLift = true;
    harness->touchDown(0, kRests[0]);
    harness->advance(0.3);
    harness->touchUp(0, {300, 400});
    EXPECT_EQ(tools[0]->getRotation(), 0);
    float leftmost = kWobbling.waiting.x;
    for (int f = 0; f < 61; ++f) {
        harness->advance(1.0 / 60);
        leftmost = std::min(leftmost, tools[1]->getPositionX());
    }
    EXPECT_FLOAT_EQ(leftmost, kRests[1].x) << "no overshoot";
    EXPECT_TRUE(stillAt(0, kExits[0]));
    EXPECT_TRUE(stillAt(1, kRests[1]));
}

TEST_F(ToolColumnStationTest, BouncingSlidesSoundAndReportTheirArrivalAndASlidingOrSettlingToolIsRefused) {
    open(kBouncing);
    std::vector<std::pair<int, double>> arrivals;
    column.setArrived([&](int i) { arrivals.emplace_back(i, harness->now()); });
    column.callToStation(0.5f);
    harness->advance(0.45);
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 0u) << "the sound comes with the slide";
    harness->advance(0.1);
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 1u);
    // A bounce-out slide never passes the rest point but bounces back off it before it ends.
    float leftmost = kBouncing.waiting.x, previous = kBouncing.waiting.x;
    bool backAgain = false;
    for (int f = 0; f < 57 && arrivals.empty(); ++f) {
        harness->advance(1.0 / 60);
        const float x = tools[0]->getPositionX();
        leftmost = std::min(leftmost, x);
        if (x > previous) backAgain = true;
        previous = x;
        if (arrivals.empty()) {
            EXPECT_NE(column.toolAt(tools[0]->getPosition()), 0) << "refused while it slides";
        }
    }
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].first, 0);
    EXPECT_NEAR(arrivals[0].second, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_GE(leftmost, kBouncing.rest.x) << "no overshoot";
    EXPECT_TRUE(backAgain) << "a bounce before the end";
    EXPECT_TRUE(stillAt(0, kBouncing.rest));
    // Taken, it stands at its sprite offset at once; let go it rests 0.1 s before it can be taken.
    harness->touchDown(0, kBouncing.rest);
    EXPECT_EQ(tools[0]->getPosition(), kBouncing.rest + kSprite);
    harness->touchUp(0, {300, 400});
    EXPECT_EQ(column.toolAt(kBouncing.rest), -1);
    harness->advance(0.12);
    EXPECT_EQ(column.toolAt(kBouncing.rest), 0);
}

TEST_F(ToolColumnStationTest, AFinishedToolLeavesAfterTheScenesDelayAndTheNextComesOnlyWhenTold) {
    open(kBouncing);
    column.callToStation();
    harness->advance(1.1);
    harness->touchDown(0, kBouncing.rest);
    column.finish(0.5f, std::nullopt);
    harness->advance(0.45);
    EXPECT_EQ(tools[0]->getPosition(), kBouncing.rest + kSprite) << "it waits the delay where it was";
    harness->advance(1.1);
    EXPECT_TRUE(stillAt(0, kBouncing.exit));
    EXPECT_TRUE(stillAt(1, kBouncing.waiting)) << "no next tool without a call";
    column.callToStation(0.2f);
    harness->advance(1.25);
    EXPECT_TRUE(stillAt(1, kBouncing.rest));
    harness->touchDown(1, kBouncing.rest);
    column.finish(0.5f, 1.5f);
    harness->advance(1.45);
    EXPECT_EQ(tools[2]->getPosition(), kBouncing.waiting);
    harness->advance(1.1);
    EXPECT_TRUE(stillAt(2, kBouncing.rest)) << "called in 1.5 s after the finish";
    EXPECT_EQ(gptest::timesPlayed(*harness, "entry_Sound.mp3"), 5u) << "three slides in, two out";
}

TEST_F(ToolColumnStationTest, AToolFinishedAtAPlaceLeavesThereAndTheNextStaysStillWhereTaken) {
    open(kWobbling, true);
    column.callToStation();
    harness->advance(1.1);
    finishOnLift = true;
    harness->touchDown(0, kRests[0]);
    harness->touchMove(0, {300, 420});
    column.finishTo({1500, 420});
    harness->touchUp(0, {300, 420});
    harness->advance(1.1);
    EXPECT_TRUE(stillAt(0, Vec2(1500, 420))) << "at the height it was let go";
    ASSERT_TRUE(stillAt(1, kRests[1]));

    finishOnLift = false;
    const Vec2 off = kRests[1] + Vec2(10, 20);
    harness->touchDown(0, off);
    harness->advance(0.3);
    EXPECT_EQ(tools[1]->getPosition(), kRests[1]) << "still until the finger moves";
    EXPECT_EQ(tools[1]->getRotation(), 0) << "no wobble";
    harness->touchMove(0, {400, 500});
    EXPECT_EQ(tools[1]->getPosition(), Vec2(400, 500) + kSprite);
    harness->touchUp(0, {400, 500});
    EXPECT_TRUE(stillAt(1, kRests[1]));
}

}  // namespace

namespace {

// A roller left on its pitch: let go, it stays; taken there again, it does not jump to the
// finger; it moves only across while its probe keeps its height; finished, it leaves for the
// place it is given.
TEST_F(ToolColumnStationTest, AToolLeftWhereItIsLetGoIsTakenThereMovesAcrossAndLeavesWhereTold) {
    open();
    stage->moved = [this](Vec2 p) {
        if (across)
            column.followAcross(p.x);
        else
            column.follow(p);
    };
    stage->ended = [this](Vec2) { column.leaveWhereItIs(); };
    column.callToStation();
    harness->advance(1.1);
    harness->touchDown(0, kStation.rest);
    harness->touchMove(0, {500, 400});
    harness->touchUp(0, {500, 400});
    harness->advance(0.5);
    EXPECT_TRUE(stillAt(0, Vec2(500, 400) + kSprite)) << "left where it was let go";
    EXPECT_EQ(column.inHand(), -1);

    across = true;
    harness->touchDown(0, Vec2(510, 400) + kSprite);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(tools[0]->getPosition(), Vec2(500, 400) + kSprite) << "taken where it stands";
    harness->touchMove(0, {620, 100});
    EXPECT_EQ(tools[0]->getPosition(), Vec2(620, 330));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(620, 200)) << "the probe keeps its height";

    column.finishTo({1500, 600});
    harness->touchUp(0, {620, 100});
    harness->advance(1.05);
    EXPECT_TRUE(stillAt(0, {1500, 600}));
    EXPECT_EQ(column.toolAt({800, 300}), 1) << "the next one came in meanwhile";
}

}  // namespace
