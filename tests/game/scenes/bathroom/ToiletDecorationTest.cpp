// The toilet close-up's decoration played as a child would: the four panels in turn, the items put
// in place, the coin-bought ones charged once and kept across restarts, the done buttons and the
// end that pops the close-up.
#include "scenes/bathroom/ToiletDecoration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/ui/Button.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Builds the store key of a bought item, such as `Toilet_Clean_Item_1_3` for item 3 of category 1.
// The chosen body is not part of it, which is why a variant bought under one body is free under
// the others.
std::string key(int category, int item) {
    return "Toilet_Clean_Item_" + std::to_string(category) + "_" + std::to_string(item);
}

// Brings the close-up to its decoration stage and reads the outcome from thumbnails, price tags
// and the store. The usual order is `openDecoration`, then `openCategory`, then `setCoins`,
// because the cleaning itself earns coins and would change a balance set earlier.
class ToiletDecorationTest : public gptest::BathroomTest {
protected:
    /// The close-up pushed and cleaned; its first panel coming in.
    bool openDecoration(Where where = Where::current()) {
        // The close-up ends by popping itself, so it needs a scene beneath it to return to.
        pushOverABase(ToilateView_New::createScene());
        return cleanTheToilet(where);
    }
    /// The category's list open: the panels before it closed with their done buttons.
    bool openCategory(int category, int body = 1, Where where = Where::current()) {
        // Panels come strictly in turn, so category 3 is reached by tapping done on 1 and 2.
        // `body` matters for category 2, whose thumbnails are drawn for the body chosen last; 1 is
        // what it shows when none was chosen.
        for (int c = 1; c < category; ++c)
            if (!tapDone(c, where)) return false;
        return waitForTheList(category, body, where);
    }
    void setCoins(int coins) {
        // Both the running balance and the stored one are set, so a check after a restart does not
        // find the cleaning's coins.
        Total_Coin = coins;
        harness->store().setIntegerForKey("Total_Coin_Value", coins);
    }
    [[nodiscard]] eng::Sprite* priceTag(int category, int item, int body = 1) const {
        // The tag is recognised by its picture among the thumbnail's children. A hidden tag is
        // still returned; null means that the item never had one.
        for (const auto& child : thumbnail(category, item, body)->getChildren())
            if (auto* tag = dynamic_cast<eng::Sprite*>(child.get());
                tag && tag->getFileName() == "GUI_Progressbar_Back.png")
                return tag;
        return nullptr;
    }
    [[nodiscard]] bool wiggles(int category, int item, int body = 1) const {
        // The chosen thumbnail is the one that wiggles, so a running action stands for being the
        // current choice.
        return thumbnail(category, item, body)->getNumberOfRunningActions() > 0;
    }
    [[nodiscard]] size_t sparkles() const { return bursts(); }
};

// --- the purchases ---------------------------------------------------------------------------

struct PurchaseCase {
    // Shown in the trace of a failing case.
    const char* what;
    int category, item;
    int coinsBefore;
    bool boughtBefore;  // its key true before the visit
    // Lets a refused case show that the earlier choice survives, and a paid one that it is
    // replaced.
    int chosenBefore;   // an item of the category chosen first (0: none)
    int coinsAfter;
    bool refused;
    // Left at zero for free and refused cases, where no coin is expected to land.
    Vec2 coinsFlyTo;  // a paid purchase: where its coins land (design units)
};

