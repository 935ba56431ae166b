// The rub-out on its own: a finger rubbing dirt sprites, each move with a small tip at the finger.
#include "services/mechanics/RubOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

constexpr float kTip = 10;  // the finger's tip box is 10 x 10 around the finger

class RubOutTest : public gptest::SceneTest {
protected:
    /// A stage whose finger rubs `rubOut` on every move, recording what the handlers hear.
    MechanicStage* stageFor(RubOut& rubOut) {
        MechanicStage* stage = MechanicStage::open(*harness);
        stage->moved = [&rubOut](Vec2 p) {
            rubOut.rub(eng::Rect(p.x - kTip / 2, p.y - kTip / 2, kTip, kTip));
        };
        RubOut::Handlers handlers;
        handlers.rubbed = [this](int d) { heard.push_back("rubbed " + std::to_string(d)); };
        handlers.vanished = [this](int d) { heard.push_back("vanished " + std::to_string(d)); };
        handlers.finished = [this] { heard.push_back("finished"); };
        rubOut.setHandlers(std::move(handlers));
        return stage;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const std::string& line : heard) n += line == what;
        return n;
    }

    std::vector<std::string> heard;
};

struct StepCase {
    int step, threshold;
    int movesToVanish;  // the move on which a dirt at 255 vanishes
};

class RubOutSteps : public RubOutTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RubOutSteps, TheDirtVanishesOnTheExactMoveItsNumbersGive) {
    const StepCase c = GetParam();
    RubOut rubOut({.step = c.step, .threshold = c.threshold});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* dirt = stage->sprite("KC_Water_1.png", {300, 300});
    eng::Sprite* other = stage->sprite("KC_Water_2.png", {700, 300});
    rubOut.add(dirt);
    rubOut.add(other);

    const int before = c.movesToVanish - 1;
    ASSERT_TRUE(rub(dirt, {.moves = before}));
    EXPECT_EQ(dirt->getOpacity(), 255 - before * c.step);
    EXPECT_GT(dirt->getOpacity(), c.threshold);
    EXPECT_EQ(count("vanished 0"), 0);
    ASSERT_TRUE(rub(dirt, {.moves = 1}));
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(count("vanished 0"), 1);
    EXPECT_EQ(count("rubbed 0"), c.movesToVanish);
    EXPECT_EQ(other->getOpacity(), 255);
    EXPECT_EQ(rubOut.vanishedCount(), 1);
    EXPECT_FALSE(rubOut.isFinished());
    EXPECT_EQ(rubOut.firstShowing(), 1);

