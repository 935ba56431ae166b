// The beach rows of the scene table: one row per scene class of the area.
#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/SceneTables.h"
#include "scenes/beach/BoatRepairMatchingPair.h"
#include "scenes/beach/BoatRepairView.h"
#include "scenes/beach/Castle_Shadow_Popup.h"
#include "scenes/beach/Castle_View.h"
#include "scenes/beach/Chair_Clean.h"
#include "scenes/beach/Chair_Decoration.h"
#include "scenes/beach/Dress_Up_View.h"
#include "scenes/beach/Dress_Up_ViewBoy.h"
#include "scenes/beach/DressupSelection_Screen.h"
#include "scenes/beach/Fish_Minigame.h"
#include "scenes/beach/TubeBoatView.h"

namespace {

// The dress-up picker's choice (wichDressup) before it opens the girl's or the boy's dress-up.
constexpr std::array kGirl = {1}, kBoy = {2};

}  // namespace

// The result is a view, not a copy, so callers read the table's own rows. The two dress-up rows
// also pair wichDressup with a value, 1 for the girl's scene and 2 for the boy's; the other rows
// leave that third field at its default.
std::span<const SceneEntry> beachScenes() {
    // Static, so the rows are built once, on the first call, and outlive the function. With a
    // plain local vector the returned span would point at freed memory.
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"BoatRepairView", &BoatRepairView::createScene},
        SceneEntry{"BoatRepairMatchingPair", &BoatRepairMatchingPair::createScene},
        SceneEntry{"DressupSelection_Screen", &DressupSelection_Screen::createScene},
        SceneEntry{"Dress_Up_View", &Dress_Up_View::createScene, {&wichDressup, kGirl}},
        SceneEntry{"Dress_Up_ViewBoy", &Dress_Up_ViewBoy::createScene, {&wichDressup, kBoy}},
        SceneEntry{"Castle_Shadow_Popup", &Castle_Shadow_Popup::createScene},
        SceneEntry{"Castle_View", &Castle_View::createScene},
        SceneEntry{"Chair_Clean", &Chair_Clean::createScene},
        SceneEntry{"Chair_Decoration", &Chair_Decoration::createScene},
        SceneEntry{"TubeBoatView", &TubeBoatView::createScene},
        SceneEntry{"Fish_Minigame", &Fish_Minigame::createScene},
    };
    return rows;
}
