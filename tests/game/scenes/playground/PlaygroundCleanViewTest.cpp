// The city playground as a child plays it: the litter, the floor tool and the wiper, the swing,
// the bench and the object jigsaw, each gated by the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "game/scenes/playground/PlaygroundPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::kPlaygroundMovesToClearADirt;
using gptest::kPlaygroundUnderFloorDirt;
using gptest::kPlaygroundUnderWiperDirt;

/// How far a test plays before it looks.
enum class Stage {
    // Opened and left alone for one second, with nothing played yet.
    Start,
    LitterDone,
    FloorDone,
    WiperDone,
    SwingOpen,
    // The swing is mended and its layer has had time to close, so the bench zone can be tapped.
    SwingClosed,
    BenchOpen,
    // The bench is painted and the shadow's tag has reached 50, the value from which a tap on it
    // opens the jigsaw.
    ShadowArmed,
    JigsawOpen
};

// Gives the tests a way to start in the middle of the level and ways to read its state. reach
// plays the level from the opening up to a stage, the layer getters tell by their scale which
// popup is open (0 closed, 1 open), and the sound counters look only at what was played after a
// mark the test took itself.
class PlaygroundCleanViewTest : public gptest::PlaygroundTest {
protected:
    // Takes the first label among the bin's children. Without one it returns an empty string, so a
    // comparison with a number fails in the test and does not crash.
    [[nodiscard]] std::string binLabel() const {
        for (eng::Node* n : bin()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(n)) return label->getString();
        return "";
    }
    [[nodiscard]] Vec2 handAt() const { return hand_Playground->hand()->getPosition(); }
    // The hint hand is put away by moving it to a fixed parking place, so comparing positions is
    // how a test tells that no hint is showing.
    [[nodiscard]] bool handParked() const { return handAt() == kParkedPosition; }
    // The layer is found through one of its pieces, so this and the two getters below need that
    // piece to exist already.
    [[nodiscard]] eng::Node* swingLayer() const { return swingPiece(1)->getParent(); }
    [[nodiscard]] eng::Node* benchLayer() const { return plank()->getParent(); }
    [[nodiscard]] eng::Node* jigsawLayer() const { return jigsawPiece(1)->getParent(); }
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }

    // Opens a new playground each time and plays the steps in the level's own order, since each
    // step is locked until the one before is done. It stops with false at the first step that
    // fails, so callers wrap it in ASSERT_TRUE; going on would test a stage that was never
    // reached.
    bool reach(Stage stage) {
        openPlayground();
        harness->advance(1);
        if (stage == Stage::Start) return true;
        if (!binAllLitter()) return false;
        // The floor tool only sets off after the last piece of litter. Waiting here means that
        // LitterDone is a state in which the tool can be taken at once.
        if (!waitUntilReady(floorTool(), 3)) return false;
        if (stage == Stage::LitterDone) return true;
        if (!cleanFloor()) return false;
        if (stage == Stage::FloorDone) return true;
        if (!cleanWiperDirt()) return false;
        if (stage == Stage::WiperDone) return true;
        if (!openTheSwing()) return false;
        // The order within this condition matters: the ropes do nothing before the frame is
        // tapped, and the done zone does nothing before both ropes are in.
        if (stage == Stage::SwingOpen) return true;
        if (!tapNode(frame()) || !attachTheRopes() || !tapAt(seat(), gptest::kPlaygroundDoneZone))
            return false;
        for (int n = 1; n <= PlaygroundCleanView::kSwingPieces; ++n)
            if (!placeSwingPiece(n)) return false;
        // The swing closes by itself some time after its last piece, and its layer covers the
        // bench zone until then.
        harness->advance(2.6);
        if (stage == Stage::SwingClosed) return true;
        if (!openTheBench()) return false;
        if (stage == Stage::BenchOpen) return true;
        if (!dragNode(plank(), gptest::kPlaygroundCrack)) return false;
        // A dragged nail goes into a free place it meets on its way, so the places are filled in a
        // set order. In another order a nail could drop into a place that lies before its target.
        for (int n : gptest::kPlaygroundNailOrder)
            if (!putInNail(n)) return false;
        if (!hammerIn() || !paint()) return false;
        // The tag is polled because the shadow is armed by a delayed step. The paint test below
        // sees it between 3.1 and 3.3 s after the last stroke, so 4 s is enough.
        if (!advanceUntil([&] { return shadow()->getTag() == 50; }, 4)) return false;
        if (stage == Stage::ShadowArmed) return true;
        return openTheJigsaw();
    }
    /// Praise clips played since the mark.
    [[nodiscard]] size_t praiseSince(size_t mark) const {
        const std::vector<std::string> since = harness->soundsSince(mark);
        // A play of any clip in the list counts, so a test does not depend on which praise was
        // chosen.
        return static_cast<size_t>(std::count_if(since.begin(), since.end(), [](const std::string& s) {
            return std::find(std::begin(gptest::kPraiseClips), std::end(gptest::kPraiseClips), s) !=
                   std::end(gptest::kPraiseClips);
        }));
    }
    [[nodiscard]] size_t playedSince(size_t mark, const std::string& clip) const {
        const std::vector<std::string> since = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(since.begin(), since.end(), clip));
    }
};

