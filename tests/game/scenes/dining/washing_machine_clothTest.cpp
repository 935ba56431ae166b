// The washing machine played as a child would: its eleven steps in their order, each opening the
// next, and what a tap before its turn, a cloth dropped short, a pour with the finger still down
// and the wash's clock do.
#include "scenes/dining/washing_machine_cloth.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PersistedKeys.h"
#include "game/scenes/dining/DiningPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Drives the laundry scene through the harness and reads it from outside: the opacities of the
// door, buttons and bottles tell whose turn it is, and the counts of played sounds tell what was
// accepted. The tests that measure time start a step with touchNow, which lets no frame pass, so
// harness->now() read right after it is the moment the step began. The others use the inherited
// helpers.
class washing_machine_clothTest : public gptest::DiningPlayTest {
protected:
    /// The game; touches are on at once.
    Laundry openLaundry() {
        harness->run(washing_machine_cloth::createScene());
        harness->step();
        return findLaundry();
    }
    // The count runs over the whole test, so a check takes it before and after an action and
    // compares the two.
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }

    /// A finger down on the node where a child sees it and at once where it goes (and up): what it
    /// starts starts now, with no frame in between.
    bool touchNow(const eng::Node* node, std::optional<Vec2> to = {}, std::optional<Vec2> at = {}) {
        // A node that cannot be touched is reported here with its reason, and false goes back so
        // that the caller's ASSERT_TRUE stops the test.
        Harness::TouchResult r = harness->reach(node, at);
        if (!r) {
            ADD_FAILURE() << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        if (to) harness->touchMove(0, *to);
        // The finger lifts where it last was. Without a target that is the point it came down on,
        // which makes a tap; with one, the whole drag is a single jump.
        harness->touchUp(0, to ? *to : r.point);
        return true;
    }
    bool doorNow(const Laundry& l) { return touchNow(l.door, {}, Vec2{100, 180}); }

    /// The opacities that carry the machine's state.
    struct State {
        // A button stands at 255 before its turn, 254 when it may be pressed and 253 once pressed.
        // The door goes 255 (may be opened), 254 (loading), 253 (may be shut), 250 (shut), 255
        // (may be opened again), 250 (unloading). A bottle is at 255 when it may be poured and at
        // 150 otherwise, though the powder already shows 255 before it has slid in.
        int door, cloth, water, shine, powder, shineBottle;
        bool operator==(const State&) const = default;
    };
    [[nodiscard]] static State stateOf(const Laundry& l) {
        // The values follow the order in which State declares its members. All six are int, so two
        // swapped ones would still compile and only make the comparisons wrong.
        return {l.door->getOpacity(),        l.clothButton->getOpacity(), l.waterButton->getOpacity(),
                l.shineButton->getOpacity(), l.powder->getOpacity(),      l.shine->getOpacity()};
    }
    // State has no stream operator, so a failed EXPECT_EQ would show it as raw bytes; this text is
    // added to the message to make the six values readable.
    [[nodiscard]] static std::string describe(const State& s) {
        return "door " + std::to_string(s.door) + ", cloth " + std::to_string(s.cloth) + ", water " +
               std::to_string(s.water) + ", shine " + std::to_string(s.shine) + ", powder " +
               std::to_string(s.powder) + ", shine bottle " + std::to_string(s.shineBottle);
    }
    /// The loading up to the seventh cloth's drop, that one left out.
    bool loadSix(const Laundry& l) {
        if (!tapWhen(l.door, 255, 1)) return false;
        // The seventh cloth is left to the caller because its drop ends the loading and starts the
        // side panel's timing. A test picks carryCloth or touchNow for it, depending on whether it
        // needs the exact moment.
        for (int k = 0; k < 6; ++k)
            if (!carryCloth(l.basket[static_cast<size_t>(k)], kDrumDrop)) return false;
        return true;
    }
};

