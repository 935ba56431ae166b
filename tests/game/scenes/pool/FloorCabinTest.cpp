// The washroom's floor-clean cabin as a child plays it: the rubbish counts the moment it touches the
// drop area by the bin, the column of tools 2 to 5 comes in after the fifth piece, each tool rubs
// its own family away (49 moves a dirt), and once all four are done the bucket, the shower and the
// wall crack are repaired in turn in their popups; the wall sets the flag and the cabin pops 2 s
// later. The back key does nothing; leaving through the exit popup leads to the swimming menu.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

using gptest::FloorToolUnderTest;
using gptest::kFloorTools;

// Every test starts with the cabin pushed on top of the hall, so the stack falling to 1 is how the
// tests see that the cabin has popped.
class FloorCabinTest : public gptest::CabinsPlay {
protected:
    void SetUp() override { pushOverTheHall(&ladies_toilet_floor_clean::createScene); }
    // Asks the dispatcher itself: while it is off, no touch reaches the scene, whatever its nodes
    // would accept.
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    // `this->` is needed because the parameter hides the method of the same name. The picture must
    // be in the scene, since its parent is read without a null check.
    [[nodiscard]] eng::Node* popup(const char* picture) const { return this->picture(picture)->getParent(); }
    // The bucket's and the shower's popups share one picture, so their order in the search tells
    // them apart: 0 is the bucket, 1 the shower. What comes back is the picture; the scale that
    // opens and closes the popup sits on its parent, which is why the tests ask for
    // getParent()->getScale().
    [[nodiscard]] eng::Node* bucketPopup() const {
        return harness->findAllByPicture("mini_game_popup.png").at(0);
    }
    [[nodiscard]] eng::Node* showerPopup() const {
        return harness->findAllByPicture("mini_game_popup.png").at(1);
    }
    [[nodiscard]] eng::Node* wallPopup() const { return popup("crack_view_zoom_bg.png"); }
    // Picks the bar by its parent, so a progress bar elsewhere in the scene isn't taken for the
    // wall's.
    [[nodiscard]] eng::ProgressTimer* wallBar() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (node->getParent() == wallPopup()) return static_cast<eng::ProgressTimer*>(node);
        return nullptr;
    }
    // A wall tool changes its picture when it is taken up, so the resting picture is tried first
    // and the one in use second. Tests can then follow one tool through its whole run.
    [[nodiscard]] eng::Sprite* thumb(int n) const {
        eng::Sprite* t = picture("wall_tool_thumb_%d.png", n);
        return t ? t : picture("wall_tool_use_%d.png", n);
    }
    // Listed in the order in which they rise, so index 0 is the layer with 3 in its name.
    [[nodiscard]] std::vector<eng::Sprite*> layers() const {
        return {picture("wall_Crack_3.png"), picture("wall_Crack_4.png"), picture("wall_Crack_5.png")};
    }
    /// Rubbish binned and the four families cleaned: the bucket unlocked.
    bool upToTheRepairs() { return binTheFloorCabin() && cleanTheFloorCabin(); }
    // Plays the bucket and the shower through to open the wall. The first argument of glueAll
    // chooses the repair: 0 for the bucket, 1 for the shower. Each 1.5 s pause outlasts the
    // finished popup, which needs 1 s of waiting and 0.3 s of closing before the next target is
    // tapped.
    bool upToTheWall() {
        if (!upToTheRepairs() || !openRepair("floor_bucket_break.png") || !glueAll(0, gptest::kBucketSpots))
            return false;
        harness->advance(1.5);
        if (!openRepair("sower_break.png") || !glueAll(1, gptest::kShowerSpots)) return false;
        harness->advance(1.5);
        return openRepair("floor_crack.png");
    }
};

// --- the bin ---------------------------------------------------------------------------------

