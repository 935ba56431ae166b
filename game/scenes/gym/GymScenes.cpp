// The rows of the scene table for the gym and the dance hall: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/gym/GymPushupCleanView.h"
#include "scenes/gym/GymRunupCleanView.h"

std::span<const SceneEntry> gymScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"GymRunupCleanView", &GymRunupCleanView::createScene},
        SceneEntry{"GymPushupCleanView", &GymPushupCleanView::createScene},
    };
    return rows;
}
