// The first bedroom's decoration played as a child would: the categories and their lists, items
// put in the room, the coin-bought ones charged once and kept across restarts, and the end that
// opens the end-of-level menu once per visit.
#include "scenes/bedrooms/BedroomDecoration.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"
#include "services/mechanics/CoinPurchase.h"

namespace {

using eng::Vec2;

// Store key under which a bought item is kept, for example Bedroom_Clean_Item_2_5 for item 5 of
// category 2. It must match the game's spelling, or the preset purchases would go unnoticed.
std::string key(int category, int item) {
    return "Bedroom_Clean_Item_" + std::to_string(category) + "_" + std::to_string(item);
}

class BedroomDecorationTest : public gptest::FirstBedroomTest {
protected:
    // The item as it appears in the room, not its thumbnail in the list. It is looked up by file
    // name, so null means the item was not put in its slot; category 4 shows the same picture
    // twice.
    [[nodiscard]] eng::Sprite* used(int category, int item) const {
        return picture("BedroomDecorationUse" + std::to_string(category) + "_" + std::to_string(item) +
                       ".png");
    }
    [[nodiscard]] size_t sparkles() const { return bursts(); }
    [[nodiscard]] size_t stars() const { return timesPlayed("ending particle.mp3"); }
    // Takes the menu as opened while the parent of its home button runs an action. Once that
    // movement is over this reads false again, so ask right after the stars.
    [[nodiscard]] bool endMenuOpened() const {
        eng::Sprite* home = picture("Btn_Menu.png");
        return home && home->getParent()->getNumberOfRunningActions() > 0;
    }
};

// --- the purchases ---------------------------------------------------------------------------

struct PurchaseCase {
    const char* what;
    int category, item;
    int coinsBefore;
    // When set, the item's key is written to the store before the scene opens.
    bool boughtBefore;
    int coinsAfter;
    // A refused purchase leaves the balance alone and puts nothing in the room.
    bool refused;
};

TEST_F(BedroomDecorationTest, APurchaseIsFreeRefusedOrPaidOnceAsTheItemAndTheBalanceSay) {
    // A priced item costs 10: 25 coins leave 15, exactly 10 leave 0, and 9 are refused and stay 9.
    // Items 1 and 2 are free and write no key.
    const PurchaseCase cases[] = {
        {"item 1: free, no key", 3, 1, 0, false, 0, false},
        {"item 2: free, no key", 5, 2, 0, false, 0, false},
        {"item 5 of category 2 with 25 coins", 2, 5, 25, false, 15, false},
        {"item 3 with 9 coins: refused", 1, 3, 9, false, 9, true},
        {"item 10 with exactly 10 coins", 4, 10, 10, false, 0, false},
        {"item 7 bought before: free", 5, 7, 0, true, 0, false},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh globals and a reopened store. The key of an earlier purchase
        // has to be in the store before the decoration opens, since the tag is checked as soon as
        // the list is up.
        resetGameStateForTests();
        harness->reopenStore();
        if (c.boughtBefore) harness->store().setBoolForKey(key(c.category, c.item), true);
        ASSERT_TRUE(openDecoration());
        ASSERT_TRUE(openCategory(c.category));
        eng::Sprite* tag = CoinPurchase::isPriced(c.item) ? priceTag(c.category, c.item) : nullptr;
        if (CoinPurchase::isPriced(c.item)) {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->isVisible(), !c.boughtBefore) << "as the list opens";
        } else {
            EXPECT_EQ(priceTag(c.category, c.item), nullptr) << "a free item has no tag";
        }
        // Set with the list already open: the tap has to go by the balance at that moment.
        setCoins(c.coinsBefore);
        // Messages and sparkles are counted before the tap, because the checks below compare
        // against these numbers.
        const size_t messages = harness->messages().size();
        const size_t sparklesBefore = sparkles();

        ASSERT_TRUE(chooseItem(c.category, c.item));
        EXPECT_EQ(Total_Coin, c.coinsAfter) << "booked at the tap";
        expectPurchase(key(c.category, c.item), CoinPurchase::isPriced(c.item), c.refused, messages, tag);
        EXPECT_EQ(wiggles(c.category, c.item), !c.refused);
        EXPECT_EQ(used(c.category, c.item) != nullptr, !c.refused) << "in its slot unless refused";
        harness->advance(0.1);
        // The frames sparkle at both their slots.
        EXPECT_EQ(sparkles(), sparklesBefore + (c.refused ? 0 : c.category == 4 ? 2 : 1));
        expectStoreAfterRestart(c.coinsAfter, key(c.category, c.item),
                                CoinPurchase::isPriced(c.item) && !c.refused);
    }
}

