// The snowman and the Christmas tree, played as a child would: the side panel's opening, its
// pages, its 1 s lock and its choices, the parts and sparkles a choice shows, the coins it pays
// and the level's one ending.
#include <gtest/gtest.h>

#include <vector>

#include "eng/media/ParticleSystem.h"
#include "game/scenes/christmas/ChristmasPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::DressingTest;

// Plays both dressing scenes through the harness in simulated time and checks what a tap leaves
// behind: scales, opacities, sounds, active sparkles and coins. A typical test opens a scene,
// waits for a button to settle, opens a category, chooses a variant, then lets time run before
// reading the coins. Columns are used one at a time, so an open one is closed before the next
// category is tapped. The tests that play both scenes in a loop reset the game state after each
// pass, because the coin total outlives a scene.
class DressingSceneTest : public DressingTest {
protected:
    // Picks by plist name, so coin bursts and the tree's glitter, which are particle systems too,
    // are left out. The order is that of the harness search, and singleSparkle() relies on it.
    [[nodiscard]] std::vector<eng::ParticleSystem*> sparkles() const {
        std::vector<eng::ParticleSystem*> found;
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* ps = static_cast<eng::ParticleSystem*>(n);
            if (ps->getFileName() == "ParticleChristmas.plist") found.push_back(ps);
        }
        return found;
    }
    /// The sparkle that moves to a chosen part: built before the two hand sparkles.
    [[nodiscard]] eng::ParticleSystem* singleSparkle() const { return sparkles().at(0); }
    // Compares addresses, not contents: m_dressing must point at kSnowman itself, and a copy of it
    // would select the tree's panel.
    [[nodiscard]] setting_panel* panel() const {
        return m_dressing == &kSnowman ? stn_Christ_Snowman : stn_Christ_TreeDecore;
    }
    // Counts a button as soon as its scale leaves 0, so one still growing is included. Buttons of
    // a page that was turned away are back at 0 and drop out.
    [[nodiscard]] int grownCategories() const {
        int n = 0;
        for (int k = 1; k <= m_dressing->categories; ++k) n += categoryButton(k)->getScaleX() > 0;
        return n;
    }
    // `items` selects the arrow pair: true for the variant column, false for the category column.
    // On the first page down is bright (255) and up is dim (150); on the second they swap.
    void expectPage(bool items, bool first) {
        EXPECT_EQ(down(items)->getOpacity(), first ? 255 : 150);
        EXPECT_EQ(up(items)->getOpacity(), first ? 150 : 255);
    }
};

TEST_F(DressingSceneTest, TheSnowmanOpensHiddenAndItsPanelUnfoldsAfterASecond) {
    open(kSnowman);
    for (int k = 1; k <= 6; ++k) {
        // The six file names differ by a word, not just a number, so each is spelled out for its
        // category.
        EXPECT_FALSE(picture(k == 1   ? "Christmas_SDV_Hate1.png"
                             : k == 2 ? "Christmas_SDV_Eye1.png"
                             : k == 3 ? "Christmas_SDV_Nose1.png"
                             : k == 4 ? "Christmas_SDV_Lips1.png"
                             : k == 5 ? "Christmas_SDV_Hand1.png"
                                      : "Christmas_SDV_Weijin1.png")
                         ->isVisible())
            << k;
        EXPECT_EQ(categoryButton(k)->getScaleX(), 0) << k;
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(itemButton(k, i)->getScaleX(), 0) << k << " " << i;
    }
    EXPECT_EQ(down(false)->getScaleX(), 0);
    EXPECT_EQ(up(false)->getScaleX(), 0);
    // Taps where the buttons and arrows will be do nothing.
    for (Vec2 p : {Vec2(952, 541), Vec2(952, 378), Vec2(950, 99), Vec2(950, 667)}) harness->tap(p);
    EXPECT_EQ(playedSinceOpen("tap button.mp3"), 0u);

    eng::Node* panelPicture = picture("Christmas_SDV_Panel.png");
    // The checks at 0.97 and 1.04 bracket the 1 s mark, leaving room for whole frames on either
    // side.
    advanceTo(0.97);
    EXPECT_EQ(panelPicture->getScaleX(), 0);
    EXPECT_EQ(playedSinceOpen("Panel Entry.mp3"), 0u);
    advanceTo(1.04);
    EXPECT_GT(panelPicture->getScaleX(), 0) << "unfolding";
    EXPECT_EQ(playedSinceOpen("Panel Entry.mp3"), 1u);
    advanceTo(1.53);
    EXPECT_EQ(panelPicture->getScaleX(), 1);
    EXPECT_EQ(down(false)->getScaleX(), 1) << "the arrows at once";
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Button k starts at 1.5 + 0.5 * k seconds: button 1 is still 0 at 1.97 and growing at
        // 2.05, button 3 is still 0 at 2.97 and growing at 3.05.
        advanceTo(1.5 + 0.5 * k - 0.03);
        EXPECT_EQ(categoryButton(k)->getScaleX(), 0);
        advanceTo(1.5 + 0.5 * k + 0.05);
        EXPECT_GT(categoryButton(k)->getScaleX(), 0);
    }
    advanceTo(3.6);
    EXPECT_EQ(categoryButton(3)->getScaleX(), 1);
    // At the same pace button 4 would have started at 3.5 s, so a scale of 0 at 3.6 s shows that
    // the first page ends with three.
    EXPECT_EQ(categoryButton(4)->getScaleX(), 0);
}

