// The coffee counter as a child plays it: its set-up and first order, the extras of each order
// layout, cups 7 and 8 standing for one order, wrong and missed drops, the machine's button, the
// decoration thumbs' shake and lock-out, the shelf closed between a serve and the next order, the
// banner kept hidden, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_food/CoffeePlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// One frame at 60 a second, about 0.0167 s. Time checks allow a few of these because the clock
// moves in whole frames: 2.5 of them make about 0.042 s.
constexpr double kFrame = 1.0 / 60;
// Shelf spots in the stall layer's points, indexed by cup number less one, so cup 7 is entry 6.
// Tests compare positions with these exactly, so a cup moved in the layout must be moved here too.
constexpr Vec2 kCupHomes[] = {{198.31f, 361.2f}, {157.75f, 351.6f}, {110.87f, 344.4f}, {219.04f, 272.4f},
                              {170.37f, 256.8f}, {110.87f, 241.2f}, {96.45f, 472.8f},  {162.25f, 478.8f}};
// Where the working cup stands under the machine, again by cup number less one. Entries 7 and 8
// are equal, so position alone can't tell which of those two was put there; the tests look at the
// picture's file name for that.
constexpr Vec2 kMachineSpots[] = {{848, 265}, {845, 276}, {845, 283}, {852, 284},
                                  {855, 282}, {851, 283}, {837, 283}, {837, 283}};
constexpr Vec2 kPumpHome{329, 336};

class coffe_counterTest : public gptest::CoffeeCounterTest {
protected:
    /// Turns are played until the bubble orders what `wanted` accepts (a visit has eleven).
    template <class Wanted>
    bool turnUntil(Wanted wanted, Where where = Where::current()) {
        // A turn is played out only when its order is not the wanted one, so on success the
        // accepted order is still untouched and the caller can act on it. After an eleventh
        // unwanted order the helper fails.
        for (int turn = 1; turn <= 11; ++turn) {
            if (!waitForOrder(20, where)) return false;
            if (wanted()) return true;
            if (!playTurn(where)) return false;
        }
        // The failure is reported at the caller's line, carried in by `where`, so a log points at
        // the test that waited and not at this shared loop.
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "never ordered";
        return false;
    }
    bool turnWithLayout(int layout, Where where = Where::current()) {
        return turnUntil([&] { return orderedLayout() == layout; }, where);
    }
    /// The picture in the finger: the sprite above everything that shows a cup in use.
    [[nodiscard]] eng::Sprite* carried(int k) const {
        // Several sprites can show the same cup-in-use picture, the working cup among them. Draw
        // order 100 picks out the one that follows the finger; a null result means no such sprite
        // was found, so callers must check it.
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP2_CC_Shalf_Cup_Use_%d.png", k)))
            if (s->getLocalZOrder() == 100) return s;
        return nullptr;
    }
    [[nodiscard]] size_t played(const std::string& file, size_t mark) const {
        // Counts only what sounded after the mark. Take the mark just before the action under
        // test, or sounds of earlier turns are counted too.
        const std::vector<std::string> sounds = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), file));
    }
    [[nodiscard]] size_t bannerHides(size_t from) const {
        // The calls are copied once so that both iterators belong to the same vector. `from` must
        // be a size read earlier from the same list; a larger number would step past its end.
        const std::vector<std::string> calls = host.calls();
        return static_cast<size_t>(std::count(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
                                              host::requestLine(host::AdCall::Hide_Banner)));
    }
    [[nodiscard]] bool noCustomer() const {
        // All three figures have to be fully transparent. One that has just begun to fade in
        // already counts as a customer.
        for (int look = 1; look <= 3; ++look)
            if (customerFigure(look)->getOpacity() > 0) return false;
        return true;
    }
    /// A shelf cup dragged over the machine is refused: it stays on the shelf and nothing sounds.
    void expectShelfClosed(const char* when) {
        // The ordered cup is tried when there is one, so that a refusal can't be put down to a
        // wrong cup; with no order (0) cup 1 stands in. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        const int k = orderedCup() ? orderedCup() : 1;
        const size_t sounds = harness->soundMark();
        ASSERT_TRUE(cupToMachine(k)) << when;
        EXPECT_TRUE(shelfCup(k)->isVisible()) << when;
        EXPECT_EQ(played("tapbutton.mp3", sounds), 0u) << when;
        EXPECT_FALSE(workingCup()->isVisible()) << when;
        EXPECT_EQ(button()->getTag(), -1) << when;
    }
};