// --- gating -----------------------------------------------------------------------------------

struct GateCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    Stage stage;
    // A point and not a node, because the thing tapped may be off screen or covered at that stage
    // and could not be reached as a node.
    Vec2 tap;
};
// Four rows stop at the last stage before their target unlocks, where a gate opening one step
// early would show. The two rows taken while a popup is open check that the tap does not reach
// what lies beneath it.
const GateCase kGateCases[] = {
    {"FloorToolsRestBeforeTheLitter", Stage::Start, {932, 150}},
    {"SwingZoneBeforeTheWiper", Stage::FloorDone, gptest::kPlaygroundSwingZone},
    {"BenchZoneBeforeTheSwing", Stage::WiperDone, gptest::kPlaygroundBenchZone},
    {"BenchZoneWhileTheSwingIsOpen", Stage::SwingOpen, gptest::kPlaygroundBenchZone},
    {"ShadowBeforeTheBench", Stage::SwingClosed, {342, 447}},
    {"ShadowOnceTheJigsawIsOpen", Stage::JigsawOpen, {342, 447}},
};

// Joins the fixture with the parameter interface, so the parameterised test can use reach and the
// layer getters as the plain tests do.
class PlaygroundGate : public PlaygroundCleanViewTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PlaygroundGate, ATapThereDoesNothing) {
    ASSERT_TRUE(reach(GetParam().stage));
    harness->advance(2.5);  // whatever was on its way has come
    // The scales are compared with their own values before the tap and not with 0, since in some
    // rows a layer is already open.
    const std::vector<float> scales = {swingLayer()->getScaleX(), benchLayer()->getScaleX(),
                                       jigsawLayer()->getScaleX()};
    // Taken after the wait, so that sounds and requests belonging to the way here are not blamed
    // on the tap.
    const size_t ads = interstitials(), mark = harness->soundMark();
    harness->tap(GetParam().tap);
    harness->advance(1);
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);
    EXPECT_EQ(playedSince(mark, "Panel Entry.mp3"), 0u);
    EXPECT_EQ(interstitials(), ads);
    EXPECT_EQ((std::vector<float>{swingLayer()->getScaleX(), benchLayer()->getScaleX(),
                                  jigsawLayer()->getScaleX()}),
              scales);
}

INSTANTIATE_TEST_SUITE_P(Playground, PlaygroundGate, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaygroundCleanViewTest, EachToolWaitsOffScreenUntilItsTurnAndIsNeverTakenOnceDone) {
    ASSERT_TRUE(reach(Stage::Start));
    // Shows that time alone does not bring the tools in; only the finished task before them does.
    harness->advance(3);
    EXPECT_FALSE(harness->reach(floorTool()));
    EXPECT_FALSE(harness->reach(wiperTool()));
    ASSERT_TRUE(binAllLitter());
    ASSERT_TRUE(waitUntilReady(floorTool(), 3));
    EXPECT_FALSE(harness->reach(wiperTool())) << "the wiper waits for the floor";
    ASSERT_TRUE(cleanFloor());
    // The floor tool on its way out is not taken; the wiper on its way in is.
    harness->advance(0.3);
    const size_t mark = harness->soundMark();
    harness->tap(floorTool()->getPosition());
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);
    // Confirms that the floor tool was still moving out when it was tapped. Had it already left,
    // the silent tap would prove nothing.
    EXPECT_GT(floorTool()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(cleanWiperDirt());
    harness->advance(0.3);
    const size_t after = harness->soundMark();
    harness->tap(wiperTool()->getPosition());
    EXPECT_EQ(playedSince(after, "tap button.mp3"), 0u);
}

