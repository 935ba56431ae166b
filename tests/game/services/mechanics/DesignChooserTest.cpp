// The design chooser on its own: three parts with their designs, the pay rule, the praise's
// cool-down, Done once every part is designed, and taps refused while a panel or the part moves.
#include "services/mechanics/DesignChooser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/scenes/ScenePlay.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Plays a DesignChooser by its tags on a bare stage and checks what comes back through its
// handlers. open() builds the panels, holder and parts; pick() taps part k as 100 + k and waits
// out the panel swap; a design is then tapped as 10 * k + d, so 23 is design 3 of part 2. The
// handlers write into the fixture's lists and counter, which the tests compare with the chooser's
// own answers. A design tapped before the swap has ended is refused, so the harness must be
// advanced between the two taps.
constexpr int kParts = 3;

class DesignChooserTest : public gptest::ScenePlayTest {
protected:
    // Sets the part count itself, so a test passes just the numbers it is about. The swap gets
    // bare pointers to the two layers, which therefore have to stay children of the stage for as
    // long as the chooser is used.
    void open(DesignChooser::Numbers numbers = {}) {
        numbers.parts = kParts;
        stage = MechanicStage::open(*harness);
        auto a = eng::Layer::create();
        auto b = eng::Layer::create();
        stage->addChild(a, 0);
        stage->addChild(b, 0);
        holder = stage->sprite("BD_CleanToy_1.png", {100, 100});
        // Slot 0 stays null so that parts are indexed by their own numbers from 1; part 3 stands
        // at x = 600.
        for (int k = 1; k <= kParts; ++k)
            parts[static_cast<size_t>(k)] = stage->sprite("BD_CleanToy_1.png", {200.0f * k, 400});
        chooser = DesignChooser(numbers, PanelSwap(a.get(), b.get(), {.moveTime = 0.6f, .gap = 0.6f}), holder,
                                {.picked = [this](int k) { picks.push_back(k); },
                                 .redraw = [this](int k, int d) { redraws.emplace_back(k, d); },
                                 .paid = [this](int k) { paid.push_back(k); },
                                 .allDesigned = [this] { ++done; }});
        // The chooser needs the part's node to see an action running on it: that is how a
        // squashing part refuses taps.
        for (int k = 1; k <= kParts; ++k) chooser.setPartNode(k, parts[static_cast<size_t>(k)]);
    }
    /// Part k picked and its design panel in.
    void pick(int k) {
        // A failed ASSERT leaves only this helper, not the test that called it. The 1.5 s that
        // follow outlast the swap's move and gap, 0.6 + 0.6 = 1.2 s.
        ASSERT_TRUE(chooser.tapped(100 + k));
        harness->advance(1.5);
    }

    MechanicStage* stage = nullptr;
    eng::Sprite* holder = nullptr;
    std::array<eng::Sprite*, kParts + 1> parts{};
    DesignChooser chooser;
    std::vector<int> picks, paid;
    std::vector<std::pair<int, int>> redraws;
    int done = 0;
};

TEST_F(DesignChooserTest, TheFirstTapOfAPartPaysEvenForItsFirstDesignThenOnlyChangesPay) {
    open();
    pick(2);
    EXPECT_EQ(picks, std::vector<int>{2});
    struct Tap {
        int design;
        bool pays;
    };
    // A tap is compared with the design the part has now, not with those it had before: going back
    // to 1 after 3 pays again, so the five taps pay three times. The first pays because the part
    // was not yet designed.
    for (const Tap& tap : {Tap{1, true}, Tap{1, false}, Tap{3, true}, Tap{3, false}, Tap{1, true}}) {
        SCOPED_TRACE(tap.design);
        const size_t before = paid.size();
        ASSERT_TRUE(chooser.tapped(20 + tap.design));
        EXPECT_EQ(paid.size(), before + (tap.pays ? 1 : 0));
        EXPECT_EQ(redraws.back(), std::make_pair(2, tap.design)) << "every tap redraws";
        EXPECT_EQ(chooser.chosen(2), tap.design);
    }
    EXPECT_TRUE(chooser.isDesigned(2));
    EXPECT_FALSE(chooser.isDesigned(1));
}

// The tap at 1.9 s is silent and must not restart the cool-down: the third comes at 1.9 + 0.15 =
// 2.05 s after the first praise, but only 0.15 s after the silent tap.
TEST_F(DesignChooserTest, PraisePlaysAtMostOncePerCoolDown) {
    open({.praiseCooldown = 2});
    pick(1);
    ASSERT_TRUE(chooser.tapped(11));
    EXPECT_EQ(praiseCount(), 1u);
    harness->advance(1.9);
    ASSERT_TRUE(chooser.tapped(12));
    EXPECT_EQ(praiseCount(), 1u) << "inside the cool-down";
    harness->advance(0.15);
    ASSERT_TRUE(chooser.tapped(13));
    EXPECT_EQ(praiseCount(), 2u);
}

