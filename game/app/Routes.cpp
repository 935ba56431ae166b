#include "app/Routes.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "app/Character_Selection.h"
#include "app/GameState.h"
#include "app/LevelSelection.h"
#include "app/Main_Screen.h"
#include "app/loadingScreen.h"
#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"
#include "scenes/dining/Dish_Wash_Popup.h"
#include "services/BridgeClass.h"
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

struct PlaceRow {
    Place place;
    const char* name;
    SceneFactory factory;
};

// One row per place, in the order of the enum. A later area connects its place by naming its
// factory here.
constexpr std::array kPlaces = {
    PlaceRow{Place::Loading, "loadingScreen", &loadingScreen::createScene},
    PlaceRow{Place::MainMenu, "Main_Screen", &Main_Screen::createScene},
    PlaceRow{Place::CharacterChoice, "Character_Selection", &Character_Selection::createScene},
    PlaceRow{Place::WorldChoice, "LevelSelection", &LevelSelection::createScene},
    PlaceRow{Place::TownMap, "Map_Level", &Map_Level::createScene},
    PlaceRow{Place::HouseMenu, "Level_Screen", &Level_Screen::createScene},
    PlaceRow{Place::ClubhouseMenu, "clubhouse_levelscreen", &clubhouse_levelscreen::createScene},
    PlaceRow{Place::TheatreMenu, "Theator_Level_Popup", &Theator_Level_Popup::createScene},
    PlaceRow{Place::SwimmingMenu, "Swiming_Level_Popup", &Swiming_Level_Popup::createScene},
    PlaceRow{Place::GymMenu, "GymLevelScreen", &GymLevelScreen::createScene},
    PlaceRow{Place::ChristmasMenu, "Christmas_Level_Screen", &Christmas_Level_Screen::createScene},
    PlaceRow{Place::CarParkMenu, "ParkingLevelScreen", &ParkingLevelScreen::createScene},
    PlaceRow{Place::BeachMap, "MapBeach", &MapBeach::createScene},
    PlaceRow{Place::AquariumSelection, "UP2_Aquarium_Selection", nullptr},
    PlaceRow{Place::DressupPicker, "DressupSelection_Screen", nullptr},
    PlaceRow{Place::DishWashChooser, "Dish_Wash_Popup", &Dish_Wash_Popup::createScene},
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

namespace {

bool flagSet(AreaFlag flag) {
    switch (flag) {
        case AreaFlag::None:
            return true;
        case AreaFlag::DishPopupOpen:
            return isDishPopupOpen;
        case AreaFlag::TheatreOpen:
            return isTherterOpen;
    }
    return false;
}

void purgePictures() {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    cache->removeUnusedTextures();
    cache->removeAllTextures();
}

}  // namespace

bool leaveFor(Place place, Handover handover) {
    return leaveForScene(placeName(place), placeFactory(place), handover);
}

bool leaveForScene(const char* name, SceneFactory factory, Handover handover) {
    if (handover.purgeTextures) purgePictures();
    if (!factory) {
        char how[64];
        if (handover.fade < 0)
            std::snprintf(how, sizeof how, "no transition");
        else
            std::snprintf(how, sizeof how, "%g s fade", static_cast<double>(handover.fade));
        eng::logf("route to %s is not connected yet: staying on this scene (%s%s)", name, how,
                  handover.purgeTextures ? ", pictures purged" : "");
        return false;
    }
    eng::Ptr<eng::Scene> next = factory();
    if (!next) return false;
    eng::Director* director = eng::Director::getInstance();
    // The scenes under a pushed one would otherwise stay on the stack for good; they are covered,
    // so taking them off in the same change shows nothing.
    director->popToRootScene();
    if (handover.fade < 0)
        director->replaceScene(next);
    else
        director->replaceScene(eng::TransitionFade::create(handover.fade, next));
    return true;
}

const AreaRoute& routeForArea(std::span<const AreaRoute> table, const AreaRoute& fallback, int code) {
    for (const AreaRoute& row : table)
        if (row.code == code && flagSet(row.needs)) return row;
    return fallback;
}

bool takeRoute(const AreaRoute& route) {
    if (route.note) eng::log(route.note);
    if (route.houseCall != 0) WhichHouseCall = route.houseCall;
    if (route.interstitial) BridgeClass::admobFullAd();
    return leaveFor(route.place, route.handover);
}