TEST_F(PlaygroundCleanViewTest, TheShadowOpensTheJigsawOnlyOnceArmed) {
    ASSERT_TRUE(reach(Stage::ShadowArmed));
    EXPECT_GT(shadow()->getNumberOfRunningActions(), 0u) << "pulsing";
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(tapNode(shadow()));
    // Opening moves the tag on from 50 to 100 and hides the shadow, so the same tap cannot open
    // the jigsaw twice.
    EXPECT_EQ(shadow()->getTag(), 100);
    EXPECT_FALSE(shadow()->isVisible());
    EXPECT_EQ(playedSince(mark, "Panel Entry.mp3"), 1u);
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(jigsawLayer()->getScaleX(), 1);
}

TEST_F(PlaygroundCleanViewTest, WhileTheSwingIsOpenTheBenchZoneLeavesTheSwingAnswering) {
    ASSERT_TRUE(reach(Stage::SwingOpen));
    harness->tap(gptest::kPlaygroundBenchZone);
    EXPECT_NE(bench()->getTag(), 10) << "the bench is not opened beneath the swing";
    EXPECT_FLOAT_EQ(benchLayer()->getScaleX(), 0);
    // The ignored tap must leave no half-done state behind: the frame still takes its tap and
    // brings out the seat.
    ASSERT_TRUE(tapNode(frame()));
    EXPECT_TRUE(seat()->isVisible()) << "the swing on screen still answers";
}

// --- the litter -------------------------------------------------------------------------------

TEST_F(PlaygroundCleanViewTest, TheLabelCountsDownOnceAPieceAndTheBinAndFloorToolTakeTurnsAfterTheLast) {
    ASSERT_TRUE(reach(Stage::Start));
    EXPECT_EQ(binLabel(), "15");
    ASSERT_TRUE(binLitter(1));
    EXPECT_EQ(binLabel(), "14");
    EXPECT_EQ(Total_Coin, 3) << "booked at once";
    // The coins are booked on the drop itself, but tag 10, the mark of a binned piece, is checked
    // only after its fall has had time to end.
    harness->advance(0.9);
    EXPECT_EQ(litter(1)->getTag(), 10);

    // A binned piece is never counted again, even dragged across the bin once more.
    const size_t mark = harness->soundMark();
    harness->drag(litter(1)->getPosition(), bin()->getPosition(), 10);
    EXPECT_EQ(binLabel(), "14");
    EXPECT_EQ(playedSince(mark, "seed put in aquarium.mp3"), 0u);

    // A miss goes home at once at z 1, with no new hint.
    const Vec2 home = litter(2)->getPosition();
    // Let go far from the bin. The place and the z order are checked with no time passing, so a
    // piece gliding home would fail.
    ASSERT_TRUE(dragNode(litter(2), Vec2(500, 600)));
    EXPECT_EQ(litter(2)->getPosition(), home);
    EXPECT_EQ(litter(2)->getLocalZOrder(), 1);
    harness->advance(2);
    EXPECT_TRUE(handParked());

    for (int n = 2; n < PlaygroundCleanView::kLitter; ++n) ASSERT_TRUE(binLitter(n));
    // The last piece stands outside the loop so that the times below are counted from it.
    ASSERT_TRUE(binLitter(PlaygroundCleanView::kLitter));
    EXPECT_EQ(binLabel(), "0");
    const Vec2 binIn = bin()->getPosition(), floorWaits = floorTool()->getPosition();
    // 0.95 s and then 1.05 s stand on either side of the bin's start at 1 s, and 1.25 s lies just
    // after the floor tool's at 1.2 s. The tool must not have moved at the second check, which
    // keeps the two in turn.
    harness->advance(0.95);
    EXPECT_EQ(bin()->getPosition(), binIn);
    harness->advance(0.1);
    EXPECT_NE(bin()->getPosition(), binIn) << "leaving 1 s after the last";
    EXPECT_EQ(floorTool()->getPosition(), floorWaits);
    harness->advance(0.2);
    EXPECT_NE(floorTool()->getPosition(), floorWaits) << "coming 1.2 s after the last";
    harness->advance(1);
    EXPECT_EQ(floorTool()->getPosition(), Vec2(932, 150));
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94));
    harness->advance(2);
    // 15 pieces at 3 coins each make 45. The second drag of piece 1 and the miss of piece 2 must
    // have added nothing.
    EXPECT_EQ(Total_Coin, 45);
}