TEST_F(DressingSceneTest, ThePanelsPagesLockAndChoicesInBothScenes) {
    for (const Dressing* d : {&kSnowman, &kTree}) {
        SCOPED_TRACE(d->scene);
        open(*d);
        // The third icon is the last of the first page to arrive; once it rests, the page is
        // complete.
        ASSERT_TRUE(advanceUntil([&] { return settled(categoryIcon(3)); }, 5));

        // The dim arrow does nothing; the bright one turns the page and the brightness of both.
        ASSERT_TRUE(tapNode(up(false)));
        EXPECT_EQ(playedSinceOpen("tap button.mp3"), 0u);
        expectPage(false, true);
        ASSERT_TRUE(tapNode(down(false)));
        EXPECT_EQ(playedSinceOpen("tap button.mp3"), 1u);
        expectPage(false, false);
        harness->step();
        EXPECT_EQ(grownCategories(), 1) << "button 4 at once";
        EXPECT_EQ(categoryButton(1)->getScaleX(), 0);
        harness->advance(0.2);
        EXPECT_EQ(grownCategories(), 2) << "button 5 after 0.2 s";
        harness->advance(1);
        // Three categories sit on page one, so the snowman's 6 leave 3 here and the tree's 5 leave
        // 2.
        EXPECT_EQ(grownCategories(), d->categories - 3) << "the tree's third slot stays empty";

        // A category tap holds every touch off for 1 s; then its variants answer.
        ASSERT_TRUE(tapNode(categoryIcon(4)));
        EXPECT_TRUE(itemColumnOpen());
        // The wait below takes a varying time, so the lock is measured from this moment. If the
        // icon is reachable after 0.6 s, the next advance adds 0.3 s and the early tap still falls
        // at 0.9 s.
        const double tapped = harness->now();
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(itemIcon(4, 1))); }, 0.8));
        harness->advance(tapped + 0.9 - harness->now());
        ASSERT_TRUE(tapNode(itemIcon(4, 1)));
        // Moves on to about 1.9 s after the category tap, so the next tap is clearly outside the
        // lock.
        harness->advance(1);
        EXPECT_EQ(Total_Coin, 0) << "within the lock";
        ASSERT_TRUE(tapNode(itemIcon(4, 1)));
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 3);
        // The same variant again does nothing; another one is applied and paid.
        ASSERT_TRUE(tapNode(itemIcon(4, 1)));
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 3);
        ASSERT_TRUE(chooseItem(4, 2));
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 6);

        // Variant page 2: items 4 and 5, at once and 0.25 s later.
        ASSERT_TRUE(tapWhenSettled(down(true)));
        expectPage(true, false);
        harness->step();
        EXPECT_EQ(itemButton(4, 1)->getScaleX(), 0);
        EXPECT_GT(itemButton(4, 4)->getScaleX(), 0);
        EXPECT_EQ(itemButton(4, 5)->getScaleX(), 0);
        harness->advance(0.25);
        EXPECT_GT(itemButton(4, 5)->getScaleX(), 0);

        // Closed and opened again: page 1, and the variant chosen before pays once more.
        ASSERT_TRUE(closeColumn());
        EXPECT_FALSE(itemColumnOpen());
        expectPage(true, true);
        expectPage(false, false);  // the category column keeps its page
        // Category 5 is only looked at, with nothing chosen, so the coins stay at 6 and the later
        // 9 comes from category 4 alone.
        ASSERT_TRUE(openCategory(5));
        harness->advance(1);
        EXPECT_GT(itemButton(5, 1)->getScaleX(), 0);
        EXPECT_EQ(itemButton(5, 4)->getScaleX(), 0);
        EXPECT_EQ(itemButton(4, 1)->getScaleX(), 0);
        ASSERT_TRUE(closeColumn());
        ASSERT_TRUE(openCategory(4));
        ASSERT_TRUE(chooseItem(4, 2));
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 9);
        // Without this the tree's pass would start with 9 coins and its check for 0 would fail.
        resetGameStateForTests();
    }
}

