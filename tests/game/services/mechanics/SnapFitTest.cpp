// The snap fit on its own: pieces carried by a finger onto outlines, as the bedrooms wire it.
#include "services/mechanics/SnapFit.h"

#include <gtest/gtest.h>

#include <array>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Two 100 x 100 pieces and, far from them, their 50 x 50 outlines side by side.
constexpr std::array<Vec2, 2> kPieces = {{{200, 200}, {400, 200}}};
constexpr std::array<Vec2, 2> kOutlines = {{{600, 500}, {700, 500}}};
constexpr Vec2 kCarry{0, 40};

class SnapFitTest : public gptest::SceneTest {
protected:
    /// A lift places the carried piece when it fits, else sends it home.
    void open(const SnapFit::Numbers& numbers) {
        fit = SnapFit(numbers);
        stage = MechanicStage::open(*harness);
        for (size_t i = 0; i < kPieces.size(); ++i) {
            outlines[i] = stage->sprite("BD_CleanToy_1.png", kOutlines[i]);
            outlines[i]->setScale(0.5f);
            pieces[i] = stage->sprite("BD_CleanToy_1.png", kPieces[i]);
        }
        for (size_t i = 0; i < kPieces.size(); ++i) fit.add(pieces[i], outlines[i]);
        stage->began = [this](Vec2 p) {
            picked = fit.pick(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { fit.carry(p); };
        stage->ended = [this](Vec2) {
            if (fit.fits())
                fit.place();
            else
                fit.sendHome();
        };
    }
    /// Down on the piece's centre, a few moves until the finger is at `finger`, up there.
    void carry(int piece, Vec2 finger) {
        harness->drag(pieces[static_cast<size_t>(piece)]->getPosition(), finger, 5);
    }

    SnapFit fit;
    MechanicStage* stage = nullptr;
    std::array<eng::Sprite*, 2> pieces{}, outlines{};
    int picked = -2;
};

TEST_F(SnapFitTest, APieceFitsOnlyItsOwnOutlineWithTheSquareAtItsCentre) {
    open({.carryOffset = kCarry, .carryScaled = false});
    // Its centre over the second outline: home again.
    carry(0, kOutlines[1] - kCarry);
    EXPECT_EQ(picked, 0);
    EXPECT_FALSE(fit.isPlaced(0));
    harness->advance(0.2);
    EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]);

    // The 5 x 5 square at its centre reaches in from just beyond the outline's lower-left corner.
    const Vec2 corner = kOutlines[0] - Vec2(25, 25);
    carry(0, corner - Vec2(5.5f, 5.5f) - kCarry);
    EXPECT_FALSE(fit.isPlaced(0)) << "the square stops short";
    harness->advance(0.2);
    carry(0, corner - Vec2(4, 4) - kCarry);
    EXPECT_TRUE(fit.isPlaced(0));
    EXPECT_EQ(fit.placedCount(), 1);
    EXPECT_EQ(fit.firstOpen(), 1);

    // Placed for good: the finger finds nothing there.
    harness->drag(pieces[0]->getPosition(), {100, 600}, 5);
    EXPECT_EQ(picked, -1);
}

struct MeetCase {
    SnapFit::Fit fit;
    Vec2 centre;  // where the carried piece's centre is let go
    bool fits;
};

