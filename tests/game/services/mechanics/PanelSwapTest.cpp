// The panel swap on its own: two panels taking turns, the leaving one down first, and a swap asked
// while another is under way ending as that one alone.
#include "services/mechanics/PanelSwap.h"

#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Puts two bare layers on a test stage, hands them to one swap, steps the clock and reads
// positions and played sounds. A swap runs on one timeline: the delay, then the leaving panel's
// move, with the rising panel setting off a gap after that move began. A gap equal to the move
// time therefore makes the moves follow one another, and a gap of 0 makes them run together. Both
// panels begin down, so a test that needs one up shows it first and lets that swap end.
class PanelSwapTest : public gptest::SceneTest {
protected:
    // Building the swap puts both panels at their down places with no time passed. The stage holds
    // the layers as children after the local handles go, so the plain pointers are good only as
    // long as that stage. A loop calls this again to start from new panels and a new swap.
    void open(const PanelSwap::Numbers& numbers = {}) {
        stage = MechanicStage::open(*harness);
        auto a = eng::Layer::create();
        auto b = eng::Layer::create();
        stage->addChild(a, 0);
        stage->addChild(b, 0);
        first = a.get();
        second = b.get();
        swap = PanelSwap(first, second, numbers);
    }
    // Counts over the harness's whole record, so earlier swaps add to the number unless the test
    // clears the record.
    [[nodiscard]] size_t entrySounds() const {
        size_t n = 0;
        for (const std::string& s : harness->soundsPlayed()) n += s == "entry_Sound.mp3";
        return n;
    }

    MechanicStage* stage = nullptr;
    eng::Node* first = nullptr;
    eng::Node* second = nullptr;
    PanelSwap swap;
};

TEST_F(PanelSwapTest, TheLeavingPanelSinksAfterTheDelayAndTheOtherRisesOnceItIsDown) {
    open({.secondDown = {0, -500}});
    EXPECT_EQ(first->getPosition(), Vec2(0, -200));
    EXPECT_EQ(second->getPosition(), Vec2(0, -500));
    // Neither panel is up yet, but the second still gets its leaving turn: 0.3 s pass before the
    // first sets off.
    swap.showFirst(0);
    // Stops one frame short of 0.3 s and then goes two frames on, so the start is pinned to within
    // a frame either way.
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_EQ(entrySounds(), 0u);
    EXPECT_EQ(first->getPosition().y, -200);
    harness->advance(2.0 / 60);
    EXPECT_EQ(entrySounds(), 1u) << "as the rising panel sets off";
    harness->advance(0.3);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));

    swap.showSecond(0.7);
    harness->advance(0.7 - 1.0 / 60);
    EXPECT_EQ(first->getPosition().y, 0) << "waits its delay";
    // Now at 0.967 s. The first panel left at 0.7 s and is due down at 1.0 s.
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_EQ(second->getPosition().y, -500) << "the second waits for the first to be down";
    // Now at 1.317 s, just past the end at 0.7 + 0.3 + 0.3 = 1.3 s.
    harness->advance(0.35);
    EXPECT_EQ(first->getPosition().y, -200);
    EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    EXPECT_EQ(entrySounds(), 2u);
}

TEST_F(PanelSwapTest, ASwapAskedDuringAnotherEndsTheSameAsOneSwap) {
    // The second ask falls in the delay (0.05), while the first panel sinks (0.75 and 0.9, between
    // 0.7 and 1.0 s) and while the second rises (1.1).
    for (double second_ask : {0.05, 0.75, 0.9, 1.1}) {
        SCOPED_TRACE(second_ask);
        open();
        swap.showFirst(0);
        harness->advance(1);
        swap.showSecond(0.7);
        harness->advance(second_ask);
        swap.showSecond(0.7);
        // A full swap takes 1.3 s, so 2 s is enough even if the second ask starts it over.
        harness->advance(2);
        EXPECT_EQ(first->getPosition(), Vec2(0, -200));
        EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    }
}

}  // namespace

namespace {

// The castle designer's swap: 0.6 s moves, the rising panel setting off once the other is down, and
// its list's scroll 0.2 s after it is up.
TEST_F(PanelSwapTest, SlowMovesOneAfterTheOtherAndTheArrivalAfterItsWait) {
    // The panels move sideways at one height. The gap equals the move time, which is what makes
    // the moves follow one another.
    open({.firstUp = {0, -200},
          .firstDown = {-500, -200},
          .secondUp = {0, -200},
          .secondDown = {-500, -200},
          .moveTime = 0.6f,
          .gap = 0.6f,
          .arrivedAfter = 0.2f});
    int arrived = 0;
    swap.showSecond(0.2f, [&] { ++arrived; });
    // Counts as moving from the call on, even through the 0.2 s delay when no panel has stirred.
    EXPECT_TRUE(swap.isMoving());
    harness->advance(0.8 - 1.0 / 60);
    EXPECT_EQ(entrySounds(), 0u);
    harness->advance(2.0 / 60);
    EXPECT_EQ(entrySounds(), 1u) << "0.2 s and 0.6 s";
    // Exactly 1.4 s: 0.2 delay, 0.6 gap, 0.6 move. The panel is in place, but the arrival is due
    // only at 1.6 s.
    harness->advance(0.6 - 1.0 / 60);
    EXPECT_EQ(second->getPosition(), Vec2(0, -200));
    EXPECT_EQ(arrived, 0);
    harness->advance(0.2);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(swap.isMoving());
}

}  // namespace

