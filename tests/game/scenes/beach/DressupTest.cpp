// The beach's dress-up picker and its two dress-ups played as a child would: the picker's choice
// and its way to the beach map, the coin-bought clothes, putting on and taking off on the lift
// only, what is kept for the next visit, and Done.
#include <gtest/gtest.h>

#include "app/LevelSelection.h"
#include "eng/ui/Button.h"
#include "game/scenes/beach/DressupPlay.h"
#include "services/setting_panel.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;
using gptest::kBoy;
using gptest::kGirl;

// The tests play the picker and the girl's and boy's dress-ups by taps, drags and the back key,
// and read the outcome from the figure's slot alphas, the coin total, the stored keys and the list
// of scene changes. A choice in the picker opens a dress-up after a wait; there a category opens
// its item list, and an item is bought if needed and then put on or taken off. Worn items live in
// globals that outlast a scene, so a later visit in the same test starts with them. Purchases are
// kept in the store under a key for each character, category and item.
class DressupSceneTest : public gptest::DressupTest {};

// --- the picker ---------------------------------------------------------------------------------

TEST_F(DressupSceneTest, APickedThumbnailTakesNoSecondTapAndTheLastOfTwoQuickChoicesOpensOnce) {
    harness->run(DressupSelection_Screen::createScene());
    EXPECT_EQ(WhichSubLevelCall, kAreaDressup);
    ASSERT_TRUE(tapNode(thumbnail(kGirl)));
    // An opacity of 254 marks the chosen thumbnail; it looks the same as 255 but tells a later tap
    // that the choice is made.
    EXPECT_EQ(thumbnail(kGirl)->getOpacity(), 254);
    EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), 1u);
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(thumbnail(kGirl)));
    EXPECT_EQ(timesPlayed("Sparkle 4.mp3"), 1u) << "a chosen thumbnail does nothing";
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    // With the 0.3 s before, the boy is tapped about 0.8 s after the girl, while the first choice
    // is still waiting to open.
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(thumbnail(kBoy)));
    EXPECT_EQ(wichDressup, kBoy);
    const double secondTap = harness->now();
    // The first entry is the opening of the picker itself, so the second is the change the choice
    // makes.
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().size() > 1; }, 1.5));
    // Counted from the second tap. Had the first wait gone on, the change would have come only
    // about 0.2 s after it.
    EXPECT_NEAR(harness->sceneChanges().back().time - secondTap, 1.0, 0.05) << "the wait started again";
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    // Lets the transition end and leaves time for a second replace to show up in the count.
    harness->advance(1.2);
    EXPECT_EQ(shownScene(), "Dress_Up_ViewBoy");
    EXPECT_EQ(harness->sceneChanges().size(), 2u) << "one replace";
}

TEST_F(DressupSceneTest, TheMenuButtonAndTheBackKeyLeadToTheBeachMap) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    harness->run(DressupSelection_Screen::createScene());
    // Pressed as soon as the scene opens, so it has to be ignored. The one change counted below is
    // the opening of the picker.
    harness->back();
    harness->advance(0.1);
    EXPECT_EQ(harness->sceneChanges().size(), 1u) << "the back key listens after 2 s";
    harness->advance(2);
    harness->back();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach"; }, 1.5));

    harness->run(DressupSelection_Screen::createScene());
    // The list goes on from the first half of the test, so the menu button's change is counted
    // from here.
    const size_t changes = harness->sceneChanges().size();
    eng::Sprite* menu = picture("Btn_Menu.png");
    harness->tap(harness->centreOf(menu));
    harness->step();
    // One frame after the first tap, while the button is still in its press. Neither a second
    // sound nor a second change may follow.
    harness->tap(harness->centreOf(menu));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u) << "the second tap during the press is ignored";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach"; }, 1.5));
    EXPECT_EQ(harness->sceneChanges().size(), changes + 1);
}

