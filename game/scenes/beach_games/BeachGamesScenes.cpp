// The rows of the scene table for the beach playground and the volleyball court: one row per scene class of
// the area.
#include <vector>

#include "core/SceneTables.h"

std::span<const SceneEntry> beachGamesScenes() {
    static const std::vector<SceneEntry> rows = {};
    return rows;
}
