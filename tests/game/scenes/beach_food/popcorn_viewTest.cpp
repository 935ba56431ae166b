// The popcorn stall as a child plays it: its set-up and first order, the steps of each order layout,
// the scoop's squares, the machine button, a wrong box and a missed serve, the serve's burst, the
// sprinkling's pause of input, and what stays closed between a serve and the next order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_food/PopcornPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr double kFrame = 1.0 / 60;
// Stand spots of the three boxes in the stall layer's points, indexed by box number less one.
constexpr Vec2 kBoxHomes[] = {{44, 285}, {110, 289}, {165, 292}};

class popcorn_viewTest : public gptest::PopcornStallTest {
protected:
    /// Drags the node as dragNode does (down, `moves` moves, up at `to`), noting the time of the
    /// first frame at which `happened` holds (-1 when it never did).
    double dragNoting(const eng::Node* node, Vec2 to, const std::function<bool()>& happened, int moves = 10,
                      bool lift = true) {
        // A node that can't be touched gives a test failure as well as the -1, so a caller that
        // only checks for a time above 0 still leaves the real reason in the log.
        const Harness::TouchResult r = harness->reach(node);
        if (!r) {
            ADD_FAILURE() << r.problem;
            return -1;
        }
        double when = -1;
        harness->touchDown(0, r.point);
        harness->step();
        // The finger goes in equal parts, one frame each: with 10 moves the third is at 3/10 of
        // the way, and 30 moves last half a second. The casts keep the division from rounding to
        // 0.
        for (int i = 1; i <= moves; ++i) {
            harness->touchMove(
                0, r.point + (to - r.point) * (static_cast<float>(i) / static_cast<float>(moves)));
            harness->step();
            // Looked at after each frame but stored only the first time, so the result is when the
            // step took effect on the way and not when the drag ended.
            if (when < 0 && happened()) when = harness->now();
        }
        // With `lift` false the finger is still down on return, and the caller has to lift it
        // before another drag can start.
        if (lift) harness->touchUp(0, to);
        return when;
    }
    /// Turns are played until the bubble orders the layout (a visit has eleven).
    bool turnWithLayout(int layout, Where where = Where::current()) {
        // Stops with the wanted order shown and nothing yet done for it; other orders are played
        // to the end to get the next one.
        for (int turn = 1; turn <= 11; ++turn) {
            if (!waitForOrder(20, where)) return false;
            if (orderedLayout() == layout) return true;
            if (!playTurn(where)) return false;
        }
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "no layout " << layout << " ordered";
        return false;
    }
    /// The popcorn up to the pour into the box, whose time is returned.
    double makePopcornUntilThePour(Where where = Where::current()) {
        // The steps depend on each other, so the chain stops at the first that fails: box on the
        // counter, scoop filled at the bowl, emptied into the machine's top, then the button.
        if (!boxToCounter(orderedBox(), where) || !scoopTo(kToTheBowl, 10, where) ||
            !scoopTo(kToTheMachineTop, 10, where) || !pressTheMachine(where))
            return -1;
        // The popped corn can't be fetched until the scoop has settled, so the helper waits until
        // it has no action running and is at full size again.
        if (!advanceUntil(
                [&] { return scoop()->getNumberOfRunningActions() == 0 && scoop()->getScale() == 1; }, 6,
                where))
            return -1;
        if (!scoopTo(kToTheMachineBottom, 10, where)) return -1;
        if (!advanceUntil([&] { return scoop()->getNumberOfRunningActions() == 0; }, 2, where)) return -1;
        // The scoop's tag is its step mark. It turns to 4 while the finger is still moving, at the
        // moment the box's square is reached, and the waits after the pour are measured from
        // there.
        return dragNoting(scoop(), screen(kToTheBox), [&] { return scoop()->getTag() == 4; });
    }
    [[nodiscard]] size_t played(const std::string& file, size_t mark) const {
        size_t n = 0;
        for (const std::string& s : harness->soundsSince(mark)) n += s == file;
        return n;
    }
    [[nodiscard]] Vec2 handAt() const { return Hand_popcorn_view->hand()->getPosition(); }
};