TEST_F(BedroomDecorationTest, ABoughtTagStaysHiddenOnTheNextOpeningAndAfterARestartAndReChoosingIsFree) {
    setCoins(25);
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(2));
    ASSERT_TRUE(chooseItem(2, 5));
    ASSERT_EQ(Total_Coin, 15);
    ASSERT_TRUE(closeList());
    ASSERT_TRUE(openCategory(2));
    EXPECT_FALSE(priceTag(2, 5)->isVisible()) << "the next time the list opens";
    // Its neighbour keeps its tag, so buying one item does not hide the tags of the whole list.
    EXPECT_TRUE(priceTag(2, 6)->isVisible());
    // Needed before item 5 is tapped again: the chosen item ignores taps, so without this switch
    // an unchanged balance would prove nothing.
    ASSERT_TRUE(chooseItem(2, 1));
    ASSERT_TRUE(chooseItem(2, 5));
    EXPECT_EQ(Total_Coin, 15) << "chosen again for nothing";

    // A restart: the game reads the store afresh.
    harness->reopenStore();
    resetGameStateForTests();
    // The reset clears the globals, so the balance is loaded from the store again, and the 15
    // further down also proves that the purchase was saved.
    Total_Coin = harness->store().getIntegerForKey("Total_Coin_Value");
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(2));
    EXPECT_FALSE(priceTag(2, 5)->isVisible());
    const size_t messages = harness->messages().size();
    ASSERT_TRUE(chooseItem(2, 5));
    EXPECT_EQ(Total_Coin, 15);
    EXPECT_EQ(harness->messages().size(), messages);
}

// --- choosing ----------------------------------------------------------------------------------

TEST_F(BedroomDecorationTest, ThePanelComesInAfterASecondAndACategoryTapOpensItsListWithTheDoneButton) {
    harness->run(BedroomDecoration::createScene());
    const Vec2 waiting = decorationPanel()->getPosition();
    // One frame short of a second: the panel must not have moved yet, and the single step after
    // the checks brings both the entry and its sound.
    harness->advance(1 - 1.0 / 60);
    EXPECT_EQ(decorationPanel()->getPosition(), waiting);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 0u);
    harness->step();
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    ASSERT_TRUE(waitUntilReady(decorationPanel(), 1));
    EXPECT_EQ(decorationPanel()->getPosition(), Vec2(942, 405));
    EXPECT_TRUE(harness->isShown(used(1, 1)) && harness->isShown(used(2, 1)))
        << "item 1 shows from the start";
    EXPECT_FALSE(harness->isShown(doneButton()));

    ASSERT_TRUE(tapNode(categoryButton(3)));
    // At 254 the buttons look unchanged; the value shows that the tap was taken, and closing the
    // list brings back 255.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(categoryButton(c)->getOpacity(), 254) << c;
    // The tap's frame has passed already; the list opens 0.41 s after it.
    harness->advance(0.41 - 2.0 / 60);
    EXPECT_FALSE(harness->isShown(doneButton()));
    EXPECT_FALSE(harness->reach(itemFrame(3, 1)));
    harness->advance(2.0 / 60);
    EXPECT_TRUE(harness->isShown(doneButton()));
    // The category buttons are shrunk to nothing while a list is open, so none of them can be hit
    // behind it.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(categoryButton(c)->getScale(), 0) << c;
    // The list scrolls by itself as it opens, and its items are only expected to be reachable once
    // that has ended.
    ASSERT_TRUE(advanceUntil([&] { return !listOf(3)->isAutoScrolling(); }, 1.1));
    EXPECT_TRUE(harness->reach(itemFrame(3, 1)));
    EXPECT_FALSE(harness->isShown(itemFrame(2, 1))) << "only the tapped category's list";

    ASSERT_TRUE(closeList());
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(categoryButton(c)->getOpacity(), 255) << c;
        EXPECT_EQ(categoryButton(c)->getScale(), 1) << c;
        EXPECT_FALSE(harness->isShown(itemFrame(c, 1))) << c;
    }
    EXPECT_FALSE(harness->isShown(doneButton()));
}

