// The garden and aquarium rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/garden/GardenView.h"

std::span<const SceneEntry> gardenScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GardenView", &GardenView::createScene},
    };
    return rows;
}
