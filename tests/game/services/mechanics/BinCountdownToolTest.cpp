// The bin countdown's tool-carried form on its own: a picker's tip (a box that follows the finger)
// grips objects at their centres and drops them on an area of the bin, as the beach chair wires it.
#include <gtest/gtest.h>

#include <vector>

#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/mechanics/BinCountdown.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Drives BinCountdown through a two-object stage. The fixture's touch handler turns each finger
// position into a 20 x 20 tip box; with nothing carried it tries a grip, otherwise it tests the
// drop area, takes the object's index from bin() and hands it to one of two landings. The first
// three tests run through that handler and read the result from the picker and from the list of
// grips. The last one builds its own picker with other options and calls it directly, without a
// finger.
constexpr Vec2 kBinAt{800, 200};
constexpr float kTip = 20;  // the tip's side, centred on the finger
constexpr BinCountdown::ToolDrop kTopDrop = {.from = {0, -25}, .size = {25, 50}, .fromTop = true};
// The rest point is drawn from restMin over the spans, x from 70 to 100 and y from 50 to 60, in
// the bin's own coordinates because the object becomes the bin's child.
constexpr BinCountdown::InsideLanding kJumpInside = {.entryZ = 4,
                                                     .restZ = 4,
                                                     .restMin = {70, 50},
                                                     .restSpanX = 31,
                                                     .restSpanY = 11,
                                                     .moveTime = 0.5f,
                                                     .turn = 360,
                                                     .restScale = 0.9f,
                                                     .jumps = true,
                                                     .jumpBy = {0, 50},
                                                     .jumpHeight = 50};
// Lasts 0.5 s like the landing inside, so one wait of 0.6 s covers both in the tests.
constexpr BinCountdown::JumpLanding kJumpAway = {
    .start = {897, 200}, .end = {850, 80}, .time = 0.5f, .height = 80, .turn = 360, .turnTime = 0.5f};

// Holds the stage, the picker and a record of grips. The touch handler captures this fixture, so
// it works on whatever picker the member holds at the time of the move.
class BinCountdownToolTest : public gptest::SceneTest {
protected:
    /// Two objects and a bin (150 x 180); a move grips or drops, the object landing inside the bin
    /// or jumping away by `inside`.
    void open(bool inside) {
        stage = MechanicStage::open(*harness);
        objects = {stage->sprite("KC_WestObj_1.png", {300, 300}),
                   stage->sprite("KC_WestObj_2.png", {500, 300})};
        bin = stage->sprite("VollyBall_View_Trash.png", kBinAt, 3);
        // The count of 2 matches the two objects, so one drop leaves one to go.
        picker.addBin({.body = bin, .count = 2});
        for (eng::Sprite* o : objects) picker.addObject(o);
        // Captures inside by value because the handler runs long after open() has returned.
        stage->moved = [this, inside](Vec2 p) {
            const eng::Rect tip(p.x - kTip / 2, p.y - kTip / 2, kTip, kTip);
            if (picker.carried() < 0) {
                // A move that tries to grip returns straight after, so gripping and dropping take
                // at least two moves even where the tip would meet both areas.
                if (const int i = picker.grip(tip); i >= 0) gripped.push_back(i);
                return;
            }
            if (!picker.isTipOverBin(tip, kTopDrop)) return;
            // bin() gives up the carried object's index, which the landing then needs to know what
            // to move.
            const int i = picker.bin();
            if (inside)
                picker.landInside(i, kJumpInside);
            else
                picker.jumpIn(i, kJumpAway);
        };
    }
    [[nodiscard]] static Vec2 centreOf(const eng::Node* n) {
        // The box is in the parent's coordinates, so for an object inside the bin the result must
        // be converted before it is used as a finger position.
        const eng::Rect b = n->getBoundingBox();
        return {b.getMidX(), b.getMidY()};
    }
    void moveTo(Vec2 p) {
        // One step follows each move, so assertions after moveTo() see its effect.
        harness->touchMove(0, p);
        harness->step();
    }
    /// The drop area's middle: from the centre of the bin's top, 25 down, 25 x 50.
    [[nodiscard]] Vec2 dropPoint() const {
        const eng::Rect b = bin->getBoundingBox();
        // The area runs from the middle of the bin to 25 right of it and from 25 below the top to
        // 25 above, so its centre is 12.5 across, taken as 12, and level with the top.
        return {b.getMidX() + 12, b.getMaxY()};
    }