TEST_F(BedroomDecorationTest, TheChosenItemWigglesAndIgnoresTapsAndTheFramesShowAtBothSlots) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(4));
    ASSERT_TRUE(chooseItem(4, 2));
    harness->advance(0.1);
    const std::vector<eng::Sprite*> shown = harness->findAllByPicture("BedroomDecorationUse4_2.png");
    ASSERT_EQ(shown.size(), 2u) << "both slots";
    // The order matters here: the picture at (476, 700) is found before the one at (62, 664).
    EXPECT_EQ(shown[0]->getPosition(), Vec2(476, 700));
    EXPECT_EQ(shown[1]->getPosition(), Vec2(62, 664));
    EXPECT_EQ(sparkles(), 2u) << "each with its own sparkle";

    ASSERT_TRUE(tapNode(thumbnail(4, 2)));
    harness->advance(0.1);
    EXPECT_EQ(sparkles(), 2u) << "the wiggling item takes no tap";
    ASSERT_TRUE(chooseItem(4, 1));
    EXPECT_TRUE(wiggles(4, 1));
    EXPECT_FALSE(wiggles(4, 2));
    // The wiggle must end upright: stopping it halfway would leave the thumbnail tilted.
    EXPECT_EQ(thumbnail(4, 2)->getRotation(), 0);
}

TEST_F(BedroomDecorationTest, ADragThatScrollsAListChoosesNothing) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    const Vec2 from = harness->centreOf(thumbnail(1, 2));
    // Starts on a free item's thumbnail and travels 200 units in ten moves. Had the list not taken
    // the touch for scrolling, the lift would have chosen item 2.
    harness->drag(from, from + Vec2(0, 200), 10);
    harness->advance(0.5);
    EXPECT_FALSE(wiggles(1, 2));
    EXPECT_EQ(used(1, 2), nullptr);
    EXPECT_EQ(sparkles(), 0u);
}

TEST_F(BedroomDecorationTest, TheEndComesOncePerVisitWhenEveryCategoryHasHadATappedChoice) {
    ASSERT_TRUE(openDecoration());
    // Three of the five categories get a tapped choice; the other two only have the item they
    // started with.
    for (int c = 3; c <= 5; ++c) ASSERT_TRUE(decorate(c, 1)) << c;
    harness->advance(1);
    EXPECT_FALSE(endMenuOpened()) << "categories 1 and 2 show item 1 but have not been tapped";
    ASSERT_TRUE(decorate(1, 2));
    EXPECT_FALSE(endMenuOpened());
    // Opened and chosen in separate calls, so the half second below is counted from the choice
    // itself. Item 1 is already in the room, yet tapping it counts as the category's choice.
    ASSERT_TRUE(openCategory(2));
    ASSERT_TRUE(chooseItem(2, 1));
    const size_t starsBefore = stars();
    // One frame before the half second is up nothing may have happened; the step after it brings
    // the stars and the menu together.
    harness->advance(0.5 - 1.0 / 60);
    EXPECT_EQ(stars(), starsBefore);
    harness->step();
    EXPECT_EQ(stars(), starsBefore + 1) << "stars 0.5 s after the fifth category";
    EXPECT_TRUE(endMenuOpened());

    // Browsing goes on; the end does not come again.
    ASSERT_TRUE(chooseItem(2, 2));
    ASSERT_TRUE(closeList());
    ASSERT_TRUE(decorate(5, 2));
    harness->advance(1);
    EXPECT_EQ(stars(), starsBefore + 1);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone0")) << "the decoration writes no room key";
}

TEST_F(BedroomDecorationTest, TheBackKeyDoesNothing) {
    ASSERT_TRUE(openDecoration());
    // The room's clean-up accepts the back key after two seconds, so this wait shows that the key
    // is dead here for good and not merely late.
    harness->advance(2);
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_EQ(shownScene(), "BedroomDecoration");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u) << "no interstitial here";
}

}  // namespace
