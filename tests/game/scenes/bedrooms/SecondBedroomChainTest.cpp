// The second bedroom's chain of close-ups as a child plays it: the room pushes the fan close-up,
// which pushes the wire close-up; each pops back into the paused wait of the scene below, which
// then finishes its tool. And from either close-up, the exit popup's yes leads to the house menu.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kBedroomTools;
using Kind = eng::testing::Harness::SceneChange::Kind;

class SecondBedroomChainTest : public gptest::SecondBedroomTest {
protected:
    SecondBedroomChainTest() {
        WhichSubLevelCall = kAreaSecondHouse;  // as the second house's menu leaves it
        WhichHouseCall = 2;
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] const eng::testing::Harness::SceneChange& lastChange() const {
        return harness->sceneChanges().back();
    }
    /// The room's tool panel open and its sixth tool carried onto the fan, the finger held there.
    bool intoTheFanCloseUp(Where where = Where::current()) {
        if (!openTheToolPanel(where) || !toolOnTheFan(false, where)) return false;
        if (!shown("Fan_Popup", 2, where)) return false;
        harness->touchUp(0, {500, 500});
        takeFanThumbs();
        return true;
    }
    /// On from the fan close-up into the wire close-up, its fourth tool held on the fan.
    bool intoTheWireCloseUp(Where where = Where::current()) {
        if (!wireToolOnTheFan(false, where) || !shown("Wire_Popup", 1, where)) return false;
        harness->touchUp(0, {500, 500});
        return true;
    }
    /// The back key once the scene listens to it, and yes in the exit popup.
    bool backAndYes(Where where = Where::current()) {
        harness->advance(2.1);
        harness->back();
        if (!advanceUntil([] { return isExitPopupVisible; }, 1, where)) return false;
        eng::Node* yes = picture("UP_ExitYes.png")->getParent();
        if (!advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1, where)) return false;
        return tapNode(yes, {}, where);
    }
};

TEST_F(SecondBedroomChainTest, EachCloseUpPopsIntoTheWaitBelowWhichFinishesTheToolAndTurnsInputOn) {
    ASSERT_TRUE(intoTheFanCloseUp());
    const int coins = Total_Coin;
    ASSERT_TRUE(intoTheWireCloseUp());
    joinAllWires();
    EXPECT_FALSE(inputOn());
    ASSERT_TRUE(advanceUntil([&] { return lastChange().kind == Kind::Pop; }, 1.1));
    EXPECT_EQ(lastChange().name, "Fan_Popup");
    const double wiresBack = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 1));
    EXPECT_NEAR(harness->now() - wiresBack, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(thumbs[3]->getOpacity(), 150);
    EXPECT_EQ(Total_Coin, coins + 3 * (4 + 1));

    ASSERT_TRUE(cleanTheFan());
    EXPECT_FALSE(inputOn());
    ASSERT_TRUE(advanceUntil([&] { return lastChange().name == "Bedroom_View"; }, 2.1));
    EXPECT_EQ(lastChange().kind, Kind::Pop);
    const double fanBack = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 1));
    EXPECT_NEAR(harness->now() - fanBack, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(picture("BDV_Fan_Clean.png")->getOpacity(), 254);
    EXPECT_EQ(Total_Coin, coins + 3 * (4 + 1 + 6 + 1));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_FALSE(isLevel_Done[kRoomBedroom_View]) << "the five cleaning tools are left";
}

struct ExitCase {
    const char* closeUp;
    bool wires;  // on into the wire close-up
};

TEST_F(SecondBedroomChainTest, YesInEitherCloseUpsExitPopupLeadsToTheHouseMenuAloneWithNoCoinLater) {
    const ExitCase cases[] = {{"Fan_Popup", false}, {"Wire_Popup", true}};
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.closeUp);
        resetGameStateForTests();
        isLevelClean = true;
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        ASSERT_TRUE(intoTheFanCloseUp());
        if (c.wires) {
            ASSERT_TRUE(intoTheWireCloseUp());
        }
        ASSERT_EQ(lastChange().name, c.closeUp);
        const int coins = Total_Coin;
        ASSERT_TRUE(backAndYes());
        const double leaving = harness->now();
        ASSERT_TRUE(advanceUntil([&] { return lastChange().name == "Level_Screen"; }, 1));
        ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 1));
        EXPECT_NEAR(harness->now() - leaving, 0.2, 1.0 / 60 + 1e-6) << "after the menu's 0.2 s fade";
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        EXPECT_EQ(i5Width, 0);
        harness->advance(3);
        EXPECT_EQ(Total_Coin, coins) << "the waits below went with their scenes";
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        EXPECT_EQ(lastChange().name, "Level_Screen");
        EXPECT_EQ(BV_Setting, nullptr);
        EXPECT_EQ(FP_Setting, nullptr);
        EXPECT_EQ(WP_Setting, nullptr);
    }
}

}  // namespace