    // A vanished dirt is never rubbed or counted again (it is invisible, so by raw touches).
    harness->drag(harness->centreOf(dirt), harness->centreOf(dirt) + Vec2(4, 0), 5);
    EXPECT_EQ(count("rubbed 0"), c.movesToVanish);
    EXPECT_EQ(count("vanished 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RubOutSteps,
                         ::testing::Values(StepCase{5, 10, 49},  // the kitchen room
                                           StepCase{2, 60, 98},  // the stove and oven close-ups
                                           StepCase{10, 10, 25}, StepCase{3, 20, 79}, StepCase{5, 30, 45},
                                           StepCase{5, 0, 51}),  // down to exactly 0
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return "Step" + std::to_string(info.param.step) + "Threshold" +
                                    std::to_string(info.param.threshold);
                         });

TEST_F(RubOutTest, OneMoveRubsEveryDirtTheTipCoversUnlessOnlyTheFirstCounts) {
    for (bool firstOnly : {false, true}) {
        SCOPED_TRACE(firstOnly ? "first only" : "every dirt");
        heard.clear();
        RubOut rubOut({.step = 5, .threshold = 10, .firstOnly = firstOnly});
        MechanicStage* stage = stageFor(rubOut);
        // Two dirts that overlap where the finger rubs, and one elsewhere.
        eng::Sprite* a = stage->sprite("KC_Water_1.png", {300, 300});
        eng::Sprite* b = stage->sprite("KC_Water_2.png", {340, 310});
        eng::Sprite* c = stage->sprite("KC_Water_3.png", {800, 300});
        for (eng::Sprite* d : {a, b, c}) rubOut.add(d);
        harness->drag({320, 305}, {324, 305}, 4);
        EXPECT_EQ(a->getOpacity(), 255 - 4 * 5);
        EXPECT_EQ(b->getOpacity(), firstOnly ? 255 : 255 - 4 * 5);
        EXPECT_EQ(c->getOpacity(), 255);
    }
}

TEST_F(RubOutTest, TheFamilyFinishesOnceWhenItsLastDirtVanishesInAnyOrder) {
    RubOut rubOut({.step = 10, .threshold = 10});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* first = stage->sprite("KC_Water_1.png", {200, 300});
    eng::Sprite* second = stage->sprite("KC_Water_2.png", {600, 300});
    rubOut.add(first);
    rubOut.add(second);

    ASSERT_TRUE(rub(second, {.moves = 25}));
    EXPECT_EQ(count("finished"), 0);
    EXPECT_EQ(rubOut.firstShowing(), 0);
    ASSERT_TRUE(rub(first, {.moves = 25}));
    EXPECT_TRUE(rubOut.isFinished());
    EXPECT_EQ(rubOut.firstShowing(), -1);
    ASSERT_GE(heard.size(), 3u);
    // For the last dirt: rubbed, then vanished, then the family finished.
    EXPECT_EQ(heard[heard.size() - 3], "rubbed 0");
    EXPECT_EQ(heard[heard.size() - 2], "vanished 0");
    EXPECT_EQ(heard.back(), "finished");
    harness->drag({200, 300}, {600, 300}, 20);
    EXPECT_EQ(count("finished"), 1);
}

// Grime drawn inside a plate is rubbed wherever the tip meets the plate, and only there; its own box
// lies in the plate's space, so it alone would never meet a tip in the stage's.
TEST_F(RubOutTest, ADirtWithAnAreaIsRubbedWhereverTheTipMeetsTheArea) {
    RubOut rubOut({.step = 5, .threshold = 10});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* plate = stage->sprite("KC_Water_1.png", {600, 400});  // 110 x 50
    eng::Sprite* grime = createSprite(plate, "KC_Water_2.png", {0, 0}, 0.2f, 0.2f, 0);
    rubOut.add(grime, plate);

    harness->drag({560, 390}, {565, 390}, 4);  // inside the plate, far from the grime's own box
    EXPECT_EQ(grime->getOpacity(), 255 - 4 * 5);
    EXPECT_EQ(count("rubbed 0"), 4);
    harness->drag({600, 440}, {700, 440}, 4);  // above the plate
    EXPECT_EQ(grime->getOpacity(), 255 - 4 * 5);
    ASSERT_TRUE(rub(plate, {.moves = 45}));
    EXPECT_EQ(grime->getOpacity(), 0);
    EXPECT_EQ(count("vanished 0"), 1);
    EXPECT_EQ(count("finished"), 1);
    EXPECT_EQ(plate->getOpacity(), 255) << "the area itself is never rubbed";
}

TEST_F(RubOutTest, AMoveBesideTheDirtRubsNothing) {
    RubOut rubOut({.step = 5, .threshold = 10});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* dirt = stage->sprite("KC_Water_1.png", {300, 300});  // 110 x 50
    rubOut.add(dirt);
    harness->drag({300, 400}, {420, 300}, 10);  // ends 10 beyond its right edge and tip
    EXPECT_EQ(dirt->getOpacity(), 255);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

// The scooter's towel: a dirt counts when it reaches the threshold and keeps that faint opacity;
// from then on it is neither rubbed nor counted again, and the next showing one is the hint's.
TEST_F(RubOutTest, ADirtKeptAtTheThresholdCountsThereOnceAndIsNotRubbedAgain) {
    RubOut rubOut({.step = 5, .threshold = 5, .keepsAtThreshold = true});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* dirt = stage->sprite("KC_Water_1.png", {300, 300});
    eng::Sprite* other = stage->sprite("KC_Water_2.png", {700, 300});
    rubOut.add(dirt);
    rubOut.add(other);
    ASSERT_TRUE(rub(dirt, {.moves = 49}));
    EXPECT_EQ(dirt->getOpacity(), 10);
    EXPECT_EQ(count("vanished 0"), 0);
    ASSERT_TRUE(rub(dirt, {.moves = 1}));
    EXPECT_EQ(dirt->getOpacity(), 5);
    EXPECT_EQ(count("vanished 0"), 1);
    EXPECT_FALSE(rubOut.isShowing(0));
    EXPECT_EQ(rubOut.firstShowing(), 1);
    ASSERT_TRUE(rub(dirt, {.moves = 10}));
    EXPECT_EQ(dirt->getOpacity(), 5) << "kept";
    EXPECT_EQ(count("rubbed 0"), 50);
    EXPECT_EQ(count("vanished 0"), 1);
    ASSERT_TRUE(rub(other, {.moves = 50}));
    EXPECT_TRUE(rubOut.isFinished());
    EXPECT_EQ(count("finished"), 1);
}

// The rising form, as the wall crack's overlays come up: three sprites at one place from opacity 0,
// each rising by the step a move and counting at 250 or more, keeping its opacity; in turn, the
// second waits under the tip until the first has counted.
TEST_F(RubOutTest, RisingOverlaysComeUpInTurnAndKeepWhatTheyReached) {
    RubOut rubOut({.step = 5, .threshold = 250, .rises = true, .inTurn = true});
    MechanicStage* stage = stageFor(rubOut);
    std::vector<eng::Sprite*> layers;
    for (const char* picture : {"KC_Water_1.png", "KC_Water_2.png", "KC_Water_3.png"}) {
        eng::Sprite* layer = stage->sprite(picture, {400, 300});
        layer->setOpacity(0);
        rubOut.add(layer);
        layers.push_back(layer);
    }
    EXPECT_EQ(rubOut.firstShowing(), 0) << "at 0 it has still to come up";
    harness->drag({400, 300}, {404, 300}, 49);
    EXPECT_EQ(layers[0]->getOpacity(), 245);
    EXPECT_EQ(layers[1]->getOpacity(), 0) << "waits its turn";
    EXPECT_EQ(count("vanished 0"), 0);
    harness->drag({400, 300}, {404, 300}, 1);
    EXPECT_EQ(layers[0]->getOpacity(), 250) << "kept where it reached";
    EXPECT_EQ(count("vanished 0"), 1);
    EXPECT_EQ(layers[1]->getOpacity(), 0) << "not on the move that counted the first";
    EXPECT_EQ(rubOut.firstShowing(), 1);
    harness->drag({400, 300}, {404, 300}, 100);
    EXPECT_EQ(layers[0]->getOpacity(), 250);
    EXPECT_EQ(layers[1]->getOpacity(), 250);
    EXPECT_EQ(layers[2]->getOpacity(), 250);
    EXPECT_EQ(count("rubbed 0"), 50);
    EXPECT_EQ(count("finished"), 1);
    EXPECT_TRUE(rubOut.isFinished());
}

TEST_F(RubOutTest, ARisingSpriteStopsAt255AndCountsThereOnce) {
    RubOut rubOut({.step = 3, .threshold = 255, .rises = true});
    MechanicStage* stage = stageFor(rubOut);
    eng::Sprite* filler = stage->sprite("KC_Water_1.png", {300, 300});
    filler->setOpacity(250);
    rubOut.add(filler);
    ASSERT_TRUE(rub(filler, {.moves = 1}));
    EXPECT_EQ(filler->getOpacity(), 253);
    ASSERT_TRUE(rub(filler, {.moves = 3}));
    EXPECT_EQ(filler->getOpacity(), 255);
    EXPECT_EQ(count("vanished 0"), 1);
    EXPECT_EQ(count("rubbed 0"), 2);
}

namespace {

// Where a small hit rectangle hangs on a dirt's box: from its centre (the default), from its
// lower-left corner, and moved from either by an offset.
TEST_F(RubOutTest, TheHitRectangleHangsWhereTheNumbersSay) {
    struct Case {
        const char* name;
        bool atLowerLeft;
        Vec2 offset;
        Vec2 inside, outside;  // finger points: the 10 x 10 tip around them meets the rectangle or not
    };
    // KC_Water_1.png is 110 x 50 at (300, 300): its box from (245, 275), its centre (300, 300).
    const Case cases[] = {
        {"FromTheCentre", false, {}, {320, 320}, {290, 290}},
        {"FromTheLowerLeft", true, {}, {260, 290}, {320, 320}},
        {"FromTheCentreMoved", false, {35, 0}, {345, 320}, {320, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        RubOut rubOut({.step = 5,
                       .threshold = 0,
                       .hitFromCentre = {20, 30},
                       .hitAtLowerLeft = c.atLowerLeft,
                       .hitOffset = c.offset});
        MechanicStage* stage = stageFor(rubOut);
        eng::Sprite* dirt = stage->sprite("KC_Water_1.png", {300, 300});
        rubOut.add(dirt);
        harness->drag(c.outside, c.outside + Vec2(1, 0), 3);
        EXPECT_EQ(dirt->getOpacity(), 255);
        harness->drag(c.inside, c.inside + Vec2(1, 0), 3);
        EXPECT_EQ(dirt->getOpacity(), 255 - 3 * 5);
    }
}

}  // namespace
