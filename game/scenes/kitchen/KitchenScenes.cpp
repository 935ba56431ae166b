// The kitchen rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/SceneTables.h"
#include "scenes/kitchen/FridgeCleanView.h"
#include "scenes/kitchen/FridgeFanRepairView.h"
#include "scenes/kitchen/FridgeGasView.h"
#include "scenes/kitchen/Kitchen_Clean.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "scenes/kitchen/OvenBackView.h"
#include "scenes/kitchen/OvenCleanView.h"
#include "scenes/kitchen/OvenFrontView.h"
#include "scenes/kitchen/StoveCleanView.h"

namespace {

// Each row pairs a class name with that class's createScene function. The compiler checks the
// function but not the string, so renaming a class means changing its text here by hand.
constexpr std::array kScenes = {
    SceneEntry{"Kitchen_Clean", &Kitchen_Clean::createScene},
    SceneEntry{"StoveCleanView", &StoveCleanView::createScene},
    SceneEntry{"OvenCleanView", &OvenCleanView::createScene},
    SceneEntry{"OvenBackView", &OvenBackView::createScene},
    SceneEntry{"OvenFrontView", &OvenFrontView::createScene},
    SceneEntry{"Kitchen_Complete", &Kitchen_Complete::createScene},
    SceneEntry{"FridgeCleanView", &FridgeCleanView::createScene},
    SceneEntry{"FridgeFanRepairView", &FridgeFanRepairView::createScene},
    SceneEntry{"FridgeGasView", &FridgeGasView::createScene},
};

}  // namespace

// The span views kScenes without copying it. It stays valid after the return because the array is
// at namespace scope and lives as long as the program.
std::span<const SceneEntry> kitchenScenes() {
    return kScenes;
}
