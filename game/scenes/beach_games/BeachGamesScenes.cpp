// The rows of the scene table for the beach playground and the volleyball court: one row per scene class of
// the area.
#include <vector>

#include "core/SceneTables.h"
#include "scenes/beach_games/PlayGround.h"
#include "scenes/beach_games/Shadow_Popup.h"
#include "scenes/beach_games/Slide_View.h"
#include "scenes/beach_games/SwingRepairView.h"
#include "scenes/beach_games/Tiles_Repair.h"
#include "scenes/beach_games/Volleyball_Full_View.h"
#include "scenes/beach_games/Volleyball_Popup.h"
#include "scenes/beach_games/flag_metal_detector.h"
#include "scenes/beach_games/metal_detector.h"

// Each row pairs a scene class's name with the address of its createScene, so listing a scene here
// creates nothing. The names are string literals and the factories are static member functions, so
// a row needs no object to exist first.
std::span<const SceneEntry> beachGamesScenes() {
    // Built once, on the first call, and kept until the program ends. The caller gets a span,
    // which only points into this vector; with a plain local it would dangle on return.
    static const std::vector<SceneEntry> rows = {
        SceneEntry{"PlayGround", &PlayGround::createScene},
        SceneEntry{"Shadow_Popup", &Shadow_Popup::createScene},
        SceneEntry{"Slide_View", &Slide_View::createScene},
        SceneEntry{"SwingRepairView", &SwingRepairView::createScene},
        SceneEntry{"flag_metal_detector", &flag_metal_detector::createScene},
        SceneEntry{"metal_detector", &metal_detector::createScene},
        SceneEntry{"Volleyball_Full_View", &Volleyball_Full_View::createScene},
        SceneEntry{"Volleyball_Popup", &Volleyball_Popup::createScene},
        SceneEntry{"Tiles_Repair", &Tiles_Repair::createScene},
    };
    return rows;
}
