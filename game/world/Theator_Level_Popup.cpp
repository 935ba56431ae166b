/*
 * Sets up the theatre's two-entry menu from the tables of SlideInMenu and resets the globals that
 * the cafe and the way back depend on. The constructor passes the finished table on, so
 * resetAreaState holds the only logic of its own.
 */
#include "world/Theator_Level_Popup.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "scenes/theatre/CaffeMainView.h"
#include "scenes/theatre/TheaterCleanView.h"

coin_panal* coin_Theator = nullptr;

namespace {

// The table below keeps just a span over these entries, so they need static lifetime and must be
// declared before it.
constexpr auto kEntries = SlideInMenu::entries({
    .firstPicture = "UP_TL_ThertorMain.png",
    .firstOpens = {"TheaterCleanView", &TheaterCleanView::createScene},
    .secondPicture = "UP_TL_ThertoCaffe.png",
    .secondOpens = {"CaffeMainView", &CaffeMainView::createScene},
});
constexpr LevelMenu::Table kTable = SlideInMenu::table(
    kEntries, &coin_Theator, 1, {.leadsTo = Place::ClubhouseMenu, .setsLevelScreen = false});
constexpr float kOverlayDrop = 35;

}  // namespace

eng::Ptr<eng::Scene> Theator_Level_Popup::createScene() {
    return sceneWith(new Theator_Level_Popup());
}

Theator_Level_Popup::Theator_Level_Popup() : SlideInMenu(kTable, kOverlayDrop) {}

void Theator_Level_Popup::resetAreaState() {
    WhichSubLevelCall = kAreaClubhouse;
    // Cleared so that only a theatre scene, which sets it again, routes the way back here.
    isTherterOpen = false;
    isJuiceViewDone = false;
    isJuiceRepairViewDone = false;
    isPopcornViewDone = false;
    WhichJuiceFlavor = 1;
}
