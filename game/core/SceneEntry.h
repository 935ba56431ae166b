#pragma once
// One row of the scene table: a scene class by name, with the factory that makes its scene. Each
// area keeps its own rows (see SceneTables.h); the app joins them into the one registry.
#include <span>

#include "eng/base/Ref.h"

namespace eng {
class Scene;
}

struct SceneEntry {
    /// A global the scene's openers set before they make it (the vehicle of the car wash), with
    /// every value they give it.
    struct OpenedWith {
        int* global = nullptr;
        std::span<const int> values{};
    };

    const char* name;  ///< the scene's class name
    eng::Ptr<eng::Scene> (*create)();
    /// Empty for a scene that reads no such global: random play that stays in a scene opens it
    /// with each value in turn.
    OpenedWith openedWith{};
};