struct FloorBinCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    int piece;
    eng::Vec2 finger;  // where the drag ends
    bool counted;
};
// Two drops that count, the first and the last piece, and two that don't: one far off and one near
// the bin but outside the area. The carried piece hangs 50 above the point given here.
constexpr FloorBinCase kFloorBinCases[] = {
    {"OnTheDropArea", 1, gptest::kFloorCabinBinFinger, true},
    {"LastPieceOnTheDropArea", 5, gptest::kFloorCabinBinFinger, true},
    {"LiftedShort", 2, {700, 500}, false},
    {"BesideTheDropArea", 3, {850, 100}, false},
};

class FloorCabinBinTest : public FloorCabinTest, public ::testing::WithParamInterface<FloorBinCase> {};

// Plays the drag by hand instead of calling dragNode, because the checks have to fall between the
// last move and the lift.
TEST_P(FloorCabinBinTest, APieceCountsMidDragOnTheDropAreaElseGoesHomeAtOnce) {
    const FloorBinCase& c = GetParam();
    eng::Sprite* piece = floorPiece(c.piece);
    const Vec2 home = piece->getPosition();
    ASSERT_NE(harness->findByLabel("5"), nullptr);
    Harness::TouchResult r = harness->reach(piece);
    ASSERT_TRUE(r);
    harness->touchDown(0, r.point);
    harness->step();
    EXPECT_EQ(piece->getLocalZOrder(), 100) << "raised while carried";
    // The piece jumps to the finger and doesn't keep the distance at which it was grabbed.
    EXPECT_EQ(piece->getPosition(), r.point + Vec2(0, 50)) << "50 above the finger at once";
    // Ten equal moves with a frame after each, so the scene sees the way and not just its end.
    // From (300, 200) to (700, 500) the first move goes to (340, 230), and the tenth lands on the
    // goal.
    for (int i = 1; i <= 10; ++i) {
        harness->touchMove(0, r.point + (c.finger - r.point) * (static_cast<float>(i) / 10));
        harness->step();
    }
    // Before the lift.
    EXPECT_EQ(piece->getTag() == 10, c.counted);
    // The label counts the pieces still out: 5 at the start, 4 after one that counts.
    EXPECT_EQ(harness->findByLabel("4") != nullptr, c.counted);
    EXPECT_EQ(Total_Coin, c.counted ? 3 : 0);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), c.counted ? 1u : 0u);
    harness->touchUp(0, c.finger);
    harness->step();
    // Lifting a floor tool does turn touches off for a moment, so this holds the two apart.
    EXPECT_EQ(inputOn(), true) << "no pause after a piece let go";
    if (c.counted) {
        // A counted piece ends at order 4, neither the 100 of carrying nor the 2 it returns to
        // when it goes home.
        EXPECT_EQ(piece->getLocalZOrder(), 4);
        harness->advance(0.8);
        EXPECT_EQ(piece->getScaleX(), 0) << "shrunk into the bin";
        EXPECT_FALSE(harness->reach(piece)) << "never picked again";
    } else {
        EXPECT_EQ(piece->getPosition(), home) << "home at once";
        EXPECT_EQ(piece->getLocalZOrder(), 2);
        EXPECT_NE(harness->findByLabel("5"), nullptr);
        // The hint leads the first piece still out.
        harness->advance(0.3);
        // Away from its parking place, the hand is showing a hint.
        EXPECT_NE(hand_toilet_floor_clean[4]->hand()->getPosition(), kParkedPosition);
    }
    EXPECT_TRUE(picture("Btn_setting.png")->getParent()->isVisible()) << "the panel stays shown";
}

