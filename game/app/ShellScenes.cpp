// The shell's rows of the scene table (start-up, menus and choices, the engine's test card).
#include <array>

#include "app/Character_Selection.h"
#include "app/LevelSelection.h"
#include "app/Main_Screen.h"
#include "app/MaintenanceScreen.h"
#include "app/MoreApp.h"
#include "app/More_Game.h"
#include "app/TestCard.h"
#include "app/loadingScreen.h"
#include "core/SceneTables.h"

namespace {

// The loading scene comes first: on a fresh start it is the first entry, with the bar.
constexpr std::array kScenes = {
    SceneEntry{"loadingScreen", &loadingScreen::createScene},
    SceneEntry{"Main_Screen", &Main_Screen::createScene},
    SceneEntry{"More_Game", &More_Game::createScene},
    SceneEntry{"MoreApp", &MoreApp::createScene},
    SceneEntry{"MaintenanceScreen", &MaintenanceScreen::createScene},
    SceneEntry{"TestCard", &TestCard::createScene},
    SceneEntry{"LevelSelection", &LevelSelection::createScene},
    SceneEntry{"Character_Selection", &Character_Selection::createScene},
};

}  // namespace

std::span<const SceneEntry> shellScenes() {
    return kScenes;
}
