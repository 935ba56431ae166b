// The rows of the scene table for the beach's food stalls: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/beach_food/Juice_View.h"
#include "scenes/beach_food/popcorn_view.h"

std::span<const SceneEntry> beachFoodScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"popcorn_view", &popcorn_view::createScene},
        SceneEntry{"Juice_View", &Juice_View::createScene},
    };
    return rows;
}
