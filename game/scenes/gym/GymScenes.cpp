// The rows of the scene table for the gym and the dance hall: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"

std::span<const SceneEntry> gymScenes() {
    static const std::vector<SceneEntry> rows = {
    };
    return rows;
}
