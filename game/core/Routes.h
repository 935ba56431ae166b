#pragma once
// The places the shared routes lead to (the loading hop, the panel's way back, the maps and the
// menus): one table from place to the factory of its scene (app/Routes.cpp), so a route is
// connected by giving its place a factory there. A place whose scene does not exist yet has none: opening it
// logs one line and the caller stays where it is.
//
// Routes that leave for good (the way back to a menu, the loading hop) go through leaveFor, which
// also takes the scenes below a pushed one off the director's stack; a scene that only swaps
// itself for a sibling inside a pushed chain replaces itself and keeps the stack.
#include <span>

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

/// The number of places.
inline constexpr int kPlaceCount = static_cast<int>(Place::DishWashChooser) + 1;

/// Where the factories come from: the app's table (app/Routes.h), handed over once at start-up by
/// whatever starts the game or a test, since the places' scenes sit above this floor. Until then
/// every place counts as not built.
using PlaceFactoryLookup = SceneFactory (*)(Place place);
void setPlaceFactoryLookup(PlaceFactoryLookup lookup);

/// The factory of a place's scene, or null while that scene is not built.
[[nodiscard]] SceneFactory placeFactory(Place place);
/// A new scene of the place, or null (with one log line naming the place) while it has none.
[[nodiscard]] eng::Ptr<eng::Scene> createPlace(Place place);
/// The place's name as the log line gives it.
[[nodiscard]] const char* placeName(Place place);

// --- leaving for good ------------------------------------------------------------------------

/// A fade of this many seconds means a plain replace with no transition (a fade of 0 s is a
/// transition of its own).
inline constexpr float kNoFade = -1;

/// How a route hands the screen over to its place.
struct Handover {
    float fade = kNoFade;        ///< seconds of a fade through black; kNoFade: no transition
    bool purgeTextures = false;  ///< drop the unused pictures, then all of them, before building
};

/// Leaves the running scene for good for the place: purges the picture cache when asked, builds
/// the place's scene, and replaces the running scene with it, clearing every scene below off the
/// stack in the same change (they are covered, so nothing shows). While the place is not
/// connected it logs one line naming the place and the handover, and the running scene stays.
/// True when the change was asked for.
bool leaveFor(Place place, Handover handover = {});
/// leaveFor for a scene that is no shared place (a building's own scene on a map), named as the
/// log line gives it: the same handover, and the same line while `factory` is null.
bool leaveForScene(const char* name, SceneFactory factory, Handover handover = {});

// --- a close-up on top -----------------------------------------------------------------------

/// Pushes a close-up or sub-scene over the running scene, which stays beneath, paused, until the
/// pushed one pops; with a fade, the push goes through it. While `factory` is null it logs the
/// same line as leaveForScene and nothing is pushed. True when the push was asked for.
bool pushForScene(const char* name, SceneFactory factory, Handover handover = {});

// --- area tables -----------------------------------------------------------------------------

/// The flag an area row needs besides its code.
enum class AreaFlag { None, DishPopupOpen, TheatreOpen };

/// One row of a routing table by area code (WhichSubLevelCall).
struct AreaRoute {
    int code;
    AreaFlag needs;
    Place place;
    Handover handover;
    bool interstitial = false;   ///< one interstitial request before leaving
    int houseCall = 0;           ///< WhichHouseCall before the place is built; 0 leaves it
    const char* note = nullptr;  ///< a debug log line written when the row is taken
};

/// The first row of the table for the code whose flag is set, or `fallback` when there is none.
/// A row is taken with takeRoute (services/AreaRoutes.h), which also asks for its interstitial.
[[nodiscard]] const AreaRoute& routeForArea(std::span<const AreaRoute> table, const AreaRoute& fallback,
                                            int code);
