#pragma once
// The kitchen room as its tests see it: its pictures, and playing its phases as a child would.
#include <array>

#include "eng/Engine.h"
#include "game/scenes/CleaningRoomPlay.h"
#include "scenes/kitchen/Kitchen_Clean.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace kitchen {
// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<RoomTool, 5> kKitchenTools = {{
    {"KC_GreenDurt_%d.png", 4, {-20, 100}, "Mouth Spray.mp3"},
    {"KC_WellDurt_%d.png", 5, {-30, 110}, "Mouth Spray.mp3"},
    {"KC_Web_%d.png", 4, {20, 40}, "Web_Clean.mp3"},
    {"KC_FoorDurt_%d.png", 4, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"KC_Water_%d.png", 5, {20, -160}, nullptr},
}};
inline constexpr RoomUnderTest kKitchenRoom = {
    &Kitchen_Clean::createScene, "Kitchen_Clean", "LS_Icon_Dirt_6.png", 21, kKitchenTools,
    "KC_WestObj_%d.png"};
}  // namespace kitchen
using namespace kitchen;

class KitchenRoomTest : public CleaningRoomTest {
protected:
    KitchenRoomTest() : CleaningRoomTest(kKitchenRoom) {}

    [[nodiscard]] eng::Sprite* waste(int n) const { return rubbish(n); }
    [[nodiscard]] eng::Sprite* stove() const {
        eng::Sprite* dirty = harness->findByPicture("UP_Kitn_StoveDirt.png");
        return dirty ? dirty : harness->findByPicture("UP_Kitn_StoveClean.png");
    }
    [[nodiscard]] eng::Sprite* oven() const {
        eng::Sprite* dirty = harness->findByPicture("UP_Kitn_OvenDirty.png");
        return dirty ? dirty : harness->findByPicture("UP_Kitn_OvenClean.png");
    }
    bool binAllWaste(Where where = Where::current()) { return binAllRubbish(where); }
};

}  // namespace gptest