// A thumbnail tapped and then, within its second, the way to the map: the map comes and stays.
TEST_F(DressupSceneTest, LeavingForTheBeachMapRightAfterAChoiceCancelsTheDressup) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    for (const bool menuButton : {true, false}) {
        SCOPED_TRACE(menuButton ? "the menu button" : "the back key");
        harness->run(DressupSelection_Screen::createScene());
        // The back key is deaf for the first 2 s, so without this wait the second round would
        // never leave the picker.
        harness->advance(2.1);  // the back key listens
        const size_t changes = harness->sceneChanges().size();
        ASSERT_TRUE(tapNode(thumbnail(kGirl)));
        // Still inside the one second the choice waits, so the dress-up is pending when the way to
        // the map is taken.
        harness->advance(0.4);
        if (menuButton)
            ASSERT_TRUE(tapNode(picture("Btn_Menu.png")));
        else
            harness->back();
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 1.5));
        // Outlasts the rest of the choice's wait. A dress-up that had not been cancelled would
        // replace the map in this time.
        harness->advance(1.5);
        EXPECT_EQ(shownScene(), "MapBeach");
        EXPECT_EQ(harness->sceneChanges().size(), changes + 1) << "the dress-up followed the map";
    }
}

// --- purchases ----------------------------------------------------------------------------------

struct PurchaseCase {
    // Names the row in a failure's trace.
    const char* what;
    int character, category, item;
    // Balance before the tap. A new item 3 costs 10 here: 10 coins leave 0, while 9 are too few
    // and stay 9.
    int coinsBefore;
    // True writes the item's key before the scene opens, so the item needs no coins and shows no
    // price.
    bool boughtBefore;
    int coinsAfter;
    // True expects one message, the price tag still showing and nothing worn.
    bool refused;
};

TEST_F(DressupSceneTest, APurchaseIsFreeRefusedOrPaidOnceAsTheItemTheKeyAndTheBalanceSay) {
    const PurchaseCase cases[] = {
        {"item 1: free, no key", kGirl, 1, 1, 0, false, 0, false},
        {"item 3 with 10 coins: bought", kGirl, 1, 3, 10, false, 0, false},
        {"item 3 with 9 coins: refused", kGirl, 3, 3, 9, false, 9, true},
        {"item 5 bought before: free", kGirl, 2, 5, 0, true, 0, false},
        {"the boy's item 3 with 10 coins", kBoy, 5, 3, 10, false, 0, false},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share globals and store, so each starts from a clean state. The reset also
        // undoes the wide layout set by the fixture's constructor, which runs once for the whole
        // test, so it is set again here.
        resetGameStateForTests();
        isIphon5 = true;
        i5Width = 130;
        isLevelClean = true;
        harness->reopenStore();
        const std::string itemKey = key(c.character, c.category, c.item);
        if (c.boughtBefore) harness->store().setBoolForKey(itemKey, true);
        openDressup(c.character);
        // Writes the global and the stored balance together, so both checks after the tap start
        // from the same number.
        setCoins(c.coinsBefore);
        ASSERT_TRUE(openCategory(c.character, c.category));
        eng::Sprite* tag = priceTag(c.character, c.category, c.item);
        // The tag is required from item 3 on. Items 1 and 2 are free and may have none, which is
        // why the later tag check is guarded.
        if (c.item >= 3) {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->isVisible(), !c.boughtBefore);
        }
        const size_t messages = harness->messages().size();
        // Tapped directly and not through tapItem, which lets 0.55 s pass. The balance and the key
        // are to be read at the tap, before the coins have flown.
        ASSERT_TRUE(tapNode(itemButton(c.character, c.category, c.item)));
        EXPECT_EQ(Total_Coin, c.coinsAfter) << "booked at the tap";
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), c.coinsAfter) << "stored at the tap";
        // True for a row bought before as well, as the key was written above; false for the free
        // items and for a refusal.
        EXPECT_EQ(harness->store().getBoolForKey(itemKey), c.item >= 3 && !c.refused);
        EXPECT_EQ(harness->messages().size(), messages + (c.refused ? 1 : 0));
        if (tag) {
            EXPECT_EQ(tag->isVisible(), c.refused) << "a bought item loses its tag";
        }
        // Holds the number of the item worn in this category, with 0 for none.
        const int worn = c.character == kGirl ? Even_Odd[c.category] : EvenBoy_Odd[c.category];
        EXPECT_EQ(worn, c.refused ? 0 : c.item);
        // The flight of the coins must not take the price a second time.
        harness->advance(2);  // the coins land
        EXPECT_EQ(Total_Coin, c.coinsAfter);
    }
}

