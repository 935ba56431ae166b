// The first aquarium's cleaning, played as a child would: the fish swims out, the wheel drains the
// tank, the spray wets eight spots, the sponge and the cloth scrub the glass, and the fourth tool
// hands the tank to the decoration.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/aquarium/AquariumCleanPlay.h"

namespace {

using gptest::kAquariumSpots;
using gptest::kAquariumSpongeReach;
using Vec2 = eng::Vec2;

// A test starts with the first aquarium just opened, its fish present and its tank full. The
// stages have to be played in order, because a tool stays at opacity 150 until the one before it
// is finished. Helpers such as drain() and sprayTheSpots() skip through stages that another test
// examines closely.
class UP2_Aquarium_CleanViewTest : public gptest::AquariumCleanTest {
protected:
    UP2_Aquarium_CleanViewTest() { openFirstAquarium(); }

    [[nodiscard]] size_t played(const char* clip) const { return timesPlayed(clip); }
};

TEST_F(UP2_Aquarium_CleanViewTest, TheWheelTurnsOnlyOnceTheFishHasLeftAndOnlyOnceTheSecondNever) {
    EXPECT_EQ(isFullAdShouldShow, true);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    harness->tap(screen(wheel()->getPosition()));
    harness->advance(0.5);
    EXPECT_EQ(played("aquarium fill with water.mp3"), 0u) << "the fish is still there";
    EXPECT_EQ(Total_Coin, 0);

    // Full opacity is the sign that the wheel now answers; it comes once the fish has left. After
    // use it drops to 254, which looks the same but shuts the wheel.
    ASSERT_TRUE(advanceUntil([&] { return wheel()->getOpacity() == 255; }, 2.6));
    ASSERT_TRUE(tapNode(wheel()));
    harness->advance(0.3);
    EXPECT_EQ(Total_Coin, 3) << "the drain pays";
    EXPECT_EQ(played("aquarium fill with water.mp3"), 1u);
    EXPECT_EQ(wheel()->getOpacity(), 254);
    ASSERT_TRUE(tapNode(wheel()));
    // The second wheel is tried as well, since a lock kept on the first one alone would let the
    // tank be drained and paid for again.
    ASSERT_TRUE(tapNode(wheel(2)));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3) << "neither wheel answers again";
    EXPECT_EQ(played("aquarium fill with water.mp3"), 1u);

    ASSERT_TRUE(advanceUntil([&] { return isIdle(toolPanel()) && toolPanel()->getPositionX() > -200; }, 4));
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(66 - 130, 388));
    EXPECT_EQ(bubble(1)->getOpacity(), 255);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(bubble(k)->getOpacity(), 150) << "tool " << k << " waits";
}

TEST_F(UP2_Aquarium_CleanViewTest, ASpotCountsOnceAndTheEighthCallsTheSpongeUpASecondLater) {
    ASSERT_TRUE(drain());
    ASSERT_TRUE(takeTool(1));
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_PTool1.png")->isVisible()) << "the icon is in hand";
    harness->advance(0.25);
    EXPECT_EQ(toolPanel()->getPositionX(), -600 - 130) << "the panel is out";
    const int before = Total_Coin;
    gptest::AquariumCleanTest::sprayAt(1);
    // The spray has to leave the spot and come back, because staying over it would not show
    // whether a new arrival counts again.
    moveTo(Vec2(600, 100));
    gptest::AquariumCleanTest::sprayAt(1);
    harness->advance(0.6);
    EXPECT_EQ(Total_Coin, before + 3) << "one spot, once";
    EXPECT_EQ(spot(1)->getOpacity(), 255);
    EXPECT_EQ(spot(2)->getOpacity(), 0);

    // Lifted and taken again, the spray goes on where it was.
    lift();
    ASSERT_TRUE(takeTool(1));
    // Spot 1 was sprayed before the lift. The seven here bring the sum to 8 * 3 = 24, so the lift
    // must not have reset the progress.
    for (int n = 2; n <= 8; ++n) gptest::AquariumCleanTest::sprayAt(n);
    harness->advance(0.6);
    EXPECT_EQ(Total_Coin, before + 24);
    // At 0.6 s the sponge is still dim and at 1.1 s it is ready, which places the change near one
    // second. The tools change over while the spray is still in the finger.
    EXPECT_EQ(bubble(2)->getOpacity(), 150) << "a second later";
    harness->advance(0.5);
    EXPECT_EQ(bubble(1)->getOpacity(), 150);
    EXPECT_EQ(bubble(2)->getOpacity(), 255);
    EXPECT_TRUE(picture("UP2_Aquarium_Clean_House_PTool1.png")->isVisible());
    lift();
    ASSERT_TRUE(takeTool(2));
}

