#include "app/Routes.h"

#include <array>
#include <cstddef>

#include "app/Character_Selection.h"
#include "app/LevelSelection.h"
#include "eng/base/Log.h"
#include "eng/scene/Scene.h"
#include "world/Map_Level.h"

namespace {

struct PlaceRow {
    Place place;
    const char* name;
    SceneFactory factory;
};

// One row per place, in the order of the enum. A later area connects its place by naming its
// factory here.
constexpr std::array kPlaces = {
    PlaceRow{Place::Loading, "loadingScreen", nullptr},
    PlaceRow{Place::MainMenu, "Main_Screen", nullptr},
    PlaceRow{Place::CharacterChoice, "Character_Selection", &Character_Selection::createScene},
    PlaceRow{Place::WorldChoice, "LevelSelection", &LevelSelection::createScene},
    PlaceRow{Place::TownMap, "Map_Level", &Map_Level::createScene},
    PlaceRow{Place::HouseMenu, "Level_Screen", nullptr},
    PlaceRow{Place::ClubhouseMenu, "clubhouse_levelscreen", nullptr},
    PlaceRow{Place::TheatreMenu, "Theator_Level_Popup", nullptr},
    PlaceRow{Place::SwimmingMenu, "Swiming_Level_Popup", nullptr},
    PlaceRow{Place::GymMenu, "GymLevelScreen", nullptr},
    PlaceRow{Place::ChristmasMenu, "Christmas_Level_Screen", nullptr},
    PlaceRow{Place::CarParkMenu, "ParkingLevelScreen", nullptr},
    PlaceRow{Place::BeachMap, "MapBeach", nullptr},
    PlaceRow{Place::AquariumSelection, "UP2_Aquarium_Selection", nullptr},
    PlaceRow{Place::DressupPicker, "DressupSelection_Screen", nullptr},
    PlaceRow{Place::DishWashChooser, "Dish_Wash_Popup", nullptr},
};

constexpr bool rowsInEnumOrder() {
    for (size_t i = 0; i < kPlaces.size(); ++i)
        if (static_cast<size_t>(kPlaces[i].place) != i) return false;
    return true;
}
static_assert(rowsInEnumOrder(), "kPlaces must list every place once, in the order of the enum");
static_assert(kPlaces.size() == static_cast<size_t>(Place::DishWashChooser) + 1);

const PlaceRow* rowOf(Place place) {
    const auto i = static_cast<size_t>(place);
    return i < kPlaces.size() ? &kPlaces[i] : nullptr;
}

}  // namespace

SceneFactory placeFactory(Place place) {
    const PlaceRow* row = rowOf(place);
    return row ? row->factory : nullptr;
}

const char* placeName(Place place) {
    const PlaceRow* row = rowOf(place);
    return row ? row->name : "unknown place";
}

eng::Ptr<eng::Scene> createPlace(Place place) {
    if (SceneFactory f = placeFactory(place)) return f();
    eng::logf("route to %s is not connected yet: staying on this scene", placeName(place));
    return nullptr;
}