TEST_F(DressupSceneTest, ASecondPurchaseSeesTheLowerBalanceAndTheFamiliesAreApart) {
    // The girl's key is set so that the boy's item of the same numbers, further down, can show
    // that it does not count for him.
    harness->store().setBoolForKey(key(kGirl, 6, 3), true);
    openDressup(kGirl);
    setCoins(15);
    ASSERT_TRUE(openCategory(kGirl, 1));
    ASSERT_TRUE(tapItem(kGirl, 1, 3));
    // Item 3 has taken 15 down to 5, which is too little for item 4. The refusal shows that the
    // price is booked before the coins finish flying.
    ASSERT_TRUE(tapItem(kGirl, 1, 4));
    EXPECT_EQ(harness->messages().size(), 1u) << "the second is refused while the first's coins fly";
    EXPECT_FALSE(harness->store().getBoolForKey(key(kGirl, 1, 4)));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 5);

    // The boy's sunglasses (his category 6) show the girl's pictures but his own keys.
    openDressup(kBoy);
    setCoins(10);
    ASSERT_TRUE(openCategory(kBoy, 6));
    ASSERT_NE(priceTag(kBoy, 6, 3), nullptr);
    EXPECT_TRUE(priceTag(kBoy, 6, 3)->isVisible()) << "the girl's key 6_3 is not his";
    ASSERT_TRUE(tapItem(kBoy, 6, 3));
    EXPECT_TRUE(harness->store().getBoolForKey(key(kBoy, 6, 3)));
    EXPECT_EQ(Total_Coin, 0);
}

// --- wearing ------------------------------------------------------------------------------------

TEST_F(DressupSceneTest, TheWornItemComesOffAnotherReplacesItAndTheHatBacksFollowTheCharacter) {
    openDressup(kGirl);
    ASSERT_TRUE(openCategory(kGirl, 1));
    EXPECT_EQ(slot("Dressup/TShirt/10"), 1) << "the base top";
    ASSERT_TRUE(tapItem(kGirl, 1, 1));
    EXPECT_EQ(slot("Dressup/TShirt/1"), 1);
    EXPECT_EQ(slot("Dressup/TShirt/10"), 0);
    ASSERT_TRUE(tapItem(kGirl, 1, 2));
    EXPECT_EQ(slot("Dressup/TShirt/1"), 0);
    EXPECT_EQ(slot("Dressup/TShirt/2"), 1);
    // A tap on the item already worn takes it off. The base top, slot 10, has to come back, or the
    // figure would be left without one.
    ASSERT_TRUE(tapItem(kGirl, 1, 2));
    EXPECT_EQ(slot("Dressup/TShirt/2"), 0);
    EXPECT_EQ(slot("Dressup/TShirt/10"), 1) << "the base again";
    EXPECT_EQ(Dressup_Maintain[1], 0);
    EXPECT_EQ(Even_Odd[1], 0);

    // Hats: the girl's 1 to 7 have a back, the boy's 8 and 9.
    harness->store().setBoolForKey(key(kGirl, 3, 8), true);
    ASSERT_TRUE(openCategory(kGirl, 3));
    ASSERT_TRUE(tapItem(kGirl, 3, 8));
    EXPECT_EQ(slot("Dressup/Hat/F/8"), 1);
    // Hat 8 has no back for the girl, so none of the seven backs may show, neither its own nor one
    // of another hat.
    for (int back = 1; back <= 7; ++back) EXPECT_EQ(slot("Dressup/Hat/B/%d", back), 0) << back;
    ASSERT_TRUE(tapItem(kGirl, 3, 2));
    EXPECT_EQ(slot("Dressup/Hat/B/2"), 1);

    harness->store().setBoolForKey(key(kBoy, 3, 8), true);
    openDressup(kBoy);
    ASSERT_TRUE(openCategory(kBoy, 3));
    ASSERT_TRUE(tapItem(kBoy, 3, 2));
    EXPECT_EQ(slot("Dressup/Hat/F/2"), 1);
    // For the boy it is the other way round: hat 2 has a front alone, and hat 8 below shows front
    // and back together.
    for (int back = 8; back <= 10; ++back) EXPECT_EQ(slot("Dressup/Hat/B/%d", back), 0) << back;
    ASSERT_TRUE(tapItem(kBoy, 3, 8));
    EXPECT_EQ(slot("Dressup/Hat/F/8"), 1);
    EXPECT_EQ(slot("Dressup/Hat/B/8"), 1);
    EXPECT_TRUE(harness->logged("DressupBoy_Maintain[3]=8"));
    ASSERT_TRUE(tapItem(kBoy, 3, 8));
    EXPECT_EQ(slot("Dressup/Hat/B/8"), 0) << "off again";
}