// --- the floor tool and the wiper -------------------------------------------------------------

TEST_F(PlaygroundCleanViewTest, TheFortySixthMoveClearsADirtAndTwoDirtsUnderTheTipAreBothLowered) {
    ASSERT_TRUE(reach(Stage::LitterDone));
    const int coins = Total_Coin;
    // 45 moves at 5 each leave 255 - 225 = 30, and the 46th clears what remains. The final false
    // keeps the finger down, so that the single move after it belongs to the same rub.
    ASSERT_TRUE(rubDirt(floorTool(), floorDirt(1), kPlaygroundUnderFloorDirt,
                        kPlaygroundMovesToClearADirt - 1, false));
    EXPECT_EQ(floorDirt(1)->getOpacity(), 30);
    EXPECT_EQ(floorTool()->getLocalZOrder(), 20);
    moreMoves(floorDirt(1)->getPosition() + kPlaygroundUnderFloorDirt, 1);
    EXPECT_EQ(floorDirt(1)->getOpacity(), 0);
    harness->advance(0.6);
    EXPECT_EQ(Total_Coin, coins + 3) << "its burst after 0.5 s";

    // Between dirts 2 and 3 the tip meets both.
    moreMoves(Vec2(817, 165) + kPlaygroundUnderFloorDirt, 1);
    EXPECT_EQ(floorDirt(2)->getOpacity(), 250);
    EXPECT_EQ(floorDirt(3)->getOpacity(), 250);

    // Let go mid-rub: home at once, straight, at z 1, the dirt as it was.
    harness->touchUp(0, Vec2(817, 305));
    // Checked with no step in between and with no action running: the tool is put back and does
    // not slide back. Its wobble must not leave it tilted either.
    EXPECT_EQ(floorTool()->getPosition(), Vec2(932, 150));
    EXPECT_EQ(floorTool()->getRotation(), 0);
    EXPECT_EQ(floorTool()->getLocalZOrder(), 1);
    EXPECT_EQ(floorTool()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(floorDirt(2)->getOpacity(), 250);
}

TEST_F(PlaygroundCleanViewTest, TheHeldToolWobblesAndItsClipComesBackOnlyAfterItsWindowOverADirt) {
    ASSERT_TRUE(reach(Stage::LitterDone));
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(rubDirt(floorTool(), floorDirt(1), kPlaygroundUnderFloorDirt, 12, false));  // 0.2 s
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u);
    EXPECT_NEAR(floorTool()->getRotation(), -5, 0.5);
    // One move is one frame, so 12 + 12 moves are 0.4 s, still inside the 0.43 s window, and the
    // clip must not start again.
    moreMoves(floorDirt(1)->getPosition() + kPlaygroundUnderFloorDirt, 12);
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u) << "within 0.43 s";
    // Past the window but away from the dirt: nothing; back over it: again.
    moreMoves(Vec2(400, 600), 12);
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 1u);
    moreMoves(floorDirt(1)->getPosition() + kPlaygroundUnderFloorDirt, 1);
    EXPECT_EQ(playedSince(mark, "Web_Clean.mp3"), 2u);
    harness->touchUp(0, Vec2(400, 600));
}