// --- set-up and the first order ----------------------------------------------------------------

TEST_F(popcorn_viewTest, SetsUpItsPanelItsHintsAndItsSqueezedFullHeightLayer) {
    // Set before opening so that the speech intro, which the fixture switches off, is played and
    // can be counted at the end.
    isLevelClean = false;
    // Differs from the 1 expected below, which shows that the stall itself sets it.
    how_open = 3;
    openStall();
    EXPECT_EQ(how_open, 1);
    ASSERT_NE(Popcorn_setting, nullptr);
    ASSERT_NE(Hand_popcorn_view, nullptr);
    EXPECT_EQ(Popcorn_setting->getLocalZOrder(), 1001);
    EXPECT_EQ(Hand_popcorn_view->getLocalZOrder(), 1000);
    EXPECT_EQ(Popcorn_setting->coinHolder()->getPosition(), Vec2(755 + 130, 719));
    EXPECT_EQ(Popcorn_setting->barBackground()->getPosition(), Vec2(900 + 130, 719));
    EXPECT_EQ(layer()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    // The awning drops from (1, 0): to its height in 0.5 s, then 0.2 s each to 0.8, 1.2 and 1.
    eng::Sprite* awning = picture("popcorn_Shop_Up_Part.png");
    EXPECT_LT(awning->getScaleY(), 0.2f);
    for (const auto& [at, height] : {std::pair{0.5, 1.0f}, {0.7, 0.8f}, {0.9, 1.2f}, {1.1, 1.0f}}) {
        // Each wait runs up to a given moment. At an even pace the slow legs change by about 0.017
        // a frame and the leg from 0.8 to 1.2 by 0.033, so the 0.03 allowed is a frame or two at
        // most.
        harness->advance(at - harness->now());
        EXPECT_NEAR(awning->getScaleY(), height, 0.03) << "at " << at << " s";
    }
    harness->advance(0.1);
    EXPECT_EQ(awning->getScaleY(), 1);
    EXPECT_EQ(picture("table_pop.png")->getScale(), 0);
    // The table's pop starts at 5.1 s and the napkin's at 6.2 s; each is looked at a little later,
    // when it must have reached full size.
    harness->advance(5.7 - harness->now());
    EXPECT_FLOAT_EQ(picture("table_pop.png")->getScale(), 1) << "popped in at 5.1 s";
    harness->advance(6.3 - harness->now());
    EXPECT_FLOAT_EQ(picture("panelCooking_nepkin.png")->getScale(), 1) << "and the napkin at 6.2 s";
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    EXPECT_EQ(timesPlayed("StartingText32.mp3"), 1u);
}

TEST_F(popcorn_viewTest, TheFirstCustomerComesAtFiveSecondsTheBubbleAtSevenAndTheHandFromTheOrderedBox) {
    openStall();
    harness->advance(4.95);
    EXPECT_EQ(customerFigure(1)->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_GT(customerFigure(1)->getOpacity(), 0) << "fading in";
    EXPECT_EQ(playing(1), "Fad_IN");
    harness->advance(1.85);  // 6.9 s
    EXPECT_EQ(bubble()->getScale(), 0);
    // The set-up's own pops use the same sound, so the count starts at 6.9 s, leaving only the
    // bubble's at 7 s to be heard.
    const size_t sounds = harness->soundMark();
    harness->advance(0.15);
    EXPECT_EQ(played("entry_Sound.mp3", sounds), 1u) << "the bubble's, at 7 s";
    harness->advance(0.2);
    EXPECT_EQ(bubble()->getScale(), 1);
    const int box = orderedBox();
    // Must end the test on failure: the box number less one is an index below.
    ASSERT_GE(box, 1);
    // The hand waits until 7.3 s at the ordered box's spot, 50 left and 20 up, then moves to the counter.
    EXPECT_EQ(Hand_popcorn_view->hand()->getOpacity(), 0);
    // For box 1 this is (44 - 50, 285 + 20) = (-6, 305), slightly outside the layer's left edge.
    // The hand is still invisible at this moment.
    EXPECT_EQ(handAt(), kBoxHomes[box - 1] + Vec2(-50, 20));
    harness->advance(0.1);
    EXPECT_EQ(Hand_popcorn_view->hand()->getOpacity(), 255);
    // The hand starts at 7.3 s and moves for 1 s, so it arrives at 8.3 s. The clock is at 7.35 s
    // when this wait begins.
    ASSERT_TRUE(advanceUntil([&] { return handAt() == kCounterSpot; }, 1.1));
    EXPECT_NEAR(harness->now(), 7.3 + 1, 2 * kFrame);
}

// --- the steps by layout -----------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int layout;
    bool cheese, masala;
};
class popcorn_viewLayoutTest : public popcorn_viewTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(popcorn_viewLayoutTest, TheToppingsComeAsTheLayoutSaysAndTheBoxIsReadyThreeSecondsAfterTheLastStep) {
    const LayoutCase& c = GetParam();
    openStall();
    ASSERT_TRUE(turnWithLayout(c.layout));
    const int coins = Total_Coin;
    // Holds the time of the latest finished step and is replaced after each topping, so every wait
    // below is measured from the step before it, whatever the layout.
    double last = makePopcornUntilThePour();
    ASSERT_GT(last, 0);
    if (c.cheese) {
        // Grater and cheese come 3 s after the pour. The limit of 4 s only keeps a failure short;
        // the exact time is checked on the next line.
        ASSERT_TRUE(advanceUntil([&] { return grater()->getScale() > 0; }, 4));
        EXPECT_NEAR(harness->now() - last, 3, 2.5 * kFrame) << "the grater comes in";
        ASSERT_TRUE(toolTo(grater(), -1, kGraterOverTheBox));
        // The block can't be picked as soon as the grater is placed. It has to carry tag 10 and be
        // within the finger's reach, or the drag after this would find nothing to hold.
        ASSERT_TRUE(
            advanceUntil([&] { return cheeseBlock()->getTag() == 10 && harness->reach(cheeseBlock()); }, 2));
        last = dragNoting(cheeseBlock(), screen(kCheeseOverTheGrater),
                          [&] { return cheeseBlock()->getTag() == 20; });
        ASSERT_GT(last, 0) << "grated";
    }
    if (c.masala) {
        // The bottle comes 3.5 s after the step before it, which is the grating when cheese is
        // ordered and the pour when it is not.
        ASSERT_TRUE(advanceUntil([&] { return masala()->getScale() > 0; }, 5));
        EXPECT_NEAR(harness->now() - last, 3.5, 2.5 * kFrame) << "the bottle comes in after its wait";
        if (c.cheese) {
            EXPECT_EQ(cheeseTopping()->getOpacity(), 255) << "the masala only once the cheese shows";
        }
        // The bottle is still growing when it is first seen, so the drag waits for full size and
        // for the finger to reach it.
        ASSERT_TRUE(advanceUntil([&] { return masala()->getScale() == 1 && harness->reach(masala()); }, 1));
        last = dragNoting(masala(), screen(kMasalaOverTheBox), [&] { return masala()->getTag() == 10; });
        ASSERT_GT(last, 0) << "sprinkled";
    }
    // The same 3 s hold for each layout, counted from its own last step: the pour, the grating or
    // the sprinkling.
    ASSERT_TRUE(advanceUntil([&] { return boxReady(); }, 4));
    EXPECT_NEAR(harness->now() - last, 3, 2.5 * kFrame) << "the serve indication";
    EXPECT_EQ(cheeseTopping()->getOpacity(), c.cheese ? 255 : 0);
    EXPECT_EQ(masalaTopping()->getOpacity(), c.masala ? 255 : 0);
    // Tools that were not ordered must still have no size at the end of the turn. A tool that had
    // come in and stayed would be caught here.
    if (!c.cheese) {
        EXPECT_EQ(grater()->getScale(), 0) << "never shown";
        EXPECT_EQ(cheeseBlock()->getScale(), 0) << "never shown";
    }
    if (!c.masala) {
        EXPECT_EQ(masala()->getScale(), 0) << "never shown";
    }
    ASSERT_TRUE(serveTheBox());
    EXPECT_EQ(Total_Coin, coins + 3);
}

// The four cases cover each combination of the two toppings, and the function at the end puts the
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Layouts, popcorn_viewLayoutTest,
                         testing::Values(LayoutCase{"CheeseThenMasala", 1, true, true},
                                         LayoutCase{"Cheese", 2, true, false},
                                         LayoutCase{"Plain", 3, false, false},
                                         LayoutCase{"Masala", 4, false, true}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// --- the scoop and the machine -----------------------------------------------------------------

TEST_F(popcorn_viewTest, EachScoopSquareAnswersOnlyTheScoopOfItsOwnStep) {
    struct Stage {
        int tag;                   // the scoop's mark before the step
        std::vector<Vec2> others;  // squares of the other steps
        Vec2 own;                  // this step's
    };
    // Sixteen pairs in all: each of the four steps is tried on three foreign squares and then on
    // its own. The list must stay in playing order, since each step's own square brings the scoop
    // to the next tag.
    const Stage stages[] = {
        {-1, {kToTheMachineTop, kToTheMachineBottom, kToTheBox}, kToTheBowl},
        {1, {kToTheBowl, kToTheMachineBottom, kToTheBox}, kToTheMachineTop},
        {2, {kToTheBowl, kToTheMachineTop, kToTheBox}, kToTheMachineBottom},
        {3, {kToTheBowl, kToTheMachineTop, kToTheMachineBottom}, kToTheBox},
    };
    openStall();
    ASSERT_TRUE(waitForOrder());
    ASSERT_TRUE(boxToCounter(orderedBox()));
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.tag);
        // Popped corn can be taken from the machine's bottom only after the button was pressed, so
        // the press is made before the step with tag 2 and not as a square of its own.
        if (stage.tag == 2) {
            ASSERT_TRUE(pressTheMachine());
        }
        for (Vec2 other : stage.others) {
            // Waiting first lets the step before finish, so its sound comes before the mark and
            // the bowl has settled before its scale is noted.
            ASSERT_TRUE(scoopTo(other, 0));  // only waits
            const size_t sounds = harness->soundMark();
            const float bowlScale = bowl()->getScale();
            ASSERT_TRUE(scoopTo(other));
            EXPECT_EQ(scoop()->getTag(), stage.tag) << "at " << other.x << ", " << other.y;
            EXPECT_EQ(played("put sound.mp3", sounds), 0u);
            EXPECT_EQ(bowl()->getScale(), bowlScale);
            // A full scoop rests in a different place than an empty one. Only at tag 3, with
            // popped corn in it, is the full home the right one to go back to.
            EXPECT_EQ(scoop()->getPosition(), stage.tag == 3 ? kScoopFullHome : kScoopHome) << "back at once";
        }
        ASSERT_TRUE(scoopTo(stage.own));
        EXPECT_NE(scoop()->getTag(), stage.tag) << "its own square";
    }
    EXPECT_EQ(scoop()->getTag(), 4);
}