// Names each run after its case, as in Drops/FloorCabinBinTest with the ending LiftedShort, so a
// failure tells which drop went wrong.
INSTANTIATE_TEST_SUITE_P(Drops, FloorCabinBinTest, ::testing::ValuesIn(kFloorBinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorCabinTest, TheColumnComesInButtonByButtonAfterTheFifthPieceAndTheBinLeaves) {
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(binFloorPiece(n));
    eng::Node* bin = picture("KC_bin.png");
    const Vec2 binAt = bin->getPosition();
    // Returns the moment at which the piece counted, which may come before the end of the drag.
    // All times below are measured from it, not from the lift.
    const double dropped = carryUntilCounted(floorPiece(5), gptest::kFloorCabinBinFinger);
    ASSERT_NE(harness->findByLabel("0"), nullptr);
    const ViewScales s = ViewScales::current();
    // Buttons 2 to 5 set off 1.4, 1.6, 1.8 and 2.0 s after the drop and take 0.2 s.
    for (int slot = 2; slot <= 5; ++slot) {
        eng::Node* button = floorButton(slot);
        // For slot 2 this gives 1.0 + 0.4 + 0.2 = 1.6 s, and for slot 5 it gives 2.2 s.
        const double arrives = 1.0 + 0.2 * slot + 0.2;
        // Stops one frame short of the arrival. The check before and the check after then pin the
        // arrival to a single frame.
        harness->advance(dropped + arrives - 1.0 / 60 - harness->now());
        // Only x is really compared: the button's own y is divided by the scale and scaled back,
        // so it comes out the same on both sides.
        EXPECT_NE(button->getPosition(), s.scaled(960, button->getPositionY() / s.sy)) << slot << " not yet";
        // The tiny extra keeps rounding in the sums of frame times from leaving the clock just
        // short of the arrival.
        harness->advance(1.0 / 60 + 1e-6);
        EXPECT_NEAR(button->getPositionX(), 960 * s.sx, 0.01) << slot << " arrived";
    }
    // Waiting and moving take 3 s together; the other 0.05 s let the move come to rest.
    harness->advance(dropped + 3.05 - harness->now());
    EXPECT_NEAR(bin->getPositionX(), binAt.x + 800, 0.5) << "moved by 800 in 1.5 s after 1.5 s";
    // Passes if the button is hidden or if no touch can reach it; either one keeps slot 1 empty
    // for the child.
    EXPECT_FALSE(floorButton(1)->isVisible() && harness->reach(floorButton(1))) << "the empty place";
}

// --- the tools -------------------------------------------------------------------------------

class FloorToolTest : public FloorCabinTest, public ::testing::WithParamInterface<FloorToolUnderTest> {
protected:
    // The column comes in only after all the rubbish is binned, so each tool test needs that done
    // first. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        FloorCabinTest::SetUp();
        ASSERT_TRUE(binTheFloorCabin());
    }
};

// Each move takes 5 from the opacity, so 48 moves leave 255 - 240 = 15. The 49th would leave 10,
// but the dirt is then taken as finished and goes straight to 0.
TEST_P(FloorToolTest, FortyNineMovesClearADirtWithPraiseAndABurst) {
    const FloorToolUnderTest& t = GetParam();
    eng::Sprite* dirt = floorFamily(t).front();
    const int coins = Total_Coin;
    const size_t praise = praiseCount();
    // The last argument keeps the finger down, so the single move further on continues this same
    // stroke.
    ASSERT_TRUE(floorStrokes(t, dirt, 48, false));
    EXPECT_EQ(dirt->getOpacity(), 15);
    EXPECT_EQ(Total_Coin, coins);
    // Not every tool has a sound of its own; for those the pointer is null and the check is
    // skipped.
    if (t.pickSound) {
        EXPECT_TRUE(lastPlaying(t.pickSound)) << "looped while in hand";
    }
    EXPECT_TRUE(picture("Btn_setting.png")->getParent()->isVisible()) << "the panel stays shown";
    // Beyond 1400 the column is off to the side while one of its tools is in use, against 960 at
    // rest.
    EXPECT_GT(floorButton(t.slot)->getPositionX(), 1400) << "the column out";
    moreMoves(floorFinger(t, dirt), 1);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    // Let go: touches off 0.2 s, the column home.
    harness->touchUp(0, floorFinger(t, dirt));
    // The lift is handled in this frame; the 0.2 s without touches are counted from here.
    harness->step();
    EXPECT_FALSE(inputOn());
    harness->advance(0.2);
    EXPECT_TRUE(inputOn());
    if (t.pickSound) {
        EXPECT_FALSE(lastPlaying(t.pickSound)) << "cut at the lift";
    }
    // The column is still on its way back when touches return, so its place is read only once the
    // button is ready.
    ASSERT_TRUE(waitUntilReady(floorButton(t.slot)));
    EXPECT_NEAR(floorButton(t.slot)->getPositionX(), 960 * ViewScales::current().sx, 0.01);
}

