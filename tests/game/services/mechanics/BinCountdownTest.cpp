// The bin countdown on its own: rubbish dragged into bins by a finger, as the rooms wire it.
#include "services/mechanics/BinCountdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Where the standard bin is built and where most drags end.
constexpr Vec2 kBinIn{946, 94};

// The kitchen room's way: counted on the lift, landing inside the bin, opacity 250 once counted.
constexpr BinCountdown::Numbers kOnLift = {
    .carryOffset = {0, 30}, .carriedZ = 10, .homeZ = 1, .homeTime = 0.2f, .binnedOpacity = 250};

// Wires a BinCountdown to a stage's touch callbacks the way a room does, then lets the harness
// play the finger. A touch picks a piece, its moves carry it, and the lift either counts it and
// lands it in the bin or sends it home. Tests that need several bins or another ending set up the
// stage themselves or replace a callback.
class BinCountdownTest : public gptest::SceneTest {
protected:
    /// A stage with `objects` pieces of rubbish at the places given and the standard bin already
    /// in; a lift over the bin counts (landing inside it), elsewhere sends the piece home.
    /// Each piece comes in its round (all in the first unless `rounds` says otherwise).
    void open(const BinCountdown::Numbers& numbers, const std::vector<Vec2>& places,
              const std::vector<int>& rounds = {}) {
        // Starts from a fresh countdown, so nothing of an earlier one carries over. The list of
        // pieces is only added to, so a test that opens twice must clear it in between.
        bin = BinCountdown(numbers);
        stage = MechanicStage::open(*harness);
        for (size_t i = 0; i < places.size(); ++i)
            pieces.push_back(stage->sprite("KC_WestObj_" + std::to_string(i + 1) + ".png", places[i]));
        // The bin's count starts at the number of pieces, so its label reaches 0 exactly when the
        // last piece is in.
        body = BinCountdown::buildStandardBin(stage, kBinIn, 1, 2, static_cast<int>(places.size()));
        bin.addBin(body);
        for (size_t i = 0; i < pieces.size(); ++i)
            bin.addObject(pieces[i], 0, i < rounds.size() ? rounds[i] : 0);
        // The touch is claimed even when nothing was picked, so moves and the lift still arrive.
        // Each result is recorded, -1 included, which lets tests see that a piece was refused.
        stage->began = [this](Vec2 p) {
            picked.push_back(bin.pick(p));
            return true;
        };
        stage->moved = [this](Vec2 p) { bin.carry(p); };
        stage->ended = [this](Vec2) {
            // Without this check a lift after an empty pick would try to bin or send home a piece
            // that is not being carried.
            if (bin.carried() < 0) return;
            if (!bin.isOverBin()) {
                bin.sendHome();
                return;
            }
            // bin() counts the carried piece and returns its number, which tells the landing which
            // piece to move. Counting therefore comes before the landing starts.
            bin.landInside(bin.bin(), {});
        };
    }

    BinCountdown bin;
    BinCountdown::Bin body;
    MechanicStage* stage = nullptr;
    std::vector<eng::Sprite*> pieces;
    std::vector<int> picked;
};

TEST_F(BinCountdownTest, ADropOnTheBinCountsDownAndTheObjectIsNeverPickedAgain) {
    open(kOnLift, {{300, 300}, {500, 300}});
    ASSERT_NE(harness->findByLabel("2"), nullptr);
    ASSERT_TRUE(dragNode(pieces[0], body.body));
    EXPECT_EQ(body.label->getString(), "1");
    EXPECT_EQ(bin.left(), 1);
    EXPECT_EQ(bin.counted(), 1);
    EXPECT_TRUE(bin.isCounted(0));
    EXPECT_EQ(pieces[0]->getOpacity(), 250);
    EXPECT_EQ(pieces[0]->getParent(), body.body);  // landed inside the bin
    EXPECT_EQ(bin.firstLeft(), 1);

    // Still falling in, and once at rest: the finger finds nothing to pick.
    for (double wait : {0.1, 1.0}) {
        // The waits add up: the first try is 0.1 s after the drop, the second more than a second
        // after it. The touch starts at the piece's own centre, so only its being counted can
        // explain the -1.
        harness->advance(wait);
        harness->drag(harness->centreOf(pieces[0]), {200, 600}, 5);
        EXPECT_EQ(picked.back(), -1);
    }
    EXPECT_EQ(body.label->getString(), "1");
}

