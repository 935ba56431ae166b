// The beach rows of the scene table: one row per scene class of the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/beach/BoatRepairMatchingPair.h"
#include "scenes/beach/BoatRepairView.h"
#include "scenes/beach/Castle_Shadow_Popup.h"
#include "scenes/beach/Castle_View.h"
#include "scenes/beach/Dress_Up_View.h"
#include "scenes/beach/Dress_Up_ViewBoy.h"
#include "scenes/beach/DressupSelection_Screen.h"
#include "scenes/beach/Fish_Minigame.h"
#include "scenes/beach/TubeBoatView.h"

std::span<const SceneEntry> beachScenes() {
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"BoatRepairView", &BoatRepairView::createScene},
        SceneEntry{"BoatRepairMatchingPair", &BoatRepairMatchingPair::createScene},
        SceneEntry{"DressupSelection_Screen", &DressupSelection_Screen::createScene},
        SceneEntry{"Dress_Up_View", &Dress_Up_View::createScene},
        SceneEntry{"Dress_Up_ViewBoy", &Dress_Up_ViewBoy::createScene},
        SceneEntry{"Castle_Shadow_Popup", &Castle_Shadow_Popup::createScene},
        SceneEntry{"Castle_View", &Castle_View::createScene},
        SceneEntry{"TubeBoatView", &TubeBoatView::createScene},
        SceneEntry{"Fish_Minigame", &Fish_Minigame::createScene},
    };
    return rows;
}