TEST_F(DressupSceneTest, AButtonActsOnItsLiftOnlyAndADragOfTheListChoosesNothing) {
    openDressup(kGirl);
    // Enough for the priced item below, so that only the drag, and not a lack of coins, can keep
    // it from being bought.
    setCoins(20);
    ASSERT_TRUE(openCategory(kGirl, 2));
    const size_t taps = timesPlayed("tapbutton.mp3");
    // 36 frames at 60 a second are 0.6 s. An item that acted on the press and again on the lift
    // would be put on and taken off.
    ASSERT_TRUE(tapNode(itemButton(kGirl, 2, 1), {.framesHeld = 36}));
    EXPECT_EQ(timesPlayed("tapbutton.mp3"), taps + 1) << "one sound a tap";
    EXPECT_EQ(slot("Dressup/Pant/1"), 1) << "a press held 0.6 s puts it on once";
    harness->advance(0.6);

    eng::Node* priced = itemButton(kGirl, 2, 3);
    const eng::Vec2 from = harness->centreOf(priced);
    // The finger goes down on the item and moves 150 units in ten steps, so the list takes it as a
    // scroll and the item gets no tap.
    harness->drag(from, from + eng::Vec2(0, 150), 10);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 20) << "a drag started on a priced item buys nothing";
    EXPECT_FALSE(harness->store().getBoolForKey(key(kGirl, 2, 3)));
    EXPECT_EQ(Even_Odd[2], 1);
}

TEST_F(DressupSceneTest, ThreeCloudsWaitLeftOfTheSkyAndSetOffFiveSecondsApart) {
    openDressup(kGirl);
    const std::vector<eng::Sprite*> clouds = harness->findAllByPicture("Castle_View_cloud.png");
    ASSERT_EQ(clouds.size(), 3u);
    for (eng::Sprite* cloud : clouds) {
        EXPECT_GE(cloud->getPositionX(), -300);
        EXPECT_LE(cloud->getPositionX(), -150);
        EXPECT_GE(cloud->getPositionY(), 628);
        EXPECT_LE(cloud->getPositionY(), 696);
    }
    // The starting places differ from cloud to cloud, so each is remembered and compared with
    // itself.
    std::vector<float> starts;
    for (eng::Sprite* cloud : clouds) starts.push_back(cloud->getPositionX());
    // Between the first start at 5 s and the second at 10 s. The waiting clouds must not have
    // moved at all, hence the exact comparison.
    harness->advance(7);
    EXPECT_GT(clouds[0]->getPositionX(), starts[0]) << "the first sets off after 5 s";
    EXPECT_EQ(clouds[1]->getPositionX(), starts[1]) << "the second after 10 s";
    EXPECT_EQ(clouds[2]->getPositionX(), starts[2]);
}

