// The rows of the scene table for the theatre and its cafe: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/theatre/CaffeMainView.h"
#include "scenes/theatre/DrinkBackView.h"

std::span<const SceneEntry> theatreScenes() {
    static const std::vector<SceneEntry> rows = {
        {"CaffeMainView", &CaffeMainView::createScene},
        {"DrinkBackView", &DrinkBackView::createScene},
    };
    return rows;
}
