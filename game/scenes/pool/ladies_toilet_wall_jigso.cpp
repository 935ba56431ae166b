/*
 * Configures JigsawCabin for a seven-tile wall puzzle dealt in two sets, and adds no behaviour of
 * its own beyond createScene, which wraps the cabin in a scene.
 */
#include "scenes/pool/ladies_toilet_wall_jigso.h"

#include <array>

#include "core/SceneFactory.h"

setting_panel* setting_toilet_wall_jigso = nullptr;
Hand_Indication* hand_toilet_wall_jigso[15] = {};

namespace {

// Runs parallel to kSlots. The fifth tile, first of the second set, belongs at (644, 129) and
// waits at (930, 611), the slot the first tile had.
constexpr std::array<eng::Vec2, 7> kTargets = {
    {{462, 368}, {272, 608}, {699, 606}, {224, 130}, {644, 129}, {171, 369}, {726, 420}}};
// The second set takes the places the first three left; the fourth stays empty.
constexpr std::array<eng::Vec2, 7> kSlots = {
    {{930, 611}, {930, 478}, {932, 354}, {936, 226}, {930, 611}, {930, 478}, {932, 354}}};

}  // namespace

eng::Ptr<eng::Scene> ladies_toilet_wall_jigso::createScene() {
    return sceneWith(new ladies_toilet_wall_jigso());
}

// With firstSet at 4, the other 7 - 4 = 3 tiles wait, which is why kSlots can repeat its first
// three places without two tiles sharing one.
ladies_toilet_wall_jigso::ladies_toilet_wall_jigso()
    : JigsawCabin({.cabin = 3,
                   .background = "WashRoom_water_BG.png",
                   .crack = "wall_Crack.png",
                   .crackAt = {983, 365},
                   .firstHint = {979, 365},
                   .board = "toilet_Tile_PopUp.png",
                   .piece = "jigsaw_use_toilet_%d.png",
                   .thumbnail = "jigsaw_panel_toilet_%d.png",
                   .targets = kTargets,
                   .slots = kSlots,
                   .firstSet = 4,
                   .carryAbove = 50,
                   .panelZ = 110,
                   .panelGlobal = &setting_toilet_wall_jigso,
                   .hintGlobals = hand_toilet_wall_jigso}) {}
