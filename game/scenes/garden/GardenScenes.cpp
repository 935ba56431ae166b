// The garden and aquarium rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/garden/AquariumDecoration.h"
#include "scenes/garden/Aquarium_Clean.h"
#include "scenes/garden/GardenView.h"
#include "scenes/garden/GardenView_New.h"
#include "scenes/garden/Main_GardenView.h"

std::span<const SceneEntry> gardenScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GardenView", &GardenView::createScene},
        SceneEntry{"Aquarium_Clean", &Aquarium_Clean::createScene},
        SceneEntry{"AquariumDecoration", &AquariumDecoration::createScene},
        SceneEntry{"Main_GardenView", &Main_GardenView::createScene},
        SceneEntry{"GardenView_New", &GardenView_New::createScene},
    };
    return rows;
}
