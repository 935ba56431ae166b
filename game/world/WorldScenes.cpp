// The maps' and menus' rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "world/Christmas_Level_Screen.h"
#include "world/GymLevelScreen.h"
#include "world/Level_Screen.h"
#include "world/MapBeach.h"
#include "world/Map_Level.h"
#include "world/ParkingLevelScreen.h"
#include "world/Swiming_Level_Popup.h"
#include "world/Theator_Level_Popup.h"
#include "world/clubhouse_levelscreen.h"

namespace {

// The two houses the house menu is opened for.
constexpr std::array kHouses = {kAreaFirstHouse, kAreaSecondHouse};

constexpr std::array kScenes = {
    SceneEntry{"Map_Level", &Map_Level::createScene},
    SceneEntry{"Level_Screen", &Level_Screen::createScene, {&WhichHouseCall, kHouses}},
    SceneEntry{"clubhouse_levelscreen", &clubhouse_levelscreen::createScene},
    SceneEntry{"Theator_Level_Popup", &Theator_Level_Popup::createScene},
    SceneEntry{"Swiming_Level_Popup", &Swiming_Level_Popup::createScene},
    SceneEntry{"GymLevelScreen", &GymLevelScreen::createScene},
    SceneEntry{"Christmas_Level_Screen", &Christmas_Level_Screen::createScene},
    SceneEntry{"ParkingLevelScreen", &ParkingLevelScreen::createScene},
    SceneEntry{"MapBeach", &MapBeach::createScene},
};

}  // namespace

std::span<const SceneEntry> worldScenes() {
    return kScenes;
}
