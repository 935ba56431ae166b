#include "core/Routes.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"

namespace {

// The places' names as the log lines give them (the class of each place's scene), in the order of
// the enum.
constexpr std::array<const char*, kPlaceCount> kPlaceNames = {
    "loadingScreen",
    "Main_Screen",
    "Character_Selection",
    "LevelSelection",
    "Map_Level",
    "Level_Screen",
    "clubhouse_levelscreen",
    "Theator_Level_Popup",
    "Swiming_Level_Popup",
    "GymLevelScreen",
    "Christmas_Level_Screen",
    "ParkingLevelScreen",
    "MapBeach",
    "UP2_Aquarium_Selection",
    "DressupSelection_Screen",
    "Dish_Wash_Popup",
};

PlaceFactoryLookup g_lookup = nullptr;

bool known(Place place) {
    const auto i = static_cast<int>(place);
    return i >= 0 && i < kPlaceCount;
}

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

void setPlaceFactoryLookup(PlaceFactoryLookup lookup) {
    g_lookup = lookup;
}

SceneFactory placeFactory(Place place) {
    return known(place) && g_lookup ? g_lookup(place) : nullptr;
}

const char* placeName(Place place) {
    return known(place) ? kPlaceNames[static_cast<size_t>(place)] : "unknown place";
}

eng::Ptr<eng::Scene> createPlace(Place place) {
    if (SceneFactory f = placeFactory(place)) return f();
    eng::logf("route to %s is not connected yet: staying on this scene", placeName(place));
    return nullptr;
}

bool leaveFor(Place place, Handover handover) {
    return leaveForScene(placeName(place), placeFactory(place), handover);
}

namespace {

/// The scene to hand over to, built after the purge the handover asks for; null (with the "not
/// connected" line when there is no factory) when there is none.
eng::Ptr<eng::Scene> buildFor(const char* name, SceneFactory factory, Handover handover) {
    if (handover.purgeTextures) purgePictures();
    if (!factory) {
        char how[64];
        if (handover.fade < 0)
            std::snprintf(how, sizeof how, "no transition");
        else
            std::snprintf(how, sizeof how, "%g s fade", static_cast<double>(handover.fade));
        eng::logf("route to %s is not connected yet: staying on this scene (%s%s)", name, how,
                  handover.purgeTextures ? ", pictures purged" : "");
        return nullptr;
    }
    eng::Ptr<eng::Scene> next = factory();
    if (next && handover.fade >= 0) return eng::TransitionFade::create(handover.fade, next);
    return next;
}

}  // namespace

bool leaveForScene(const char* name, SceneFactory factory, Handover handover) {
    eng::Ptr<eng::Scene> next = buildFor(name, factory, handover);
    if (!next) return false;
    eng::Director* director = eng::Director::getInstance();
    // The scenes under a pushed one would otherwise stay on the stack for good; they are covered,
    // so taking them off in the same change shows nothing.
    director->popToRootScene();
    director->replaceScene(next);
    return true;
}

bool pushForScene(const char* name, SceneFactory factory, Handover handover) {
    eng::Ptr<eng::Scene> next = buildFor(name, factory, handover);
    if (!next) return false;
    eng::Director::getInstance()->pushScene(next);
    return true;
}

const AreaRoute& routeForArea(std::span<const AreaRoute> table, const AreaRoute& fallback, int code) {
    for (const AreaRoute& row : table)
        if (row.code == code && flagSet(row.needs)) return row;
    return fallback;
}
