// The volleyball court from the beach map back to it, played as a child would on a fresh store:
// level 11's tap, the speech, eight pieces into the bin, the broom over the dust, the sponge over the
// four puddles, the drill into a crack (the court tiles repair it would push is still to come, and the
// court goes on without it), the ball and its repair (25 dots sewn, two pumps), the court's
// end-of-level menu, home and yes. Each stage is a step of its own, so the tiles repair joins the
// play after the drill, and the play can be written down as a script, once that repair is built.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/VolleyballPlay.h"
#include "services/setting_panel.h"

namespace {

class VolleyballJourneyTest : public gptest::VolleyballTest {
protected:
    bool rubbishAndBroom() { return dropAllRubbish() && sweepTheDust(); }
    bool puddles() { return wipeAllPuddles(); }
    /// The drill into crack 1, and the court's tools back once its sequence has run on.
    bool drill() {
        return drillCrack(1) && advanceUntil([&] { return tool(4)->getOpacity() == 255 && panelIn(); }, 5);
    }
    /// The ball, and its repair from the push to the pop.
    bool ball() {
        if (!takeTool(4)) return false;
        lift();
        if (!advanceUntil([&] { return shownScene() == "Volleyball_Popup" && !isInTransition(); }, 4))
            return false;
        keepPopupNodes();
        return repairTheBall() && advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4);
    }
};

TEST_F(VolleyballJourneyTest, TheCourtAndTheBallRepairArePlayedFromTheBeachMapAndBackWith66Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;
    ASSERT_TRUE(openCourtFromTheBeachMap());
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(which_level, 11);

    // The speech holds every touch while it plays.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(rubbish(1))); }, 10));
    ASSERT_TRUE(rubbishAndBroom());
    EXPECT_EQ(Total_Coin, 27) << "eight pieces and the dust";
    ASSERT_TRUE(puddles());
    EXPECT_EQ(Total_Coin, 39);
    ASSERT_TRUE(drill());
    EXPECT_EQ(Total_Coin, 42);
    ASSERT_TRUE(ball());
    EXPECT_EQ(Total_Coin, 66) << "the push's burst, five stitches' and two pumps'";

    ASSERT_TRUE(advanceUntil([&] { return Vollyball_View_setting->isFanOpen(); }, 1)) << "the court's menu";
    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_NEAR(harness->now() - leaving, 0.5, 2.0 / 60 + 1e-6) << "after its 0.5 s fade";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(Vollyball_View_setting, nullptr);
    EXPECT_EQ(Vollyball_setting, nullptr);

    EXPECT_EQ(timesPlayed("StartingText31.mp3"), 1u) << "the court's speech, after the beach map";
    EXPECT_EQ(Total_Coin, 66) << "22 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 66);
    EXPECT_EQ(adCounter, ads + 3) << "the map's, the drill's and the ball's interstitial requests";
}

}  // namespace