TEST_F(PlaygroundCleanViewTest, EachTaskEndsOnTheMoveThatClearsItsLastDirt) {
    ASSERT_TRUE(reach(Stage::LitterDone));
    for (int n = 1; n < PlaygroundCleanView::kFloorDirts; ++n)
        ASSERT_TRUE(
            rubDirt(floorTool(), floorDirt(n), kPlaygroundUnderFloorDirt, kPlaygroundMovesToClearADirt));
    // Taken just before the last dirt, so the praise counted is the one for ending the task and
    // not one from an earlier dirt.
    size_t mark = harness->soundMark();
    ASSERT_TRUE(
        rubDirt(floorTool(), floorDirt(5), kPlaygroundUnderFloorDirt, kPlaygroundMovesToClearADirt, false));
    EXPECT_EQ(praiseSince(mark), 1u);
    EXPECT_GT(floorTool()->getNumberOfRunningActions(), 0u) << "leaving while the finger is still down";
    harness->touchUp(0, floorDirt(5)->getPosition() + kPlaygroundUnderFloorDirt);
    // The two tools change places at the same time: by now one is parked outside and the other is
    // ready to be taken.
    harness->advance(1.05);
    EXPECT_EQ(floorTool()->getPosition(), Vec2(1500, 150));
    EXPECT_EQ(wiperTool()->getPosition(), Vec2(930, 166));

    for (int n = 1; n < PlaygroundCleanView::kWiperDirts; ++n)
        ASSERT_TRUE(
            rubDirt(wiperTool(), wiperDirt(n), kPlaygroundUnderWiperDirt, kPlaygroundMovesToClearADirt));
    mark = harness->soundMark();
    ASSERT_TRUE(
        rubDirt(wiperTool(), wiperDirt(4), kPlaygroundUnderWiperDirt, kPlaygroundMovesToClearADirt, false));
    EXPECT_EQ(praiseSince(mark), 1u);
    harness->touchUp(0, wiperDirt(4)->getPosition() + kPlaygroundUnderWiperDirt);
    harness->advance(1.6);
    EXPECT_LT(handAt().distance(gptest::kPlaygroundSwingZone), 1) << "the hand blinks at the swing";
    harness->advance(1);
    // 15 pieces of litter and 5 + 4 dirts are 24 bursts of 3 coins, 72 in all.
    EXPECT_EQ(Total_Coin, 3 * (PlaygroundCleanView::kLitter + 9));
}

// --- the swing ----------------------------------------------------------------------------------

TEST_F(PlaygroundCleanViewTest, TheRopesWaitForTheFrameAndTheFirstFollowsOnlyAboveFourHundred) {
    ASSERT_TRUE(reach(Stage::SwingOpen));
    const Vec2 home = rope(1)->getPosition();
    ASSERT_TRUE(dragNode(rope(1), gptest::kPlaygroundFirstRopeDown));
    EXPECT_EQ(rope(1)->getPosition(), home) << "before the frame, nothing";
    EXPECT_NE(rope(1)->getTag(), 20);

    ASSERT_TRUE(tapNode(frame()));
    // Moved by hand and not with dragNode, because the rope has to be looked at between two moves
    // of the same touch.
    harness->touchDown(0, harness->reach(rope(1)).point);
    harness->touchMove(0, {654, 395});
    const float y = rope(1)->getPositionY();
    // 395 and 380 are both under the limit of 400, so the rope keeps its height from one to the
    // other. Let go there, it returns home without tag 20, the mark of an attached rope.
    harness->touchMove(0, {654, 380});
    EXPECT_EQ(rope(1)->getPositionY(), y) << "at 400 or below the rope stays";
    harness->touchUp(0, {654, 380});
    EXPECT_EQ(rope(1)->getPosition(), home);
    EXPECT_NE(rope(1)->getTag(), 20);

    ASSERT_TRUE(dragNode(rope(1), gptest::kPlaygroundFirstRopeDown));
    EXPECT_EQ(rope(1)->getTag(), 20);
    EXPECT_EQ(rope(1)->getPositionY(), 790);
    // Attached, it is not picked again.
    const size_t mark = harness->soundMark();
    // The touch starts a little below the rope's position, to land on the rope itself, and pulls
    // it back up. Neither a move nor a pick sound may follow.
    harness->drag(rope(1)->getPosition() + Vec2(0, -20), {654, 700}, 5);
    EXPECT_EQ(rope(1)->getPositionY(), 790);
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);
}

TEST_F(PlaygroundCleanViewTest, FirstRopeThenSecondBlinksAtTheDoneZone) {
    ASSERT_TRUE(reach(Stage::SwingOpen));
    ASSERT_TRUE(tapNode(frame()));
    // The done zone answers only once both ropes are in.
    const size_t mark = harness->soundMark();
    harness->tap(746, 257);
    EXPECT_FALSE(harness->reach(swingPiece(1)));
    ASSERT_TRUE(attachTheRopes());
    EXPECT_EQ(handAt(), Vec2(735, 208));
    // The mark was taken before the early tap on the done zone, so a count of two also shows that
    // this tap made no sound.
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 2u) << "the two ropes' picks only";
    ASSERT_TRUE(tapAt(seat(), gptest::kPlaygroundDoneZone));
    harness->advance(1.3);
    EXPECT_TRUE(harness->reach(swingPiece(5))) << "the pieces grow in";
}