TEST_F(washing_machine_clothTest, TheElevenStepsEachOpenTheNextAtItsTime) {
    Laundry l = openLaundry();
    eng::Sprite* sidePanel = picture("Tile_Puzzle_side_Panel.png");
    // Taken before the first step, while the panel is still out. The second step counts as
    // finished once the panel has left this position.
    const Vec2 panelAway = sidePanel->getPosition();
    // One row of the playthrough. Each row's after equals the next row's before, so a changed
    // opacity has to be changed in both rows.
    struct Step {
        const char* what;
        std::function<bool()> play;  // the tap or the drags; what it starts starts as it returns
        State before;
        // Zero means the next step is open at once; such a row is checked only shortly after the
        // play and has no "too early" check.
        double opensAfter;  // from the play until the next step can be played
        // Called twice for rows with a wait, once just before and once just after the opening
        // time, so it may only look and must not touch anything.
        std::function<bool()> nextOpen;
        State after;  // once the next step is open
        // Bursts heard from the play to the end of the row's checks. Over the rows they add up to
        // 1 + 7 + 1 + 1 + 1 + 7 = 18, the number the coins are checked against at the end.
        size_t bursts;
    };
    const Step steps[] = {
        {"the door tapped open",
         [&] { return doorNow(l); },
         {255, 255, 255, 255, 255, 150},
         0,
         [&] { return bool(harness->reach(l.basket[0])); },
         {254, 255, 255, 255, 255, 150},
         1},
        {"seven clothes into the drum",
         [&] {
             for (int k = 0; k < 6; ++k)
                 if (!carryCloth(l.basket[static_cast<size_t>(k)], kDrumDrop)) return false;
             // The last cloth goes in without a frame in between, so the one second until the
             // panel moves is counted from the drop itself.
             return touchNow(l.basket[6], kDrumDrop);
         },
         {254, 255, 255, 255, 255, 150},
         1,
         [&] { return sidePanel->getPosition() != panelAway; },
         {254, 255, 255, 255, 255, 150},
         7},
        {"the side panel comes in",
         [] { return true; },
         {254, 255, 255, 255, 255, 150},
         1.1,
         [&] { return l.powder->getNumberOfRunningActions() == 0 && harness->reach(l.powder); },
         {254, 255, 255, 255, 255, 150},
         0},
        {"the powder poured",
         [&] { return touchNow(l.powder, kPourFrom); },
         {254, 255, 255, 255, 255, 150},
         5.5,
         [&] { return l.shine->getOpacity() == 255 && harness->reach(l.shine); },
         {254, 255, 255, 255, 150, 255},
         1},
        {"the shine poured",
         [&] { return touchNow(l.shine, kPourFrom); },
         {254, 255, 255, 255, 150, 255},
         6,
         [&] { return l.door->getOpacity() == 253 && harness->reach(l.door); },
         {253, 255, 255, 255, 150, 150},
         0},
        {"the door tapped shut",
         [&] { return doorNow(l); },
         {253, 255, 255, 255, 150, 150},
         2,
         [&] { return l.waterButton->getOpacity() == 254; },
         {250, 255, 254, 255, 150, 150},
         0},
        {"the water button",
         [&] { return touchNow(l.waterButton); },
         {250, 255, 254, 255, 150, 150},
         3,
         [&] { return l.shineButton->getOpacity() == 254; },
         {250, 255, 253, 254, 150, 150},
         1},
        {"the shine button",
         [&] { return touchNow(l.shineButton); },
         {250, 255, 253, 254, 150, 150},
         9,
         [&] { return l.clothButton->getOpacity() == 254; },
         {250, 254, 253, 253, 150, 150},
         1},
        {"the cloth button",
         [&] { return touchNow(l.clothButton); },
         {250, 254, 253, 253, 150, 150},
         0,
         [&] { return l.door->getOpacity() == 255; },
         {255, 253, 253, 253, 150, 150},
         0},
        {"the door tapped open again",
         [&] { return doorNow(l); },
         {255, 253, 253, 253, 150, 150},
         0,
         [&] { return bool(harness->reach(l.inside[0])); },
         {250, 253, 253, 253, 150, 150},
         0},
        {"seven clean clothes into the basket",
         [&] {
             for (int k = 0; k < 6; ++k)
                 if (!carryCloth(l.inside[static_cast<size_t>(k)], kBasketDrop)) return false;
             // As with the loading, the last drop is the moment from which the second until the
             // ending is measured.
             return touchNow(l.inside[6], kBasketDrop);
         },
         {250, 253, 253, 253, 150, 150},
         1,
         [&] { return timesPlayed("ending particle.mp3") == 1; },
         {250, 253, 253, 253, 150, 150},
         7},
    };
    static_assert(std::size(steps) == 11);

    // The planned opening time of the previous row. It differs from harness->now(), which is
    // already at least 0.05 s later when the next row begins.
    double lastOpened = harness->now();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(stateOf(l), step.before) << describe(stateOf(l));
        const size_t burstsBefore = bursts();
        // Later rows build on this one, so a step that cannot be played ends the test instead of
        // filling it with follow-up failures.
        ASSERT_TRUE(step.play());
        // A step with nothing to play starts where the one before opened it.
        const double start =
            std::string(step.what) == "the side panel comes in" ? lastOpened : harness->now();
        // The next step must still be closed 0.05 s before its time and open 0.05 s after it: the
        // powder's 5.5 s is checked at 5.45 s and 5.55 s. A row with zero has no earlier moment to
        // look at.
        if (step.opensAfter > 0.1) {
            // The time already gone since start is taken off. For the side panel, 0.05 s have
            // passed since it began to move, so this advances 1.1 - 0.05 - 0.05 = 1.0 s.
            harness->advance(start + step.opensAfter - 0.05 - harness->now());
            EXPECT_FALSE(step.nextOpen()) << "too early";
        }
        harness->advance(start + step.opensAfter + 0.05 - harness->now());
        EXPECT_TRUE(step.nextOpen());
        lastOpened = start + step.opensAfter;
        EXPECT_EQ(stateOf(l), step.after) << describe(stateOf(l));
        // A row that opens the next step at once has run for only 0.05 s here; it gets 0.2 s more
        // before its bursts are counted. lastOpened is set above and is not moved by this.
        if (step.opensAfter < 0.2) harness->advance(0.2);
        EXPECT_EQ(bursts() - burstsBefore, step.bursts);
    }
    EXPECT_TRUE(setting_washing_machine->isFanOpen()) << "the end-of-level menu";
    // Three coins for each of the 18 bursts in the table, 54 in all.
    EXPECT_EQ(Total_Coin, 3 * 18);
    // Finishing the laundry marks no room as done, neither in the store nor in the running game's
    // flags.
    for (int room = 0; room < kRoomCount; ++room) {
        EXPECT_FALSE(harness->store().getBoolForKey(levelDoneKey(room).c_str())) << room;
        EXPECT_FALSE(isLevel_Done[room]) << room;
    }
    EXPECT_EQ(picture("Washing_Machine_thumb.png") != nullptr, true);
    EXPECT_EQ(l.door->getFileName(), "machine_door_Close.png");
}