// --- set-up and the first order ----------------------------------------------------------------

TEST_F(coffe_counterTest, SetsUpItsPanelItsHintsAndItsSqueezedFullHeightLayerAndBringsTheCupsIn) {
    // Undoes what the fixture's constructor set, so that the speech intro is played. It has to
    // happen before the counter is opened.
    isLevelClean = false;
    // Any value other than 2 would do here. It shows that opening the counter is what writes the 2
    // checked below.
    how_open = 3;
    openCounter();
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(coffe_counter_setting, nullptr);
    ASSERT_NE(Hand_Coffee_Make, nullptr);
    EXPECT_EQ(coffe_counter_setting->getLocalZOrder(), 2000);
    EXPECT_EQ(Hand_Coffee_Make->getLocalZOrder(), 1000);
    EXPECT_EQ(coffe_counter_setting->coinHolder()->getPosition(), Vec2(655 + 130, 719));
    EXPECT_EQ(coffe_counter_setting->barBackground()->getPosition(), Vec2(800 + 130, 719));
    EXPECT_EQ(layer()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(figureOf("Castle_water.json")->getPosition(), Vec2(0, 556));
    EXPECT_EQ(playingOn(figureOf("Castle_water.json")), "Animation_1");
    EXPECT_EQ(shelfCup(8)->getFileName(), "UP2_CC_Shalf_Cup_7.png") << "cup 8 looks like cup 7";
    EXPECT_EQ(shelfCup(8)->getName(), "Cup_7");
    EXPECT_EQ(shelfCup(7)->getName(), "Cup_7");

    // Cup k of the first six pops in 0.2k s after the entry at 1 s, cups 7 and 8 and the pump later.
    struct Entry {
        // One node that pops in: the time its growth is over, in seconds since the start, and the
        // scale it must then have.
        eng::Sprite* node;
        double done;
        float scale;
    };
    std::vector<Entry> entries;
    // Cup 1 is done at 1 + 0.2 + 0.2 = 1.4 s and cup 6 at 1 + 1.2 + 0.2 = 2.4 s; the last 0.2 s is
    // the growth itself.
    for (int k = 1; k <= 6; ++k) entries.push_back({shelfCup(k), 1 + 0.2 * k + 0.2, 0.55f});
    entries.push_back({shelfCup(7), 2.6, 0.75f});
    entries.push_back({shelfCup(8), 2.8, 0.75f});
    entries.push_back({pump(), 2.8, 1});
    // Just short of 1.2 s, when cup 1 starts to grow, so everything in the list must still have no
    // size.
    harness->advance(1.15);
    for (const Entry& e : entries) EXPECT_EQ(e.node->getScale(), 0) << e.node->getName();
    // The clock can only go forward, so the entries must be visited in order of time. Cup 8 and
    // the pump share 2.8 s, and for the second of them hardly any time is left to advance.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.done < b.done; });
    for (const Entry& e : entries) {
        harness->advance(e.done + kFrame - harness->now());
        EXPECT_FLOAT_EQ(e.node->getScale(), e.scale) << e.node->getName() << " by " << e.done << " s";
    }
    // Six cups, the twin cups 7 and 8 and the pump make nine. The clock stands just after 2.8 s,
    // before the bubble's own pop at 3 s would make it ten.
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 9u) << "one a pop, the bubble's not yet";
    harness->advance(1);
    EXPECT_EQ(timesPlayed("StartingText25.mp3"), 1u);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
}

