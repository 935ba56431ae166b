/*
 * Lays out both town houses side by side on one page and leaves touches, the home button and the
 * opening of scenes to LevelMenu, which reads them from a constant table. The base class runs the
 * overrides in a set order: globals first, then the page, then the scenery, then the finishing
 * step. The room number ties everything together: it is the row in the room table, the index of
 * the clean icon and of the done flag, and the index that entrySprite takes, so these orders must
 * stay the same.
 */
#include "world/Level_Screen.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "scenes/bathroom/Bath_Clean.h"
#include "scenes/bathroom/ToilateView.h"
#include "scenes/bedrooms/Bedroom_Clean.h"
#include "scenes/bedrooms/Bedroom_View.h"
#include "scenes/bedrooms/GirlRoomCleaning.h"
#include "scenes/dining/DinningHall_Clean.h"
#include "scenes/garden/Aquarium_Clean.h"
#include "scenes/garden/GardenView.h"
#include "scenes/kitchen/Kitchen_Clean.h"
#include "scenes/study/STD_UPDATE_MainView.h"

coin_panal* coin_Level = nullptr;

namespace {

using Menu = LevelMenu;

// One row a room, by room number (the isLevel_Done index). A room's issue connects it by naming
// its scene's factory here. The dish-wash chooser is also a place of the shared routes.
constexpr std::array kRooms = {
    Menu::Entry{0, {"LS_Icon_Dirt_1.png", {256, 459}}, {"Bedroom_Clean", &Bedroom_Clean::createScene}},
    Menu::Entry{1, {"LS_Icon_Dirt_2.png", {514, 419}}, {"Aquarium_Clean", &Aquarium_Clean::createScene}, 0},
    Menu::Entry{2, {"LS_Icon_Dirt_3.png", {769, 458}}, {"Bath_Clean", &Bath_Clean::createScene}},
    Menu::Entry{
        3, {"LS_Icon_Dirt_4.png", {215, 219}}, {"DinningHall_Clean", &DinningHall_Clean::createScene}},
    Menu::Entry{
        4, {"LS_Icon_Dirt_5.png", {513, 224}}, {"Dish_Wash_Popup", &placeScene<Place::DishWashChooser>}},
    Menu::Entry{5, {"LS_Icon_Dirt_6.png", {810, 219}}, {"Kitchen_Clean", &Kitchen_Clean::createScene}},
    Menu::Entry{6, {"LS_Icon_Dirt_7.png", {1283, 441}}, {"Bedroom_View", &Bedroom_View::createScene}},
    Menu::Entry{7, {"LS_Icon_Dirt_8.png", {1537, 403}}, {"GardenView", &GardenView::createScene}},
    Menu::Entry{8, {"LS_Icon_Dirt_9.png", {1791, 442}}, {"ToilateView", &ToilateView::createScene}},
    Menu::Entry{
        9, {"LS_Icon_Dirt_10.png", {1239, 203}}, {"STD_UPDATE_MainView", &STD_UPDATE_MainView::createScene}},
    Menu::Entry{
        10, {"LS_Icon_Dirt_11.png", {1836, 203}}, {"GirlRoomCleaning", &GirlRoomCleaning::createScene}},
};
static_assert(kRooms.size() == kRoomCount, "one row per room");
// Rows 0 to 5 stand in the first window width (x up to 810) and rows 6 to 10 in the second (x from
// 1239), so a room changes house only if both its row and its position move.
constexpr size_t kFirstHouseRooms = 6;

constexpr std::array kCleanIcons = {
    "LS_Icon_Clean_1.png", "LS_Icon_Clean_2.png",  "LS_Icon_Clean_3.png",  "LS_Icon_Clean_4.png",
    "LS_Icon_Clean_5.png", "LS_Icon_Clean_6.png",  "LS_Icon_Clean_7.png",  "LS_Icon_Clean_8.png",
    "LS_Icon_Clean_9.png", "LS_Icon_Clean_10.png", "LS_Icon_Clean_11.png",
};
static_assert(kCleanIcons.size() == kRooms.size());

// A tapped room switches input off until its level has faded in.
constexpr Menu::Table kTable = [] {
    // The table takes the address of coin_Level, not its value, so it can be a compile-time
    // constant although the counter is made later.
    Menu::Table table = Menu::houseTable(kRooms, &coin_Level);
    table.entrySwitchesInputOff = true;
    return table;
}();

// Each house: what lies behind its room icons and what stands in front of them. The second
// house's half is the first's moved one window width to the right, with its own pictures.
struct HouseScenery {
    // Listed back to front. buildHouse also picks the sky and the mirrored bush by index, so
    // reordering a list means changing kSky or kMirroredBush.
    std::array<Menu::Picture, 3> behind;
    std::array<Menu::Picture, 3> front;
    bool skyMirrored;
    size_t firstRoom;
    size_t rooms;
};
// The index is the argument of buildHouse. The second row adds 1024 to each x of the first: the
// bushes at 155 and 869 become 1179 and 1893.
constexpr std::array kHouses = {
    HouseScenery{
        {{{"LS_Sky.png", {512, 384}}, {"LS_GreenBG.png", {512, 384}}, {"MS_house.png", {512, 384}}}},
        {{{"LS_up.png", {513, 89}}, {"LS_bush_front.png", {155, 96}}, {"LS_bush_front.png", {869, 96}}}},
        false,
        0,
        kFirstHouseRooms,
    },
    HouseScenery{
        {{{"LS_Sky.png", {1536, 384}}, {"LS_GreenBG.png", {1536, 384}}, {"MS_house2.png", {1536, 384}}}},
        {{{"LS_up.png", {1537, 89}}, {"LS_bush_front.png", {1179, 96}}, {"LS_bush_front.png", {1893, 96}}}},
        true,
        kFirstHouseRooms,
        kRooms.size() - kFirstHouseRooms,
    },
};
static_assert(kHouses.size() == 2);
constexpr size_t kSky = 0;
constexpr size_t kMirroredBush = 2;

}  // namespace