TEST_F(PlaygroundCleanViewTest, SecondRopeFirstLeavesTheDoneZoneLiveWithoutABlink) {
    ASSERT_TRUE(reach(Stage::SwingOpen));
    ASSERT_TRUE(tapNode(frame()));
    ASSERT_TRUE(dragNode(rope(2), gptest::kPlaygroundSecondRopeDown));
    EXPECT_EQ(rope(2)->getPositionY(), 480);
    // Same two ropes, other order. The done zone must open either way; only the blinking hand
    // depends on the second rope being the last one in.
    ASSERT_TRUE(dragNode(rope(1), gptest::kPlaygroundFirstRopeDown));
    harness->advance(0.5);
    EXPECT_TRUE(handParked()) << "no blink on this way";
    ASSERT_TRUE(tapAt(seat(), gptest::kPlaygroundDoneZone));
    harness->advance(1.3);
    EXPECT_TRUE(harness->reach(swingPiece(1)));
}

TEST_F(PlaygroundCleanViewTest, ASwingPieceOffItsSlotGoesBackAndTheSwingPaysTenBursts) {
    // Read as soon as the swing opens, before the 3 s wait, so a burst that lands during that wait
    // is one of the ten counted at the end. Moving this line changes the expected sum.
    const int before = [&] {
        EXPECT_TRUE(reach(Stage::SwingOpen));
        return Total_Coin;
    }();
    harness->advance(3);
    ASSERT_TRUE(tapNode(frame()));
    ASSERT_TRUE(attachTheRopes());
    ASSERT_TRUE(tapAt(seat(), gptest::kPlaygroundDoneZone));
    ASSERT_TRUE(waitUntilReady(swingPiece(1), 2));
    const Vec2 panelHome = swingPiece(1)->getPosition();
    // 26 off its slot, and onto piece 3's slot: neither fits.
    for (Vec2 to : {gptest::kPlaygroundSwingSlots[0] + Vec2(26, 0), gptest::kPlaygroundSwingSlots[2]}) {
        ASSERT_TRUE(dragNode(swingPiece(1), to - gptest::kPlaygroundCarriedAbove));
        EXPECT_TRUE(swingPiece(1)->isVisible());
        EXPECT_EQ(swingPiece(1)->getPosition(), panelHome);
        EXPECT_NE(swingPiece(1)->getTag(), 10);
    }
    // 25 off still fits.
    ASSERT_TRUE(dragNode(swingPiece(1),
                         gptest::kPlaygroundSwingSlots[0] + Vec2(25, 0) - gptest::kPlaygroundCarriedAbove));
    EXPECT_EQ(swingPiece(1)->getTag(), 10);
    for (int n = 2; n <= PlaygroundCleanView::kSwingPieces; ++n) ASSERT_TRUE(placeSwingPiece(n));
    harness->advance(5.5);  // the finished swing, the close and its burst
    EXPECT_EQ(Total_Coin, before + 30) << "ten bursts";
    EXPECT_NE(picture("UP_PGV_Object3_1.png"), nullptr) << "the mended swing in the playground";
    EXPECT_FLOAT_EQ(swingLayer()->getScaleX(), 0);
    EXPECT_LT(handAt().distance(gptest::kPlaygroundBenchZone), 1) << "the hand blinks at the bench";
}

// --- the bench ----------------------------------------------------------------------------------

TEST_F(PlaygroundCleanViewTest, ThePlankComesFirstAndOneShortOfTheCrackGoesBackWithTheHint) {
    ASSERT_TRUE(reach(Stage::BenchOpen));
    EXPECT_FALSE(harness->reach(looseNail())) << "the nail waits for the plank";
    // Short of the crack. The plank is back at its start at once, while the hint needs about a
    // second to show again.
    ASSERT_TRUE(dragNode(plank(), Vec2(590, 300)));
    EXPECT_EQ(plank()->getPosition(), Vec2(431, 154));
    harness->advance(1.1);
    EXPECT_FALSE(handParked()) << "the hint again";
    ASSERT_TRUE(dragNode(plank(), gptest::kPlaygroundCrack));
    // The plank does not stay where the finger left it but takes its fixed place over the crack.
    // Only then does the loose nail come in.
    EXPECT_EQ(plank()->getPosition(), Vec2(583, 413));
    ASSERT_TRUE(waitUntilReady(looseNail(), 2));
    EXPECT_EQ(looseNail()->getPosition(), Vec2(583, 143));
}

