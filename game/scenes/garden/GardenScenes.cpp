// The garden and aquarium rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/garden/AquariumDecoration.h"
#include "scenes/garden/Aquarium_Clean.h"
#include "scenes/garden/GardenView.h"

std::span<const SceneEntry> gardenScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GardenView", &GardenView::createScene},
        SceneEntry{"Aquarium_Clean", &Aquarium_Clean::createScene},
        SceneEntry{"AquariumDecoration", &AquariumDecoration::createScene},
    };
    return rows;
}