TEST_F(popcorn_viewTest, TheMachineButtonAnswersOnlyOnceTheKernelsAreInAndOnlyOnce) {
    openStall();
    ASSERT_TRUE(waitForOrder());
    ASSERT_TRUE(boxToCounter(orderedBox()));
    ASSERT_TRUE(scoopTo(kToTheBowl));
    // The scoop is still moving from the bowl step, and a drag begun before it is at rest could
    // miss it.
    ASSERT_TRUE(advanceUntil([&] { return scoop()->getNumberOfRunningActions() == 0; }, 2));
    const double poured =
        dragNoting(scoop(), screen(kToTheMachineTop), [&] { return scoop()->getTag() == 2; });
    ASSERT_GT(poured, 0);
    // One second after the pour the kernels are still on their way, for the button opens only at
    // 3.1 s. A tap now must change neither picture nor sound.
    harness->advance(1);
    ASSERT_TRUE(tapNode(machineButton()));
    EXPECT_EQ(machineButton()->getFileName(), "popcorn_machine_onbtn.png") << "not before the kernels are in";
    EXPECT_EQ(timesPlayed("fry.mp3"), 0u);
    // Tag 10 means the button will answer, and 20 means it has been used. The time is measured
    // from the pour at the machine's top.
    ASSERT_TRUE(advanceUntil([&] { return machineButton()->getTag() == 10; }, 3));
    EXPECT_NEAR(harness->now() - poured, 3.1, 2.5 * kFrame);
    ASSERT_TRUE(tapNode(machineButton()));
    EXPECT_EQ(machineButton()->getFileName(), "popcorn_machine_onbtn_press.png");
    EXPECT_EQ(machineButton()->getTag(), 20);
    // Tapped a second time while the machine is running, and once more after it has gone off; both
    // must leave the single frying sound as it is.
    harness->advance(1);
    ASSERT_TRUE(tapNode(machineButton()));
    // With the second before it this makes 4.5 s since the press, so the machine's 4 s are over
    // and the button shows its idle picture again.
    harness->advance(3.5);
    EXPECT_EQ(machineButton()->getFileName(), "popcorn_machine_onbtn.png") << "off after 4 s";
    ASSERT_TRUE(tapNode(machineButton()));
    harness->advance(1);
    EXPECT_EQ(timesPlayed("fry.mp3"), 1u) << "once a turn";
    EXPECT_EQ(machineButton()->getTag(), 20) << "until the reset";
}