TEST_P(FloorToolTest, AFinishedButtonDimsTo180AndRefusesAPick) {
    const FloorToolUnderTest& t = GetParam();
    ASSERT_TRUE(cleanFloorFamily(t));
    eng::Node* button = floorButton(t.slot);
    EXPECT_EQ(button->getOpacity(), 180);
    // A pick plays this sound, so an unchanged count after the tap shows that the tool was
    // refused.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button));
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_NEAR(button->getPositionX(), 960 * ViewScales::current().sx, 0.01) << "the column stays";
    // Tag 100 marks a repair target that doesn't answer, and 10 one that can be opened.
    EXPECT_EQ(picture("floor_bucket_break.png")->getTag(), 100) << "the bucket waits for all four";
}

INSTANTIATE_TEST_SUITE_P(Slots, FloorToolTest, ::testing::ValuesIn(kFloorTools),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorCabinTest, TheWaterCleanerRepeatsItsClipEvery339SecondsAndCutsItAtTheLift) {
    ASSERT_TRUE(binTheFloorCabin());
    // The tools are listed from slot 2 on, so index 3 is the tool on button 5 and index 0 the one
    // on button 2.
    const FloorToolUnderTest& water = kFloorTools[3];
    // Scrubbing beside the stains: the clip sounds whether a stain is met or not.
    ASSERT_TRUE(rubWith(floorButton(5), {600, 600}, 1, false));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u);
    // 210 moves at 60 a second take 3.5 s: past the first repeat at 3.39 s but well before a
    // second one at 6.78 s, so exactly two plays are expected.
    moreMoves({600, 600}, 210);  // 3.5 s of scrubbing
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u);
    EXPECT_TRUE(lastPlaying("WaterClean.mp3"));
    harness->touchUp(0, {600, 600});
    harness->step();
    EXPECT_FALSE(lastPlaying("WaterClean.mp3"));
    // Scrubbing at (600, 600) met no stain, so the two plays can't have come from cleaning.
    EXPECT_EQ(floorFamily(water).front()->getOpacity(), 255);
}

TEST_F(FloorCabinTest, TheWallSprayPointsAtThreeOfItsFourStainsButNeedsAllFour) {
    ASSERT_TRUE(binTheFloorCabin());
    // A single move without a lift is enough to have the tool in hand, which is when the arrows
    // show.
    ASSERT_TRUE(rubWith(floorButton(2), {600, 300}, 1, false));
    harness->step();
    for (int d = 0; d < 3; ++d) EXPECT_GT(hand_toilet_floor_clean[d]->arrow()->getOpacity(), 0) << d;
    EXPECT_EQ(hand_toilet_floor_clean[3]->arrow()->getOpacity(), 0) << "none on the stain at (935, 495)";
    harness->touchUp(0, {600, 300});
    const FloorToolUnderTest& spray = kFloorTools[0];
    const std::vector<eng::Sprite*> stains = floorFamily(spray);
    // Clears the three stains that have arrows and leaves the fourth, to show that the button
    // counts the stains and not the arrows.
    for (size_t d = 0; d < 3; ++d) ASSERT_TRUE(floorStrokes(spray, stains[d], 49));
    harness->advance(0.5);
    // Full opacity means not finished; the button dims to 180 only after the last stain below.
    EXPECT_EQ(floorButton(2)->getOpacity(), 255) << "the fourth is still there";
    ASSERT_TRUE(floorStrokes(spray, stains[3], 49));
    harness->advance(0.5);
    EXPECT_EQ(floorButton(2)->getOpacity(), 180);
}

