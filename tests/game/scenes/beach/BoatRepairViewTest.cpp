// The water-scooter repair played as a child would: its set-up, the paged rounds (only the one at
// 255 can be taken, the arrows and their bounce, a page's rounds hidden on the other page), the
// extinguisher's fires, the towel's seven dirts left at 5, the scratches and welds, a lift that
// keeps what was done, the page that turns by itself, the tool sounds' windows, the pliers' popup
// held through with a finger down, and the hammer's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/beach/ScooterPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class BoatRepairViewTest : public gptest::ScooterTest {};

TEST_F(BoatRepairViewTest, SetsUpItsPanelItsSoundAndItsWideLayerAndLeavesTheSpeechFlagAlone) {
    isLevelClean = false;
    openScooter();
    EXPECT_EQ(how_open, 2);
    EXPECT_FALSE(isLevelClean) << "the scene does not touch it";
    ASSERT_NE(Boatrepair_setting, nullptr);
    ASSERT_NE(Hand_Boat_Repair, nullptr);
    EXPECT_EQ(Boatrepair_setting->getLocalZOrder(), 50);
    EXPECT_EQ(Boatrepair_setting->coinHolder()->getPosition(), Vec2(655 + 130, 719));
    EXPECT_EQ(Boatrepair_setting->barBackground()->getPosition(), Vec2(800 + 130, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    EXPECT_TRUE(lastPlaying("Fire.mp3"));
    harness->advance(3.5);
    const std::vector<std::string> played = harness->soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "StartingText21.mp3"), 1)
        << "the speech plays while isLevelClean is clear";
}

TEST_F(BoatRepairViewTest, ThePanelComesInAfterASecondWithTheFirstPagesRoundsAndOnlyRoundOneAtFull) {
    openScooter();
    harness->advance(0.9);
    EXPECT_FALSE(harness->reach(round(1))) << "the panel still waits off screen";
    harness->advance(0.7);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(round(k)->getScale(), 1) << k;
        EXPECT_EQ(round(k)->getOpacity(), k == 1 ? 255 : 150) << k;
    }
    for (int k = 4; k <= 6; ++k) EXPECT_FALSE(harness->reach(round(k))) << k << " is on the other page";
    EXPECT_EQ(upArrow()->getOpacity(), 150);
    EXPECT_EQ(downArrow()->getOpacity(), 255);
}

TEST_F(BoatRepairViewTest, TheWholeScooterPlaysToTheEndOfLevelMenuWithSeventeenBurstsAndThePopupsThree) {
    openScooter();
    ASSERT_TRUE(firstFourTools());
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 16);
    ASSERT_TRUE(pliers());
    ASSERT_TRUE(fitAllParts());
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 19);
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairView"; }, 3));
    harness->advance(0.2);
    EXPECT_EQ(round(6)->getOpacity(), 255);
    ASSERT_TRUE(hammer());
    EXPECT_EQ(damagedPart()->getTag(), 10);
    harness->advance(4.3);
    EXPECT_TRUE(Boatrepair_setting->isFanOpen()) << "the end-of-level menu";
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, 3 * 20);
}

}  // namespace
