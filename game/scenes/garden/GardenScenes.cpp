// The garden and aquarium rows of the scene table: one row per scene class of the area.
#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "scenes/garden/AquariumDecoration.h"
#include "scenes/garden/Aquarium_Clean.h"
#include "scenes/garden/GardenView.h"
#include "scenes/garden/GardenView_New.h"
#include "scenes/garden/Main_GardenView.h"

namespace {

// The panel's buttons in the top row (how_open 0), as the town map leaves it for the big garden
// and the aquarium leaves it for its decoration.
constexpr std::array kTopRowPanel = {0};

}  // namespace

std::span<const SceneEntry> gardenScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GardenView", &GardenView::createScene},
        SceneEntry{"Aquarium_Clean", &Aquarium_Clean::createScene},
        SceneEntry{"AquariumDecoration", &AquariumDecoration::createScene, {&how_open, kTopRowPanel}},
        SceneEntry{"Main_GardenView", &Main_GardenView::createScene, {&how_open, kTopRowPanel}},
        SceneEntry{"GardenView_New", &GardenView_New::createScene, {&how_open, kTopRowPanel}},
    };
    return rows;
}