TEST_F(coffe_counterTest, TheFirstCustomerComesAtOneSecondTheBubbleAtThreeAndTheHandFromTheOrderedCup) {
    openCounter();
    harness->advance(0.95);
    EXPECT_EQ(customerFigure(1)->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_GT(customerFigure(1)->getOpacity(), 0) << "fading in";
    EXPECT_EQ(playingOn(customerFigure(1)), "Fad_IN");
    // Advances to a fixed moment rather than by a fixed step, so rounding in the earlier waits
    // does not add up. At 2.9 s the bubble must still have no size.
    harness->advance(2.9 - harness->now());
    EXPECT_EQ(bubble()->getScale(), 0);
    harness->advance(0.35);
    EXPECT_EQ(bubble()->getScale(), 1);
    const int cup = orderedCup();
    // Has to stop the test on failure, since the cup number less one is used as an index two lines
    // down and 0 would read before the table.
    ASSERT_GE(cup, 1);
    EXPECT_EQ(hand()->getOpacity(), 0) << "until 3.3 s";
    // The waiting hand is 50 left of the ordered cup and 20 above it: for cup 1 that is (148.31,
    // 381.2). It is in place before it can be seen.
    EXPECT_EQ(hand()->getPosition(), kCupHomes[cup - 1] + Vec2(-50, 20));
    harness->advance(0.1);
    EXPECT_EQ(hand()->getOpacity(), 255);
    // The hand appears at 3.3 s and travels for 1 s. The clock is at 3.35 s here, so about 0.95 s
    // is left and a limit of 1.1 s is enough.
    ASSERT_TRUE(advanceUntil([&] { return hand()->getPosition() == Vec2(841.01f, 256.8f); }, 1.1));
    EXPECT_NEAR(harness->now(), 3.3 + 1, 2 * kFrame);
}

// --- the extras by layout ----------------------------------------------------------------------

struct LayoutCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    int layout;
    bool decoration, cream;
};
class coffe_counterLayoutTest : public coffe_counterTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(coffe_counterLayoutTest, TheExtrasComeAsTheLayoutSaysTheDecorationFirst) {
    const LayoutCase& c = GetParam();
    openCounter();
    ASSERT_TRUE(turnWithLayout(c.layout));
    // Read after the turns played to reach this layout, so their coins are already in it and the
    // check after the serve sees this turn's 3 alone.
    const int coins = Total_Coin;
    const int design = orderedDesign();
    ASSERT_TRUE(makeCoffee(orderedCup()));
    const double onTable = harness->now();
    EXPECT_EQ(workingCup()->getPosition(), kTableSpot);
    EXPECT_EQ(workingCup()->getTag(), 20);
    // With no extras the cup becomes ready 0.5 s after it reaches the table. The other layouts
    // first wait for the player, so this timing is checked for the plain one only.
    if (!c.decoration && !c.cream) {
        ASSERT_TRUE(advanceUntil([&] { return cupReady(); }, 1));
        EXPECT_NEAR(harness->now() - onTable, 0.5, 2.5 * kFrame) << "straight to the serve";
    }
    ASSERT_TRUE(waitForHint());
    // Only the layout with both extras has an order to keep. The pump is tried first on purpose:
    // it must be back home with no cream given, and the same pump must still work once the
    // decoration is on.
    if (c.decoration && c.cream) {
        ASSERT_TRUE(dragNode(pump(), screen(kOverTheTable)));
        EXPECT_EQ(pump()->getPosition(), kPumpHome) << "not before the decoration";
        EXPECT_EQ(cream()->getPercentage(), 0);
    }
    if (c.decoration) {
        ASSERT_TRUE(tapThumb(design));
        EXPECT_EQ(decoration()->getOpacity(), 255);
        EXPECT_EQ(decoration()->getFileName(), numbered("UP2_CC_Cup_Decoration_use_%d.png", design));
    } else {
        // The first and the last thumb stand for all six. Opacity 0 shows that no decoration was
        // put on, and the sum of running actions shows that neither thumb even shakes as a wrong
        // one would.
        ASSERT_TRUE(tapNode(thumb(1)));
        ASSERT_TRUE(tapNode(thumb(6)));
        EXPECT_EQ(decoration()->getOpacity(), 0) << "the thumbs never answer";
        EXPECT_EQ(thumb(1)->getNumberOfRunningActions() + thumb(6)->getNumberOfRunningActions(), 0)
            << "no shake";
    }
    if (c.cream) {
        // Marked right before the pump is used, so the single cream sound expected below belongs
        // to this pour.
        const size_t sounds = harness->soundMark();
        ASSERT_TRUE(pumpCream());
        ASSERT_TRUE(advanceUntil([&] { return cream()->getPercentage() == 100; }, 2));
        EXPECT_EQ(played("Cream_Put_Sound.mp3", sounds), 1u);
    }
    ASSERT_TRUE(advanceUntil([&] { return cupReady(); }, 3));
    // Tried once the cup is ready, when no step is left that could still open the pump. It has to
    // be home again and the cream still at 0.
    if (!c.cream) {
        ASSERT_TRUE(dragNode(pump(), screen(kOverTheTable)));
        EXPECT_EQ(pump()->getPosition(), kPumpHome) << "never taken";
        EXPECT_EQ(cream()->getPercentage(), 0);
    }
    ASSERT_TRUE(serveTheCup());
    EXPECT_EQ(Total_Coin, coins + 3);
    // The extras go with the coffee: drained and faded 0.1 s after the serve, in 1 s.
    harness->advance(1.15);
    // The drain starts 0.1 s after the serve and lasts 1 s, so it is over at 1.1 s; the wait of
    // 1.15 s leaves three frames to spare.
    EXPECT_EQ(coffee()->getPercentage(), 0);
    EXPECT_EQ(cream()->getPercentage(), 0);
    EXPECT_EQ(decoration()->getOpacity(), 0);
    // Each comparison adds 0 or 1. Which of the three figures is at the counter depends on the
    // turn, so the test asks only that exactly one of them drinks.
    int drinking = 0;
    for (int look = 1; look <= 3; ++look) drinking += playingOn(customerFigure(look)) == "Drink";
    EXPECT_EQ(drinking, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, coffe_counterLayoutTest,
                         testing::Values(LayoutCase{"DecorationThenCream", 1, true, true},
                                         LayoutCase{"Decoration", 2, true, false},
                                         LayoutCase{"Plain", 3, false, false},
                                         LayoutCase{"Cream", 4, false, true}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// --- cups ----------------------------------------------------------------------------------------

TEST_F(coffe_counterTest, AnOrderForCupSevenOrEightTakesEitherAndTheWorkingCupShowsThePickedOne) {
    openCounter();
    ASSERT_TRUE(turnUntil([&] { return orderedCup() >= 7; }));
    // Takes the twin that was not ordered. Dragging the ordered one would pass even if the two
    // were not interchangeable.
    const int other = orderedCup() == 7 ? 8 : 7;
    ASSERT_TRUE(cupToMachine(other));
    ASSERT_TRUE(workingCup()->isVisible()) << "cup " << other << " for an order of cup " << orderedCup();
    EXPECT_EQ(workingCup()->getFileName(), numbered("UP2_CC_Shalf_Cup_Use_%d.png", other));
    EXPECT_EQ(coffee()->getSprite()->getFileName(), numbered("UP2_CC_Shalf_Cup_Coffee_%d.png", other));
    EXPECT_EQ(workingCup()->getPosition(), kMachineSpots[other - 1]);
    EXPECT_TRUE(shelfCup(other)->isVisible()) << "back on the shelf";
    // The turn is played to its end because being let under the machine is not enough: the twin
    // must also be accepted at the serve and paid with the usual 3 coins.
    const int coins = Total_Coin;
    ASSERT_TRUE(finishOrder());
    EXPECT_EQ(Total_Coin, coins + 3);
}

struct MissCase {
    const char* name;
    bool rightCup;
    // In the stall layer's points; the test turns it into a screen point before the finger goes
    // there.
    Vec2 letGo;
};
class coffe_counterMissTest : public coffe_counterTest, public testing::WithParamInterface<MissCase> {};

TEST_P(coffe_counterMissTest, TheCupFliesBackToItsShelfSpotInATenthOfASecondWithNoSound) {
    const MissCase& c = GetParam();
    openCounter();
    ASSERT_TRUE(waitForOrder());
    // Another cup than the ordered one and its twin.
    const int k = c.rightCup ? orderedCup() : (orderedCup() % 6) + 1;
    // Marked before the pick, not before the release, so the list compared below holds the pick's
    // tap and would also show any sound made by the drop or the flight.
    const size_t sounds = harness->soundMark();
    ASSERT_TRUE(dragNode(shelfCup(k), screen(c.letGo)));
    eng::Sprite* finger = carried(k);
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(shelfCup(k)->isVisible()) << "in the finger";
    const double released = harness->now();
    Vec2 lastShown = finger->getPosition();
    ASSERT_TRUE(advanceUntil(
        [&] {
            // The position is noted only in frames where the picture is shown. What it is set to
            // once hidden is no part of the flight and would spoil the distance check.
            if (finger->isVisible()) lastShown = finger->getPosition();
            return !finger->isVisible();
        },
        0.5));
    EXPECT_NEAR(harness->now() - released, 0.1, 2.5 * kFrame);
    // From over the machine to the homes of cups 1 to 6 it is about 620 to 740 points. At an even
    // pace over six frames that is 105 to 125 a frame, so 150 allows for the last frame before
    // home.
    EXPECT_LT((lastShown - kCupHomes[k - 1]).length(), 150) << "a frame of the flight from home";
    EXPECT_TRUE(shelfCup(k)->isVisible()) << "on the shelf again";
    EXPECT_FALSE(workingCup()->isVisible());
    EXPECT_EQ(button()->getTag(), -1);
    EXPECT_EQ(harness->soundsSince(sounds), std::vector<std::string>{"tapbutton.mp3"}) << "the pick's only";
    EXPECT_FALSE(Hand_Coffee_Make->arrow()->isVisible());
    // A refused drop must leave the order open, so the right cup is tried straight after it in the
    // same turn.
    ASSERT_TRUE(cupToMachine(orderedCup()));
    EXPECT_TRUE(workingCup()->isVisible()) << "the right cup is taken after it";
}

INSTANTIATE_TEST_SUITE_P(Drops, coffe_counterMissTest,
                         testing::Values(MissCase{"AnotherCupOverTheMachine", false, {840, 218}},
                                         MissCase{"TheRightCupBesideTheMachine", true, {700, 150}}),
                         [](const testing::TestParamInfo<MissCase>& info) { return info.param.name; });

// --- the button and the drops off their targets ------------------------------------------------

TEST_F(coffe_counterTest, TheButtonAnswersOnceATurnAndEveryMissedDropGoesBackWithoutAHint) {
    openCounter();
    // Layout 4 wants cream but no decoration, so one turn takes in every drop tested here: the
    // filled cup, the pump and the ready cup.
    ASSERT_TRUE(turnWithLayout(4));
    // This mark serves all three counts of the button's beep: 0 with no cup, 1 after the real
    // press and still 1 after another tap.
    const size_t sounds = harness->soundMark();
    ASSERT_TRUE(tapNode(button()));
    EXPECT_EQ(played("beep_01.mp3", sounds), 0u) << "no cup under the machine";
    ASSERT_TRUE(cupToMachine(orderedCup()));
    ASSERT_TRUE(pressTheButton());
    EXPECT_EQ(played("beep_01.mp3", sounds), 1u);
    harness->advance(0.6);
    EXPECT_TRUE(lastPlaying("Pour water.mp3"));
    EXPECT_FLOAT_EQ(picture("UP2_CC_machine_handle.png")->getRotation(), -30);
    ASSERT_TRUE(tapNode(button()));
    EXPECT_EQ(played("beep_01.mp3", sounds), 1u) << "once a turn";

    // The filled cup let go off the table spot stands under the machine again.
    ASSERT_TRUE(filledCupTo(kBesideTheMachine));
    // The missed drop costs nothing: the cup is at its machine spot again and the coffee still at
    // 100, so it can be dragged a second time without pressing the button.
    EXPECT_EQ(workingCup()->getPosition(), kMachineSpots[orderedCup() - 1]);
    EXPECT_EQ(coffee()->getPercentage(), 100);
    harness->advance(1);
    EXPECT_FALSE(hinting());
    ASSERT_TRUE(filledCupTo());

    // The pump let go off it goes home.
    ASSERT_TRUE(waitForHint());
    ASSERT_TRUE(dragNode(pump(), screen({250, 150})));
    // Picking the pump up changes more than its place, so all three are checked: position, idle
    // picture and draw order 5. One left over would show on the next pick.
    EXPECT_EQ(pump()->getPosition(), kPumpHome);
    EXPECT_EQ(pump()->getFileName(), "UP2_CC_cream_tunmb.png");
    EXPECT_EQ(pump()->getLocalZOrder(), 5);
    harness->advance(1);
    EXPECT_FALSE(hinting());
    ASSERT_TRUE(dragNode(pump(), screen(kOverTheTable)));
    ASSERT_TRUE(advanceUntil([&] { return cream()->getPercentage() == 100; }, 2));

    // The ready cup let go beside the customer is back on the table spot, still ready.
    ASSERT_TRUE(advanceUntil([&] { return cupReady() && harness->reach(workingCup()); }, 3));
    ASSERT_TRUE(dragNode(workingCup(), screen({300, 200})));
    EXPECT_EQ(workingCup()->getPosition(), kTableSpot) << "at once";
    EXPECT_TRUE(cupReady());
    const int coins = Total_Coin;
    // A second is let pass so that a hint or a payment that came late, and not at the release
    // itself, would be caught too.
    harness->advance(1);
    EXPECT_FALSE(hinting());
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(serveTheCup());
    EXPECT_EQ(Total_Coin, coins + 3);
}

// --- the thumbs ----------------------------------------------------------------------------------

TEST_F(coffe_counterTest, AWrongThumbShakesAndASecondTapWithinHalfASecondIsIgnored) {
    openCounter();
    ASSERT_TRUE(turnWithLayout(2));
    const int design = orderedDesign();
    // The next thumb, going round: design 3 gives 4 and design 6 gives 1, so it is a valid thumb
    // and differs from the ordered one.
    const int wrong = design % 6 + 1;
    ASSERT_TRUE(makeCoffee(orderedCup()));
    ASSERT_TRUE(tapThumb(wrong));
    EXPECT_EQ(decoration()->getOpacity(), 0);
    harness->advance(0.05);
    EXPECT_NE(thumb(wrong)->getRotation(), 0) << "shaking";
    // The right thumb is tapped here on purpose. It would be accepted at any other time, so only
    // the lock-out can explain that no decoration appears.
    ASSERT_TRUE(tapNode(thumb(design)));
    EXPECT_EQ(decoration()->getOpacity(), 0) << "within 0.5 s of the last tap";
    ASSERT_TRUE(advanceUntil([&] { return thumb(wrong)->getNumberOfRunningActions() == 0; }, 0.3));
    EXPECT_EQ(thumb(wrong)->getRotation(), 0) << "shaken twice and back";
    // Half a second from here is past the lock-out whether it runs from the first tap or from the
    // ignored one.
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(thumb(design)));
    EXPECT_EQ(decoration()->getOpacity(), 255);
    ASSERT_TRUE(advanceUntil([&] { return cupReady(); }, 1));
}

// --- the shelf between orders ------------------------------------------------------------------

TEST_F(coffe_counterTest,
       TheShelfGivesNoCupWhileACupIsInUseNorForEightSecondsAfterAServeNorBeforeTheNextOrder) {
    openCounter();
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(waitForOrder());
        const int ordered = orderedCup();
        ASSERT_TRUE(cupToMachine(ordered));
        const size_t sounds = harness->soundMark();
        // Another cup while one is in use: order 3 gives 4, order 6 gives 1, and orders 7 and 8
        // give 2 and 3, so the twin is not picked by chance.
        ASSERT_TRUE(cupToMachine(ordered % 6 + 1));
        EXPECT_EQ(played("tapbutton.mp3", sounds), 0u) << "a cup is in use";
        ASSERT_TRUE(finishOrder());
        const double served = harness->now();
        ASSERT_TRUE(advanceUntil([&] { return !workingCup()->isVisible(); }, 4));
        harness->advance(0.5);
        expectShelfClosed("the served cup gone");
        // The eight seconds are an action running on the table node, so the wait is over when the
        // table has no action left. It is timed from the serve, not from the moment the cup
        // vanished.
        ASSERT_TRUE(advanceUntil([&] { return table()->getNumberOfRunningActions() == 0; }, 8));
        EXPECT_NEAR(harness->now() - served, 8, 2.5 * kFrame) << "the table's wait";
        // The next customer may already be fading in when the wait ends, and then an order could
        // follow at once. The shelf is checked only while all three figures are still invisible.
        if (noCustomer()) expectShelfClosed("the next customer not come yet");
    }
}

// --- the banner and the back key ---------------------------------------------------------------

TEST_F(coffe_counterTest, TheBannerIsHiddenEverySecondWhileTheCounterIsOnScreenAndNeverAfter) {
    openCounter();
    const size_t mark = host.calls().size();
    // The hides fall at 1, 2 and 3 s; the extra 0.05 s makes sure that the third one is in the
    // count.
    harness->advance(3.05);
    EXPECT_EQ(bannerHides(mark), 3u);
    // An empty scene takes the counter's place. The mark is taken 0.1 s later, when the change is
    // over, and the 3 s after it would hold three more hides if the timer had outlived the
    // counter.
    harness->run(eng::Scene::create());
    harness->advance(0.1);
    const size_t gone = host.calls().size();
    harness->advance(3);
    EXPECT_EQ(bannerHides(gone), 0u);
}

TEST_F(coffe_counterTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(coffe_counter::createScene());
}

}  // namespace
