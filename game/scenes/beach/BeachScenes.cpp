// The beach rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/SceneTables.h"
#include "scenes/beach/Dress_Up_View.h"
#include "scenes/beach/Dress_Up_ViewBoy.h"
#include "scenes/beach/DressupSelection_Screen.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"DressupSelection_Screen", &DressupSelection_Screen::createScene},
    SceneEntry{"Dress_Up_View", &Dress_Up_View::createScene},
    SceneEntry{"Dress_Up_ViewBoy", &Dress_Up_ViewBoy::createScene},
};

}  // namespace

std::span<const SceneEntry> beachScenes() {
    return kScenes;
}