TEST_F(SnapFitTest, TheBoxMeetsTheSquareAtTheOutlinesPointOrTheOutlinesWholeBox) {
    using Fit = SnapFit::Fit;
    // Outline 0 spans (575, 475) to (625, 525); the 30 x 30 square from its point (600, 500) up.
    // The top-right box is the piece's 100 x 100 with its upper-right corner at the piece's place.
    const std::array<MeetCase, 10> cases = {{
        {Fit::TopRightBox, {574, 500}, false},
        {Fit::TopRightBox, {576, 500}, true},
        {Fit::TopRightBox, {650, 474}, false},
        {Fit::TopRightBox, {700, 476}, true},
        {Fit::BoxMeetsSquare, {530, 430}, false},  // the outline's corner only, below the square
        {Fit::BoxMeetsOutline, {530, 430}, true},
        {Fit::BoxMeetsSquare, {548.5f, 515}, false},
        {Fit::BoxMeetsSquare, {551, 515}, true},
        {Fit::BoxMeetsOutline, {524, 400}, false},
        {Fit::BoxMeetsOutline, {740, 540}, false},  // the other piece's outline does not count
    }};
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "fit " << static_cast<int>(c.fit) << " at " << c.centre.x << ", " << c.centre.y);
        open({.carryOffset = kCarry, .carryScaled = false, .fit = c.fit, .square = 30});
        carry(0, c.centre - kCarry);
        EXPECT_EQ(fit.isPlaced(0), c.fits);
    }
}

TEST_F(SnapFitTest, AMissGoesHomeEvenlyOrEasedBackOut) {
    for (bool eases : {false, true}) {
        SCOPED_TRACE(eases ? "eased" : "even");
        open({.carryOffset = kCarry, .carryScaled = false, .homeTime = 0.2f, .homeEases = eases});
        carry(0, {200, 600});  // carried to (200, 640), 440 above its home
        harness->advance(0.1);
        const float halfway = kPieces[0].y + 220;
        if (eases)
            EXPECT_LT(pieces[0]->getPositionY(), kPieces[0].y) << "past its home at half time";
        else
            EXPECT_NEAR(pieces[0]->getPositionY(), halfway, 5);
        harness->advance(0.1);
        EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]);
    }
}

TEST_F(SnapFitTest, APlacedPieceGoesOntoItsOutlineOrAwayWithTheOutlineStandingIn) {
    for (SnapFit::Placed placed : {SnapFit::Placed::OnOutline, SnapFit::Placed::OutlineStandsIn}) {
        const bool standsIn = placed == SnapFit::Placed::OutlineStandsIn;
        SCOPED_TRACE(standsIn ? "stands in" : "on the outline");
        open({.carryOffset = kCarry,
              .carryScaled = false,
              .fit = SnapFit::Fit::BoxMeetsOutline,
              .putAtFinger = true,
              .placed = placed,
              .placedZ = 1,
              .doneTag = 10,
              .carriedZ = 10});
        outlines[0]->setVisible(false);
        outlines[0]->setOpacity(150);
        outlines[1]->setVisible(false);

        // Picked off its centre, the piece jumps to the finger.
        const Vec2 finger = kPieces[0] + Vec2(30, -20);
        harness->touchDown(0, finger);
        EXPECT_EQ(picked, 0);
        EXPECT_EQ(pieces[0]->getPosition(), finger);
        EXPECT_EQ(pieces[0]->getLocalZOrder(), 10);
        fit.showOpenOutlines(true);
        EXPECT_TRUE(outlines[0]->isVisible() && outlines[1]->isVisible());
        harness->touchMove(0, kOutlines[0] - kCarry);
        ASSERT_TRUE(fit.fits());
        fit.place();
        fit.showOpenOutlines(false);
        harness->touchUp(0, kOutlines[0] - kCarry);

        EXPECT_EQ(pieces[0]->getLocalZOrder(), 1);
        EXPECT_FALSE(outlines[1]->isVisible()) << "the open outline hides again";
        if (standsIn) {
            EXPECT_FALSE(pieces[0]->isVisible());
            EXPECT_EQ(pieces[0]->getPosition(), kParkedPosition);
            EXPECT_TRUE(outlines[0]->isVisible()) << "a placed piece's outline stays";
            EXPECT_EQ(outlines[0]->getOpacity(), 255);
            EXPECT_EQ(outlines[0]->getTag(), 10);
        } else {
            EXPECT_EQ(pieces[0]->getPosition(), kOutlines[0]);
            EXPECT_EQ(pieces[0]->getTag(), 10);
        }
    }
}