    MechanicStage* stage = nullptr;
    std::vector<eng::Sprite*> objects;
    eng::Sprite* bin = nullptr;
    BinCountdown picker;
    // Indices in the order they were gripped; a second grip of the same object would show up as a
    // repeated entry.
    std::vector<int> gripped;
};

TEST_F(BinCountdownToolTest, TheTipGripsOnlyAtTheCentreSquareAndLeavesTheObjectWhereItLies) {
    open(true);
    harness->touchDown(0, {100, 600});
    const Vec2 c = centreOf(objects[0]);
    // The tip reaches 10 from its middle, so 11 away its near corner stops one unit short of the
    // object's centre while still lying over its box.
    moveTo(c - Vec2(kTip / 2 + 1, kTip / 2 + 1));  // just below and left of the square
    EXPECT_EQ(picker.carried(), -1) << "the box alone is not enough";
    moveTo(c + Vec2(5, 5));
    EXPECT_EQ(picker.carried(), 0);
    EXPECT_EQ(objects[0]->getPosition(), Vec2(300, 300)) << "it stays where it lies";
    // With an object carried, the handler goes to the drop check and tries no grip, so the second
    // index must not appear in the list.
    moveTo(centreOf(objects[1]) + Vec2(5, 5));
    EXPECT_EQ(picker.carried(), 0) << "one at a time";
    EXPECT_EQ(gripped, std::vector<int>{0});
}

TEST_F(BinCountdownToolTest, OnlyTheDropAreaCountsAndACountedObjectIsNeverGrippedAgain) {
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "landing inside" : "jumping away");
        objects.clear();
        gripped.clear();
        // A fresh picker is needed for the second round, since open() adds the bin and both
        // objects again.
        picker = BinCountdown();
        open(inside);
        harness->touchDown(0, {100, 600});
        moveTo(centreOf(objects[0]) + Vec2(5, 5));
        const eng::Rect b = bin->getBoundingBox();
        // The tip covers the first 20 units from the bin's lower left corner, far from the strip
        // at its top.
        moveTo({b.getMinX() + 10, b.getMinY() + 10});  // the bin's box, outside the drop area
        EXPECT_EQ(picker.counted(), 0);
        moveTo(dropPoint());
        ASSERT_EQ(picker.counted(), 1);
        EXPECT_EQ(picker.left(), 1);
        // Both landings take 0.5 s, so the object is at rest here.
        harness->advance(0.6);
        // Wherever it has landed, a tip on its square takes nothing.
        const Vec2 landed =
            stage->convertToNodeSpace(objects[0]->getParent()->convertToWorldSpace(centreOf(objects[0])));
        moveTo(landed + Vec2(5, 5));
        EXPECT_EQ(picker.carried(), -1);
        // Nothing is carried now, so passing over the drop area must leave the count at 1.
        moveTo(dropPoint());
        EXPECT_EQ(picker.counted(), 1);
        EXPECT_EQ(gripped, std::vector<int>{0});
        // Lifts the finger so the next round can put it down again on a new stage.
        harness->touchUp(0, dropPoint());
        harness->step();
    }
}

