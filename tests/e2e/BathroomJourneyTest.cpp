// The bathroom from the first house's menu back to it, played as a child would on a fresh store:
// the rubbish, the five tools, the washbasin close-up, the toilet close-up with its decoration (a
// free body, a paper roll bought with the coins earned so far), the bathtub close-up, a wallpaper
// change, the freshener, and home through the end-of-level menu's exit popup. The play is written
// down as tests/e2e/bathroom.script, which `glimmerpath --headless --script` plays from a fresh
// start (BathroomScriptTest).
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

class BathroomJourneyTest : public gptest::BathroomTest {
protected:
    BathroomJourneyTest() {
        isLevelClean = false;  // a fresh start: the room's intro plays
        script.start(*harness);
    }
    ~BathroomJourneyTest() override { script.stop(); }

    bool popBackToTheRoom(Where where = Where::current()) {
        if (!advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 8, where))
            return false;
        harness->step();
        script.expectScene("Bath_Clean");
        return harness->sceneChanges().back().name == "Bath_Clean";
    }
    gptest::ScriptWriter script;
};

TEST_F(BathroomJourneyTest,
       TheBathroomIsCleanedAndDecoratedFromTheHouseMenuAndTheChildIsBackThereWith272Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    script.note("the first house's menu: the bathroom");
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    script.expectScene("Bath_Clean");
    script.note("the room: eleven pieces into the bin, then the five tools");
    const size_t menuSounds = bursts();  // the house menu plays the burst's sound as it opens
    ASSERT_TRUE(cleanTheRoom());
    EXPECT_EQ(Total_Coin, 3 * (11 + 23));

    // The washbasin.
    eng::Sprite* theToilet = toilet();
    eng::Sprite* theBathtub = bathtub();
    ASSERT_TRUE(advanceUntil([&] { return washbasin()->getTag() == 22 && harness->reach(washbasin()); }, 2));
    ASSERT_TRUE(tapNode(washbasin()));
    script.expectScene("GendiZoomView");
    ASSERT_TRUE(cleanTheWashbasin());
    ASSERT_TRUE(popBackToTheRoom());
    EXPECT_EQ(theToilet->getTag(), 33);

    // The toilet, cleaned and decorated: body 2 (free), paper roll 3 (bought), nothing else.
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(theToilet).ok; }, 1));
    ASSERT_TRUE(tapNode(theToilet));
    script.expectScene("ToilateView_New");
    script.note("the toilet: the germs, the ten tasks, then body 2 and paper roll 3 (bought)");
    ASSERT_TRUE(cleanTheToilet());
    ASSERT_TRUE(chooseItem(1, 2));
    ASSERT_TRUE(tapDone(1));
    ASSERT_TRUE(tapDone(2));
    const int beforeThePurchase = Total_Coin;
    ASSERT_TRUE(chooseItem(3, 3));
    EXPECT_EQ(Total_Coin, beforeThePurchase - 10);
    ASSERT_TRUE(tapDone(3));
    ASSERT_TRUE(tapDone(4));
    ASSERT_TRUE(popBackToTheRoom());
    ASSERT_TRUE(advanceUntil([&] { return theBathtub->getTag() == 44; }, 0.1));
    ASSERT_TRUE(tapNode(theBathtub));
    script.expectScene("BathTubZoomView");
    ASSERT_TRUE(cleanTheBathtub());
    ASSERT_TRUE(popBackToTheRoom());

    // Wallpaper and freshener.
    script.note("the hub: the next wallpaper, the freshener, then home and yes");
    ASSERT_TRUE(waitUntilReady(nextButton(), 1.5));
    ASSERT_TRUE(tapNode(nextButton()));
    EXPECT_EQ(wallpaper(), 2);
    ASSERT_TRUE(waitUntilReady(freshener(), 1.5));
    ASSERT_TRUE(rubWith(freshener(), {500, 400}, 140));
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomBath_Clean]; }, 2));
    EXPECT_TRUE(stn_Bath->isFanOpen());
    EXPECT_EQ(percentage_value, 51);
    EXPECT_EQ(progressBar(), 100) << "the hub's bar stays full from the room; the close-ups carried 51 on";

    // Home, yes: the house menu, alone on the stack, showing the bathroom clean.
    harness->advance(1);  // the menu's buttons fan out and take taps after 0.6 s
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    EXPECT_EQ(bursts() - menuSounds, 94u + 2u) << "a burst for every counted step, a sparkle for each choice";
    ASSERT_TRUE(tapNode(yes));
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(picture("LS_Icon_Clean_3.png")).ok; }, 1));
    script.expectScene("Level_Screen");
    EXPECT_NEAR(harness->now() - leaving, 0.2, 1.0 / 60 + 1e-6) << "after its 0.2 s fade";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(picture("LS_Icon_Dirt_3.png"), nullptr);
    EXPECT_EQ(stn_Bath, nullptr) << "the room's globals went with it";
    for (Hand_Indication* hints : hnd_Bath) EXPECT_EQ(hints, nullptr);

    EXPECT_FALSE(harness->store().hasKey("Toilet_Clean_Item_1_2")) << "a free item writes no key";
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 3 * 94 - 10,
                              .percentage = 51,
                              .keys = {"isLevelDone2", "Toilet_Clean_Item_3_3"},
                              .clipsOnce = {"StartingText3.mp3"},
                              .interstitials = 4u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kBathroomScriptName),
        std::string(gptest::kBathroomScriptHeader) + gptest::freshStartToTheHouseMenu(1) + script.stop());
}

}  // namespace