TEST_F(SnapFitTest, ThePieceBoxHoldingTheOutlinesPlaceIsTheOtherWayToFit) {
    open({.carryOffset = kCarry, .carryScaled = false, .fit = SnapFit::Fit::BoxHoldsOutline});
    carry(1, kOutlines[1] + Vec2(45, 45) - kCarry);  // the box reaches 50 either way
    EXPECT_TRUE(fit.isPlaced(1));
    carry(0, kOutlines[0] + Vec2(55, 0) - kCarry);
    EXPECT_FALSE(fit.isPlaced(0));
}

TEST_F(SnapFitTest, OnItsWayHomeAPieceIsTakenBackOnlyWhenPicksNeedNoMotion) {
    for (bool idleOnly : {false, true}) {
        SCOPED_TRACE(idleOnly ? "idle only" : "any time");
        open({.carryOffset = kCarry, .carryScaled = false, .idleOnly = idleOnly});
        carry(0, {300, 300});
        harness->step();  // on its way home, 0.2 s
        const Vec2 between = pieces[0]->getPosition();
        ASSERT_NE(between, kPieces[0]);
        harness->touchDown(0, between);
        harness->touchMove(0, between + Vec2(10, 0));
        harness->step();
        if (idleOnly) {
            EXPECT_EQ(picked, -1);
            harness->advance(0.2);
            EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]);
        } else {
            EXPECT_EQ(picked, 0);
            harness->advance(0.2);
            EXPECT_EQ(pieces[0]->getPosition(), between + Vec2(10, 0) + kCarry) << "the way home stopped";
        }
        harness->touchUp(0, between);
    }
}

// Judged at the lift as the study's puzzles judge it: the first outline met answers, own or not.
TEST_F(SnapFitTest, TwoCentreSquaresMeetEdgeToEdgeAndTheFirstOutlineMetAnswers) {
    open({.carryScaled = false, .fit = SnapFit::Fit::CentreSquares, .square = 30, .outlineSquare = 70});
    int met = -2;
    stage->ended = [this, &met](Vec2) {
        met = fit.firstMet();
        if (met == fit.carried())
            fit.place();
        else
            fit.sendHome();
    };
    // The outlines' 70 x 70 squares stand from their centres: (600..670, 500..570), (700..770, ...).
    struct Drop {
        const char* what;
        int piece;
        Vec2 centre;  // where the piece's centre, its square's lower-left corner, is let go
        int met;
        bool placed;
    };
    const Drop drops[] = {
        {"corner to corner", 0, {570, 470}, 0, true},
        {"short of the square", 1, {669, 469}, -1, false},
        {"between both: the lower number", 1, {670, 520}, 0, false},
        {"its own alone", 1, {700, 520}, 1, true},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        carry(d.piece, d.centre);
        EXPECT_EQ(met, d.met);
        EXPECT_EQ(fit.isPlaced(d.piece), d.placed);
        harness->advance(0.2);
    }
    EXPECT_EQ(fit.firstMet(), -1) << "nothing carried";
}

TEST_F(SnapFitTest, AMovedHomeTakesTheMiss) {
    open({.carryOffset = kCarry, .carryScaled = false});
    fit.setHome(1, {300, 450});
    carry(1, {100, 600});
    harness->advance(0.2);
    EXPECT_EQ(pieces[1]->getPosition(), Vec2(300, 450)) << "home is where the tray closed up to";
}