TEST_F(BinCountdownTest, TheLabelPulsesAndLandsBackOnTheDesignScale) {
    open(kOnLift, {{300, 300}});
    ASSERT_TRUE(dragNode(pieces[0], body.body));
    // The pulse is near its peak of 1.2 at 0.5 s and over at 0.6 s. The exact 1.0 at the end
    // matters, since a small leftover would build up with each piece counted.
    harness->advance(0.5);
    EXPECT_NEAR(body.label->getScale(), 1.2f, 1e-3);
    harness->advance(0.1);
    EXPECT_FLOAT_EQ(body.label->getScale(), 1.0f);
    EXPECT_EQ(body.label->getString(), "0");
}

TEST_F(BinCountdownTest, AMissGoesHomeInItsTimeAndCanBePickedAgain) {
    open(kOnLift, {{300, 300}});
    ASSERT_TRUE(dragNode(pieces[0], Vec2{600, 500}));
    EXPECT_EQ(pieces[0]->getPosition(), Vec2(600, 530));  // carried 30 above the finger
    // homeTime is 0.2 s, so the piece must be exactly back by now, with its z order lowered from
    // the carried 10 to the home 1.
    harness->advance(0.2);
    EXPECT_EQ(pieces[0]->getPosition(), Vec2(300, 300));
    EXPECT_EQ(pieces[0]->getLocalZOrder(), 1);
    EXPECT_EQ(body.label->getString(), "1");
    ASSERT_TRUE(dragNode(pieces[0], body.body));
    EXPECT_EQ(body.label->getString(), "0");
}

TEST_F(BinCountdownTest, PickedOnItsWayHomeItFollowsTheFingerOnly) {
    open(kOnLift, {{300, 300}});
    ASSERT_TRUE(dragNode(pieces[0], Vec2{600, 500}));
    harness->advance(0.1);  // halfway home
    const Vec2 from = harness->centreOf(pieces[0]);
    harness->touchDown(0, from);
    harness->touchMove(0, {700, 400});
    // The rest of the homeward move would have needed only 0.1 s. Had the pick not stopped it, the
    // piece would be back at (300, 300) instead of 30 above the finger.
    harness->advance(0.3);
    EXPECT_EQ(pieces[0]->getPosition(), Vec2(700, 430));
    harness->touchUp(0, {700, 400});
}

TEST_F(BinCountdownTest, UnderOneFingerTheLowestNumberedObjectIsPicked) {
    open(kOnLift, {{300, 300}, {320, 310}, {340, 320}});
    harness->touchDown(0, {330, 315});  // over all three
    EXPECT_EQ(picked.back(), 0);
    EXPECT_EQ(pieces[0]->getLocalZOrder(), 10);
    // The finger is nowhere near the bin, so the lift sends the piece home. The test then bins
    // that piece, and the same spot must give number 1, the lowest still out.
    harness->touchUp(0, {330, 315});
    ASSERT_TRUE(dragNode(pieces[0], body.body));
    harness->touchDown(0, {330, 315});
    EXPECT_EQ(picked.back(), 1);
    harness->touchUp(0, {330, 315});
}

TEST_F(BinCountdownTest, PickPlacementFollowsTheNumbers) {
    struct Case {
        BinCountdown::OnPick onPick;
        Vec2 expected;  // a pick at (310, 305) of a piece standing at (300, 300)
    };
    for (const Case& c :
         {Case{BinCountdown::OnPick::Stays, {300, 300}}, Case{BinCountdown::OnPick::ToFinger, {310, 305}},
          Case{BinCountdown::OnPick::ToCarryPoint, {310, 405}}}) {
        BinCountdown::Numbers numbers = kOnLift;
        // Stays leaves the piece at (300, 300) and ToFinger puts it at the touch. ToCarryPoint
        // adds the carry offset at once: 305 + 100 = 405.
        numbers.onPick = c.onPick;
        numbers.carryOffset = {0, 100};
        numbers.carryScaled = false;
        // open adds to the list, so without this pieces[0] would still be the sprite of the
        // previous stage.
        pieces.clear();
        open(numbers, {{300, 300}});
        harness->touchDown(0, {310, 305});
        EXPECT_EQ(pieces[0]->getPosition(), c.expected);
        harness->touchUp(0, {310, 305});
    }
}

