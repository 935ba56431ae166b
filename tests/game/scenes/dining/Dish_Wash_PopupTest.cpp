// The dish-wash chooser played as a child would: its cards, its menu button and back key, and the
// hub flag that brings the washing games back to it.
#include "scenes/dining/Dish_Wash_Popup.h"

#include <gtest/gtest.h>

#include "game/RouteCheck.h"
#include "game/scenes/dining/DiningPlay.h"

namespace {

// Each test starts a fresh chooser through openChooser, taps nodes found by picture name, and
// reads three kinds of result: the route watch for scene changes, the host's record of ad
// requests, and the global isDishPopupOpen that marks the chooser as the hub.
class Dish_Wash_PopupTest : public gptest::DiningPlayTest {
protected:
    Dish_Wash_PopupTest() { isLevelClean = true; }
    void openChooser() {
        WhichSubLevelCall = kAreaFirstHouse;
        harness->run(Dish_Wash_Popup::createScene());
        // Forgets the scene changes seen so far, so that a later watch.changes() of 0 speaks only
        // of what the test did after opening.
        watch.clear();
    }
    // Cards are numbered from 1: card(1) reads kCards[0]. An n outside 1 to 3 would read past the
    // array. The sprite is looked up on each call, so a test that opens the chooser again gets the
    // new scene's card.
    [[nodiscard]] eng::Sprite* card(int n) const {
        static constexpr const char* kCards[] = {"DP_MACHINE_WASH.png", "DP_WashingMAchinPop.png",
                                                 "DP_HAND_WASH.png"};
        return picture(kCards[n - 1]);
    }
    [[nodiscard]] eng::Sprite* menuButton() const { return picture("Btn_Menu.png"); }

    // Built from *harness while the fixture is being constructed, so the base class must have made
    // the harness in its constructor; making it in SetUp would be too late.
    gptest::RouteWatch watch{*harness};
};

TEST_F(Dish_Wash_PopupTest, NothingAnswersInTheFirstSecondThenTheMachineCardOpensItsGame) {
    openChooser();
    EXPECT_TRUE(isDishPopupOpen);
    harness->advance(0.5);
    // Tapped by position and not through tapNode, because the tap is meant to land while nothing
    // answers.
    harness->tap(harness->centreOf(card(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
    harness->advance(0.5);
    EXPECT_EQ(card(1)->getPosition(), eng::Vec2(244, 578));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);

    ASSERT_TRUE(tapNode(card(1)));
    EXPECT_EQ(card(1)->getOpacity(), 250);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 1u);
    EXPECT_FALSE(harness->reach(card(1))) << "input stays off until the game is in";
    // The two waits bracket the end of the bounce: no change yet at 0.35 s, the change made by
    // about 0.45 s.
    harness->advance(0.35);
    EXPECT_EQ(watch.changes(), 0u);
    harness->advance(0.1);  // the card's bounce is over
    watch.expectRouteTo("Machine_Dishwash", Handover{1}, "the machine card");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    ASSERT_TRUE(advanceUntil([&] { return !isInTransition(); }, 1.1));
    EXPECT_EQ(shownScene(), "Machine_Dishwash");
    EXPECT_TRUE(isDishPopupOpen) << "the chooser stays the hub";
}

// Each card opens its own game after its bounce; only the two dish games ask for an interstitial.
TEST_F(Dish_Wash_PopupTest, EachCardOpensItsGameAndOnlyTheDishGamesAskForAnInterstitial) {
    struct CardCase {
        int card;
        const char* game;
        size_t interstitials;
    };
    const CardCase cases[] = {
        {1, "Machine_Dishwash", 1},
        {2, "washing_machine_cloth", 0},
        {3, "Hand_Dishwash", 1},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.game);
        // The host's record outlives a round. Without clearing it, the third case would count 2
        // interstitials (1 + 0 + 1) and not its own 1.
        host.clearCalls();
        openChooser();
        harness->advance(1.1);
        ASSERT_TRUE(tapNode(card(c.card)));
        EXPECT_EQ(card(c.card)->getOpacity(), 250);
        harness->advance(0.35);
        EXPECT_EQ(watch.changes(), 0u);
        harness->advance(0.1);
        watch.expectRouteTo(c.game, Handover{1}, "the card");
        EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), c.interstitials);
        // Waits for the transition to end as well, so that the next round does not open a chooser
        // in the middle of a fade.
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == c.game && !isInTransition(); }, 1.1));
        EXPECT_TRUE(isDishPopupOpen) << "the chooser stays the hub";
    }
}

TEST_F(Dish_Wash_PopupTest, TheMenuButtonClearsTheHubFlagAndLeadsHomeAfterItsBounce) {
    openChooser();
    harness->advance(1);
    ASSERT_TRUE(tapNode(menuButton()));
    // The flag drops with the tap itself, before the bounce has run and before any scene change.
    EXPECT_FALSE(isDishPopupOpen);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    EXPECT_FALSE(harness->reach(card(1)));
    harness->advance(0.35);
    EXPECT_EQ(watch.changes(), 0u);
    harness->advance(0.1);
    watch.expectRouteTo(Place::HouseMenu, Handover{1}, "the menu button");
}

// The back key itself leaves the hub flag alone: the house menu, built as the fade starts, clears it.
TEST_F(Dish_Wash_PopupTest, TheBackKeyLeadsHomeAtOnceAndLeavesTheFlagToTheHouseMenu) {
    openChooser();
    // The first press comes at 1.9 s and is ignored; the second comes just after 2.1 s, past the
    // two-second wait.
    harness->advance(1.9);
    harness->back();
    harness->step();
    EXPECT_EQ(watch.changes(), 0u) << "the back key waits two seconds";
    harness->advance(0.2);
    harness->back();
    harness->step();
    watch.expectRouteTo(Place::HouseMenu, Handover{1}, "the back key");
    ASSERT_TRUE(advanceUntil([&] { return !isInTransition(); }, 1.1));
    EXPECT_EQ(shownScene(), "Level_Screen");
    EXPECT_FALSE(isDishPopupOpen) << "the house menu clears it";
}

TEST_F(Dish_Wash_PopupTest, TheMachineGameLeftThroughItsExitPopupComesBackWithoutATransition) {
    openChooser();
    harness->advance(1);
    ASSERT_TRUE(tapNode(card(1)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Machine_Dishwash" && !isInTransition(); }, 2));
    // The game has its own two-second wait before the back key answers.
    harness->advance(2);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.3);
    // Drops the change that led into the machine game, leaving only the way back to be checked.
    watch.clear();
    // The picture is a child of the node that takes the touch, so its parent is tapped.
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    harness->step();
    watch.expectRouteTo(Place::DishWashChooser, Handover{}, "the machine's way back");
    EXPECT_EQ(shownScene(), "Dish_Wash_Popup");
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_TRUE(isDishPopupOpen);
}

}  // namespace
