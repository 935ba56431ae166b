// The Christmas bedroom's decoration played as a child would: the two panels taking turns, a
// thumbnail choosing its variant (never the one shown), the praise's quiet time, and the end once
// every category has had a choice.
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/christmas/ChristmasBedroomPlay.h"

namespace {

using eng::Vec2;

// Runs the decoration scene and checks its panels, coins, praise and ending through what can be
// seen or counted: node positions, pictures, sounds and Total_Coin. The fixture adds the two
// sliding panels and a tap-sound counter to the shared play helpers. A choice goes from
// openDecoration() through openCategory() to a tap on a thumbnail, in that order, because the
// thumbnails belong to the category tapped last. Timing checks stop the clock just before and just
// after the moment in question.
class ChristmasDecorationTest : public gptest::ChristmasBedroomTest {
protected:
    // categoryButton() already climbs from the icon to its button, so one more parent is the panel
    // that slides. The icon must exist: without it categoryButton() returns null and this call
    // would dereference it.
    [[nodiscard]] eng::Node* categoryPanel() const { return categoryButton(1)->getParent(); }
    [[nodiscard]] eng::Node* itemPanel() const { return closeButton()->getParent(); }
    // A tap the scene refuses must leave this count unchanged, so tests read it before and after.
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
};

TEST_F(ChristmasDecorationTest, ItAsksForAnInterstitialShowsVariantOneEverywhereAndRaisesTheCategories) {
    harness->run(Christmas_BedroomCleanDecoreView::createScene());
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_TRUE(isLevelClean);
    for (int k = 1; k <= 7; ++k) EXPECT_NE(roomPicture(k, 1), nullptr) << k;
    EXPECT_EQ(categoryPanel()->getPosition().y, -200);
    EXPECT_EQ(itemPanel()->getPosition().y, -200);
    // One frame (1/60 s) short of 0.3 s the sound must not have played, and two frames later it
    // must have, which pins the start to a two-frame window.
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 0u);
    harness->advance(2.0 / 60);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u) << "as the category panel sets off";
    harness->advance(0.3);
    EXPECT_EQ(categoryPanel()->getPosition().y, 0);
    EXPECT_EQ(itemPanel()->getPosition().y, -200);
    EXPECT_EQ(picture("GO_Coin.png")->getPosition(), Vec2(641, 719));
}

TEST_F(ChristmasDecorationTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_BedroomCleanDecoreView::createScene());
}