// --- kept, and Done -----------------------------------------------------------------------------

TEST_F(DressupSceneTest, KeptItemsComeBackWithoutFlagsAndOnlyTheGirlsGoWithTheWorldChoice) {
    setFailOnUnexpectedLog(false);  // the world choice's own lines
    openDressup(kGirl);
    // A skip of 0 matches no category, so all seven get their first item.
    ASSERT_TRUE(wearFirstItems(kGirl, 7, 0));
    ASSERT_TRUE(advanceUntil([&] { return done()->getScale() >= 1; }, 1));
    openDressup(kBoy);
    ASSERT_TRUE(openCategory(kBoy, 2));
    // Gives the boy something kept as well, to compare with the girl after the world choice.
    ASSERT_TRUE(tapItem(kBoy, 2, 2));

    openDressup(kGirl);
    EXPECT_EQ(slot("Dressup/TShirt/1"), 1) << "kept from the last visit";
    EXPECT_EQ(slot("Dressup/TShirt/10"), 0);
    EXPECT_EQ(slot("Dressup/Earring/R/1"), 1);
    // Each tap lands on an item already worn and takes it off, so none of them counts towards
    // Done.
    ASSERT_TRUE(wearFirstItems(kGirl, 6, 0));  // these come off: worn already
    harness->advance(1);
    EXPECT_EQ(done()->getScale(), 0) << "Done needs seven new put-ons";

    // Opening the world choice is what drops the girl's kept clothes. Her next visit shows the
    // base top again, while the boy's item 2 is still on.
    harness->run(LevelSelection::createScene());
    harness->advance(0.5);
    openDressup(kGirl);
    EXPECT_EQ(slot("Dressup/Earring/R/1"), 0);
    EXPECT_EQ(slot("Dressup/TShirt/10"), 1);
    openDressup(kBoy);
    EXPECT_EQ(slot("Dressup/Pant/2"), 1) << "the boy keeps his";
    EXPECT_EQ(slot("Dressup/Pant/10"), 0);
}

TEST_F(DressupSceneTest, DoneShowsOncePulsesOnceAndOpensTheEndOfLevelMenuOnce) {
    openDressup(kBoy);
    ASSERT_TRUE(wearFirstItems(kBoy, 6, 0));
    ASSERT_TRUE(advanceUntil([&] { return done()->getScale() >= 1; }, 1));
    // Item 1 is worn at this point, so the taps put item 2 on, take it off and put it on again.
    // Done must not gain another pulse from the new put-ons.
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(tapItem(kBoy, 6, 2));
    EXPECT_EQ(done()->getNumberOfRunningActions(), 1u) << "one pulse however many taps";
    // Three parents up from the category's button is the panel that slides. The button is looked
    // up first, so a missing one fails the check below and does not crash here.
    eng::Sprite* categories =
        categoryButton(kBoy, 1)
            ? dynamic_cast<eng::Sprite*>(categoryButton(kBoy, 1)->getParent()->getParent()->getParent())
            : nullptr;
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(tapDoneWhenShown());
    EXPECT_EQ(done()->getOpacity(), 0);
    // Read straight after the tap: the panel is still on its way and reaches -300 within the next
    // 0.55 s, so it has not jumped there.
    EXPECT_GT(categories->getPositionX(), -300) << "the boy's panels glide out";
    harness->advance(0.55);
    EXPECT_EQ(categories->getPositionX(), -300);
    ASSERT_NE(Dressup_Boy_Setting, nullptr);
    EXPECT_TRUE(Dressup_Boy_Setting->isFanOpen());
    EXPECT_FALSE(harness->reach(done()).ok);
    // Done is transparent and out of reach by now. A tap at its place must not start the end a
    // second time, which the single star sound shows.
    harness->tap(harness->centreOf(done()));
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the end's stars once";
}

}  // namespace
