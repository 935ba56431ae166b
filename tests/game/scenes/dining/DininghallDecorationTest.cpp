// The dining table's decoration played as a child would: the four categories, their lists in the
// sliding side panel, the coins of a changed item, and the level's end at the first moment every
// category has a choice.
#include "scenes/dining/dininghall_decoration.h"

#include <gtest/gtest.h>

#include "game/scenes/dining/DiningPlay.h"
#include "services/setting_panel.h"

namespace {

// Plays the decoration by tapping category buttons, list items and the close button, and reads the
// outcome from coins, placed pictures, sounds and the saved isLevelDone3 flag. A full choice runs
// openCategory(), a tap on item() and closeList() in that order, because the category buttons
// cannot be reached while a list is open. A changed item pays 3 coins, so the coin totals also
// tell how many choices counted as changes.
class DininghallDecorationTest : public gptest::DiningPlayTest {
protected:
    void openDecoration() { harness->run(dininghall_decoration::createScene()); }
    [[nodiscard]] eng::Sprite* placed(const char* pattern, int n) const { return picture(pattern, n); }
    [[nodiscard]] bool levelDone() const { return harness->store().getBoolForKey("isLevelDone3"); }
};

TEST_F(DininghallDecorationTest, TheCategoryButtonsGrowInOneAfterAnother) {
    openDecoration();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0);
    harness->advance(1.05);
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(harness->reach(categoryButton(c))) << c;
    // Button c is due at 1.0 + 0.1 * c seconds: 1.1 s for the first, 1.4 s for the fourth. The
    // 1.05 s above stop just short of the first, and each wait goes on from where the one before
    // ended.
    for (int c = 1; c <= 4; ++c) {
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(categoryButton(c))); }, 0.5)) << c;
        EXPECT_NEAR(harness->now(), 1.0 + 0.1 * c, 0.05) << c;
    }
}

// The parameter is the category, 1 to 4, left until last, so the level's end is shown not to hang
// on one particular category.
class DecorationLastCategoryTest : public DininghallDecorationTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(DecorationLastCategoryTest, ThreeCategoriesNeverEndTheLevelTheFirstChoiceInTheFourthDoes) {
    const int last = GetParam();
    openDecoration();
    for (int c = 1; c <= 4; ++c) {
        if (c == last) continue;
        ASSERT_TRUE(choose(c, 2)) << c;
    }
    // Gives a delayed ending a second to show itself before the checks that nothing has ended.
    harness->advance(1);
    EXPECT_FALSE(levelDone());
    EXPECT_FALSE(isLevel_Done[kRoomDinningHall_Clean]);
    EXPECT_FALSE(dininghall_decoration_setting->isFanOpen());
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    EXPECT_EQ(Total_Coin, 9);

    ASSERT_TRUE(openCategory(last));
    ASSERT_TRUE(tapNode(item(last, 1)));
    // Checked while the list is still open: the choice itself ends the level, not the closing of
    // the list.
    EXPECT_TRUE(levelDone());
    EXPECT_TRUE(isLevel_Done[kRoomDinningHall_Clean]);
    EXPECT_TRUE(dininghall_decoration_setting->isFanOpen());
    EXPECT_EQ(Total_Coin, 12);
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    EXPECT_TRUE(harness->reach(item(last, 2))) << "the list stays open";
}

INSTANTIATE_TEST_SUITE_P(EachCategoryLast, DecorationLastCategoryTest, ::testing::Values(1, 2, 3, 4));

TEST_F(DininghallDecorationTest, TheItemAlreadyInPlacePaysNothingButIsPlacedAndMayPraise) {
    openDecoration();
    ASSERT_TRUE(openCategory(1));
    ASSERT_TRUE(tapNode(item(1, 2)));
    EXPECT_EQ(Total_Coin, 3);
    // The pointer is kept because the next choice swaps the picture on this same sprite, and a
    // search for table_use_2.png would then no longer find it.
    eng::Sprite* cover = placed("table_use_%d.png", 2);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    ASSERT_TRUE(tapNode(item(1, 2)));
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(tapNode(item(1, 3)));
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(cover->getFileName(), "table_use_3.png");
    ASSERT_TRUE(closeList());

    // The towel and the plate sparkle in three places on every choice, changed or not.
    ASSERT_TRUE(openCategory(2));
    size_t bursts = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(tapNode(item(2, 4)));
    harness->advance(0.2);
    // Three sparkles and one more burst that goes with the coins of a changed item; the repeat
    // below pays nothing and gives just the three.
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 4);
    EXPECT_EQ(Total_Coin, 9);
    bursts = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(tapNode(item(2, 4)));
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 3);
    EXPECT_EQ(Total_Coin, 9);

    // A praise clip about every other choice, the paying ones and the others alike.
    const size_t praise = praiseCount();
    // Praise on about half of 40 taps makes some 20 clips. Counts from 11 to 29 pass, so the test
    // does not hang on the exact number.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(tapNode(item(2, 1 + i % 2)));
    EXPECT_GT(praiseCount() - praise, 10u);
    EXPECT_LT(praiseCount() - praise, 30u);
}

TEST_F(DininghallDecorationTest, TapsWhileTheSidePanelSlidesAreIgnoredButStillClick) {
    openDecoration();
    ASSERT_TRUE(openCategory(3));
    ASSERT_TRUE(tapNode(closeButton()));
    // Counted after the close tap, so that tap's own click stays out of the difference.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(item(3, 2)));  // the list is still shown for 0.1 s, the panel slides out
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_FALSE(placed("plate_use_%d.png", 1)->isVisible());
}

TEST_F(DininghallDecorationTest, WhileAListIsOpenTheCategoriesAreAwayUntilTheCloseButtonBringsThemBack) {
    openDecoration();
    ASSERT_TRUE(openCategory(4));
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(harness->reach(categoryButton(c))) << c;
    ASSERT_TRUE(tapNode(closeButton()));
    // Half a second after the close tap the categories are still away, and after a full second all
    // four are back. The 1.1 s wait in closeList() covers this.
    harness->advance(0.5);
    EXPECT_FALSE(harness->reach(categoryButton(1)));
    harness->advance(0.5);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(harness->reach(categoryButton(c))) << c;
    EXPECT_FALSE(harness->reach(item(4, 1)));
    ASSERT_TRUE(openCategory(1));
    EXPECT_TRUE(harness->reach(item(1, 1)));
}

TEST_F(DininghallDecorationTest, TheLevelIsMarkedDoneOnceHoweverOftenEveryCategoryIsChosen) {
    openDecoration();
    std::vector<std::string> writes;
    harness->store().setObserver([&](const std::string& key, const std::string&) {
        if (key == "isLevelDone3") writes.push_back(key);
    });
    // Round 0 takes item 1 and round 1 takes item 2, so all eight choices are changes: 8 * 3 = 24
    // coins. Every category has a choice from the fourth on, and the four later ones must not
    // write the flag again.
    for (int round = 0; round < 2; ++round)
        for (int c = 1; c <= 4; ++c) ASSERT_TRUE(choose(c, 1 + round)) << round << " " << c;
    // The observer refers to the local vector, so it is taken off before that vector goes out of
    // scope.
    harness->store().setObserver(nullptr);
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 24);  // every choice of the second round changed its category's item
}

TEST_F(DininghallDecorationTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(dininghall_decoration::createScene());
}

}  // namespace
