// The rows of the scene table for the beach aquariums: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/aquarium/UP2_Aquarium_BathView.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView2.h"
#include "scenes/aquarium/UP2_Aquarium_CleanView_2.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "scenes/aquarium/UP2_Aquarium_PipeView.h"
#include "scenes/aquarium/UP2_Aquarium_Selection.h"

// The span owns nothing: it views the static vector below, which is built at the first call and
// then stays in place, so a caller may keep the span.
std::span<const SceneEntry> aquariumScenes() {
    // Nothing checks a name against the factory beside it, so keep each pair in step; CleanView2
    // and CleanView_2 are two different classes. No row fills openedWith, so each counts as a
    // scene that needs no global set first.
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"UP2_Aquarium_Selection", &UP2_Aquarium_Selection::createScene},
        SceneEntry{"UP2_Aquarium_F_Decoration", &UP2_Aquarium_F_Decoration::createScene},
        SceneEntry{"UP2_Aquarium_CleanView", &UP2_Aquarium_CleanView::createScene},
        SceneEntry{"UP2_Aquarium_CleanView_2", &UP2_Aquarium_CleanView_2::createScene},
        SceneEntry{"UP2_Aquarium_PipeView", &UP2_Aquarium_PipeView::createScene},
        SceneEntry{"UP2_Aquarium_BathView", &UP2_Aquarium_BathView::createScene},
        SceneEntry{"UP2_Aquarium_CleanView2", &UP2_Aquarium_CleanView2::createScene},
    };
    return rows;
}