TEST_F(washing_machine_clothTest, TheDoorAndTheButtonsDoNothingBeforeTheirTurn) {
    Laundry l = openLaundry();
    // Taps on what may not be tapped: no tap sound, no new picture, no new state.
    auto expectDeaf = [&](const char* when, std::initializer_list<const eng::Sprite*> nodes) {
        SCOPED_TRACE(when);
        for (const eng::Sprite* node : nodes) {
            // Sound count, state and picture are taken anew for each node, so a failure names the
            // node that reacted and does not spill over to the next one.
            const size_t before = taps();
            const State state = stateOf(l);
            const std::string file = node->getFileName();
            if (node == l.door)
                harness->tap(harness->centreOf(l.door) + Vec2{0, 80});
            else
                harness->tap(harness->centreOf(node));
            EXPECT_EQ(taps(), before) << file;
            EXPECT_EQ(stateOf(l), state) << file << ": " << describe(stateOf(l));
            EXPECT_EQ(node->getFileName(), file);
        }
    };
    expectDeaf("at the start", {l.clothButton, l.waterButton, l.shineButton});
    // With six clothes in, the door stands at 254, open but not yet to be shut. The seventh is
    // held back so that the loading is still going on during these taps.
    ASSERT_TRUE(loadSix(l));
    expectDeaf("while loading", {l.door, l.clothButton, l.waterButton, l.shineButton});
    ASSERT_TRUE(carryCloth(l.basket[6], kDrumDrop));
    ASSERT_TRUE(pourItem(l.powder, 5.5));
    ASSERT_TRUE(pourItem(l.shine, 6));
    ASSERT_TRUE(advanceUntil([&] { return l.door->getOpacity() == 253; }, 1));
    expectDeaf("with the shine in", {l.clothButton, l.waterButton, l.shineButton});
    ASSERT_TRUE(tapDoor(l));
    // The water button gets its turn two seconds after the door shuts, so these taps have to
    // follow the shutting directly.
    expectDeaf("shut, before the water button's turn", {l.door, l.waterButton, l.shineButton, l.clothButton});
    ASSERT_TRUE(tapWhen(l.waterButton, 254, 3));
    expectDeaf("the water running", {l.door, l.waterButton, l.shineButton, l.clothButton});
    ASSERT_TRUE(tapWhen(l.shineButton, 254, 4));
    expectDeaf("washing", {l.door, l.waterButton, l.shineButton, l.clothButton});
    // The wash takes nine seconds from the shine button, so the wait has to allow for more than
    // that.
    ASSERT_TRUE(tapWhen(l.clothButton, 254, 10));
    expectDeaf("washed", {l.waterButton, l.shineButton, l.clothButton});
    ASSERT_TRUE(tapDoor(l));
    expectDeaf("unloading", {l.door, l.waterButton, l.shineButton, l.clothButton});
}