namespace {

// The beach chair decoration's way: both moves at once, silent, the leaving panel easing back-out
// (it overshoots its place on the way out instead of first drawing back).
TEST_F(PanelSwapTest, ASilentSwapMovesBothAtOnceAndItsLeavingPanelEasesOut) {
    // A null sound is what silences the swap.
    open({.firstDown = {0, -400}, .moveTime = 0.5f, .gap = 0, .sound = nullptr, .leavingEasesOut = true});
    swap.showFirst(0);
    harness->advance(0.6);
    ASSERT_EQ(first->getPosition(), Vec2(0, 0));
    swap.showSecond(0);
    // A tenth of the 0.5 s move. At an even pace the first panel would be at -40, so a place below
    // that shows the fast start.
    harness->advance(0.05);
    EXPECT_LT(first->getPosition().y, -40) << "an ease-out leaves fast, where an ease-in draws back first";
    EXPECT_GT(second->getPosition().y, -200) << "the other rises at the same time";
    harness->advance(0.5);
    EXPECT_EQ(first->getPosition(), Vec2(0, -400));
    EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    EXPECT_EQ(entrySounds(), 0u);
}

}  // namespace

namespace {

// The aquarium decoration's way: both panels move at once in straight lines, and the panel of
// categories comes back without a sound, while the list panel keeps its entry sound.
TEST_F(PanelSwapTest, PlainMovesGoStraightAndTheFirstPanelMayRiseSilentlyOrWithASoundOfItsOwn) {
    struct Case {
        const char* what;
        // Null means the first panel rises with the swap's own sound.
        const char* firstSound;
        // Silences the first panel's rise whatever firstSound holds.
        bool firstSilent;
        // Includes the one from the second panel's rise just before, so 1 means the first came
        // back without it.
        size_t entrySoundsBack;  ///< entry sounds once the first panel is back
        size_t tapSoundsBack;
    };
    const Case cases[] = {
        {"the swap's own sound", nullptr, false, 2, 0},
        {"a sound of its own", "tap button.mp3", false, 1, 1},
        {"silent", nullptr, true, 1, 0},
        {"silent wins over a sound of its own", "tap button.mp3", true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({.firstUp = {100, 0},
              .firstDown = {-500, 0},
              .secondUp = {100, 10},
              .secondDown = {-500, 10},
              .moveTime = 1,
              .gap = 0,
              .eased = false,
              .firstSound = c.firstSound,
              .firstSilent = c.firstSilent});
        swap.showFirst(0);
        harness->advance(1.05);
        ASSERT_EQ(first->getPosition(), Vec2(100, 0));
        // Drops the sounds of the first rise, so the counts start with the swap to the second
        // panel.
        harness->audio().clearRecords();
        swap.showSecond(0);
        // Half of 600 units in 1 s: the first goes from 100 to -200, the second from -500 to -200.
        // Eased moves need not keep to these figures.
        harness->advance(0.5);
        EXPECT_NEAR(first->getPosition().x, -200, 0.5) << "half way, on a straight line";
        EXPECT_NEAR(second->getPosition().x, -200, 0.5);
        harness->advance(0.55);
        EXPECT_EQ(first->getPosition(), Vec2(-500, 0));
        EXPECT_EQ(second->getPosition(), Vec2(100, 10));
        EXPECT_EQ(entrySounds(), 1u) << "the second panel keeps the swap's sound";
        swap.showFirst(0);
        // A quarter of the way back: -500 + 150 = -350.
        harness->advance(0.25);
        EXPECT_NEAR(first->getPosition().x, -350, 0.5);
        harness->advance(0.8);
        EXPECT_EQ(first->getPosition(), Vec2(100, 0));
        EXPECT_EQ(entrySounds(), c.entrySoundsBack);
        size_t taps = 0;
        for (const std::string& s : harness->soundsPlayed()) taps += s == "tap button.mp3";
        EXPECT_EQ(taps, c.tapSoundsBack);
    }
}

TEST_F(PanelSwapTest, TheLeavingPanelMaySetOffWithASoundOfItsOwnAtEachSwap) {
    open({.firstUp = {100, 0},
          .firstDown = {-500, 0},
          .secondUp = {100, 10},
          .secondDown = {-500, 10},
          .moveTime = 0.5f,
          .gap = 0.5f,
          .eased = false,
          .leavingSound = "tap button.mp3"});
    swap.showFirst(0);
    harness->advance(1.1);
    ASSERT_EQ(first->getPosition(), Vec2(100, 0));
    // The swap that brought the first panel up had a leaving panel too, so its sounds must go
    // before counting.
    harness->audio().clearRecords();
    auto played = [&](const char* clip) {
        size_t n = 0;
        for (const std::string& s : harness->soundsPlayed()) n += s == clip;
        return n;
    };
    swap.showSecond(0.2f);
    harness->advance(0.15);
    EXPECT_EQ(played("tap button.mp3"), 0u) << "not before the delay";
    harness->advance(0.1);
    EXPECT_EQ(played("tap button.mp3"), 1u) << "as the first panel sets off";
    EXPECT_EQ(entrySounds(), 0u);
    // At 0.75 s, past the second panel's start at 0.2 + 0.5 = 0.7 s.
    harness->advance(0.5);
    EXPECT_EQ(entrySounds(), 1u) << "the rising panel keeps the swap's sound";
    harness->advance(0.5);
    EXPECT_EQ(second->getPosition(), Vec2(100, 10));
    swap.showFirst(0);
    harness->advance(1.1);
    EXPECT_EQ(first->getPosition(), Vec2(100, 0));
    EXPECT_EQ(played("tap button.mp3"), 2u) << "each swap's leaving panel";
    EXPECT_EQ(entrySounds(), 2u);
}

}  // namespace