TEST_F(SnapFitTest, OneSharedTargetTakesEveryPieceAndOnlyShownPiecesArePicked) {
    // A 60 x 40 target far from both outlines; the pieces' own outlines no longer count.
    const eng::Rect target(800, 100, 60, 40);
    open({.carryOffset = kCarry, .carryScaled = false, .square = 20, .shownOnly = true, .target = target});
    carry(0, kOutlines[0] - kCarry);
    EXPECT_FALSE(fit.isPlaced(0)) << "its own outline is no target now";
    // The 20 x 20 square at the centre reaches the target's lower-left corner from below-left.
    carry(0, Vec2(800, 100) - Vec2(20.5f, 20.5f) - kCarry);
    EXPECT_FALSE(fit.isPlaced(0));
    carry(0, Vec2(800, 100) - Vec2(19, 19) - kCarry);
    EXPECT_TRUE(fit.isPlaced(0));
    carry(1, Vec2(859, 139) - kCarry);
    EXPECT_TRUE(fit.isPlaced(1)) << "the same target for the second piece";

    // A piece below full opacity, or hidden, stays where it is.
    open({.carryOffset = kCarry, .carryScaled = false, .shownOnly = true, .target = target});
    pieces[0]->setOpacity(254);
    pieces[1]->setVisible(false);
    carry(0, {300, 300});
    EXPECT_EQ(picked, -1);
    harness->drag(kPieces[1], {300, 300}, 5);
    EXPECT_EQ(picked, -1);
    pieces[0]->setOpacity(255);
    carry(0, {300, 300});
    EXPECT_EQ(picked, 0);
}

TEST_F(SnapFitTest, APieceWithoutOutlineNeedsTheSharedTarget) {
    allowLog("a piece without node or outline");
    stage = MechanicStage::open(*harness);
    eng::Sprite* piece = stage->sprite("BD_CleanToy_1.png", kPieces[0]);
    SnapFit alone;
    EXPECT_EQ(alone.add(piece, nullptr), -1);
    EXPECT_TRUE(harness->logged("a piece without node or outline"));
    SnapFit shared({.target = eng::Rect(0, 0, 10, 10)});
    EXPECT_EQ(shared.add(piece, nullptr), 0);
}

}  // namespace

namespace {

TEST_F(SnapFitTest, GuidesShowTheHiddenOutlinesWhileAPieceIsCarriedAndHideWhenItIsDone) {
    open({.carryOffset = kCarry, .carryScaled = false, .fit = SnapFit::Fit::BoxHoldsOutline, .guide = 150});
    for (eng::Sprite* outline : outlines) outline->setOpacity(0);
    harness->touchDown(0, pieces[0]->getPosition());
    EXPECT_EQ(outlines[0]->getOpacity(), 150);
    EXPECT_EQ(outlines[1]->getOpacity(), 150);
    harness->touchUp(0, pieces[0]->getPosition());
    EXPECT_EQ(outlines[0]->getOpacity(), 0) << "sent home: every guide hides";
    EXPECT_EQ(outlines[1]->getOpacity(), 0);

    harness->advance(0.3);
    carry(1, kOutlines[1] - kCarry);
    EXPECT_TRUE(fit.isPlaced(1));
    EXPECT_EQ(outlines[1]->getOpacity(), 150) << "its own guide stays until the scene fills it in";
    EXPECT_EQ(outlines[0]->getOpacity(), 0);
    outlines[1]->setOpacity(255);

    // Let go where it stands (the same touch took something else): the guides stay until the
    // next piece is let go.
    harness->touchDown(0, pieces[0]->getPosition());
    fit.letGo();
    harness->touchUp(0, pieces[0]->getPosition());
    EXPECT_EQ(fit.carried(), -1);
    EXPECT_EQ(outlines[0]->getOpacity(), 150);
    EXPECT_EQ(outlines[1]->getOpacity(), 255) << "a filled outline is no guide";
    harness->touchDown(0, pieces[0]->getPosition());
    harness->touchUp(0, {100, 600});
    EXPECT_EQ(outlines[0]->getOpacity(), 0);
}

}  // namespace