TEST_F(PlaygroundCleanViewTest, ANailGoesIntoAFreePlaceOnlyAndAMissLandsBeside) {
    ASSERT_TRUE(reach(Stage::BenchOpen));
    ASSERT_TRUE(dragNode(plank(), gptest::kPlaygroundCrack));
    // Place 3 is filled first on purpose, so that it is the taken place which the drag to place 2
    // has to cross.
    ASSERT_TRUE(putInNail(3));
    EXPECT_TRUE(nail(3)->isVisible());
    EXPECT_EQ(looseNail()->getPosition(), Vec2(583, 143)) << "the next one, at once";
    // The straight way to place 2 crosses the taken place 3: it goes on to place 2.
    ASSERT_TRUE(putInNail(2));
    EXPECT_TRUE(nail(2)->isVisible());
    ASSERT_TRUE(dragNode(looseNail(), Vec2(300, 400)));
    // Not the (583, 143) where a fresh nail waits: a nail let go outside the places comes to rest
    // at a point of its own.
    EXPECT_EQ(looseNail()->getPosition(), Vec2(584, 160)) << "a miss lands beside its start";
    EXPECT_FALSE(nail(1)->isVisible());
}

TEST_F(PlaygroundCleanViewTest, TheHammerStartsAtNailOneAndTakesBlowsOnlyWhenStill) {
    ASSERT_TRUE(reach(Stage::BenchOpen));
    ASSERT_TRUE(dragNode(plank(), gptest::kPlaygroundCrack));
    for (int n : gptest::kPlaygroundNailOrder) ASSERT_TRUE(putInNail(n));
    ASSERT_TRUE(waitUntilReady(hammerButton(), 2));
    // Let go away from the nails: the button comes back.
    const Vec2 button = hammerButton()->getPosition();
    ASSERT_TRUE(dragNode(hammerButton(), Vec2(300, 300)));
    EXPECT_FALSE(hammer()->isVisible());
    EXPECT_TRUE(hammerButton()->isVisible());
    EXPECT_EQ(hammerButton()->getPosition(), button);
    // Onto nail 3: the hammer goes to nail 1's place, and stays there when let go.
    ASSERT_TRUE(dragNode(hammerButton(), gptest::kPlaygroundHammerOntoNail3));
    // The place is that of nail 1 although the button was dropped on nail 3, so where it is
    // dropped decides only whether hammering starts and not where.
    EXPECT_EQ(hammer()->getPosition(), Vec2(702, 536));
    EXPECT_TRUE(hammer()->isVisible());

    const size_t mark = harness->soundMark();
    ASSERT_TRUE(tapNode(hammer()));
    // A blow first dips the hammer by 15, from 536 to 521, in the same moment as the tap.
    EXPECT_EQ(hammer()->getPosition(), Vec2(702, 521));
    harness->advance(0.2);
    harness->tap(harness->reach(hammer()).point);  // mid-swing: nothing
    harness->advance(0.35);
    EXPECT_EQ(playedSince(mark, "HammerTap.mp3"), 1u);
    // The blow changes the nail's picture and nail(1) finds nothing from then on, so later stages
    // have to be looked up by picture.
    EXPECT_EQ(nail(1), nullptr) << "nail 1 shows stage 2";
    EXPECT_NE(picture("Up_PGV_Nail2.png"), nullptr);
    // Three blows drive one nail in. Waiting for the hammer to be still between them is needed,
    // because a tap during a swing is ignored.
    for (int blow = 2; blow <= 3; ++blow) {
        ASSERT_TRUE(waitUntilReady(hammer(), 1));
        ASSERT_TRUE(tapNode(hammer()));
    }
    harness->advance(0.6);
    harness->tap(harness->reach(hammer()).point);  // during the 1 s move: nothing
    ASSERT_TRUE(waitUntilReady(hammer(), 1));
    EXPECT_EQ(hammer()->getPosition(), Vec2(767, 534)) << "to nail 2's hammering place";
    // Five taps were made and three sounded: the one in mid-swing and the one during the move to
    // nail 2 were ignored.
    EXPECT_EQ(playedSince(mark, "HammerTap.mp3"), 3u);
    EXPECT_NE(picture("Up_PGV_Nail4.png"), nullptr);
}

