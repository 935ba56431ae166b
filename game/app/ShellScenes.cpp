// The shell's rows of the scene table (start-up, menus and choices, the engine's test card).
#include <array>

#include "app/Character_Selection.h"
#include "app/LevelSelection.h"
#include "app/PlaceholderFirstScene.h"
#include "app/SceneTables.h"
#include "app/TestCard.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"PlaceholderFirstScene", &PlaceholderFirstScene::createScene},
    SceneEntry{"TestCard", &TestCard::createScene},
    SceneEntry{"LevelSelection", &LevelSelection::createScene},
    SceneEntry{"Character_Selection", &Character_Selection::createScene},
};

}  // namespace

std::span<const SceneEntry> shellScenes() {
    return kScenes;
}
