// The bedrooms rows of the scene table: one row per scene class of the area.
#include <array>

#include "core/SceneTables.h"
#include "scenes/bedrooms/BedroomDecoration.h"
#include "scenes/bedrooms/Bedroom_Clean.h"
#include "scenes/bedrooms/Bedroom_View.h"
#include "scenes/bedrooms/Fan_Popup.h"
#include "scenes/bedrooms/GirlRoomCleaning.h"
#include "scenes/bedrooms/RoomCleanView.h"
#include "scenes/bedrooms/Wire_Popup.h"

namespace {

// The element type and the count both follow from the rows, so a new scene needs only its include
// and one more row here.
constexpr std::array kScenes = {
    SceneEntry{"Bedroom_Clean", &Bedroom_Clean::createScene},
    SceneEntry{"BedroomDecoration", &BedroomDecoration::createScene},
    SceneEntry{"Bedroom_View", &Bedroom_View::createScene},
    SceneEntry{"Fan_Popup", &Fan_Popup::createScene},
    SceneEntry{"GirlRoomCleaning", &GirlRoomCleaning::createScene},
    SceneEntry{"RoomCleanView", &RoomCleanView::createScene},
    SceneEntry{"Wire_Popup", &Wire_Popup::createScene},
};

}  // namespace

// The span does not copy the rows, it points at them; that holds because kScenes is a
// namespace-scope constant that lives as long as the program.
std::span<const SceneEntry> bedroomsScenes() {
    return kScenes;
}
