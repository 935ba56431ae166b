// The rows of the scene table for the city playground and the car wash: one row per scene class of the area.
#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "scenes/playground/CarWash_View.h"
#include "scenes/playground/PlaygroundCleanView.h"

namespace {

// The car park opens the car wash for each of its vehicles.
constexpr std::array kVehicles = {CarWash_View::kBike, CarWash_View::kCar, CarWash_View::kVan};
// The panel's buttons in the top row (how_open 0), as the town map leaves it for the playground.
constexpr std::array kTopRowPanel = {0};

}  // namespace

std::span<const SceneEntry> playgroundScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"PlaygroundCleanView", &PlaygroundCleanView::createScene, {&how_open, kTopRowPanel}},
        SceneEntry{"CarWash_View", &CarWash_View::createScene, {&WhichVehicalSelect, kVehicles}},
    };
    return rows;
}
