// The rows of the scene table for the gym and the dance hall: one row per scene class of the area.
#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "scenes/gym/BoxingView.h"
#include "scenes/gym/GymPushupCleanView.h"
#include "scenes/gym/GymRunupCleanView.h"
#include "scenes/gym/dance_decoration.h"
#include "scenes/gym/dance_view.h"

namespace {

// The panel's buttons in the top row (how_open 0), as the dance hall leaves it for its stage.
constexpr std::array kTopRowPanel = {0};

}  // namespace

std::span<const SceneEntry> gymScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GymRunupCleanView", &GymRunupCleanView::createScene},
        SceneEntry{"GymPushupCleanView", &GymPushupCleanView::createScene},
        SceneEntry{"BoxingView", &BoxingView::createScene},
        SceneEntry{"dance_view", &dance_view::createScene},
        SceneEntry{"dance_decoration", &dance_decoration::createScene, {&how_open, kTopRowPanel}},
    };
    return rows;
}