// --- the repairs -----------------------------------------------------------------------------

TEST_F(FloorCabinTest, TheBucketOpensOnlyOnceUnlockedAndTheColumnLeavesForGood) {
    ASSERT_TRUE(binTheFloorCabin());
    eng::Sprite* bucket = picture("floor_bucket_break.png");
    harness->tap(harness->centreOf(bucket));
    harness->step();
    // Scale 0 is a closed popup and 1 an open one.
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 0) << "locked";
    // Nor does the glue tubes' place answer while both targets are locked.
    const ViewScales s = ViewScales::current();
    const size_t tapsBefore = timesPlayed("tap button.mp3");
    // Plays a whole gluing blind: down on the tube's place, then 49 moves at the first spot, as
    // many as would clear it. A spot still at 255 therefore proves that the tube was never taken,
    // not just that the stroke was too short.
    harness->touchDown(0, s.scaled(754, 181));
    harness->step();
    moreMoves(picture(gptest::kBucketSpots[0])->getPosition() + s.scaled(gptest::kGlueFingerFromSpot), 49);
    harness->touchUp(0, s.scaled(754, 181));
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), tapsBefore);
    EXPECT_EQ(picture(gptest::kBucketSpots[0])->getOpacity(), 255);
    ASSERT_TRUE(cleanTheFloorCabin());
    // The tag falls from 100 to 10 when the bucket unlocks, and goes back to 100 below while its
    // popup is open. 100 therefore stands for locked and for open alike: a tap does nothing in
    // either case.
    EXPECT_EQ(bucket->getTag(), 10);
    EXPECT_EQ(bucket->getOpacity(), 255);
    harness->advance(2);
    EXPECT_GT(floorButton(2)->getPositionX(), 1400) << "out 2 s after the fourth family";
    ASSERT_TRUE(openRepair("floor_bucket_break.png"));
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 1);
    EXPECT_EQ(bucket->getTag(), 100) << "open";
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(bucket));
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "inert while open";
}

TEST_F(FloorCabinTest, TheBucketsGlueTakes49MovesASpotAndItsFinishClosesAfter1sAndPaysAfter13s) {
    ASSERT_TRUE(upToTheRepairs());
    // The shower's tube does not answer before the shower unlocks.
    ASSERT_TRUE(openRepair("floor_bucket_break.png"));
    // Three spots are finished first, so that the last stroke on the fourth ends both the spot and
    // the whole repair.
    for (size_t j = 0; j < 3; ++j) ASSERT_TRUE(glueSpot(0, gptest::kBucketSpots[j]));
    eng::Sprite* last = picture(gptest::kBucketSpots[3]);
    ASSERT_TRUE(glueSpot(0, gptest::kBucketSpots[3], 48));
    EXPECT_EQ(last->getOpacity(), 15);
    const int coins = Total_Coin;
    const size_t bursts = timesPlayed("tool_particle.mp3");
    // A new pick with a single move finishes what the 48 moves began, so a spot keeps its progress
    // across a lift.
    ASSERT_TRUE(glueSpot(0, gptest::kBucketSpots[3], 1));
    EXPECT_EQ(last->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 6) << "the spot's and the finish's";
    ASSERT_NE(picture("floor_bucket_done.png"), nullptr);
    // One below full opacity marks the repaired bucket, against 255 while it waits to be opened.
    EXPECT_EQ(picture("floor_bucket_done.png")->getOpacity(), 254);
    const double done = harness->now();
    harness->advance(1.0 - 1.0 / 60);
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 1) << "still open";
    // With the wait above, this comes to one frame after 1.3 s, enough for the closing to have
    // ended.
    harness->advance(0.3 + 2.0 / 60);
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 0) << "closed in 0.3 s after 1 s";
    // The count was taken before the last move, so the spot's own burst is the first after it and
    // the finish's the second. The clock already stands a frame past 1.3 s, and the tolerance
    // leaves no room for a later one.
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts + 1; }, 1));
    EXPECT_NEAR(harness->now() - done, 1.3, 1.0 / 60 + 1e-6);
    // The shower is unlocked; the bucket never opens again, nor does its tube answer.
    EXPECT_EQ(picture("sower_break.png")->getTag(), 10);
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(picture("floor_bucket_done.png")));
    harness->step();
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 0);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
}

