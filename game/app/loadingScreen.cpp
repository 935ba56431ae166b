/*
 * Shows one picture and leaves it by timer, on one of two paths that init picks from the global
 * isFirstTimeLoad. The first path animates the bar, fills the skeleton caches and then opens the
 * main menu. The other hides the bar and lets replaceView1 choose the next scene from
 * isLevelScreen, isMainScreen and WhichSubLevelCall, which earlier scenes must have set by then.
 * Both paths use the sprite pointers that buildPictures stores, so the pictures are built before
 * either starts.
 */
#include "app/loadingScreen.h"

#include <array>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "core/SkeletonCaches.h"
#include "eng/base/Platform.h"
#include "eng/base/SettingsStore.h"
#include "services/AreaRoutes.h"
#include "services/BridgeClass.h"
#include "services/ViewScales.h"

namespace {

// Tells buildPictures which rows need more than placing: it tests for kRays, kBarFrame and
// kUpdate, and the other names serve only to label their rows.
enum Picture { kBackground, kUpdate, kGirl, kBoy, kRays, kTitle, kLoadingText, kBarFrame, kUpdateButton };

struct PictureRow {
    Picture which;
    const char* file;
    eng::Vec2 at;
    int z;
    bool hidden;
};
// Drawn in this order; the update picture and button stay hidden, as nothing offers an update.
constexpr std::array kPictures = {
    PictureRow{kBackground, "loadingBG.png", {512, 384}, 0, false},
    PictureRow{kUpdate, "VersionDownload.png", {512, 384}, 5, true},
    PictureRow{kGirl, "loadingCharE.png", {240, 331}, 0, false},
    PictureRow{kBoy, "loadingCharBoy.png", {820, 311}, 0, false},
    PictureRow{kRays, "title_rays.png", {500, 632}, 0, false},
    PictureRow{kTitle, "loadingTitle.png", {503, 591}, 0, false},
    PictureRow{kLoadingText, "loadingText.png", {491, 407}, 0, false},
    PictureRow{kBarFrame, "loadingProgressBar.png", {489, 364}, 0, false},
    PictureRow{kUpdateButton, "UP3UpdateBtn.png", {512, 220}, 5, true},
};
static_assert(kPictures.size() == 9);

constexpr const char* kBarPicture = "loadingPregress.png";
constexpr eng::Vec2 kBarPlace{359, 357};  // unscaled
constexpr float kFirstEntrySeconds = 7;
// Has to stay below kFirstEntrySeconds, or the main menu would replace this scene before the
// caches are filled.
constexpr float kCachesAt = 3;
constexpr float kHopSeconds = 2;
constexpr float kKeyBackAfter = 4;
constexpr float kRaysTurn = 180;
constexpr float kRaysTurnSeconds = 2;
constexpr const char* kOwnStorePage = "https://glimmerpath.example/store/glimmerpath";

// One skeleton to load: the files to read, the key to store it under, and a pointer to the global
// map that receives it. The row does not own the map.
struct CacheRow {
    SkeletonCache* cache;
    const char* key;
    const char* skeleton;
    const char* atlas;
};
// Two of the fish share the skeletons of others under keys of their own.
const std::array kCaches = {
    CacheRow{&FootBallRendererCache, "Foorball_Girl", "Foorball_Girl.json", "Foorball_Girl.atlas"},
    CacheRow{&TreeSkeleRendererCache, "Tree_1", "Tree_1.json", "Tree_1.atlas"},
    CacheRow{&skeleRendererFish1, "fish_1", "fish_1.json", "fish_1.atlas"},
    CacheRow{&skeleRendererFish2, "fish_2", "fish_2.json", "fish_2.atlas"},
    CacheRow{&skeleRendererFish3, "fish_3", "fish_3.json", "fish_3.atlas"},
    CacheRow{&skeleRendererFish4, "fish_4", "fish_3.json", "fish_3.atlas"},
    CacheRow{&skeleRendererFish5, "fish_5", "fish_2.json", "fish_2.atlas"},
    CacheRow{&Tree1SkeleRendererCache, "Tree_3", "Tree_3.json", "Tree_3.atlas"},
};
static_assert(kCaches.size() == 8);

// A fade of zero or more wraps the next scene in a fade transition; a negative one means no
// transition.
constexpr float kHopFade = 0.2f;
// The world level: the world choice once a character was chosen, else the character choice.
constexpr Handover kWorldLevelHandover{kHopFade, false};

// The areas the hop leads back to; the beach side has no menu here and goes to the town map.
constexpr std::array kByArea = {
    AreaRoute{kAreaTown, AreaFlag::None, Place::TownMap, {}, false, 0, "TEst Case 1"},
    AreaRoute{kAreaFirstHouse, AreaFlag::DishPopupOpen, Place::DishWashChooser, {}, true},
    AreaRoute{kAreaFirstHouse, AreaFlag::None, Place::HouseMenu, {kHopFade}, true, 1},
    AreaRoute{kAreaSecondHouse, AreaFlag::None, Place::HouseMenu, {kHopFade}, true, 2},
    AreaRoute{kAreaClubhouse, AreaFlag::TheatreOpen, Place::TheatreMenu, {}, true},
    AreaRoute{kAreaClubhouse, AreaFlag::None, Place::ClubhouseMenu, {}, true},
    AreaRoute{kAreaSwimming, AreaFlag::None, Place::SwimmingMenu, {}, true},
    AreaRoute{kAreaGym, AreaFlag::None, Place::GymMenu, {}, true},
    AreaRoute{kAreaChristmasHouse, AreaFlag::None, Place::ChristmasMenu, {}, true},
};
static_assert(kByArea.size() == 9);
// Returned when no row matches, without its code being compared, so the -1 is never looked up.
constexpr AreaRoute kAnyOtherArea{-1, AreaFlag::None, Place::TownMap, {}};

}  // namespace