eng::Ptr<eng::Scene> Level_Screen::createScene() {
    return sceneWith(new Level_Screen());
}

// LevelMenu keeps only a reference to the table, and the table a span over the rooms, so both must
// outlive the menu; at namespace scope they do.
Level_Screen::Level_Screen() : LevelMenu(kTable) {}

void Level_Screen::resetAreaState() {
    i5Width = 0;
    isDishPopupOpen = false;
    isOvenViewDone = false;
    isStoveViewDone = false;
    isFridgeViewDone = false;
    isToilateZoomViewDone = false;
    isGendiZoomViewDone = false;
    isBathTubZoomViewDone = false;
    isLevelScreen = true;
}

// Moving the page left by one window width brings the second house into view: in a window 1024
// wide its sky at 1536 shows at 512.
eng::Node* Level_Screen::makeContentLayer() {
    auto page = eng::Layer::create();
    addChild(page);
    page->setPosition(0, 0);
    // Any other value shows the first house.
    if (WhichHouseCall == kAreaSecondHouse)
        page->setPositionX(-eng::Director::getInstance()->getWinSize().width);
    return page.get();
}

void Level_Screen::buildScenery(eng::Node* page) {
    // The first house's sky waits 1.5 s: taps before then do nothing.
    setBusyMark(buildHouse(page, 0));
    // Both halves are built whichever house is shown, because finishSetUp touches the sprites of
    // all rooms.
    CreateUpdateLevel(page);
}

void Level_Screen::CreateUpdateLevel(eng::Node* page) {
    buildHouse(page, 1);
}

// The order of the calls is the drawing order: scenery behind, then room icons, then bushes in
// front.
eng::Sprite* Level_Screen::buildHouse(eng::Node* page, size_t index) {
    const HouseScenery& house = kHouses[index];
    std::vector<eng::Sprite*> behind = addPictures(page, house.behind);
    behind[kSky]->setFlippedX(house.skyMirrored);
    addEntries(page, house.firstRoom, house.rooms);
    std::vector<eng::Sprite*> front = addPictures(page, house.front);
    front[kMirroredBush]->setFlippedX(true);
    return behind[kSky];
}

// Runs after buildScenery, since entrySprite gives null for a room not yet built. The flags are
// read once, at set-up.
void Level_Screen::finishSetUp() {
    for (size_t room = 0; room < kRooms.size(); ++room)
        if (isLevel_Done[room]) entrySprite(room)->setTexture(kCleanIcons[room]);
}