// A stand-in is what the finger carries and what must fit; the piece stays put (hidden while it
// is carried when the numbers say so) and shows again when placed or let go short.
TEST_F(SnapFitTest, ACarriedStandInFitsInThePiecesPlaceWhileThePieceStaysPut) {
    open({.carryOffset = kCarry,
          .carryScaled = false,
          .fit = SnapFit::Fit::BoxMeetsOutline,
          .pieceHidesWhileCarried = true});
    eng::Sprite* standIn = stage->sprite("BD_CleanToy_1.png", kParkedPosition);
    standIn->setScale(0.3f);
    standIn->setVisible(false);
    fit.setStandIn(standIn);

    harness->touchDown(0, kPieces[0]);
    EXPECT_TRUE(standIn->isVisible());
    EXPECT_EQ(standIn->getPosition(), kPieces[0] + kCarry) << "at the carry offset from the pick";
    EXPECT_FALSE(pieces[0]->isVisible());
    EXPECT_EQ(fit.carriedNode(), standIn);
    harness->touchMove(0, kOutlines[1] - kCarry);
    harness->step();
    EXPECT_FALSE(fit.fits()) << "the other outline";
    harness->touchUp(0, kOutlines[1] - kCarry);
    EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]) << "the piece never moved";
    EXPECT_TRUE(pieces[0]->isVisible());
    EXPECT_FALSE(standIn->isVisible());
    EXPECT_EQ(standIn->getPosition(), kParkedPosition);

    harness->drag(kPieces[0], kOutlines[0] - kCarry, 5);
    EXPECT_TRUE(fit.isPlaced(0));
    EXPECT_TRUE(pieces[0]->isVisible());
    EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]) << "placed where the numbers say (it stays)";
    EXPECT_EQ(standIn->getPosition(), kParkedPosition);
}

namespace {

// The scooter's parts popup: spare pieces come without outlines and never fit; a wanted one meets
// its slot once the two box centres are within the squares' side on both axes, and the first
// outline met names the slot it is over, its own or another's.
TEST_F(SnapFitTest, SparePiecesWithoutOutlinesNeverFitAndCentresWithinTheSquaresMeet) {
    eng::Sprite* spare = nullptr;
    auto openWithASpare = [&] {
        open({.carryOffset = kCarry,
              .carryScaled = false,
              .fit = SnapFit::Fit::CentreSquares,
              .square = 40,
              .outlineSquare = 40,
              .openPieces = true});
        spare = stage->sprite("BD_CleanToy_1.png", {200, 400});
        EXPECT_EQ(fit.add(spare, nullptr), 2);
    };
    struct Case {
        Vec2 offset;  // of the carried piece's centre from the first outline's
        int met;
    };
    const Case cases[] = {{{40, 40}, 0}, {{-40, -40}, 0}, {{41, 0}, -1}, {{0, -41}, -1}, {{100, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        openWithASpare();
        harness->touchDown(0, kPieces[0]);
        harness->step();
        harness->touchMove(0, kOutlines[0] + c.offset - kCarry);
        harness->step();
        EXPECT_EQ(fit.firstMet(), c.met);
        EXPECT_EQ(fit.fits(), c.met == 0);
        harness->touchUp(0, kOutlines[0] + c.offset - kCarry);
        harness->step();
        EXPECT_EQ(fit.placedCount(), c.met == 0 ? 1 : 0);
    }
    EXPECT_TRUE(harness->logLines().empty()) << "no complaint about the missing outline";

    openWithASpare();
    harness->touchDown(0, {200, 400});
    harness->step();
    harness->touchMove(0, kOutlines[0] - kCarry);
    harness->step();
    EXPECT_EQ(fit.carried(), 2);
    EXPECT_EQ(fit.firstMet(), 0);
    EXPECT_FALSE(fit.fits()) << "a spare has no slot of its own";
    harness->touchUp(0, kOutlines[0] - kCarry);
    harness->advance(0.3);
    EXPECT_EQ(spare->getPosition(), Vec2(200, 400)) << "home";
}

// A thumbnail-and-board form: the thumbnail hides while one stand-in sprite is carried in its
// place; the squares at the stand-in's and the outline's centres (25 each) must meet.
class SnapFitStandInTest : public gptest::SceneTest {
protected:
    void SetUp() override {
        fit = SnapFit({.carryOffset = {0, 50},
                       .carryScaled = false,
                       .fit = SnapFit::Fit::CentreSquares,
                       .placed = SnapFit::Placed::OutlineStandsIn,
                       .square = 25,
                       .homeTime = 0,
                       .outlineSquare = 25,
                       .pieceHidesWhileCarried = true});
        stage = MechanicStage::open(*harness);
        outline = stage->sprite("BD_CleanToy_7.png", {600, 500});
        outline->setVisible(false);
        thumb = stage->sprite("BD_CleanToy_1.png", {200, 200});
        standIn = stage->sprite("BD_CleanToy_8.png", kParkedPosition);
        standIn->setVisible(false);
        fit.add(thumb, outline);
        fit.setStandIn(standIn);
        stage->began = [this](Vec2 p) {
            fit.pick(p);
            return true;
        };
        stage->moved = [this](Vec2 p) {
            fit.carry(p);
            if (fit.fits()) fit.place();
        };
        stage->ended = [this](Vec2) { fit.sendHome(); };
    }
    SnapFit fit;
    MechanicStage* stage = nullptr;
    eng::Sprite *outline = nullptr, *thumb = nullptr, *standIn = nullptr;
};

TEST_F(SnapFitStandInTest, TheThumbnailHidesWhileCarriedAndComesBackOnAMiss) {
    harness->touchDown(0, {200, 200});
    harness->step();
    EXPECT_FALSE(thumb->isVisible());
    EXPECT_TRUE(standIn->isVisible());
    EXPECT_EQ(standIn->getPosition(), Vec2(200, 250)) << "at the carry point at once";
    harness->touchMove(0, {600 + 26, 450});
    harness->step();
    EXPECT_FALSE(fit.isPlaced(0)) << "26 aside";
    harness->touchUp(0, {626, 450});
    harness->step();
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getPosition(), Vec2(200, 200));
    EXPECT_FALSE(standIn->isVisible());
    EXPECT_EQ(standIn->getPosition(), kParkedPosition);
}

TEST_F(SnapFitStandInTest, WithinTwentyFiveOnBothAxesThePieceGoesInOnTheMove) {
    harness->touchDown(0, {200, 200});
    harness->step();
    harness->touchMove(0, {600 - 25, 450 - 25});
    harness->step();
    EXPECT_TRUE(fit.isPlaced(0)) << "edges count";
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->getOpacity(), 255);
    EXPECT_FALSE(standIn->isVisible());
    EXPECT_FALSE(thumb->isVisible());
    harness->touchUp(0, {575, 425});
    harness->step();
    EXPECT_FALSE(thumb->isVisible()) << "the lift changes nothing";
}

}  // namespace

