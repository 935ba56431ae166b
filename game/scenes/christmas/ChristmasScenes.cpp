// The Christmas house rows of the scene table: one row per scene class of the area.
#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "scenes/christmas/Christmas_BedroomCleanDecoreView.h"
#include "scenes/christmas/Christmas_Bedroom_Clean.h"
#include "scenes/christmas/Christmas_CardView.h"
#include "scenes/christmas/Christmas_Card_Color_Draw.h"
#include "scenes/christmas/Christmas_GiftView.h"
#include "scenes/christmas/Christmas_MazeView.h"
#include "scenes/christmas/Christmas_SnowManDecoreView.h"
#include "scenes/christmas/Christmas_SnowTreeDecoreView.h"

namespace {

// The card maker opens the colouring with the outline chosen in its slots.
constexpr std::array kOutlines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
static_assert(kOutlines.size() == Christmas_CardView::kSlots);

}  // namespace

std::span<const SceneEntry> christmasScenes() {
    static const std::vector<SceneEntry> rows = {
        {"Christmas_Bedroom_Clean", &Christmas_Bedroom_Clean::createScene},
        {"Christmas_BedroomCleanDecoreView", &Christmas_BedroomCleanDecoreView::createScene},
        {"Christmas_GiftView", &Christmas_GiftView::createScene},
        {"Christmas_SnowManDecoreView", &Christmas_SnowManDecoreView::createScene},
        {"Christmas_SnowTreeDecoreView", &Christmas_SnowTreeDecoreView::createScene},
        {"Christmas_MazeView", &Christmas_MazeView::createScene},
        {"Christmas_CardView", &Christmas_CardView::createScene},
        {"Christmas_Card_Color_Draw", &Christmas_Card_Color_Draw::createScene, {&Maintain_Image, kOutlines}},
    };
    return rows;
}