TEST_F(PlaygroundCleanViewTest, ThePaintFinishesOnTheHundredAndEighthMoveAndArmsTheShadow) {
    ASSERT_TRUE(reach(Stage::BenchOpen));
    ASSERT_TRUE(dragNode(plank(), gptest::kPlaygroundCrack));
    for (int n : gptest::kPlaygroundNailOrder) ASSERT_TRUE(putInNail(n));
    ASSERT_TRUE(hammerIn());
    ASSERT_TRUE(waitUntilReady(brush(), 3));
    // 107 strokes at 2 each leave 255 - 214 = 41, and the 108th takes the rest away at once, in
    // the same touch.
    ASSERT_TRUE(rubWith(brush(), gptest::kPlaygroundPaintAt, gptest::kPlaygroundPaintMoves - 1, false));
    EXPECT_EQ(fittedPlank()->getOpacity(), 41);
    const size_t mark = harness->soundMark();
    moreMoves(gptest::kPlaygroundPaintAt, 1);
    EXPECT_EQ(fittedPlank()->getOpacity(), 0);
    EXPECT_EQ(praiseSince(mark), 1u);
    harness->touchUp(0, gptest::kPlaygroundPaintAt);
    // These 3.1 s are the delays from the last stroke to just before the shadow is armed. Tag 20
    // is the state on the way and 50 the armed one, reached within the next 0.2 s.
    harness->advance(1.2 + 0.5 + 1.4);
    EXPECT_EQ(shadow()->getTag(), 20);
    harness->advance(0.2);
    EXPECT_EQ(shadow()->getTag(), 50);
}

// --- the object jigsaw ---------------------------------------------------------------------------

TEST_F(PlaygroundCleanViewTest, TheFreedSlotTakesPiecesFourToNineInTurnAndTheNinthEndsTheLevel) {
    ASSERT_TRUE(reach(Stage::JigsawOpen));
    for (int n = 4; n <= 9; ++n) EXPECT_FALSE(harness->reach(jigsawPiece(n)));
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(placeJigsawPiece(n));
        // Fitting piece n frees a slot for piece n + 3: 1 brings 4, and 6 brings 9.
        ASSERT_TRUE(waitUntilReady(jigsawPiece(n + 3), 1.1)) << "piece " << n + 3 << " after fit " << n;
        // At n = 6 there is no piece 10 to look at, hence the guard.
        if (n + 4 <= 9) {
            EXPECT_EQ(jigsawPiece(n + 4)->getScaleX(), 0) << "one at a time";
        }
    }
    ASSERT_TRUE(placeJigsawPiece(7));
    harness->advance(1.1);
    // Seven of nine pieces are in, so only 8 and 9 may still be reachable. The seventh slot stays
    // empty.
    int showing = 0;
    for (int n = 1; n <= 9; ++n) showing += harness->reach(jigsawPiece(n)) ? 1 : 0;
    EXPECT_EQ(showing, 2) << "no piece waits for the seventh's slot";
    ASSERT_TRUE(placeJigsawPiece(8));
    harness->advance(1);
    // Read a second after piece 8 was placed, so that only what the ninth piece brings is counted
    // at the end.
    const int coins = Total_Coin;
    ASSERT_TRUE(waitUntilReady(jigsawPiece(9), 1));
    harness->touchDown(0, harness->reach(jigsawPiece(9)).point);
    // Done with single touches to see the order within one frame. The piece fits on the move
    // itself, with the finger still down, and the menu opens only on the next step. The index is 8
    // because the targets count from 0.
    harness->touchMove(0, gptest::kPlaygroundJigsawTargets[8] - gptest::kPlaygroundCarriedAbove);
    EXPECT_EQ(jigsawPiece(9)->getTag(), 10);
    EXPECT_FALSE(setting_Playground->isFanOpen());
    harness->step();
    harness->touchUp(0, gptest::kPlaygroundJigsawTargets[8] - gptest::kPlaygroundCarriedAbove);
    EXPECT_TRUE(setting_Playground->isFanOpen()) << "the next frame";
    EXPECT_FLOAT_EQ(jigsawLayer()->getScaleX(), 1) << "still on screen";
    EXPECT_EQ(object(1)->getOpacity(), 255);
    harness->advance(0.95);
    EXPECT_FLOAT_EQ(jigsawLayer()->getScaleX(), 1);
    // 0.95 + 0.6 = 1.55 s after the menu came, the jigsaw is gone. It stays whole for the first
    // 0.95 s, so the menu does not wait for it to close.
    harness->advance(0.6);
    EXPECT_FLOAT_EQ(jigsawLayer()->getScaleX(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(PlaygroundCleanViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(PlaygroundCleanView::createScene());
}

}  // namespace