// The tray form: two slots show pieces 0 and 1; pieces 2 and 3 wait shrunk, and each refill grows
// the next one, in order, into the slot freed last, until none waits.
TEST_F(SnapFitTest, TheTrayGrowsItsWaitingPiecesInOrderIntoTheSlotFreedLast) {
    SnapFit tray({.fit = SnapFit::Fit::BoxMeetsOutline});
    MechanicStage* s = MechanicStage::open(*harness);
    std::array<eng::Sprite*, 4> trayPieces{};
    for (size_t i = 0; i < trayPieces.size(); ++i) {
        trayPieces[i] = s->sprite("BD_CleanToy_1.png", kPieces[i % 2]);
        tray.add(trayPieces[i], s->sprite("BD_CleanToy_1.png", {100.0f + 200 * i, 600}));
    }
    tray.setWaiting(2);
    EXPECT_EQ(trayPieces[2]->getScaleX(), 0);
    EXPECT_EQ(trayPieces[3]->getScaleX(), 0);
    EXPECT_EQ(tray.refillTray(0.5f), -1) << "nothing freed, nothing placed: piece 2 waits until a place";

    // Piece 1 (the right slot) is placed: piece 2 comes there, not into its own left slot.
    ASSERT_EQ(tray.pick(kPieces[1]), 1);
    tray.carry({300, 600});
    ASSERT_TRUE(tray.fits());
    tray.place();
    EXPECT_EQ(tray.freedSlot(), kPieces[1]);
    EXPECT_EQ(tray.refillTray(0.5f), 2);
    EXPECT_EQ(trayPieces[2]->getPosition(), kPieces[1]);
    EXPECT_EQ(tray.home(2), kPieces[1]);
    harness->advance(0.5);
    EXPECT_EQ(trayPieces[2]->getScaleX(), 1);
    EXPECT_EQ(trayPieces[3]->getScaleX(), 0);

    ASSERT_EQ(tray.pick(kPieces[0]), 0);
    tray.carry({100, 600});
    tray.place();
    EXPECT_EQ(tray.refillTray(0.5f), 3);
    EXPECT_EQ(trayPieces[3]->getPosition(), kPieces[0]);
    EXPECT_EQ(tray.refillTray(0.5f), -1) << "none left waiting";
}

