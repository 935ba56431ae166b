/*
 * Builds a menu of three vehicles that all open the car wash; only the number of the chosen entry,
 * stored through WhichVehicalSelect, tells the car wash which one was picked. Most of the
 * behaviour is data in kTable, handed to LevelMenu by the constructor, and the overrides add what
 * differs here: the area globals, the scenery, the home button's place and the car's exit.
 * buildScenery has to run before an entry is pressed, because it stores the sprite that
 * pressMotion compares with.
 */
#include "world/ParkingLevelScreen.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "scenes/playground/CarWash_View.h"
#include "services/BridgeClass.h"

coin_panal* coin_parking = nullptr;

namespace {

using Menu = LevelMenu;

// Each vehicle's number is what the car wash reads from WhichVehicalSelect.
constexpr SceneLink kCarWash{"CarWash_View", &CarWash_View::createScene};
constexpr std::array kEntries = {
    Menu::Entry{1, {"UP_ParkingBike.png", {136, 241}}, kCarWash},
    Menu::Entry{2, {"UP_ParkingCar.png", {498, 239}}, kCarWash},
    Menu::Entry{3, {"UP_ParkingVan.png", {910, 235}}, kCarWash},
};
static_assert(kEntries.size() == 3, "bike, car and van");
// An index into kEntries counted from 0, so the car is 1 here although its entry number is 2.
constexpr size_t kCar = 1;

constexpr Menu::Table kTable{
    .coinBadge = {380, 719},
    .coinBar = {630, 719},
    .counterGlobal = &coin_parking,
    .entries = kEntries,
    .entryTapSound = true,
    .entryBusy = 5,
    .chosenGlobal = &WhichVehicalSelect,
    .change = SceneChange::Fade,
    .home = {"Btn_Menu.png", {81, 701}, 110, {1, Menu::ScaleBy::Unscaled}},
    .homeSwitchesInputOff = false,
    .homeBusy = 5,
    .homeClearsMainScreen = true,
    .homeLogLine = "ParkingLevelScreen: back to the town map",
    .particle =
        {"toolComplete.plist", kParkedPosition, 10, {1, Menu::ScaleBy::Mean}, {0.5f, 0.5f}, {}, false},
};

constexpr Menu::Picture kBackground{"UP_CarParkingBG.png", {512, 384}};

// The car drives down out of the picture, shrinking a little, before the car wash fades in.
constexpr eng::Vec2 kDriveAway{0, -500};
constexpr float kDriveTime = 1;
constexpr float kShrinkTo = 0.85f;
// Longer than the drive, so the spawn lasts 2 s: the car stops moving after 1 s and goes on
// shrinking for another. With kParkedWait the whole motion takes 3 s, which stays inside the 5 s
// of entryBusy.
constexpr float kShrinkTime = 2;
constexpr float kParkedWait = 1;

}  // namespace

eng::Ptr<eng::Scene> ParkingLevelScreen::createScene() {
    return sceneWith(new ParkingLevelScreen());
}

ParkingLevelScreen::ParkingLevelScreen() : LevelMenu(kTable) {}

bool ParkingLevelScreen::init() {
    BridgeClass::admobFullAd();
    return LevelMenu::init();
}

void ParkingLevelScreen::resetAreaState() {
    WhichSubLevelCall = kAreaCarPark;
    isLevelScreen = false;
    isLevelClean = true;
}

void ParkingLevelScreen::buildScenery(eng::Node* content) {
    setBusyMark(addPicture(content, kBackground));
    addEntries(content, 0, kEntries.size());
    m_car = entrySprite(kCar);
}

void ParkingLevelScreen::finishSetUp() {
    // The button keeps clear of the left-hand inset; its height is not scaled.
    home()->setPosition(kTable.home.position.x * scales().sx - static_cast<float>(i5Width),
                        kTable.home.position.y);
}

eng::Ptr<eng::FiniteTimeAction> ParkingLevelScreen::pressMotion(eng::Sprite* entry) {
    // The bike and the van get no motion and leave at once; only the car's sprite passes this
    // test.
    if (entry != m_car) return nullptr;
    const eng::Vec2 shrunk = scaledScale({kShrinkTo});
    return eng::Sequence::create({eng::Spawn::create({eng::MoveBy::create(kDriveTime, kDriveAway),
                                                      eng::ScaleTo::create(kShrinkTime, shrunk.x, shrunk.y)}),
                                  eng::DelayTime::create(kParkedWait)});
}