// --- boxes -------------------------------------------------------------------------------------

TEST_F(popcorn_viewTest, ABoxOfAnotherTypeFliesBackInAThirdOfASecondWithNoSound) {
    openStall();
    ASSERT_TRUE(waitForOrder());
    // The next box, going round: an order of 1 gives 2 and an order of 3 gives 1, so it is a real
    // box and not the ordered one.
    const int wrong = orderedBox() % 3 + 1;
    const size_t sounds = harness->soundMark();
    ASSERT_TRUE(boxToCounter(wrong));
    eng::Sprite* proxy = nullptr;
    // The same picture may be shown by other sprites as well. The one in the finger is a direct
    // child of the stall layer, and that tells it apart.
    for (eng::Sprite* s : harness->findAllByPicture(numbered("popcorn_use_%d.png", wrong)))
        if (s->getParent() == layer()) proxy = s;
    ASSERT_NE(proxy, nullptr) << "the box in the finger";
    const double released = harness->now();
    Vec2 lastShown = proxy->getPosition();
    ASSERT_TRUE(advanceUntil(
        [&] {
            // Only frames in which the box is seen count, for it is parked elsewhere after the
            // flight and that place would spoil the distance from home.
            if (proxy->isVisible()) lastShown = proxy->getPosition();
            return !proxy->isVisible();
        },
        0.5));
    EXPECT_NEAR(harness->now() - released, 0.3, 2.5 * kFrame) << "then parked";
    EXPECT_LT((lastShown - kBoxHomes[wrong - 1]).length(), 50) << "a frame from home";
    EXPECT_FALSE(counterBox()->isVisible());
    EXPECT_EQ(harness->soundsSince(sounds), std::vector<std::string>{"tapbutton.mp3"}) << "the pick's only";
    EXPECT_FALSE(Hand_popcorn_view->arrow()->isVisible());

    // Taken up again while it flies home, a box stays in the finger.
    ASSERT_TRUE(boxToCounter(wrong));
    // A third of the way into the flight, so the old flight's end still lies 0.2 s ahead when the
    // next box is picked.
    harness->advance(0.1);
    // Thirty moves take half a second, longer than the rest of the flight, so its end falls within
    // this drag. Nothing is timed, so the condition is just false, and the finger is left down for
    // the checks.
    dragNoting(
        standBox(orderedBox()), screen(kOnTheCounter), [] { return false; }, 30, false);
    EXPECT_TRUE(proxy->isVisible()) << "still in the finger after the flight's 0.3 s";
    EXPECT_EQ(proxy->getFileName(), numbered("popcorn_use_%d.png", orderedBox()));
    // The box is drawn 50 above the finger, so it isn't hidden under it. The exact match also
    // shows that the old flight no longer moves it.
    EXPECT_EQ(proxy->getPosition(), kOnTheCounter + Vec2(0, 50));
    harness->touchUp(0, screen(kOnTheCounter));
    EXPECT_TRUE(counterBox()->isVisible()) << "the right box, on the counter";
    EXPECT_EQ(timesPlayed("put sound.mp3"), 1u);
}