TEST_F(BinCountdownTest, ADropAreaCountsWhereverTheBinIsAndAnotherBinIsFloor) {
    bin = BinCountdown(kOnLift);
    stage = MechanicStage::open(*harness);
    eng::Sprite* can = stage->sprite("KC_WestObj_1.png", {200, 200});
    eng::Sprite* bottle = stage->sprite("KC_WestObj_2.png", {300, 200});
    BinCountdown::Bin first = BinCountdown::buildStandardBin(stage, {1500, 94}, 1, 2, 1);  // off screen
    // The area covers 600 to 700 across and 500 to 600 up. It stands in for the bin's own outline,
    // which is off screen at x 1500.
    first.dropArea = eng::Rect(600, 500, 100, 100);
    BinCountdown::Bin second = BinCountdown::buildStandardBin(stage, {200, 500}, 1, 2, 1);
    bin.addBin(first);
    bin.addBin(second);
    // The second argument is the index of the bin the object belongs to, in the order the bins
    // were added.
    bin.addObject(can, 0);
    bin.addObject(bottle, 1);
    stage->began = [this](Vec2 p) {
        bin.pick(p);
        return true;
    };
    stage->moved = [this](Vec2 p) { bin.carry(p); };
    stage->ended = [this](Vec2) {
        if (bin.isOverBin())
            bin.bin();
        else
            bin.sendHome();
    };

    // The can belongs to bin 0, so bin 1 must not count it, and neither count changes.
    ASSERT_TRUE(dragNode(can, second.body));  // the other bin: a miss
    EXPECT_EQ(bin.left(0), 1);
    EXPECT_EQ(bin.left(1), 1);
    ASSERT_TRUE(dragNode(can, Vec2{650, 520}));  // over the drop area, the bin far away
    EXPECT_EQ(bin.left(0), 0);
    EXPECT_EQ(first.label->getString(), "0");
    ASSERT_TRUE(dragNode(bottle, second.body));
    EXPECT_EQ(bin.left(1), 0);
    EXPECT_EQ(bin.counted(), 2);
}

TEST_F(BinCountdownTest, LandingsEndShrunkWhereTheirNumbersSay) {
    open(kOnLift, {{300, 300}, {400, 300}, {500, 300}, {600, 300}});
    // The lift does nothing here, because each piece is counted and landed by hand while the
    // finger still holds it. bin() works on the carried piece, so the touch has to come first.
    stage->ended = [](Vec2) {};
    harness->touchDown(0, {300, 300});
    bin.bin();
    bin.jumpIn(0, {.start = {946, 115}, .end = {946, 95}});
    harness->touchUp(0, {300, 300});
    harness->touchDown(0, {400, 300});
    bin.bin();
    bin.throwIn(1, {.end = {842, 32}});
    harness->touchUp(0, {400, 300});
    harness->touchDown(0, {500, 300});
    bin.bin();
    bin.landInside(2, {});
    harness->touchUp(0, {500, 300});
    harness->touchDown(0, {600, 300});
    bin.bin();
    // Four turns of 0.2 s take 0.8 s, so they are finished within the one second below and leave a
    // rotation of 4 * 360 = 1440. keepsSize stops the shrinking that the other jump ends with.
    bin.jumpIn(3, {.start = {898, 230},
                   .end = {850, 160},
                   .turn = 360,
                   .turnTime = 0.2f,
                   .turnRepeats = 4,
                   .keepsSize = true});
    harness->touchUp(0, {600, 300});
    harness->advance(1);
    EXPECT_EQ(pieces[3]->getPosition(), Vec2(850, 160));
    EXPECT_FLOAT_EQ(pieces[3]->getScale(), 1) << "a landing that keeps its size";
    EXPECT_FLOAT_EQ(pieces[3]->getRotation(), 4 * 360);
    EXPECT_EQ(pieces[0]->getPosition(), Vec2(946, 95));
    EXPECT_EQ(pieces[0]->getScale(), 0);
    EXPECT_FLOAT_EQ(pieces[0]->getRotation(), 720);
    EXPECT_EQ(pieces[1]->getPosition(), Vec2(842, 32));
    EXPECT_EQ(pieces[1]->getScale(), 0);
    EXPECT_EQ(pieces[1]->getLocalZOrder(), 20);
    // The resting place is checked as a range, since landInside picks no fixed point. The piece is
    // now a child of the bin, so these numbers are relative to the bin and not to the screen.
    const Vec2 rest = pieces[2]->getPosition();  // in the bin's own space
    EXPECT_GE(rest.x, 45);
    EXPECT_LE(rest.x, 115);
    EXPECT_GE(rest.y, 68);
    EXPECT_LE(rest.y, 140);
    EXPECT_FLOAT_EQ(pieces[2]->getScale(), 0.5f);
    EXPECT_EQ(pieces[2]->getLocalZOrder(), 1);
    EXPECT_EQ(body.label->getString(), "0");
}