TEST_F(DressingSceneTest, HandsLightBothHandSparklesAndOtherPartsMoveTheSingleOne) {
    open(kSnowman);
    ASSERT_EQ(sparkles().size(), 3u);
    for (eng::ParticleSystem* ps : sparkles()) EXPECT_FALSE(ps->isActive());
    ASSERT_TRUE(openCategory(5));
    ASSERT_TRUE(chooseItem(5, 3));
    EXPECT_TRUE(picture("Christmas_SDV_Hand3.png")->isVisible());
    int active = 0;
    for (eng::ParticleSystem* ps : sparkles()) active += ps->isActive();
    EXPECT_EQ(active, 2) << "both hands";
    // The single sparkle still being parked shows that the two active ones are the hand sparkles.
    EXPECT_EQ(singleSparkle()->getPosition(), kParkedPosition);

    ASSERT_TRUE(closeColumn());
    ASSERT_TRUE(openCategory(1));
    ASSERT_TRUE(chooseItem(1, 2));
    EXPECT_TRUE(picture("Christmas_SDV_Hate2.png")->isVisible());
    EXPECT_EQ(singleSparkle()->getPosition(), Vec2(461, 523));
    EXPECT_TRUE(singleSparkle()->isActive());
}

TEST_F(DressingSceneTest, TheSnowmansCoinsBurstAtOnceAndTheTreesATenthLater) {
    for (const Dressing* d : {&kSnowman, &kTree}) {
        SCOPED_TRACE(d->scene);
        open(*d);
        ASSERT_TRUE(openCategory(2));
        ASSERT_TRUE(advanceUntil([&] { return settled(itemIcon(2, 1)); }, 3));
        // Taken just before the tap, so that the difference counts this choice's burst alone.
        const size_t before = playedSinceOpen("tool_particle.mp3");
        ASSERT_TRUE(tapNode(itemIcon(2, 1)));
        if (d == &kTree) {
            EXPECT_TRUE(picture("Christmas_TDV_SetItem2_1.png")->isVisible());
            EXPECT_EQ(singleSparkle()->getPosition(), Vec2(507, 394));
            harness->advance(0.05);  // the tap took a frame: 0.067 s since the choice
            EXPECT_EQ(playedSinceOpen("tool_particle.mp3"), before);
            // Brings the total to about 0.117 s, just past the tenth of a second; the snowman
            // reaches the next check with no wait at all.
            harness->advance(0.05);
        }
        EXPECT_EQ(playedSinceOpen("tool_particle.mp3"), before + 1);
        harness->advance(2);
        EXPECT_EQ(Total_Coin, 3);
        // The total is checked in the store as well as in the global, since both must follow a
        // payment.
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3);
        resetGameStateForTests();
    }
}

TEST_F(DressingSceneTest, TheLastCategorysFirstChoiceEndsTheLevelOnce) {
    for (const Dressing* d : {&kSnowman, &kTree}) {
        SCOPED_TRACE(d->scene);
        open(*d);
        // Every category but the last, then the last: the end comes with its first choice.
        for (int k = 1; k < d->categories; ++k) ASSERT_TRUE(choose(k, 1));
        harness->advance(1);
        EXPECT_FALSE(panel()->isFanOpen());
        EXPECT_EQ(playedSinceOpen("ending particle.mp3"), 0u);
        ASSERT_TRUE(openCategory(d->categories));
        ASSERT_TRUE(chooseItem(d->categories, 1));
        EXPECT_EQ(playedSinceOpen("ending particle.mp3"), 1u);
        EXPECT_TRUE(harness->findByClass("ParticleSystem").size() > 0);
        harness->advance(1);
        EXPECT_TRUE(panel()->isFanOpen()) << "the end-of-level menu";
        // Later choices change the figure and pay, and end nothing again.
        ASSERT_TRUE(chooseItem(d->categories, 2));
        ASSERT_TRUE(closeColumn());
        ASSERT_TRUE(choose(1, 3));
        harness->advance(2);
        // There are categories - 1 choices before the end, one that ends the level and two after
        // it, at 3 coins each: 24 for the snowman, 21 for the tree.
        EXPECT_EQ(Total_Coin, 3 * (d->categories + 2));
        EXPECT_EQ(playedSinceOpen("ending particle.mp3"), 1u);
        resetGameStateForTests();
    }
}

TEST_F(DressingSceneTest, TheTreesGlitterRunsAndItsVariantsShowNoButtonPicture) {
    open(kTree);
    eng::ParticleSystem* glitter = nullptr;
    for (eng::Node* n : harness->findByClass("ParticleSystem"))
        if (static_cast<eng::ParticleSystem*>(n)->getFileName() == "ShineRandom.plist")
            glitter = static_cast<eng::ParticleSystem*>(n);
    // Stops the test here if no glitter was found, before the pointer is used.
    ASSERT_NE(glitter, nullptr);
    EXPECT_TRUE(glitter->isActive());
    // The button keeps its place but is transparent; what the player sees is the icon, at full
    // opacity.
    EXPECT_EQ(itemButton(1, 1)->getOpacity(), 0);
    EXPECT_EQ(itemIcon(1, 1)->getOpacity(), 255);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(picture("Christmas_TDV_SetItem%d_1.png", k)->isVisible()) << k;
    ASSERT_TRUE(choose(1, 1));
    // Checked again after a choice, because choosing a part must not stop the glitter.
    EXPECT_TRUE(glitter->isActive());
}

TEST_F(DressingSceneTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_SnowManDecoreView::createScene());
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_SnowTreeDecoreView::createScene());
}

}  // namespace
