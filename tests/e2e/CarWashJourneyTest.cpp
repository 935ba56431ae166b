// The car wash from the town map's car park back to the town map, played as a child would on a
// fresh store, once per vehicle and each way round the two tyres: the bike's seat, the eight tools,
// the van's window, the end-of-level menu, home and yes. The van's play with the first tyre first
// is written down as tests/e2e/carwash_van.script, which `glimmerpath --headless --script` plays
// the same way (CarWashScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='Vehicles/CarWashJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/CarWashScripts.h"
#include "e2e/Journey.h"
#include "e2e/TownJourney.h"
#include "game/scenes/playground/CarWashPlay.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

struct Journey {
    int vehicle;
    const char* picture;  // on the car-park menu
    bool firstTyreFirst;
    int coins;
    size_t interstitials;
};

class CarWashJourneyTest : public gptest::TownJourney<gptest::CarWashTest>,
                           public testing::WithParamInterface<Journey> {};

TEST_P(CarWashJourneyTest, TheVehicleIsWashedFromTheCarParkAndTheGameGoesBackToTheTownMap) {
    const Journey& j = GetParam();
    ASSERT_TRUE(enterTheBuilding("the car park", "Map_CarParking.png", "ParkingLevelScreen"));
    harness->advance(0.5);
    script.note("the vehicle");
    ASSERT_TRUE(tapNode(picture(j.picture)));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "CarWash_View" && !isInTransition(); }, 5));
    EXPECT_EQ(WhichSubLevelCall, kAreaCarPark);
    script.expectScene("CarWash_View");
    harness->step();

    if (j.vehicle == CarWash_View::kBike) {
        script.note("the torn seat, six stitches");
        ASSERT_TRUE(stitchTheSeat());
    }
    script.note("sponge, shower, cloth, water spray, blower");
    ASSERT_TRUE(firstPage(j.firstTyreFirst));
    script.note("air pump, welder, polish");
    ASSERT_TRUE(secondPage());
    if (j.vehicle == CarWash_View::kVan) {
        script.note("the broken window, four glass pieces");
        ASSERT_TRUE(mendTheWindow());
    }
    ASSERT_TRUE(advanceUntil([&] { return setting_CarWash->isFanOpen(); }, 5));

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Map_Level"; }, 1));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    harness->advance(0.5);
    script.expectScene("Map_Level");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(setting_CarWash, nullptr) << "the scene's globals went with it";
    EXPECT_EQ(hand_CarWash, nullptr);

    EXPECT_EQ(Total_Coin, j.coins) << j.coins / 3 << " counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), j.coins);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), j.interstitials);

    const std::string played = script.stop();
    if (j.vehicle == CarWash_View::kVan && j.firstTyreFirst)
        gptest::expectCommittedScript(
            gptest::scriptFile(gptest::kCarWashScriptName),
            std::string(gptest::kCarWashScriptHeader) + gptest::kFreshStartToTheTownMap + played);
}

// Bike: the menu's and the seat popup's interstitials.
INSTANTIATE_TEST_SUITE_P(Vehicles, CarWashJourneyTest,
                         testing::Values(Journey{CarWash_View::kBike, "UP_ParkingBike.png", true, 42, 2},
                                         Journey{CarWash_View::kCar, "UP_ParkingCar.png", true, 39, 1},
                                         Journey{CarWash_View::kVan, "UP_ParkingVan.png", true, 51, 1},
                                         Journey{CarWash_View::kBike, "UP_ParkingBike.png", false, 39, 2},
                                         Journey{CarWash_View::kCar, "UP_ParkingCar.png", false, 36, 1},
                                         Journey{CarWash_View::kVan, "UP_ParkingVan.png", false, 48, 1}));

}  // namespace