TEST_F(DesignChooserTest, DoneIsDueOnceWhenTheLastPartIsFirstDesigned) {
    open();
    for (int k = 1; k <= kParts; ++k) {
        pick(k);
        EXPECT_EQ(done, 0) << "part " << k << " not designed yet";
        ASSERT_TRUE(chooser.tapped(10 * k + 2));
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(chooser.allDesigned());
    // Part 3 is still the picked one, so tag 34 gives it design 4 without another pick. That is a
    // change and pays: three first designs and this one make four.
    ASSERT_TRUE(chooser.tapped(10 * kParts + 4));
    EXPECT_EQ(done, 1) << "once";
    EXPECT_EQ(paid.size(), static_cast<size_t>(kParts + 1)) << "designs after Done still pay";
}

TEST_F(DesignChooserTest, TapsWhileAPanelMovesOrThePartSquashesDoNothingAndTheFirstTapNeedsNoPart) {
    open();
    EXPECT_FALSE(chooser.tapped(12)) << "a design with no part chosen";
    EXPECT_TRUE(redraws.empty());
    ASSERT_TRUE(chooser.tapped(101)) << "the first tap of all, a part";
    // Still inside the first 0.6 s move; the further 1.0 s below brings the total to 1.5 s, when
    // the panels are at rest and only the part's action can refuse a tap.
    harness->advance(0.5);
    EXPECT_TRUE(chooser.isBusy());
    EXPECT_FALSE(chooser.tapped(12)) << "the panels move";
    harness->advance(1.0);
    parts[1]->runAction(eng::DelayTime::create(0.6f));  // the scene's squash
    EXPECT_FALSE(chooser.tapped(12)) << "the part squashes";
    harness->advance(0.65);
    EXPECT_TRUE(chooser.tapped(12));
    chooser.close();
    harness->advance(0.1);
    EXPECT_TRUE(chooser.isBusy()) << "the part panel's return waits on the swap";
    harness->advance(2);
    EXPECT_FALSE(chooser.isBusy());
}

TEST_F(DesignChooserTest, DesignTagsMayCountFromZero) {
    // The offset is what a tag's last digit is ahead of the design number: 30 ends in 0, and 0 -
    // (-1) = 1, while 34 gives 4 + 1 = 5.
    open({.designTagOffset = -1});
    pick(3);
    ASSERT_TRUE(chooser.tapped(30));  // design 1 of part 3
    EXPECT_EQ(chooser.chosen(3), 1);
    ASSERT_TRUE(chooser.tapped(34));
    EXPECT_EQ(chooser.chosen(3), 5);
}

}  // namespace

namespace {

// The aquarium decoration's way: five parts of which the first four make Done due, its own praise
// at every design with no cool-down, and a part chosen while the scene moves the panels itself.
TEST_F(DesignChooserTest, DoneMayWaitOnTheFirstPartsOnlyAndTheScenesOwnPraisePlaysEveryTime) {
    open({.partsForDone = 2});
    int praised = 0;
    // The new chooser is built before the old one is replaced, so it can still take over the swap
    // from it. Its numbers are given afresh, and it has no holder, part nodes, picked or redraw
    // handler: picking and designing work without them.
    chooser = DesignChooser({.parts = kParts, .partsForDone = 2}, chooser.swap(), nullptr,
                            {.paid = [this](int k) { paid.push_back(k); },
                             .allDesigned = [this] { ++done; },
                             .praise = [&praised] { ++praised; }});
    pick(1);
    ASSERT_TRUE(chooser.tapped(11));
    ASSERT_TRUE(chooser.tapped(12));
    EXPECT_EQ(praised, 2) << "no cool-down";
    EXPECT_EQ(praiseCount(), 0u) << "and none of the shared clips";
    // Two parts are designed after this tap, but Done asks for parts 1 and 2 themselves, not for
    // any two.
    pick(3);
    ASSERT_TRUE(chooser.tapped(31));
    EXPECT_EQ(done, 0) << "part 3 is not one of the two";
    pick(2);
    ASSERT_TRUE(chooser.tapped(21));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(chooser.allDesigned());
    // A number past the last part answers false.
    EXPECT_FALSE(chooser.isDesigned(4));
}

TEST_F(DesignChooserTest, APartSelectedWithoutTheSwapTakesDesignsWhileThePanelsStay) {
    open();
    const Vec2 firstAt = chooser.swap().first()->getPosition();
    const Vec2 secondAt = chooser.swap().second()->getPosition();
    const size_t taps = timesPlayed("tap.mp3");
    ASSERT_TRUE(chooser.selectPart(3));
    EXPECT_EQ(picks, std::vector<int>{3});
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    // Long enough for a swap to have run its course, so unchanged positions mean that none was
    // started.
    harness->advance(1.5);
    EXPECT_EQ(chooser.swap().first()->getPosition(), firstAt) << "no swap";
    EXPECT_EQ(chooser.swap().second()->getPosition(), secondAt);
    // Takes the design's own number, not a tag: the part comes from selectPart.
    ASSERT_TRUE(chooser.chooseDesign(4));
    EXPECT_EQ(redraws.back(), std::make_pair(3, 4));
    EXPECT_EQ(paid, std::vector<int>{3});
    EXPECT_FALSE(chooser.selectPart(kParts + 1));
}

}  // namespace
