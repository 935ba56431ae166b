#pragma once
// The places the shared routes lead to (the loading hop, the panel's way back, the maps and the
// menus): one table from place to the factory of its scene, so a route is connected by giving its
// place a factory here. A place whose scene does not exist yet has none: opening it logs one line
// and the caller stays where it is.
#include "eng/base/Ref.h"

namespace eng {
class Scene;
}

enum class Place {
    Loading,            // loadingScreen
    MainMenu,           // Main_Screen
    CharacterChoice,    // Character_Selection
    WorldChoice,        // LevelSelection
    TownMap,            // Map_Level
    HouseMenu,          // Level_Screen
    ClubhouseMenu,      // clubhouse_levelscreen
    TheatreMenu,        // Theator_Level_Popup
    SwimmingMenu,       // Swiming_Level_Popup
    GymMenu,            // GymLevelScreen
    ChristmasMenu,      // Christmas_Level_Screen
    CarParkMenu,        // ParkingLevelScreen
    BeachMap,           // MapBeach
    AquariumSelection,  // UP2_Aquarium_Selection
    DressupPicker,      // DressupSelection_Screen
    DishWashChooser,    // Dish_Wash_Popup
};

using SceneFactory = eng::Ptr<eng::Scene> (*)();

/// The factory of a place's scene, or null while that scene is not built.
[[nodiscard]] SceneFactory placeFactory(Place place);
/// A new scene of the place, or null (with one log line naming the place) while it has none.
[[nodiscard]] eng::Ptr<eng::Scene> createPlace(Place place);
/// The place's name as the log line gives it.
[[nodiscard]] const char* placeName(Place place);