// Uses raw touches and never opens the popup, so each spot is glued while it is out of sight.
TEST_F(FloorCabinTest, ATubeTakenWhileItsPopupIsClosedGluesUnseenAndTheBucketNeverReopens) {
    ASSERT_TRUE(upToTheRepairs());
    // The bucket is unlocked but not opened: the tube's place still answers.
    const ViewScales s = ViewScales::current();
    for (const char* spot : gptest::kBucketSpots) {
        // The finger isn't on the spot itself but at a scaled offset from it, so that the glue
        // meets the spot.
        const Vec2 finger = picture(spot)->getPosition() + s.scaled(gptest::kGlueFingerFromSpot);
        harness->touchDown(0, s.scaled(754, 181));
        harness->step();
        moreMoves(finger, 49);
        harness->touchUp(0, finger);
        harness->step();
    }
    eng::Sprite* bucket = picture("floor_bucket_done.png");
    ASSERT_NE(bucket, nullptr) << "repaired unseen";
    EXPECT_EQ(bucket->getOpacity(), 254);
    // Lets the 1.3 s of the finish go by first, so the tap falls on a bucket whose repair is fully
    // over.
    harness->advance(1.5);
    harness->tap(harness->centreOf(bucket));
    harness->step();
    // Long enough for a popup to have opened if the tap had been accepted.
    harness->advance(0.6);
    EXPECT_EQ(bucketPopup()->getParent()->getScale(), 0) << "a repaired bucket does not open";
    EXPECT_EQ(picture("sower_break.png")->getTag(), 10) << "the shower is next";
}

TEST_F(FloorCabinTest, ToolOnesRunTurnsTouchesOffFor31sWithTheFingerHeld) {
    ASSERT_TRUE(upToTheWall());
    EXPECT_EQ(thumb(2)->getOpacity(), 150);
    harness->tap(harness->centreOf(thumb(2)));
    harness->step();
    // The finder gives null because no sprite shows the picture in use, so the tap didn't take the
    // tool up.
    EXPECT_EQ(picture("wall_tool_use_2.png"), nullptr) << "thumb 2 waits at 150";
    const Vec2 finger = ViewScales::current().scaled(gptest::kWallToolOneFinger);
    const double started = harness->now();
    // One move at the working point starts the run, which then goes on by itself; the finger isn't
    // lifted.
    ASSERT_TRUE(rubWith(thumb(1), finger, 1, false));
    EXPECT_FALSE(inputOn());
    // Touches are off by now, so the scene doesn't hear of this lift and still takes the finger as
    // held.
    harness->touchUp(0, finger);  // not delivered
    harness->step();
    // The checks at 2.95, 3.05 and 3.15 s stand 0.05 s to either side of the two changes: the
    // tools change over at 3 s, and touches return at 3.1 s.
    harness->advance(started + 2.95 - harness->now());
    EXPECT_EQ(thumb(2)->getOpacity(), 150);
    EXPECT_FALSE(thumb(2)->isVisible()) << "hidden while tool 1 is out";
    harness->advance(started + 3.05 - harness->now());
    EXPECT_EQ(thumb(2)->getOpacity(), 255) << "at 3 s";
    EXPECT_TRUE(thumb(2)->isVisible());
    EXPECT_FLOAT_EQ(wallBar()->getPercentage(), 100);
    EXPECT_EQ(thumb(1)->getOpacity(), 150);
    EXPECT_EQ(thumb(1)->getPosition(), ViewScales::current().scaled(959, 600)) << "home";
    EXPECT_FALSE(inputOn()) << "not yet usable";
    harness->advance(started + 3.15 - harness->now());
    EXPECT_TRUE(inputOn()) << "at 3.1 s";
    // The held finger's later moves and lift change nothing.
    harness->touchMove(0, ViewScales::current().scaled(gptest::kWallCrackCentre));
    harness->step();
    harness->touchUp(0, ViewScales::current().scaled(gptest::kWallCrackCentre));
    harness->step();
    for (eng::Sprite* layer : layers()) EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(thumb(1)->getPosition(), ViewScales::current().scaled(959, 600));
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(thumb(1)));
    harness->step();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "thumb 1 at 150 refuses";
}