eng::Ptr<eng::Scene> loadingScreen::createScene() {
    return sceneWith(new loadingScreen());
}

bool loadingScreen::init() {
    if (!SceneLayer::init()) return false;
    buildPictures();
    scheduleKeyBackOn(kKeyBackAfter);
    setAnchorPoint({0.5f, 1});
    eng::log("Tec L1");

    TouchHandlers handlers;
    handlers.began = [this](eng::Vec2) {
        // The picture's row starts it hidden, so a touch opens nothing unless something makes it
        // visible. The handler returns true in either case.
        if (m_updatePicture->isVisible()) eng::openURL(kOwnStorePage);
        return true;
    };
    setTouchHandlers(std::move(handlers));

    // The flag starts false and startFirstEntry sets it, so true here means that a first entry has
    // already begun in this process.
    if (isFirstTimeLoad)
        startLaterEntry();
    else
        startFirstEntry();
    return true;
}

void loadingScreen::buildPictures() {
    ViewScales s = ViewScales::current();
    for (const PictureRow& row : kPictures) {
        auto sprite = eng::Sprite::create(row.file);
        sprite->setScale(s.sx, s.sy);
        sprite->setPosition(s.scaled(row.at));
        sprite->setVisible(!row.hidden);
        addChild(sprite, row.z);
        // Half a turn in 2 s, repeated without end, makes one full turn every 4 s.
        if (row.which == kRays)
            sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRaysTurnSeconds, kRaysTurn)));
        if (row.which == kBarFrame) m_barFrame = sprite.get();
        if (row.which == kUpdate) m_updatePicture = sprite.get();
    }

    auto bar = eng::ProgressTimer::create(eng::Sprite::create(kBarPicture));
    bar->setType(eng::ProgressTimer::Type::BAR);
    // With the anchor at the lower left corner, kBarPlace is the place of that corner, not of the
    // bar's centre.
    bar->setAnchorPoint({0, 0});
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(kBarPlace);
    addChild(bar, 0);
    m_bar = bar.get();
}

void loadingScreen::startFirstEntry() {
    // Set at once rather than when the wait ends, so a loading screen created from now on takes
    // the later path.
    isFirstTimeLoad = true;
    m_bar->runAction(eng::ProgressFromTo::create(kFirstEntrySeconds, 0, 100));
    // Shares its duration with the bar's action, so the scene changes as the bar reaches 100.
    after(kFirstEntrySeconds, [this] { ReplaceToMainScreen(); });
    // Registered second but due first, at 3 s against 7 s.
    after(kCachesAt, [this] { loadJsonFiles(); });
}

void loadingScreen::startLaterEntry() {
    // The frame and bar are hidden rather than removed, so both pointers stay usable.
    m_barFrame->setVisible(false);
    m_bar->setVisible(false);
    after(0, [this] { FullAds(); });
    after(kHopSeconds, [this] { replaceView1(); });
    eng::log("Tec L2");
}

void loadingScreen::ReplaceToMainScreen() {
    // The result is not used: if the place has no factory, leaveFor logs a line and this scene
    // stays up.
    leaveFor(Place::MainMenu);
}

void loadingScreen::loadJsonFiles() {
    for (const CacheRow& row : kCaches) fillSkeletonCache(*row.cache, row.key, row.skeleton, row.atlas);
}

void loadingScreen::FullAds() {
    isFullAdShow = isFullAdShow == 0 ? 1 : 0;
}

void loadingScreen::replaceView1() {
    eng::log("Replace View");
    eng::logf("WhichSubLevelCall %d", WhichSubLevelCall);
    eng::log("Tec L3");
    // The order of the tests is the priority. With both flags set the world level wins, and the
    // area code counts only when both are false. Neither flag is cleared here.
    if (isLevelScreen) {
        routeToWorldLevel();
        return;
    }
    if (isMainScreen) {
        eng::log("TEst Case 2");
        leaveFor(Place::MainMenu);
        return;
    }
    // The first row whose code and flag both match is taken, so a row that needs a flag must stand
    // above the plain row of the same area. For code 1 with isDishPopupOpen set this gives the
    // dish-wash chooser, without it the house menu. Code 7 has no row and falls back to the town
    // map.
    takeRoute(routeForArea(kByArea, kAnyOtherArea, WhichSubLevelCall));
}

void loadingScreen::routeToWorldLevel() {
    eng::log("TEst Case 0");
    // Read from the settings store rather than from a global, so a choice made in an earlier run
    // still counts.
    bool chosen = eng::SettingsStore::getInstance()->getBoolForKey(kKeyCharacterSelected);
    eng::logf("Orvik setting0 %d", chosen ? 1 : 0);
    if (!chosen) isFirstTimeOpen_character = 1;
    // Requested on both branches, before the scene change begins.
    BridgeClass::admobFullAd();
    leaveFor(chosen ? Place::WorldChoice : Place::CharacterChoice, kWorldLevelHandover);
}