TEST_F(popcorn_viewTest, NoBoxIsTakenBeforeTheFirstOrderNorBetweenAServeAndTheNextOrder) {
    openStall();
    harness->advance(3);
    // The helper's result tells only that the drag was made, not that the box was taken, so the
    // counter and the pick's sound are checked separately.
    ASSERT_TRUE(boxToCounter(1));
    EXPECT_FALSE(counterBox()->isVisible());
    EXPECT_EQ(timesPlayed("tapbutton.mp3"), 0u);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(playTurn());
        // The bubble's box is read after the serve, so the drag below uses the type just served,
        // which would be the right one if the old order were still open.
        const int served = orderedBox();
        // Once the busy marker has run out the order is still closed until the next customer.
        ASSERT_TRUE(advanceUntil([&] { return stand()->getNumberOfRunningActions() == 0; }, 8));
        // If the next bubble is up already, a new order is open and taking a box would be correct,
        // so this turn has nothing to check.
        if (bubble()->getScale() != 0) continue;  // the first exit came at once
        ASSERT_TRUE(boxToCounter(served));
        EXPECT_FALSE(counterBox()->isVisible()) << "nothing started for the order just served";
    }
}

TEST_F(popcorn_viewTest, AReadyBoxLetGoBesideTheCustomerIsBackOnTheCounterStillReady) {
    openStall();
    // The plain layout is the shortest way to a ready box, with no topping step between the pour
    // and the serve.
    ASSERT_TRUE(turnWithLayout(3));
    ASSERT_TRUE(makePopcorn());
    ASSERT_TRUE(advanceUntil([&] { return boxReady(); }, 4));
    ASSERT_TRUE(dragNode(counterBox(), screen(kAwayFromTheCustomer)));
    EXPECT_EQ(counterBox()->getPosition(), kCounterSpot) << "at once";
    EXPECT_TRUE(boxReady());
    EXPECT_TRUE(buttonsShown());
    const int coins = Total_Coin;
    // Three seconds are longer than the 2.3 s from a serve to its burst, so a miss wrongly taken
    // as a serve would have shown itself by now.
    harness->advance(3);
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(serveTheBox());
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(popcorn_viewTest, TheServesCoinsAreBookedAtTheReleaseAndBurstTwoAndAThirdSecondsLater) {
    openStall();
    ASSERT_TRUE(turnWithLayout(3));
    ASSERT_TRUE(makePopcorn());
    ASSERT_TRUE(advanceUntil([&] { return boxReady() && harness->reach(counterBox()); }, 4));
    harness->advance(1);
    // Counted after the box is ready and a further second has passed, so the next such sound can
    // be taken for the serve's burst.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    const int coins = Total_Coin;
    ASSERT_TRUE(dragNode(counterBox(), screen(kToTheCustomer)));
    const double served = harness->now();
    EXPECT_EQ(counterBox()->getName(), "Serve_Done");
    // Both the running total and the stored one must be up by 3 with no frame in between. The
    // burst that follows is only for show and must not be what pays.
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), coins + 3);
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts; }, 3));
    EXPECT_NEAR(harness->now() - served, 2.3, 2.5 * kFrame);
    ASSERT_TRUE(advanceUntil([&] { return playing(1) == "Eating"; }, 1));
    EXPECT_TRUE(harness->isEffectPlaying("Eat.mp3"));
}

