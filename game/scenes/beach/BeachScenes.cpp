// The beach rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/beach/BoatRepairMatchingPair.h"
#include "scenes/beach/BoatRepairView.h"

std::span<const SceneEntry> beachScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"BoatRepairView", &BoatRepairView::createScene},
        SceneEntry{"BoatRepairMatchingPair", &BoatRepairMatchingPair::createScene},
    };
    return rows;
}
