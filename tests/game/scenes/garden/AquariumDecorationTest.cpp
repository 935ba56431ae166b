// The aquarium's decoration played as a child would: the category buttons popping in, the lists,
// the pieces put on the tank, the coin-bought items charged once and kept across restarts, and the
// end that opens the end-of-level menu once.
#include "scenes/garden/AquariumDecoration.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/garden/AquariumPlay.h"
#include "services/mechanics/CoinPurchase.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The name under which a bought item is kept in the store; item 3 of category 2 gives
// "Aquarium_Decoration_2_3". It has to match what the scene writes, or bought items would look
// unbought here.
std::string key(int category, int item) {
    return "Aquarium_Decoration_" + std::to_string(category) + "_" + std::to_string(item);
}
std::string piecePicture(int category, int item) {
    return "AquariumDecorationUsetItem_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
}

// Opens the decoration scene and offers what its tests share: setting the balance, finding an
// item's price tag and noticing the end menu. Choosing categories and items comes from the
// inherited helpers.
class AquariumDecorationTest : public gptest::AquariumTest {
protected:
    void openDecoration() {
        harness->run(AquariumDecoration::createScene());
        harness->advance(1.3);  // the last category button is in at 1.24 s
    }
    // Sets the running balance and the stored one together, so a check after a restart does not
    // meet an older stored value.
    void setCoins(int n) {
        Total_Coin = n;
        harness->store().setIntegerForKey("Total_Coin_Value", n);
    }
    [[nodiscard]] eng::Sprite* priceTag(int c, int item) const {
        eng::Node* t = thumbnail(c, item);
        // The tag has no name to look it up by. It is recognised as the thumbnail's child that is
        // a sprite with drawing order 30; if there is none, null is returned.
        for (eng::Node* child : t->getChildren())
            if (auto* tag = dynamic_cast<eng::Sprite*>(child); tag && child->getLocalZOrder() == 30)
                return tag;
        return nullptr;
    }
    [[nodiscard]] bool endMenuOpened() const {
        eng::Sprite* home = picture("Btn_Menu.png");
        // True only while the menu's parent node is moving, so it has to be asked right after the
        // choice that should open the menu.
        return home && home->getParent()->getNumberOfRunningActions() > 0;
    }
};

TEST_F(AquariumDecorationTest, EachCategoryButtonAnswersOnlyOnceItHasPoppedIn) {
    for (int c = 1; c <= AquariumDecoration::kCategories; ++c) {
        SCOPED_TRACE(c);
        // A new scene for each category starts the entries from zero, so every button is tested
        // against its own time.
        harness->run(AquariumDecoration::createScene());
        // The buttons come in 0.2 s apart: the first is ready at 0.44 s and the fifth at 1.24 s.
        const double ready = c * 0.2 + 0.24;
        harness->advance(ready - 0.03);
        // The button has its full size 0.03 s before it is ready, so its look does not tell
        // whether it answers.
        ASSERT_EQ(categoryButton(c)->getScale(), 1) << "grown already";
        harness->tap(harness->centreOf(categoryButton(c)));
        harness->advance(0.3);
        // By now the entry is over, so this also shows that the early tap was dropped and not kept
        // for later.
        EXPECT_FALSE(harness->isShown(thumbnail(c, 1))) << "its entry still ran";
        harness->tap(harness->centreOf(categoryButton(c)));
        harness->advance(0.3);
        EXPECT_TRUE(harness->isShown(thumbnail(c, 1)));
    }
}

struct PurchaseCase {
    const char* what;
    int category, item;
    int coinsBefore;
    bool boughtBefore;
    int coinsAfter;
    bool refused;
};

TEST_F(AquariumDecorationTest, APurchaseIsFreeRefusedOrPaidOnceAsTheItemAndTheBalanceSay) {
    // The rows sit on both sides of the price of 10: 9 coins are refused, exactly 10 leave 0, and
    // 25 leave 15. Refused and paid share item 3 of category 2, and the refused row must come
    // first, because a purchase leaves its key in the store for the rows that follow.
    const PurchaseCase cases[] = {
        {"item 1: free, no key", 3, 1, 0, false, 0, false},
        {"item 2: free, no key", 5, 2, 0, false, 0, false},
        {"item 3 of the box with 9 coins: refused", 2, 3, 9, false, 9, true},
        {"item 3 of the box with exactly 10 coins", 2, 3, 10, false, 0, false},
        {"item 4 with 25 coins", 1, 4, 25, false, 15, false},
        {"item 3 bought before: free", 4, 3, 0, true, 0, false},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        harness->reopenStore();
        // Written before the scene opens, so that the list already finds the item bought and hides
        // its tag.
        if (c.boughtBefore) harness->store().setBoolForKey(key(c.category, c.item), true);
        openDecoration();
        ASSERT_TRUE(openCategory(c.category));
        eng::Sprite* tag = CoinPurchase::isPriced(c.item) ? priceTag(c.category, c.item) : nullptr;
        if (CoinPurchase::isPriced(c.item)) {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->isVisible(), !c.boughtBefore) << "as the list opens";
        }
        // The coins are set only after the list is open, since the balance that counts is the one
        // at the tap.
        setCoins(c.coinsBefore);
        const size_t messages = harness->messages().size();
        ASSERT_TRUE(chooseItem(c.category, c.item));
        EXPECT_EQ(Total_Coin, c.coinsAfter) << "booked at the tap";
        expectPurchase(key(c.category, c.item), CoinPurchase::isPriced(c.item), c.refused, messages, tag);
        EXPECT_EQ(picture(piecePicture(c.category, c.item)) != nullptr, !c.refused)
            << "on the tank unless refused";
        if (c.refused) {
            EXPECT_EQ(picture(piecePicture(c.category, 1)), picture("AquariumDecorationUsetItem_2_1.png"));
            EXPECT_NE(picture("AquariumDecorationBox1.png"), nullptr) << "the box unchanged";
        }
        // The restart check comes after half a second of play. It expects a key for priced items
        // that were not refused, so the free items 1 and 2 must leave none.
        harness->advance(0.5);
        expectStoreAfterRestart(c.coinsAfter, key(c.category, c.item),
                                CoinPurchase::isPriced(c.item) && !c.refused);
    }
}