TEST_F(popcorn_viewTest, CoinsOfAServeLeftBeforeItsBurstAreKept) {
    WhichSubLevelCall = kAreaBeach;
    openStall();
    ASSERT_TRUE(turnWithLayout(3));
    ASSERT_TRUE(makePopcorn());
    ASSERT_TRUE(advanceUntil([&] { return boxReady() && harness->reach(counterBox()); }, 4));
    const int coins = Total_Coin;
    ASSERT_TRUE(dragNode(counterBox(), screen(kToTheCustomer)));
    const double served = harness->now();
    // The back key comes right after the serve because the whole way out, popup and confirmation
    // included, has to fit into the 2.3 s before the burst.
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    // The popup has to be at full size first. A tap while it is still growing could miss the
    // button.
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1 && harness->reach(yes); }, 1));
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach"; }, 1));
    EXPECT_LT(harness->now() - served, 2.3) << "left before the burst";
    // Goes on past the moment when the burst would have come, so the coins are shown to be neither
    // lost with the scene nor booked a second time.
    harness->advance(3);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), coins + 3);
}

// --- the sprinkling ----------------------------------------------------------------------------

struct SprinkleCase {
    const char* name;
    // Tells whether the finger is lifted during the pause, where the release is lost, or stays
    // down until input is back.
    bool holdPastThePause;
};
class popcorn_viewSprinkleTest : public popcorn_viewTest, public testing::WithParamInterface<SprinkleCase> {};