TEST_F(BinCountdownTest, AnObjectOfALaterRoundWaitsUntilEveryOneBeforeItIsIn) {
    open(kOnLift, {{300, 300}, {500, 300}, {700, 500}}, {0, 0, 1});  // a toy after the rubbish
    // The drag itself succeeds because the stage claims every touch; only the recorded -1 shows
    // that the toy was refused.
    ASSERT_TRUE(dragNode(pieces[2], body.body));
    EXPECT_EQ(picked.back(), -1);
    ASSERT_TRUE(dragNode(pieces[0], body.body));
    ASSERT_TRUE(dragNode(pieces[2], body.body));
    EXPECT_EQ(picked.back(), -1) << "one of the first round is still out";
    ASSERT_TRUE(dragNode(pieces[1], body.body));
    ASSERT_TRUE(dragNode(pieces[2], body.body));
    EXPECT_EQ(picked.back(), 2);
    EXPECT_EQ(bin.counted(), 3);
    EXPECT_EQ(body.label->getString(), "0");
}

TEST_F(BinCountdownTest, TheBinSlidesInAndOutWithItsParts) {
    BinCountdown::Numbers numbers = kOnLift;
    numbers.binIn = {828, 70};
    numbers.binOut = {1500, 70};
    numbers.slideOutTime = 0.5f;
    numbers.slideOutEasesIn = true;
    bin = BinCountdown(numbers);
    stage = MechanicStage::open(*harness);
    eng::Sprite* front = stage->sprite("UP_FCV_Dusbinfront.png", {1500, 70});
    eng::Sprite* back = stage->sprite("UP_FCV_DusbinBack.png", {1500, 70});
    // The fields are the body, the label, the count, the drop area and the further parts. This bin
    // has no label, and its back must move along with its front.
    bin.addBin({front, nullptr, 1, {}, {back}});
    bin.slideIn(1.5f);
    // The argument of slideIn is a delay: after 1.5 s the bin is still outside, and 0.2 s later it
    // is in place.
    harness->advance(1.5);
    EXPECT_EQ(front->getPosition(), Vec2(1500, 70));
    harness->advance(0.2);
    EXPECT_EQ(front->getPosition(), Vec2(828, 70));
    EXPECT_EQ(back->getPosition(), Vec2(828, 70));
    bin.slideOut(1);
    // A delay of 1 s plus the 0.5 s of slideOutTime.
    harness->advance(1.5);
    EXPECT_EQ(front->getPosition(), Vec2(1500, 70));
    EXPECT_EQ(back->getPosition(), Vec2(1500, 70));
}

TEST_F(BinCountdownTest, ASecondBinLeavesToItsOwnPlace) {
    bin = BinCountdown(kOnLift);
    stage = MechanicStage::open(*harness);
    eng::Sprite* right = stage->sprite("KC_bin.png", {947, 38});
    eng::Sprite* left = stage->sprite("DH_Basket.png", {108, 60});
    bin.addBin({right, nullptr, 1});
    bin.addBin({left, nullptr, 1});
    // The second argument selects the bin. Without a third the bin leaves to binOut from the
    // numbers; with one it goes to that place instead.
    bin.slideOut(0, 0);
    bin.slideOut(0, 1, Vec2{-500, 60});
    harness->advance(0.3);
    EXPECT_EQ(right->getPosition(), kOnLift.binOut);
    EXPECT_EQ(left->getPosition(), Vec2(-500, 60));
}

TEST_F(BinCountdownTest, AnObjectSentHomeSaysWhenItIsThere) {
    // A time of zero is its own case: the piece is home without any move, yet the caller must
    // still be told, and only once.
    for (float homeTime : {0.2f, 0.0f}) {
        SCOPED_TRACE(homeTime);
        BinCountdown::Numbers numbers = kOnLift;
        numbers.homeTime = homeTime;
        bin = BinCountdown(numbers);
        stage = MechanicStage::open(*harness);
        eng::Sprite* piece = stage->sprite("KC_WestObj_1.png", {300, 300});
        bin.addObject(piece);
        int arrivals = 0;
        ASSERT_EQ(bin.pick({300, 300}), 0);
        bin.carry({600, 500});
        bin.sendHome([&] {
            ++arrivals;
            // Checked inside the callback, so the piece must already stand at its home place when
            // the caller hears of it.
            EXPECT_EQ(piece->getPosition(), Vec2(300, 300));
        });
        harness->advance(homeTime / 2);
        // With 0.2 s this is halfway home and nothing has been reported yet. With 0 the advance is
        // zero too, and the one report must already have come.
        EXPECT_EQ(arrivals, homeTime > 0 ? 0 : 1);
        // Runs past the end of the longer case, 0.1 + 0.2 = 0.3 s, so a second report would be
        // noticed.
        harness->advance(0.2);
        EXPECT_EQ(arrivals, 1);
    }
}

}  // namespace