TEST_F(AquariumDecorationTest, ABoughtItemStaysBoughtOnReopeningAndAfterARestart) {
    setCoins(10);
    openDecoration();
    ASSERT_TRUE(openCategory(2));
    ASSERT_TRUE(chooseItem(2, 3));
    ASSERT_EQ(Total_Coin, 0);
    // Going to another category and back makes the list open anew, which is when the bought item's
    // tag is hidden.
    ASSERT_TRUE(openCategory(3));
    ASSERT_TRUE(openCategory(2));
    EXPECT_FALSE(priceTag(2, 3)->isVisible()) << "the next time the list opens";
    EXPECT_TRUE(priceTag(2, 4)->isVisible());

    // Stands in for a restart: the store is reopened, the globals are reset, and only then is the
    // balance read back, as the reset would otherwise wipe it.
    harness->reopenStore();
    resetGameStateForTests();
    Total_Coin = harness->store().getIntegerForKey("Total_Coin_Value");
    openDecoration();
    ASSERT_TRUE(openCategory(2));
    EXPECT_FALSE(priceTag(2, 3)->isVisible());
    const size_t messages = harness->messages().size();
    // With no coins left, a second charge would be refused with a message, so the unchanged
    // message count proves the item is free.
    ASSERT_TRUE(chooseItem(2, 3));
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(harness->messages().size(), messages) << "free now: no refusal";
    EXPECT_NE(picture(piecePicture(2, 3)), nullptr);
}

TEST_F(AquariumDecorationTest, TheBoxCategoryChangesItsPieceTheBoxAndTheGlassTogether) {
    openDecoration();
    ASSERT_TRUE(openCategory(2));
    ASSERT_TRUE(chooseItem(2, 2));
    EXPECT_NE(picture(piecePicture(2, 2)), nullptr);
    EXPECT_NE(picture("AquariumDecorationBox2.png"), nullptr);
    EXPECT_NE(picture("AquariumDecorationGlass2.png"), nullptr);
    // The old picture must be gone, which shows that the box was exchanged and not covered by a
    // second one.
    EXPECT_EQ(picture("AquariumDecorationBox1.png"), nullptr);
    ASSERT_TRUE(openCategory(3));
    ASSERT_TRUE(chooseItem(3, 1));
    EXPECT_NE(picture("AquariumDecorationBox2.png"), nullptr) << "other categories leave the box";
}

TEST_F(AquariumDecorationTest, ADragThatScrollsAListAppliesNothing) {
    openDecoration();
    ASSERT_TRUE(openCategory(4));
    const Vec2 from = harness->centreOf(thumbnail(4, 2));
    // The finger comes down on a thumbnail and moves 200 units in ten steps, so a list that took
    // any lift for a tap would apply item 2.
    harness->drag(from, from + Vec2(0, 200), 10);
    harness->advance(0.5);
    EXPECT_EQ(picture(piecePicture(4, 2)), nullptr);
    // The sprite for this category already carries item 1's picture but stays hidden until
    // something is chosen, so visibility is checked here and not presence.
    EXPECT_FALSE(picture(piecePicture(4, 1))->isVisible()) << "piece 4 still hidden";
}

TEST_F(AquariumDecorationTest, TheEndComesOnceWhenEveryCategoryHasAnItemAndTheBackKeyDoesNothing) {
    openDecoration();
    for (int c = 1; c <= AquariumDecoration::kCategories; ++c) {
        ASSERT_TRUE(openCategory(c));
        // Asked before every choice, the last one included, so four filled categories are shown
        // not to be enough.
        EXPECT_FALSE(endMenuOpened());
        ASSERT_TRUE(chooseItem(c, 1));
    }
    EXPECT_TRUE(endMenuOpened());
    EXPECT_TRUE(AquariumDecoration_Setting->isFanOpen());
    // A further choice after the end must still be accepted while the menu is open.
    ASSERT_TRUE(chooseItem(5, 2));
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone1"));
}

TEST_F(AquariumDecorationTest, TheDecorationKeepsItsFullHeightOverTheBannerWhereTheCleaningMakesRoom) {
    heightY = 768;
    host.setBannerHeight("96");
    // The cleaning scene is opened first for comparison: it shrinks under the same banner, which
    // proves that the banner height set above takes effect.
    openAquarium();
    EXPECT_LT(lid->getParent()->getScaleY(), 1) << "the cleaning leaves the banner's strip";
    openDecoration();
    EXPECT_EQ(picture("AC_Backgrounds.png")->getParent()->getScaleY(), 1);
}

}  // namespace
