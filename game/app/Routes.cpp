/*
 * Maps each place to the function that makes its scene and hands that mapping to the routes.
 * connectPlaces installs factoryOf as the lookup; factoryOf then uses the place's enum value as an
 * index into the table. The order of the rows therefore decides which scene opens, and two
 * compile-time checks keep it in step with the enum.
 */
#include "app/Routes.h"

#include <array>
#include <cstddef>

#include "app/Character_Selection.h"
#include "app/LevelSelection.h"
#include "app/Main_Screen.h"
#include "app/loadingScreen.h"
#include "scenes/aquarium/UP2_Aquarium_Selection.h"
#include "scenes/beach/DressupSelection_Screen.h"
#include "scenes/dining/Dish_Wash_Popup.h"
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

// The lookup never reads the place; it is stored so that rowsInEnumOrder can compare it with the
// row's position.
struct PlaceRow {
    Place place;
    SceneFactory factory;  ///< null while the place's scene is not built
};

// One row per place, in the order of the enum. A later area connects its place by naming its
// factory here.
constexpr std::array kPlaces = {
    PlaceRow{Place::Loading, &loadingScreen::createScene},
    PlaceRow{Place::MainMenu, &Main_Screen::createScene},
    PlaceRow{Place::CharacterChoice, &Character_Selection::createScene},
    PlaceRow{Place::WorldChoice, &LevelSelection::createScene},
    PlaceRow{Place::TownMap, &Map_Level::createScene},
    PlaceRow{Place::HouseMenu, &Level_Screen::createScene},
    PlaceRow{Place::ClubhouseMenu, &clubhouse_levelscreen::createScene},
    PlaceRow{Place::TheatreMenu, &Theator_Level_Popup::createScene},
    PlaceRow{Place::SwimmingMenu, &Swiming_Level_Popup::createScene},
    PlaceRow{Place::GymMenu, &GymLevelScreen::createScene},
    PlaceRow{Place::ChristmasMenu, &Christmas_Level_Screen::createScene},
    PlaceRow{Place::CarParkMenu, &ParkingLevelScreen::createScene},
    PlaceRow{Place::BeachMap, &MapBeach::createScene},
    PlaceRow{Place::AquariumSelection, &UP2_Aquarium_Selection::createScene},
    PlaceRow{Place::DressupPicker, &DressupSelection_Screen::createScene},
    PlaceRow{Place::DishWashChooser, &Dish_Wash_Popup::createScene},
};

constexpr bool rowsInEnumOrder() {
    for (size_t i = 0; i < kPlaces.size(); ++i)
        if (static_cast<size_t>(kPlaces[i].place) != i) return false;
    return true;
}
static_assert(rowsInEnumOrder(), "kPlaces must list every place once, in the order of the enum");
// The order check alone would pass a table with its last row missing, since the rows left still
// match their positions; the size catches that.
static_assert(kPlaces.size() == kPlaceCount);

SceneFactory factoryOf(Place place) {
    const auto i = static_cast<size_t>(place);
    // A value past the table gives null, the same answer as a row whose factory is null.
    return i < kPlaces.size() ? kPlaces[i].factory : nullptr;
}

}  // namespace

void connectPlaces() {
    setPlaceFactoryLookup(&factoryOf);
}