// Each case runs a whole visit with its own store state and balance. The balances of 9 and 10 sit
// on either side of the price of 10, and 25 shows that just one price is taken, leaving 15.
TEST_F(ToiletDecorationTest, APurchaseIsFreeRefusedOrPaidOnceAsTheItemAndTheBalanceSay) {
    const PurchaseCase cases[] = {
        {"item 1: free, no key", 1, 1, 0, false, 0, 0, false, {}},
        {"item 2: free, no key", 1, 2, 0, false, 0, 0, false, {}},
        {"item 3 with 9 coins: refused", 1, 3, 9, false, 1, 9, true, {}},
        {"item 3 with exactly 10 coins: bought", 1, 3, 10, false, 0, 0, false, {536, 409}},
        {"item 4 bought before: free", 1, 4, 0, true, 0, 0, false, {}},
        {"a paper roll with 25 coins: to its holder", 3, 7, 25, false, 2, 15, false, {129, 439}},
        {"a background with 9 coins: refused", 4, 10, 9, false, 0, 9, true, {}},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        isLevelClean = true;
        harness->reopenStore();
        // Written before the scene opens, because set-up reads the key to decide whether the tag
        // is hidden.
        if (c.boughtBefore) harness->store().setBoolForKey(key(c.category, c.item), true);
        ASSERT_TRUE(openDecoration());
        ASSERT_TRUE(openCategory(c.category));
        // Fetched before the purchase, so that the same tag can be checked afterwards.
        eng::Sprite* tag = CoinPurchase::isPriced(c.item) ? priceTag(c.category, c.item) : nullptr;
        if (CoinPurchase::isPriced(c.item)) {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->isVisible(), !c.boughtBefore) << "at set-up";
        } else {
            EXPECT_EQ(priceTag(c.category, c.item), nullptr) << "a free item has no tag";
        }
        if (c.chosenBefore) {
            ASSERT_TRUE(chooseItem(c.category, c.chosenBefore));
            // Lets the first choice's sparkle play now, so it is not counted with the one under
            // test.
            harness->advance(0.1);  // its sparkle
        }
        // Set only after the cleaning, whose coins would otherwise pay for the cases meant to be
        // refused.
        setCoins(c.coinsBefore);
        const size_t messages = harness->messages().size();
        const size_t sparklesBefore = sparkles();

        std::vector<std::string> traced;
        // The sink writes to a local vector, so the former one is put back before the next
        // assertion can leave the test.
        eng::LogSink before = eng::setTraceSink([&](const std::string& line) { traced.push_back(line); });
        const bool chosen = chooseItem(c.category, c.item);
        eng::setTraceSink(std::move(before));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(Total_Coin, c.coinsAfter) << "booked at the tap";
        const bool paid = c.coinsAfter < c.coinsBefore;
        EXPECT_EQ(traced, paid ? std::vector<std::string>{"buy " + key(c.category, c.item) + " for 10"}
                               : std::vector<std::string>{})
            << "a purchase traces itself once";
        expectPurchase(key(c.category, c.item), CoinPurchase::isPriced(c.item), c.refused, messages, tag);
        EXPECT_EQ(wiggles(c.category, c.item), !c.refused);
        if (c.chosenBefore) {
            // The choice moves only when the new item is applied: after a refusal the old
            // thumbnail still wiggles, after a purchase it has stopped.
            EXPECT_EQ(wiggles(c.category, c.chosenBefore), c.refused) << "a refusal keeps the last choice";
        }
        harness->advance(0.1);
        EXPECT_EQ(sparkles(), sparklesBefore + (c.refused ? 0 : 1)) << "applied unless refused";
        // Gives the coins time to finish their flight, since they are compared with the exact
        // landing point.
        harness->advance(2);
        const std::vector<eng::Sprite*> coins = harness->findAllByPicture("ballon_coin_img.png");
        const auto landed = std::count_if(coins.begin(), coins.end(), [&](eng::Sprite* coin) {
            return coin->getPosition() == c.coinsFlyTo;
        });
        // Ten coins fly for a price of ten. Coins from the cleaning share the picture but rest
        // elsewhere, so the position sorts them out.
        EXPECT_EQ(landed, c.coinsAfter < c.coinsBefore ? 10 : 0) << "the purchase's coins";
        // A bought item must leave its key and the reduced balance in the store; a free or refused
        // one must leave no key.
        expectStoreAfterRestart(c.coinsAfter, key(c.category, c.item),
                                CoinPurchase::isPriced(c.item) && !c.refused);
    }
}

TEST_F(ToiletDecorationTest, TheBodysItemsPutTheChosenBodyInPlaceAndOnlyEvenItemsPraise) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    EXPECT_TRUE(picture("UP_Tv_Toilateuppart.png")->isVisible());
    // Praise from the cleaning may already be on record, so the count starts here.
    const size_t praise = praiseCount();
    ASSERT_TRUE(chooseItem(1, 1));
    EXPECT_EQ(praiseCount(), praise) << "an odd item plays no praise";
    ASSERT_NE(picture("ToiletDecorationUseItem1_1.png"), nullptr);
    EXPECT_EQ(picture("ToiletDecorationUseItem1_1.png")->getPosition(), Vec2(495, 431));
    // The chosen body stands in for the toilet's own upper parts, which must not show through
    // behind it.
    EXPECT_FALSE(picture("UP_Tv_Toilateuppart.png")->isVisible());
    EXPECT_FALSE(picture("UP_Tv_ToilateUper.png")->isVisible());
    EXPECT_EQ(picture("UP_Tv_CleanWater.png")->getPosition(), Vec2(542, 338));
    ASSERT_TRUE(chooseItem(1, 2));
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_NE(picture("ToiletDecorationUseItem1_2.png"), nullptr);

    // The wiggling thumbnail takes no tap: no sparkle, no praise.
    harness->advance(0.1);
    // Item 2 is already chosen and would praise if applied again, so unchanged counts show that
    // the tap was ignored.
    const size_t sparklesBefore = sparkles();
    ASSERT_TRUE(tapNode(thumbnail(1, 2)));
    harness->advance(0.1);
    EXPECT_EQ(sparkles(), sparklesBefore);
    EXPECT_EQ(praiseCount(), praise + 1);
}

