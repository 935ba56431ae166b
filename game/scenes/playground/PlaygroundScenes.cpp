// The rows of the scene table for the city playground and the car wash: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/playground/CarWash_View.h"
#include "scenes/playground/PlaygroundCleanView.h"

std::span<const SceneEntry> playgroundScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"PlaygroundCleanView", &PlaygroundCleanView::createScene},
        SceneEntry{"CarWash_View", &CarWash_View::createScene},
    };
    return rows;
}