TEST_F(ChristmasDecorationTest, TheShownVariantCannotBeChosenAndEveryOtherChoicePays) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(3));
    EXPECT_GT(thumbnail(3, 1)->getNumberOfRunningActions(), 0u) << "the shown variant pulses";
    const size_t before = taps();
    // A raw tap at the centre, since the expected result is that nothing answers it.
    harness->tap(harness->centreOf(thumbnail(3, 1)));
    harness->advance(0.2);
    EXPECT_EQ(taps(), before) << "nothing at all";
    EXPECT_EQ(Total_Coin, 0);

    ASSERT_TRUE(tapNode(thumbnail(3, 2)));
    EXPECT_EQ(Total_Coin, 3) << "booked at once";
    EXPECT_NE(roomPicture(3, 2), nullptr);
    EXPECT_EQ(roomPicture(3, 1), nullptr);
    EXPECT_EQ(thumbnail(3, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(thumbnail(3, 1)->getScaleX(), 1);
    // Several particle systems may be alive at once, so it is enough that one of them stands
    // exactly where the new room picture stands.
    bool burstAtTheRoom = false;
    for (eng::Node* system : harness->findByClass("ParticleSystem"))
        burstAtTheRoom |= system->getPosition() == roomPicture(3, 2)->getPosition();
    EXPECT_TRUE(burstAtTheRoom);

    ASSERT_TRUE(tapNode(thumbnail(3, 1)));
    EXPECT_EQ(Total_Coin, 6) << "variant 1 once another is shown";
    harness->tap(harness->centreOf(thumbnail(3, 1)));
    EXPECT_EQ(Total_Coin, 6) << "the same again pays nothing";
}

TEST_F(ChristmasDecorationTest, ACategoryTapIsIgnoredWhileItsPulseRunsAndAnotherCategoryWinsTheSwap) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(tapNode(categoryButton(2)));
    const size_t before = taps();
    harness->advance(0.3);
    harness->tap(harness->centreOf(categoryButton(2)));
    EXPECT_EQ(taps(), before) << "within 0.6 s of its last tap";

    // With the 0.3 s above this makes about 0.5 s since category 2 was tapped, so category 5
    // replaces its thumbnails before the panels trade places.
    harness->advance(0.2);
    ASSERT_TRUE(tapNode(categoryButton(5))) << "while the panels have not swapped yet";
    EXPECT_EQ(taps(), before + 1);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(thumbnail(5, i), nullptr) << i;
    EXPECT_EQ(thumbnail(2, 1), nullptr);
    harness->advance(2);
    EXPECT_EQ(categoryPanel()->getPosition().y, -200) << "as after one tap";
    EXPECT_EQ(itemPanel()->getPosition().y, 0);
    ASSERT_TRUE(tapNode(thumbnail(5, 4)));
    EXPECT_NE(roomPicture(5, 4), nullptr) << "the choice goes to category 5";

    ASSERT_TRUE(tapNode(closeButton()));
    // This stops one frame before 1.0 s, with the categories still fully down; the 0.35 s that
    // follows is enough for their whole rise.
    harness->advance(0.7 + 0.3 - 1.0 / 60);
    EXPECT_EQ(categoryPanel()->getPosition().y, -200) << "the categories wait for the items to sink";
    harness->advance(0.35);
    EXPECT_EQ(categoryPanel()->getPosition().y, 0);
    EXPECT_EQ(itemPanel()->getPosition().y, -200);
}

TEST_F(ChristmasDecorationTest, PraiseFollowsOnlyAChoiceTwoAndAHalfSecondsAfterThePrevious) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    ASSERT_TRUE(tapNode(thumbnail(1, 2)));
    EXPECT_EQ(praiseCount(), 1u);
    harness->advance(2.4);
    ASSERT_TRUE(tapNode(thumbnail(1, 3)));
    EXPECT_EQ(praiseCount(), 1u) << "2.4 s after the first";
    // The wait runs from the second choice, which earned no praise, so the third tap comes about
    // 4.9 s after the first.
    harness->advance(2.5);
    ASSERT_TRUE(tapNode(thumbnail(1, 4)));
    EXPECT_EQ(praiseCount(), 2u) << "2.5 s after the second";
}

TEST_F(ChristmasDecorationTest, TheSeventhCategorysFirstChoiceEndsTheLevelOnceAndLaterChoicesStillPay) {
    WhichSubLevelCall = kAreaChristmasHouse;  // as the Christmas menu's way here leaves it
    ASSERT_TRUE(openDecoration());
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(decorate(k, 2));
    }
    // Category 1 again changes nothing on the way to the end.
    ASSERT_TRUE(decorate(1, 3));
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    ASSERT_TRUE(openCategory(7));
    ASSERT_TRUE(tapNode(thumbnail(7, 5)));
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    // The choice itself also starts a burst, so the ending's stars are told apart by both their
    // position and their z order of 3.
    bool stars = false;
    for (eng::Node* system : harness->findByClass("ParticleSystem"))
        stars |= system->getPosition() == Vec2(512, 512) && system->getLocalZOrder() == 3;
    EXPECT_TRUE(stars);
    // Eight paid choices so far: six in the loop, category 1 again and category 7, at 3 coins
    // each, make 24.
    EXPECT_EQ(Total_Coin, 3 * 8);
    ASSERT_TRUE(tapNode(thumbnail(7, 4)));
    EXPECT_EQ(Total_Coin, 3 * 9) << "still pays";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "ends once";
    ASSERT_TRUE(leaveThroughTheExitPopup()) << "the end-of-level menu is open";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Christmas_Level_Screen"; }, 1));
}

}  // namespace