TEST_F(BinCountdownToolTest, TheJumpingLandingRestsInsideTheBinAtARandomPoint) {
    open(true);
    harness->touchDown(0, {100, 600});
    moveTo(centreOf(objects[0]) + Vec2(5, 5));
    moveTo(dropPoint());
    // The landing puts the object under the bin, so the positions below are measured from the bin.
    ASSERT_EQ(objects[0]->getParent(), bin);
    harness->advance(0.6);
    const Vec2 at = objects[0]->getPosition();
    // A span of 31 from 70 gives offsets 0 to 30, hence 70 to 100.
    EXPECT_GE(at.x, 70);
    EXPECT_LE(at.x, 100);
    EXPECT_GE(at.y, 100) << "its random point, 50 to 60, raised by its jump";
    EXPECT_LE(at.y, 110);
    EXPECT_NEAR(objects[0]->getScale(), 0.9f, 1e-4);
    EXPECT_TRUE(objects[0]->isVisible());
}

// The aquarium's picker: it grips a shown object wherever its tip meets the object's box, counts at
// the bin's fixed drop area alone, and the landing draws its rest point from the shared engine.
TEST_F(BinCountdownToolTest, AWholeBoxGripAFixedDropAreaAndARestPointFromTheSharedEngine) {
    // Spans 900 to 940 by 300 to 315, clear of the area at the bin's top that kTopDrop describes.
    constexpr eng::Rect kFixedArea{900, 300, 40, 15};
    constexpr BinCountdown::InsideLanding kDrawn = {.restMin = {200, 120},
                                                    .restSpanX = 11,
                                                    .restSpanY = 21,
                                                    .moveTime = 0.5f,
                                                    .restScale = 0,
                                                    .jumps = true,
                                                    .drawsFromSharedEngine = true};
    stage = MechanicStage::open(*harness);
    objects = {stage->sprite("KC_WestObj_1.png", {300, 300}), stage->sprite("KC_WestObj_2.png", {500, 300})};
    bin = stage->sprite("VollyBall_View_Trash.png", kBinAt, 3);
    picker = BinCountdown({.gripsWholeBox = true});
    picker.addBin({.body = bin, .count = 2, .dropArea = kFixedArea});
    for (eng::Sprite* o : objects) picker.addObject(o);
    auto tipAt = [](Vec2 p) { return eng::Rect(p.x - kTip / 2, p.y - kTip / 2, kTip, kTip); };

    objects[0]->setVisible(false);
    const eng::Rect box = objects[1]->getBoundingBox();
    // The tip's far corner lands one unit inside the box in each direction, the smallest overlap
    // tried here.
    const Vec2 corner{box.getMinX() - kTip / 2 + 1, box.getMinY() - kTip / 2 + 1};
    EXPECT_EQ(picker.grip(tipAt(objects[0]->getPosition())), -1) << "a hidden object is not gripped";
    EXPECT_EQ(picker.grip(tipAt(corner)), 1) << "the box's corner is enough";
    EXPECT_FALSE(picker.isTipOverBin(tipAt(dropPoint()), kTopDrop))
        << "the bin's own area is not its drop area";
    // The tip covers 910 to 930 by 297 to 317 and so meets the fixed area, although kTopDrop is
    // still the argument.
    ASSERT_TRUE(picker.isTipOverBin(tipAt({920, 307}), kTopDrop));
    ASSERT_EQ(picker.bin(), 1);

    // Seeding twice with the same number lets the test draw the expected offsets first and the
    // landing repeat them. It holds as long as the landing draws x before y and nothing else
    // before them; spans of 11 and 21 match the ranges 0 to 10 and 0 to 20.
    eng::Random::seed(7);
    const int x = eng::Random::uniformInt(0, 10), y = eng::Random::uniformInt(0, 20);
    eng::Random::seed(7);
    picker.landInside(1, kDrawn);
    EXPECT_EQ(objects[1]->getPosition(),
              Vec2(200.0f + static_cast<float>(x), 120.0f + static_cast<float>(y)));
    harness->advance(0.6);
    EXPECT_FLOAT_EQ(objects[1]->getScale(), 0);
}

}  // namespace
