/*
 * Describes the gym's three-entry menu as a table and a few pictures, and lets LevelMenu run it.
 * During the base's init the area code is written first, then the background, icons and captions
 * are built, and last the finished home button is moved. Tapping, the bounce and the opening of a
 * level follow from the table's values.
 */
#include "world/GymLevelScreen.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "scenes/gym/BoxingView.h"
#include "scenes/gym/GymPushupCleanView.h"
#include "scenes/gym/GymRunupCleanView.h"

coin_panal* coin_gym_Level = nullptr;

namespace {

using Menu = LevelMenu;

constexpr std::array kEntries = {
    Menu::Entry{1, {"UP_Gym_Level1.png", {124, 513}}, {"GymRunupCleanView", &GymRunupCleanView::createScene}},
    Menu::Entry{2, {"UP_Gym_Level2.png", {531, 513}}, {"GymPushupCleanView", &GymPushupCleanView::createScene}},
    Menu::Entry{3, {"UP_Gym_Level3.png", {902, 513}}, {"BoxingView", &BoxingView::createScene}},
};
static_assert(kEntries.size() == 3, "run-up, push-up and boxing");

// The home button is built at 0.6, so homePressBack has to be the same number; otherwise each
// press would leave the button at another size.
constexpr Menu::Table kTable{
    .coinBadge = {485, 719},
    .coinBar = {630, 719},
    .counterGlobal = &coin_gym_Level,
    .entries = kEntries,
    .entrySwitchesInputOff = true,
    .bounceTo = {1.1f, Menu::ScaleBy::Mean},
    .bounceBack = {1, Menu::ScaleBy::Mean},
    .interstitial = true,
    .home = {"Btn_Menu.png", {65, 701}, 10, {0.6f}},
    .homePressTo = 0.5f,
    .homePressBack = 0.6f,
    .homeLeadsTo = Place::ClubhouseMenu,
    .homeSetsLevelScreen = false,
    .particle = Menu::kCentredBurst,
};

// The icons lie below the background (z 0 under z 1); they answer by their boxes all the same.
constexpr Menu::Picture kBackground{"UP_Gym_Level_BG.png", {512, 384}, 1};
// The captions stay at scale 0 for 1.5 s and reach full size 2.5 s after being built, slightly
// overshooting on the way. Their anchor on the left edge makes them unfold to the right.
constexpr Menu::Arrival kCaptionGrows{
    .kind = Menu::Arrival::Kind::Grow, .delay = 1.5f, .duration = 1, .ease = Menu::Ease::BackOut};
constexpr std::array kCaptions = {
    Menu::Picture{"UP_Gym_LevelText1.png", {9, 666}, 6, {}, {0, 0.5f}, kCaptionGrows},
    Menu::Picture{"UP_Gym_LevelText2.png", {414, 666}, 6, {}, {0, 0.5f}, kCaptionGrows},
    Menu::Picture{"UP_Gym_LevelText3.png", {785, 666}, 6, {}, {0, 0.5f}, kCaptionGrows},
};
static_assert(kCaptions.size() == kEntries.size());

// The home button sits 20 units above its scaled place, unscaled.
constexpr float kHomeLift = 20;

}  // namespace

eng::Ptr<eng::Scene> GymLevelScreen::createScene() {
    return sceneWith(new GymLevelScreen());
}

GymLevelScreen::GymLevelScreen() : LevelMenu(kTable) {}

void GymLevelScreen::resetAreaState() {
    WhichSubLevelCall = kAreaGym;
}

void GymLevelScreen::buildScenery(eng::Node* content) {
    addPicture(content, kBackground);
    addEntries(content, 0, kEntries.size());
    addPictures(content, kCaptions);
}

void GymLevelScreen::finishSetUp() {
    // Possible only in this hook, since init builds the home button just before it. Presses follow
    // the move because they are tested against the button's current box.
    home()->setPosition(placeOf(kTable.home) + eng::Vec2(0, kHomeLift));
}