namespace {

// One piece for either of two places (a bail): the first open outline it meets takes it, and it is
// picked again for the other until both are filled.
TEST_F(SnapFitTest, APieceOfTwoOutlinesFillsTheFirstOpenOneAndComesBackForTheOther) {
    open({.carryOffset = kCarry,
          .carryScaled = false,
          .fit = SnapFit::Fit::BoxMeetsOutline,
          .putAtFinger = true,
          .placed = SnapFit::Placed::OutlineStandsIn,
          .doneTag = 10,
          .homeTime = 0});
    // Piece 0 takes outline 1 as well (piece 1 is left alone).
    fit.addOutline(0, outlines[1]);
    for (eng::Sprite* o : outlines) o->setVisible(false);
    const Vec2 overBoth = (kOutlines[0] + kOutlines[1]) / 2 - kCarry;

    carry(0, overBoth);
    EXPECT_TRUE(outlines[0]->isVisible()) << "over both, the first added";
    EXPECT_FALSE(outlines[1]->isVisible());
    EXPECT_EQ(fit.lastFilled(), outlines[0]);
    EXPECT_TRUE(fit.isFilled(0, outlines[0]));
    EXPECT_FALSE(fit.isPlaced(0));
    EXPECT_EQ(fit.placedCount(), 0);
    EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]) << "home again, to be picked for the other";
    EXPECT_TRUE(pieces[0]->isVisible());

    carry(0, kOutlines[0] - kCarry);
    EXPECT_FALSE(outlines[1]->isVisible()) << "over the filled one only: it goes home";
    EXPECT_EQ(pieces[0]->getPosition(), kPieces[0]);

    carry(0, overBoth);
    EXPECT_TRUE(outlines[1]->isVisible());
    EXPECT_EQ(fit.lastFilled(), outlines[1]);
    EXPECT_TRUE(fit.isPlaced(0));
    EXPECT_EQ(fit.placedCount(), 1);
    EXPECT_FALSE(pieces[0]->isVisible());
    EXPECT_EQ(outlines[1]->getTag(), 10);
    harness->tap(kPieces[0]);
    EXPECT_EQ(picked, -1) << "never picked again";
}

}  // namespace

namespace {

// The castle's drop box: 45 x 30, half the picture back from the piece's centre and 60 up; only the
// box counts, wherever the centre is.
TEST_F(SnapFitTest, TheDropBoxNearThePiecesLowerLeftIsWhatMustMeetTheOutline) {
    struct Case {
        Vec2 centre;
        bool fits;
    };
    for (const Case& c : {Case{{620, 520}, false}, Case{{650, 470}, true}, Case{{600, 500}, true},
                          Case{{700, 500}, false}}) {
        SCOPED_TRACE(testing::Message() << c.centre.x << ", " << c.centre.y);
        open({.fit = SnapFit::Fit::DropBox, .putAtFinger = true, .homeTime = 0});
        harness->touchDown(0, kPieces[0]);
        harness->touchMove(0, c.centre);
        EXPECT_EQ(fit.fits(), c.fits);
        harness->touchUp(0, c.centre);
    }
}

}  // namespace
