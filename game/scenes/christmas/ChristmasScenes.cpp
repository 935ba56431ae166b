// The Christmas house rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"
#include "scenes/christmas/Christmas_Bedroom_Clean.h"

std::span<const SceneEntry> christmasScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"Christmas_Bedroom_Clean", &Christmas_Bedroom_Clean::createScene},
        SceneEntry{"Christmas_BedroomCleanDecoreView", &Christmas_BedroomCleanDecoreView::createScene},
    };
    return rows;
}
