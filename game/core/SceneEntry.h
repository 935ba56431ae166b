#pragma once
// One row of the scene table: a scene class by name, with the factory that makes its scene. Each
// area keeps its own rows (see SceneTables.h); the app joins them into the one registry.
#include "eng/base/Ref.h"

namespace eng {
class Scene;
}

struct SceneEntry {
    const char* name;  ///< the scene's class name
    eng::Ptr<eng::Scene> (*create)();
};