TEST_F(washing_machine_clothTest, AClothDroppedShortJumpsBackAndCanBeTakenAgain) {
    Laundry l = openLaundry();
    ASSERT_TRUE(tapWhen(l.door, 255, 1));
    const Vec2 home = l.basket[0]->getPosition();
    // Near the drum, but the cloth's middle square misses the target's.
    ASSERT_TRUE(dragNode(l.basket[0], kDrumDrop + Vec2{-40, 0}));
    EXPECT_EQ(l.basket[0]->getPosition(), home) << "at once";
    // Besides its position, the cloth gets back the drawing order it has in the basket.
    EXPECT_EQ(l.basket[0]->getLocalZOrder(), 3);
    EXPECT_TRUE(l.basket[0]->isVisible());
    EXPECT_FALSE(l.inside[0]->isVisible());
    // Opening the door brought these three coins. The short drop added none, and the good drop
    // below raises the total to six.
    EXPECT_EQ(Total_Coin, 3) << "the door's burst only";
    ASSERT_TRUE(carryCloth(l.basket[0], kDrumDrop));
    EXPECT_FALSE(l.basket[0]->isVisible());
    EXPECT_TRUE(l.inside[0]->isVisible());
    // One sound after two drops shows that the short one was silent.
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 6);

    // The same for a clean cloth on its way out.
    for (int k = 1; k < 7; ++k) ASSERT_TRUE(carryCloth(l.basket[static_cast<size_t>(k)], kDrumDrop));
    ASSERT_TRUE(washAndOpen(l));
    const Vec2 inside = l.inside[0]->getPosition();
    ASSERT_TRUE(dragNode(l.inside[0], kBasketDrop + Vec2{60, 0}));
    EXPECT_EQ(l.inside[0]->getPosition(), inside);
    EXPECT_TRUE(l.inside[0]->isVisible());
    ASSERT_TRUE(carryCloth(l.inside[0], kBasketDrop));
    EXPECT_FALSE(l.inside[0]->isVisible());
    // The basket's own sprite, hidden since the loading, comes back under the same index at its
    // old place with the clean picture, while the one in the drum is hidden.
    EXPECT_TRUE(l.basket[0]->isVisible());
    EXPECT_EQ(l.basket[0]->getPosition(), home);
    EXPECT_EQ(l.basket[0]->getFileName(), "basket_clean_1.png");
}

TEST_F(washing_machine_clothTest, OfTheTwoClothesOnOnePlaceTheLowerIndexIsTakenFirst) {
    Laundry l = openLaundry();
    ASSERT_TRUE(tapWhen(l.door, 255, 1));
    // The test rests on these two clothes sharing one place; if the layout changes, it stops here
    // instead of failing in a misleading way below.
    ASSERT_EQ(l.basket[2]->getPosition(), l.basket[3]->getPosition());
    // Read once before either cloth is moved, so both drags start from exactly the same point.
    const Vec2 shared = harness->centreOf(l.basket[3]);
    harness->drag(shared, kDrumDrop);
    EXPECT_TRUE(l.inside[2]->isVisible());
    EXPECT_FALSE(l.inside[3]->isVisible());
    harness->advance(0.1);
    harness->drag(shared, kDrumDrop);
    EXPECT_TRUE(l.inside[3]->isVisible());
    // Three coins for the door and three for each of the two clothes.
    EXPECT_EQ(Total_Coin, 9);
}