TEST_F(ToiletDecorationTest, ANewBodyRedrawsTheVariantsOnlyWhenTheirPanelOpens) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    ASSERT_TRUE(chooseItem(1, 2));
    ASSERT_TRUE(chooseItem(1, 3));  // bought with the cleaning's coins
    // Choosing a body leaves the waiting second panel alone; its thumbnails are replaced when done
    // on panel 1 opens it.
    EXPECT_NE(thumbnail(2, 1, 1), nullptr) << "still drawn for body 1";
    EXPECT_EQ(thumbnail(2, 1, 3), nullptr);
    ASSERT_TRUE(tapDone(1));
    EXPECT_EQ(thumbnail(2, 1, 1), nullptr);
    for (int item = 1; item <= 5; ++item) EXPECT_NE(thumbnail(2, item, 3), nullptr) << item;
    ASSERT_TRUE(waitForTheList(2, 3));
    // The picture's name gives category, body and item in that order: item 2 under body 3 is
    // `2_3_2`.
    ASSERT_TRUE(chooseItem(2, 2, 3));
    EXPECT_NE(picture("ToiletDecorationUseItem2_3_2.png"), nullptr) << "the variant of the body chosen last";
}

TEST_F(ToiletDecorationTest, AVariantBoughtUnderOneBodyIsFreeUnderAnother) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(2));
    setCoins(10);
    // No body was chosen on this visit, so the variant is bought under body 1.
    ASSERT_TRUE(chooseItem(2, 3));
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_TRUE(harness->store().getBoolForKey(key(2, 3)));

    // Another visit: body 4, then the same variant.
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    // Exactly enough for body 4, which is itself a priced item.
    setCoins(10);
    ASSERT_TRUE(chooseItem(1, 4));  // body 4, bought
    // With nothing left, the variant can be applied only if the earlier purchase counts.
    setCoins(0);
    ASSERT_TRUE(tapDone(1));
    ASSERT_TRUE(waitForTheList(2, 4));
    EXPECT_FALSE(priceTag(2, 3, 4)->isVisible()) << "its tag hid as the panel opened";
    EXPECT_TRUE(priceTag(2, 4, 4)->isVisible());
    const size_t messages = harness->messages().size();
    ASSERT_TRUE(chooseItem(2, 3, 4));
    // A refusal would have added a message.
    EXPECT_EQ(harness->messages().size(), messages);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_NE(picture("ToiletDecorationUseItem2_4_3.png"), nullptr);
}

TEST_F(ToiletDecorationTest, TwoPurchasesInARowWithFifteenCoinsBuyOneAndLeaveFive) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(1));
    setCoins(15);
    ASSERT_TRUE(chooseItem(1, 3));
    // The first purchase leaves 15 - 10 = 5, too little for the second. This holds only if the
    // first is booked at its tap and not when its coins land.
    ASSERT_TRUE(chooseItem(1, 5));
    EXPECT_EQ(Total_Coin, 5);
    ASSERT_EQ(harness->messages().size(), 1u);
    EXPECT_TRUE(harness->store().getBoolForKey(key(1, 3)));
    // A refusal writes no key at all, not even a false one.
    EXPECT_FALSE(harness->store().hasKey(key(1, 5)));
    EXPECT_TRUE(wiggles(1, 3));
    // Waits out the coins' flight to show that their landing charges nothing more.
    harness->advance(3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 5);
}

TEST_F(ToiletDecorationTest, ABackgroundsCoinsFlyToItsCentre) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(4));
    // The cleaning's coins use the same picture, so they are left to settle before the purchase
    // sends out its own.
    harness->advance(2);  // the cleaning's coins have landed
    setCoins(12);
    ASSERT_TRUE(chooseItem(4, 6));
    EXPECT_EQ(Total_Coin, 2);
    EXPECT_TRUE(picture("ToiletPaperHandle.png")->isVisible());
    EXPECT_NE(picture("ToiletDecoration_UseItem4_6.png"), nullptr);
    harness->advance(2);
    const std::vector<eng::Sprite*> coins = harness->findAllByPicture("ballon_coin_img.png");
    ASSERT_GE(coins.size(), 10u);
    // The first ten found are the purchase's, and they rest at the middle of the 1024 by 768
    // design area.
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(coins[k]->getPosition(), Vec2(512, 384)) << k;
}

