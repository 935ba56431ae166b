// The Christmas house rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"
#include "scenes/christmas/Christmas_Bedroom_Clean.h"
#include "scenes/christmas/Christmas_GiftView.h"
#include "scenes/christmas/Christmas_MazeView.h"
#include "scenes/christmas/Christmas_SnowManDecoreView.h"
#include "scenes/christmas/Christmas_SnowTreeDecoreView.h"

std::span<const SceneEntry> christmasScenes() {
    static const std::vector<SceneEntry> rows = {
        {"Christmas_Bedroom_Clean", &Christmas_Bedroom_Clean::createScene},
        {"Christmas_BedroomCleanDecoreView", &Christmas_BedroomCleanDecoreView::createScene},
        {"Christmas_GiftView", &Christmas_GiftView::createScene},
        {"Christmas_SnowManDecoreView", &Christmas_SnowManDecoreView::createScene},
        {"Christmas_SnowTreeDecoreView", &Christmas_SnowTreeDecoreView::createScene},
        {"Christmas_MazeView", &Christmas_MazeView::createScene},
    };
    return rows;
}
