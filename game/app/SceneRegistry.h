#pragma once
// Every scene class of the game by name, with the factory that makes its scene. The command line
// (--scene, --list-scenes, --random-input) and the "every scene opens" test go through it; each
// new scene class adds one row to its area's table (see core/SceneTables.h).
#include <span>
#include <string>

#include "core/SceneEntry.h"

[[nodiscard]] std::span<const SceneEntry> sceneRegistry();
/// The entry with exactly this name, or null.
[[nodiscard]] const SceneEntry* findScene(const std::string& name);
/// The scene the launch opens.
[[nodiscard]] eng::Ptr<eng::Scene> createFirstScene();
/// The name a scene is shown under: its own name when set, else the class of its first child
/// layer; a transition counts as the scene it leads to.
[[nodiscard]] std::string sceneDisplayName(eng::Scene* scene);
