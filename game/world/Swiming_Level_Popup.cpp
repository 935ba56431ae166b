/*
 * Sets up the swimming area's two-entry menu by giving SlideInMenu its pictures, scenes, counter
 * and way home. Layout and tap handling come from the base classes; only the reset of the area's
 * globals is written here.
 */
#include "world/Swiming_Level_Popup.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "scenes/pool/ladies_washroom.h"
#include "scenes/pool/swimmingpool_view.h"

coin_panal* coin_Swiming = nullptr;

namespace {

constexpr auto kEntries = SlideInMenu::entries({
    .firstPicture = "UP_SC_Popup1.png",
    .firstOpens = {"swimmingpool_view", &swimmingpool_view::createScene},
    .secondPicture = "UP_SC_Popup2.png",
    .secondOpens = {"ladies_washroom", &ladies_washroom::createScene},
});
constexpr LevelMenu::Table kTable =
    SlideInMenu::table(kEntries, &coin_Swiming, 0, {.leadsTo = Place::TownMap, .setsLevelScreen = true});
constexpr float kOverlayDrop = 30;

}  // namespace

eng::Ptr<eng::Scene> Swiming_Level_Popup::createScene() {
    return sceneWith(new Swiming_Level_Popup());
}

Swiming_Level_Popup::Swiming_Level_Popup() : SlideInMenu(kTable, kOverlayDrop) {}

void Swiming_Level_Popup::resetAreaState() {
    // Cabins are numbered from 1, so elements 1 to 4 are cleared and element 0 is left alone.
    for (int cabin = 1; cabin <= 4; ++cabin) is_toilet_clean[cabin] = false;
    touch_manage = false;
}
