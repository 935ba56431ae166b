// The swimming area's rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/pool/ladies_toilet_clean.h"
#include "scenes/pool/ladies_toilet_floor_clean.h"
#include "scenes/pool/ladies_toilet_pipe_jigso.h"
#include "scenes/pool/ladies_toilet_wall_jigso.h"
#include "scenes/pool/ladies_washroom.h"
#include "scenes/pool/swimmingpool_view.h"

// The rows live in a function-local static, built on the first call and kept until the program
// ends, so the returned span stays valid; a plain local would leave it dangling. Each row is given
// just a name and the address of createScene, so building the table creates no scene.
std::span<const SceneEntry> poolScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"swimmingpool_view", &swimmingpool_view::createScene},
        SceneEntry{"ladies_washroom", &ladies_washroom::createScene},
        SceneEntry{"ladies_toilet_pipe_jigso", &ladies_toilet_pipe_jigso::createScene},
        SceneEntry{"ladies_toilet_wall_jigso", &ladies_toilet_wall_jigso::createScene},
        SceneEntry{"ladies_toilet_floor_clean", &ladies_toilet_floor_clean::createScene},
        SceneEntry{"ladies_toilet_clean", &ladies_toilet_clean::createScene},
    };
    return rows;
}
