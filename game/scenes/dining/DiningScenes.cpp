// The dining hall, dishes and laundry rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/SceneTables.h"
#include "scenes/dining/DinningHall_Clean.h"
#include "scenes/dining/Dish_Wash_Popup.h"
#include "scenes/dining/Hand_Dishwash.h"
#include "scenes/dining/Machine_Dishwash.h"
#include "scenes/dining/dininghall_decoration.h"
#include "scenes/dining/washing_machine_cloth.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"DinningHall_Clean", &DinningHall_Clean::createScene},
    SceneEntry{"dininghall_decoration", &dininghall_decoration::createScene},
    SceneEntry{"Dish_Wash_Popup", &Dish_Wash_Popup::createScene},
    SceneEntry{"Machine_Dishwash", &Machine_Dishwash::createScene},
    SceneEntry{"washing_machine_cloth", &washing_machine_cloth::createScene},
    SceneEntry{"Hand_Dishwash", &Hand_Dishwash::createScene},
};

}  // namespace

std::span<const SceneEntry> diningScenes() {
    return kScenes;
}