TEST_F(washing_machine_clothTest, ThePowderAndTheShineCannotBeTakenWhileTheySlideOrBeforeTheirTurn) {
    Laundry l = openLaundry();
    ASSERT_TRUE(loadSix(l));
    // The slide times below count from this drop, so it is made without a frame in between.
    ASSERT_TRUE(touchNow(l.basket[6], kDrumDrop));
    const size_t before = taps();
    harness->advance(1.8);  // the powder slides in from 1.6 s to 2.1 s
    // Makes sure the drag really falls into the slide. The powder's opacity is 255 both now and
    // when it can be taken, so only the running action tells the two apart.
    ASSERT_GT(l.powder->getNumberOfRunningActions(), 0u);
    harness->drag(harness->centreOf(l.powder), kPourFrom);
    EXPECT_EQ(taps(), before);
    EXPECT_EQ(l.powder->getOpacity(), 255);
    harness->advance(1);  // the shine slides in from 2.2 s to 2.7 s
    ASSERT_EQ(l.shine->getNumberOfRunningActions(), 0u);
    harness->drag(harness->centreOf(l.shine), kPourFrom);
    EXPECT_EQ(taps(), before) << "the shine waits for the powder";
    EXPECT_EQ(l.shine->getOpacity(), 150);
    // The door stays in its loading state, because only the poured shine gives it its turn to
    // shut.
    EXPECT_EQ(l.door->getOpacity(), 254);

    // Taken and let go short of the drum, the powder goes back home at once.
    const Vec2 home = l.powder->getPosition();
    ASSERT_TRUE(dragNode(l.powder, Vec2{400, 500}));
    // The tap sound belongs to picking an item up, so it is heard even though the powder is then
    // let go too early.
    EXPECT_EQ(taps(), before + 1);
    EXPECT_EQ(l.powder->getPosition(), home);
    EXPECT_EQ(l.powder->getOpacity(), 255);
    // One burst for the door and one for each of the seven clothes: eight times three coins.
    EXPECT_EQ(Total_Coin, 3 * 8) << "no pour, no burst";
}

// A pour holds every touch and the back key for its length: the finger still down is heard no more,
// and its lift after the pour finds nothing in hand.
TEST_F(washing_machine_clothTest, APourHoldsTouchesAndTheBackKeyAndAFingerHeldThroughItRunsAsOneLifted) {
    Laundry l = openLaundry();
    ASSERT_TRUE(loadSix(l));
    ASSERT_TRUE(carryCloth(l.basket[6], kDrumDrop));
    struct PourCase {
        const char* what;
        eng::Sprite* item;
        double seconds;
        Vec2 home;
    };
    // The powder has to come first, since the shine can be taken only after the powder's pour is
    // over.
    for (const PourCase& c :
         {PourCase{"powder", l.powder, 5.5, {102, 480}}, PourCase{"shine", l.shine, 6, {110, 243}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(advanceUntil(
            [&] {
                return c.item->getOpacity() == 255 && !c.item->getNumberOfRunningActions() &&
                       harness->reach(c.item);
            },
            4));
        Harness::TouchResult r = harness->reach(c.item);
        harness->touchDown(0, r.point);
        harness->touchMove(0, kPourFrom);
        // The pour starts when the item is moved onto the pouring point, not when the finger
        // lifts, so the time is taken right after that move.
        const double poured = harness->now();
        // Counted after the pick-up, whose own tap sound is thereby left out; nothing later in the
        // pour may add another.
        const size_t tapsBefore = taps();
        // The finger wanders on; the back key is pressed.
        for (int frame = 0; frame < 60; ++frame) {
            harness->touchMove(0, kPourFrom + Vec2(-static_cast<float>(frame) * 3, 0));
            harness->step();
        }
        harness->back();
        // One second has passed in the loop. This advance and the step after the second back press
        // bring the time to 0.1 s before the pour's end: for the powder 1 + 4.383 + 0.017 = 5.4 s.
        // The back key is thus tried early and late in the pour.
        harness->advance(c.seconds - 1.1 - 1.0 / 60);
        harness->back();
        harness->step();
        EXPECT_FALSE(isExitPopupVisible);
        EXPECT_FALSE(harness->reach(l.door)) << "touches are still off";
        // The door, unreachable a moment ago, serves as the probe: touches are back on as soon as
        // it can be reached.
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(l.door)); }, 0.2));
        EXPECT_NEAR(harness->now() - poured, c.seconds, 2.0 / 60);
        harness->touchMove(0, Vec2{300, 300});
        harness->step();
        // Only now does the finger lift. The pour has already let go of the item, so this must
        // neither sound a tap nor drop the item somewhere.
        harness->touchUp(0, Vec2{300, 300});
        EXPECT_EQ(taps(), tapsBefore);
        harness->advance(0.6);
        EXPECT_EQ(c.item->getPosition(), c.home) << "back home, whatever the finger did";
        EXPECT_EQ(c.item->getOpacity(), 150);
        EXPECT_FALSE(isExitPopupVisible);
    }
    EXPECT_EQ(l.door->getOpacity(), 253);
    // The same key that did nothing during the pours opens the popup now, which shows that the
    // pours were holding it.
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1)) << "the back key is back";
    // The door, seven clothes and the powder make nine bursts; pouring the shine brings none.
    EXPECT_EQ(Total_Coin, 3 * 9);
}