TEST_F(UP2_Aquarium_CleanViewTest, TheSpongeTakenAgainGoesOnWithoutBakingTheDirtTwice) {
    ASSERT_TRUE(drain());
    ASSERT_TRUE(sprayTheSpots());
    ASSERT_TRUE(takeTool(2));
    EXPECT_FALSE(picture("Temp_UP2_Aquarium_Clean_House_BG1.png")->isVisible()) << "baked into the canvas";
    // The dirt is drawn into a canvas that the sponge then rubs away, so the opaque share falls as
    // the work goes on. Keeping this first value gives the later shares something to be measured
    // against.
    const float baked = canvas()->opaqueFraction();
    EXPECT_GT(baked, 0.5f);
    scrub(kAquariumSpongeReach, [&] { return cellsCounted() >= 40; });
    const int half = cellsCounted();
    const float scrubbed = canvas()->opaqueFraction();
    EXPECT_LT(scrubbed, baked);
    EXPECT_GT(played("sponge.mp3"), 0u);
    lift();

    ASSERT_TRUE(takeTool(2));
    // Drawing the dirt a second time would push the share back up towards its first value. An
    // equal share and an equal cell count show that both survive putting the sponge down.
    EXPECT_FLOAT_EQ(canvas()->opaqueFraction(), scrubbed) << "nothing baked again";
    EXPECT_EQ(cellsCounted(), half) << "the count goes on";
    // A move of 1 or less stamps nothing; the count stays with the probe where it was.
    moveTo(Vec2(400, 300));
    const float still = canvas()->opaqueFraction();
    const int counted = cellsCounted();
    // Half a unit is below the limit of 1, so neither the canvas nor the count may change. Both
    // are read just before, because the move to the starting point can change them itself.
    moveTo(Vec2(400.5f, 300));
    EXPECT_FLOAT_EQ(canvas()->opaqueFraction(), still);
    EXPECT_EQ(cellsCounted(), counted);
    ASSERT_TRUE(scrub(kAquariumSpongeReach, [&] { return bubble(3)->getOpacity() == 255; }));
    lift();
    EXPECT_EQ(bubble(2)->getOpacity(), 150);
}

TEST_F(UP2_Aquarium_CleanViewTest, TheClothCountsFromZeroAndBothToolsReachTheTopRows) {
    ASSERT_TRUE(drain());
    ASSERT_TRUE(sprayTheSpots());
    ASSERT_TRUE(takeTool(2));
    // The top sweep first: the sponge reaches rows 9 and 10.
    scrub(
        kAquariumSpongeReach, [] { return false; }, 4);
    // Cells lie on a grid that starts at (80, 172) with steps of 65 and 70. Column 5 is x = 405,
    // row 9 is y = 802 and row 10 is y = 872. The sweep's stop test is constantly false, so it
    // runs to its end and not until some goal is met.
    EXPECT_TRUE(cellCounted(80 + 65 * 5, 172 + 70 * 9)) << "row 9";
    EXPECT_TRUE(cellCounted(80 + 65 * 5, 172 + 70 * 10)) << "row 10";
    ASSERT_TRUE(scrub(kAquariumSpongeReach, [&] { return bubble(3)->getOpacity() == 255; }));
    lift();
    const int coins = Total_Coin;
    // The sponge and the cloth share one set of cells and one canvas, so both must be emptied
    // between them. Cells left over from the sponge would let the cloth finish early.
    EXPECT_EQ(cellsCounted(), 0) << "every cell counts again";
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_GlassD.png")->isVisible());
    EXPECT_FLOAT_EQ(canvas()->opaqueFraction(), 0) << "cleared";

    ASSERT_TRUE(takeTool(3));
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_Foam.png")->isVisible()) << "the foam baked";
    EXPECT_GT(canvas()->opaqueFraction(), 0.5f);
    scrub(
        gptest::kAquariumClothReach, [] { return false; }, 4);
    EXPECT_TRUE(cellCounted(80 + 65 * 5, 172 + 70 * 10)) << "row 10";
    ASSERT_TRUE(scrub(gptest::kAquariumClothReach, [&] { return bubble(4)->getOpacity() == 255; }));
    // The count is read after the fourth tool has been called up, and at least 100 cells must be
    // in it by then.
    EXPECT_GE(cellsCounted(), 100);
    lift();
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_GT(played("cotton rub.mp3"), 0u);
    EXPECT_FLOAT_EQ(canvas()->opaqueFraction(), 0);
}

TEST_F(UP2_Aquarium_CleanViewTest, ToolFourTakenTwiceAsksForOneInterstitialAndOneDecoration) {
    ASSERT_TRUE(cleanTheFirstAquarium());
    const int ads = adCounter;
    ASSERT_TRUE(takeTool(4));
    EXPECT_TRUE(isOpenAquarium[0]);
    EXPECT_EQ(bubble(4)->getOpacity(), 150) << "taken once";
    lift();
    // The hand-over is about a second away, so this second tap falls just before it, when a
    // repeated request could still do harm.
    harness->advance(0.9);
    ASSERT_TRUE(tapNode(bubble(4)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration"; }, 0.3));
    // A further second lets a second decoration or ad arrive, if one had been asked for, before
    // they are counted.
    harness->advance(1);
    EXPECT_EQ(adCounter, ads + 1);
    size_t decorations = 0;
    for (const auto& change : harness->sceneChanges())
        decorations += change.name == "UP2_Aquarium_F_Decoration";
    EXPECT_EQ(decorations, 1u);
}

TEST_F(UP2_Aquarium_CleanViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_CleanView::createScene());
}

}  // namespace