TEST_F(FloorCabinTest, ToolTwoRaisesTheLayersInTurnAndTheLastSetsTheFlagAndPops2sLater) {
    ASSERT_TRUE(upToTheWall());
    ASSERT_TRUE(runWallToolOne());
    const int coins = Total_Coin;
    // A layer gains 5 for each move, so 49 moves bring it to 245. At 250, on the 50th, it is
    // complete.
    ASSERT_TRUE(raiseLayers(49, false));
    EXPECT_EQ(layers()[0]->getOpacity(), 245);
    EXPECT_EQ(layers()[1]->getOpacity(), 0) << "waits its turn";
    EXPECT_EQ(layers()[2]->getOpacity(), 0);
    moreMoves(ViewScales::current().scaled(gptest::kWallCrackCentre), 1);
    EXPECT_EQ(layers()[0]->getOpacity(), 250);
    EXPECT_FALSE(picture("wall_crack_1.png")->isVisible()) << "the crack hidden under the first layer";
    EXPECT_EQ(Total_Coin, coins + 3);
    // These 99 moves are 50 for the second layer and 49 for the third. The next one completes the
    // third and makes 150 in all.
    moreMoves(ViewScales::current().scaled(gptest::kWallCrackCentre), 99);
    EXPECT_FALSE(is_toilet_clean[2]) << "one move short";
    moreMoves(ViewScales::current().scaled(gptest::kWallCrackCentre), 1);
    EXPECT_TRUE(is_toilet_clean[2]) << "on the move that completes layer 5";
    EXPECT_EQ(Total_Coin, coins + 4 * 3) << "three layers and the finish";
    // Stays set for the 2 s until the cabin pops and is false again afterwards.
    EXPECT_TRUE(touch_manage);
    const double done = harness->now();
    harness->touchUp(0, ViewScales::current().scaled(gptest::kWallCrackCentre));
    // The limit is just over the 2 s expected, so a late pop fails here; the next check catches an
    // early one.
    ASSERT_TRUE(advanceUntil([&] { return stackSize() == 1u; }, 2.1));
    EXPECT_NEAR(harness->now() - done, 2, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(touch_manage);
    // 33 rewards of 3 make 99. Among the repair steps, the bucket's four spots and its finish are
    // 5, and the wall's three layers and its finish are 4.
    EXPECT_EQ(Total_Coin, 3 * 33) << "5 pieces, 15 dirts and 13 repair steps";
}

TEST_F(FloorCabinTest, TheBackKeyDoesNothing) {
    // Lets the cabin settle first, so the key isn't ignored merely because the scene has just come
    // in.
    harness->advance(2.5);
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(FloorCabinTest, LeftThroughTheExitPopupTheSwimmingMenuShowsAlone) {
    harness->advance(1);
    ASSERT_TRUE(leaveTheCabinThroughItsExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    // The hall under the cabin is gone as well: a stack of 1 leaves only the menu.
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(touch_manage);
}

}  // namespace