TEST_F(ToiletDecorationTest, ABoughtItemsTagStaysHiddenAfterARestart) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(3));
    setCoins(10);
    ASSERT_TRUE(chooseItem(3, 8));
    // Together with the reset below this acts as a restart: what is still known afterwards can
    // come only from the store.
    harness->reopenStore();
    resetGameStateForTests();
    isLevelClean = true;
    ASSERT_TRUE(openDecoration());
    EXPECT_FALSE(priceTag(3, 8)->isVisible()) << "hidden at set-up";
    EXPECT_TRUE(priceTag(3, 7)->isVisible());
    ASSERT_TRUE(openCategory(3));
    // At a balance of zero, a key that was not honoured would show up as a refusal message.
    setCoins(0);
    ASSERT_TRUE(chooseItem(3, 8));
    EXPECT_TRUE(harness->messages().empty()) << "free now";
}

TEST_F(ToiletDecorationTest, ADragThatScrollsAListChoosesNothing) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(openCategory(3));
    const size_t sparklesBefore = sparkles();
    // The drag starts on a free item, so if the press counted as a tap it could not be refused and
    // would show a sparkle and a wiggle.
    const Vec2 from = harness->centreOf(thumbnail(3, 2));
    harness->drag(from, from + Vec2(0, 150), 10);
    harness->advance(0.5);
    EXPECT_EQ(sparkles(), sparklesBefore);
    EXPECT_FALSE(wiggles(3, 2));
}

// --- the done buttons and the end ------------------------------------------------------------

TEST_F(ToiletDecorationTest, EachDoneButtonCountsOnceAndBringsTheNextPanel) {
    ASSERT_TRUE(openDecoration());
    ASSERT_TRUE(waitForTheList(1));
    EXPECT_EQ(decorationPanel(2)->getPositionX(), 1500) << "the next waits off screen";
    ASSERT_TRUE(tapDone(1));
    // `tapDone` has already run one frame beyond the press, so that frame is taken off to time
    // from the touch itself.
    const double tapped = harness->now() - 1.0 / 60;  // as the finger came down
    EXPECT_EQ(doneButton(1)->getOpacity(), 254);
    // Counted after the first tap, so any further sound would come from the second one.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(doneButton(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "once";
    ASSERT_TRUE(advanceUntil([&] { return decorationPanel(2)->getPosition() == Vec2(920, 436); }, 2));
    // The next panel reaches its place 1.2 s after the press, give or take one frame.
    EXPECT_NEAR(harness->now() - tapped, 1.2, 1.0 / 60 + 1e-6);
    EXPECT_GT(decorationPanel(1)->getPositionX(), 1024) << "gone";
    // One for each panel that has come in so far.
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 2u);
}

TEST_F(ToiletDecorationTest, TheFourthDoneButtonEndsWithStarsAndTheMenuAndPopsAfterASecondAndAHalf) {
    ASSERT_TRUE(openDecoration());
    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(tapDone(c));
    ASSERT_TRUE(tapDone(4));
    // Timed from the press, one frame back, as the pop is due 1.5 s after it.
    const double done = harness->now() - 1.0 / 60;
    EXPECT_TRUE(setting_ToilateNew->isFanOpen()) << "the end-of-level menu";
    harness->advance(0.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 2));
    EXPECT_NEAR(harness->now() - done, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(ToiletDecorationTest, AnExitPopupOpenedInTheLastSecondAndAHalfGoesWithTheCloseUp) {
    // A real room lies underneath here instead of a plain base, because the test goes on to use
    // the room's own back key.
    harness->run(Bath_Clean::createScene());
    harness->advance(2.5);
    harness->director()->pushScene(ToilateView_New::createScene());
    harness->step();
    ASSERT_TRUE(cleanTheToilet());
    for (int c = 1; c <= 4; ++c) ASSERT_TRUE(tapDone(c));
    // 0.7 s here and at most 0.5 s for the popup make 1.2 s, so it is open before the pop at 1.5
    // s.
    harness->advance(0.7);  // the menu's buttons have fanned out
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 1));
    EXPECT_EQ(harness->sceneChanges().back().name, "Bath_Clean");
    // The flag is a global shared by the scenes, so it has to fall with the close-up. Were it
    // still set, the last check would pass without the room opening anything.
    EXPECT_FALSE(isExitPopupVisible);
    harness->step();
    harness->back();
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible) << "the room's own popup";
}

}  // namespace