TEST_P(popcorn_viewSprinkleTest, InputPausesForThreeSecondsOnePourFollowsAndTheNextPickWorks) {
    openStall();
    ASSERT_TRUE(turnWithLayout(4));
    ASSERT_TRUE(makePopcorn());
    ASSERT_TRUE(advanceUntil([&] { return masala()->getScale() == 1 && harness->reach(masala()); }, 5));
    const size_t sounds = harness->soundMark();
    // The finger stays down after the drag in both cases, and the time returned is that of the
    // sprinkling, from which the pause is measured.
    const double sprinkled = dragNoting(
        masala(), screen(kMasalaOverTheBox), [&] { return masala()->getTag() == 10; }, 10, false);
    ASSERT_GT(sprinkled, 0);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(buttonsShown()) << "shown by the step, the finger still down";
    if (!GetParam().holdPastThePause) harness->touchUp(0, screen(kMasalaOverTheBox));  // lost
    harness->advance(1);
    // Pressed in the middle of the pause and checked a second later, so a popup that opened with
    // some delay would be noticed as well.
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible) << "the back key is off too";
    EXPECT_FALSE(inputOn());
    // About two of the three seconds have gone by, so 1.1 s is enough for input to come back. The
    // exact length is checked against the time of the sprinkling.
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 1.1));
    EXPECT_NEAR(harness->now() - sprinkled, 3, 2.5 * kFrame);
    EXPECT_EQ(played("put sound.mp3", sounds), 1u) << "one pour";
    EXPECT_EQ(masalaTopping()->getOpacity(), 255);
    EXPECT_EQ(masala()->getScale(), 0) << "the bottle put away";
    if (GetParam().holdPastThePause) {
        // By now the bottle has been put away, but the finger that dragged it is still down. Its
        // next move and its release must not find the old drag still going.
        const Vec2 bottle = masala()->getPosition();
        harness->touchMove(0, screen({300, 300}));
        harness->step();
        EXPECT_EQ(masala()->getPosition(), bottle) << "a finger held through moves nothing";
        harness->touchUp(0, screen({300, 300}));
        harness->step();
        EXPECT_TRUE(buttonsShown());
    }
    // Readiness and the end of the pause both fall 3 s after the sprinkling, so there is next to
    // nothing left to wait here.
    ASSERT_TRUE(advanceUntil([&] { return boxReady(); }, 1));
    EXPECT_NEAR(harness->now() - sprinkled, 3, 2.5 * kFrame) << "the serve indication";
    // The serve is the first new pick after the pause. It would fail if the lost release had left
    // the stall believing that a finger still held something.
    ASSERT_TRUE(serveTheBox()) << "the next pick works";
    EXPECT_GT(Total_Coin, 0);
}

INSTANTIATE_TEST_SUITE_P(Fingers, popcorn_viewSprinkleTest,
                         testing::Values(SprinkleCase{"LiftedWithinThePause", false},
                                         SprinkleCase{"HeldPastThePause", true}),
                         [](const testing::TestParamInfo<SprinkleCase>& info) { return info.param.name; });

// --- the back key ------------------------------------------------------------------------------

TEST_F(popcorn_viewTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    // Hands the shared check a scene of its own, so the stall is not opened by the usual helper
    // first.
    expectTheBackKeyToOpenAndCloseTheExitPopup(popcorn_view::createScene());
}

}  // namespace
