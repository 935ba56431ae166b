// The rows of the scene table for the theatre and its cafe: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/theatre/CaffeMainView.h"
#include "scenes/theatre/DrinkBackView.h"
#include "scenes/theatre/DrinkFrontView.h"
#include "scenes/theatre/PopcornMakingView.h"
#include "scenes/theatre/TheaterCleanView.h"
#include "scenes/theatre/TheatorBackView.h"
#include "scenes/theatre/TheatorFrontView.h"

std::span<const SceneEntry> theatreScenes() {
    static const std::vector<SceneEntry> rows = {
        {"CaffeMainView", &CaffeMainView::createScene},
        {"DrinkBackView", &DrinkBackView::createScene},
        {"DrinkFrontView", &DrinkFrontView::createScene},
        {"PopcornMakingView", &PopcornMakingView::createScene},
        {"TheaterCleanView", &TheaterCleanView::createScene},
        {"TheatorFrontView", &TheatorFrontView::createScene},
        {"TheatorBackView", &TheatorBackView::createScene},
    };
    return rows;
}
