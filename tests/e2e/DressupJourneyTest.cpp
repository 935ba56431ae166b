// The beach's dress-ups from their picker and back to it, played as a child would on a store holding
// 25 coins: the girl with a bought top and a free item in every other category, Done, home; the boy
// with bought socks and free items, Done, home; then the picker's menu button to the beach map.
// A shorter play on a fresh store (free items and a refused purchase) is written down as
// tests/e2e/dressup.script, which `glimmerpath --headless --scene DressupSelection_Screen --script`
// plays (DressupScriptTest).
#include <gtest/gtest.h>

#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/DressupPlay.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class DressupJourneyTest : public gptest::DressupTest {
protected:
    DressupJourneyTest() { isLevelClean = false; }  // the speech intros play
    /// The character's thumbnail tapped in the picker; its dress-up shown a second and a fade later.
    bool choose(int character, const char* scene) {
        if (!advanceUntil([&] { return harness->reach(thumbnail(character)).ok; }, 2)) return false;
        if (!tapNode(thumbnail(character))) return false;
        return advanceUntil([&] { return shownScene() == scene && !isInTransition(); }, 3);
    }
    bool home() {
        if (!leaveThroughTheExitPopup()) return false;
        return advanceUntil([&] { return shownScene() == "DressupSelection_Screen" && !isInTransition(); },
                            2);
    }
};

TEST_F(DressupJourneyTest, TheGirlAndTheBoyAreDressedWithTwoBoughtItemsAndThePickerLeadsToTheBeachMap) {
    setFailOnUnexpectedLog(false);  // the beach map's own lines
    setCoins(25);
    harness->run(DressupSelection_Screen::createScene());
    EXPECT_EQ(WhichSubLevelCall, kAreaDressup);

    ASSERT_TRUE(choose(gptest::kGirl, "Dress_Up_View"));
    ASSERT_TRUE(openCategory(gptest::kGirl, 1));
    ASSERT_TRUE(tapItem(gptest::kGirl, 1, 3));
    EXPECT_EQ(Total_Coin, 15) << "booked at the tap";
    ASSERT_TRUE(wearFirstItems(gptest::kGirl, 7, 1));
    ASSERT_TRUE(tapDoneWhenShown());
    ASSERT_TRUE(home());

    ASSERT_TRUE(choose(gptest::kBoy, "Dress_Up_ViewBoy"));
    ASSERT_TRUE(openCategory(gptest::kBoy, 4));
    ASSERT_TRUE(tapItem(gptest::kBoy, 4, 3));
    EXPECT_EQ(Total_Coin, 5);
    ASSERT_TRUE(wearFirstItems(gptest::kBoy, 6, 4));
    ASSERT_TRUE(tapDoneWhenShown());
    ASSERT_TRUE(home());

    // The picker's menu button: the beach map after its 1 s fade.
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach"; }, 1.2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 5,
                              .keys = {"Dressup_Girl_Item_1_3", "Dressup_Boy_Item_4_3"},
                              .clipsOnce = {"StartingText26.mp3", "StartingText36.mp3"},
                              .interstitials = 0u});
}

}  // namespace