// The clock ticks once a frame from 1 s after the shine button, so it reaches "00 : 00" long before
// the drum stops; the wash ends on its own time.
TEST_F(washing_machine_clothTest, TheClockRunsDownOnceAFrameAndTheWashEndsNineSecondsAfterTheShineButton) {
    Laundry l = openLaundry();
    ASSERT_TRUE(loadSix(l) && carryCloth(l.basket[6], kDrumDrop) && pourAndShut(l));
    ASSERT_TRUE(tapWhen(l.waterButton, 254, 3));
    // Waits for the button without pressing it, so that touchNow can press it at a known moment.
    ASSERT_TRUE(advanceUntil([&] { return l.shineButton->getOpacity() == 254; }, 4));
    // The starting text has no spaces around the colon, while the running clock writes them; the
    // strings compared here have to keep that difference.
    EXPECT_EQ(l.clock->getString(), "03:00");
    ASSERT_TRUE(touchNow(l.shineButton));
    const double pressed = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return l.clock->getString() != "03:00"; }, 2));
    // The tick can be seen only at a frame's end, so it may be up to one frame late; the tiny
    // extra covers rounding.
    EXPECT_NEAR(harness->now() - pressed, 1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(l.clock->getString(), "02 : 59");
    EXPECT_EQ(l.clockPlate->getPosition(), Vec2(884, 710));
    harness->step();
    EXPECT_EQ(l.clock->getString(), "02 : 58");
    // "02 : 58" stands for 178 ticks left, and 177 frames bring it down to one.
    harness->steps(177);
    EXPECT_EQ(l.clock->getString(), "00 : 01");
    harness->step();
    EXPECT_EQ(l.clock->getString(), "00 : 00");
    // The clock reached zero about 4 s after the press. Two seconds more show that it does not run
    // below zero, and at about 6 s the nine-second wash is still going.
    harness->advance(2);
    EXPECT_EQ(l.clock->getString(), "00 : 00");
    EXPECT_EQ(l.clothButton->getOpacity(), 255) << "the drum still turns";
    ASSERT_TRUE(advanceUntil([&] { return l.clothButton->getOpacity() == 254; }, 8));
    EXPECT_NEAR(harness->now() - pressed, 9, 1.0 / 60 + 1e-6);
    EXPECT_EQ(l.clock->getString(), "00 : 00");
    EXPECT_EQ(l.inside[0]->getFileName(), "machine_clean_1.png");
}

TEST_F(washing_machine_clothTest, EighteenBurstsAndNoRoomKeyOverTheWholeWash) {
    Laundry l = openLaundry();
    // A baseline, so that only bursts from the wash itself are counted.
    const size_t startBursts = bursts();
    ASSERT_TRUE(washTheClothes(l));
    // The ending comes one second after the last clean cloth is dropped.
    harness->advance(1.1);
    EXPECT_EQ(bursts() - startBursts, 18u);
    EXPECT_EQ(Total_Coin, 54);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 54);
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone4"));
    // Seven clothes into the drum and seven into the basket, one sound each.
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 14u);
    EXPECT_EQ(timesPlayed("pour_water.mp3"), 3u);
    EXPECT_TRUE(setting_washing_machine->isFanOpen());
}

TEST_F(washing_machine_clothTest, TheGameTakesTheTopRowLayoutSpeaksNotAndAsksForNoAdvertisement) {
    // Both globals are first set to the opposite of what is expected, so the checks below pass
    // only if opening the scene writes them.
    isLevelClean = false;
    how_open = 1;
    openLaundry();
    EXPECT_EQ(how_open, 0);
    EXPECT_TRUE(isLevelClean);
    // Gives a spoken starting text time to begin before its absence is checked.
    harness->advance(4);
    EXPECT_EQ(timesPlayed("StartingText5.mp3") + timesPlayed("StartingText6.mp3"), 0u);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
}

TEST_F(washing_machine_clothTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(washing_machine_cloth::createScene());
}

}  // namespace
