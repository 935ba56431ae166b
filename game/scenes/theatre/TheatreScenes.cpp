// The rows of the scene table for the theatre and its cafe: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"

std::span<const SceneEntry> theatreScenes() {
    static const std::vector<SceneEntry> rows = {
    };
    return rows;
}
