/*
 * Supplies the pictures, places and numbers of a four-piece pipe puzzle, while JigsawCabin does
 * all the work; createScene is the way in, as the constructor is private.
 */
#include "scenes/pool/ladies_toilet_pipe_jigso.h"

#include <array>

#include "core/SceneFactory.h"

setting_panel* setting_toilet_pipe_jigso = nullptr;
Hand_Indication* hand_toilet_pipe_jigso[15] = {};

namespace {

// Runs parallel to kSlots: the first piece waits at (930, 611) and belongs at (201, 468).
// Reordering one table alone would mismatch them.
constexpr std::array<eng::Vec2, 4> kTargets = {{{201, 468}, {533, 628}, {591, 77}, {242, 133}}};
constexpr std::array<eng::Vec2, 4> kSlots = {{{930, 611}, {930, 478}, {932, 354}, {936, 226}}};

}  // namespace

eng::Ptr<eng::Scene> ladies_toilet_pipe_jigso::createScene() {
    return sceneWith(new ladies_toilet_pipe_jigso());
}

// firstSet equals the number of targets, so no piece is held back for a second set.
ladies_toilet_pipe_jigso::ladies_toilet_pipe_jigso()
    : JigsawCabin({.cabin = 1,
                   .background = "ladies_wall_BG.png",
                   .crack = "pipe_wall_crack.png",
                   .crackAt = {763, 431},
                   .firstHint = {763, 431},
                   .board = "toilet_pipe_PopUp.png",
                   .piece = "jigsaw_pipe_toilet_%d.png",
                   .thumbnail = "jigsaw_panel_pipe_toilet_%d.png",
                   .targets = kTargets,
                   .slots = kSlots,
                   .firstSet = 4,
                   .carryAbove = 0,
                   .panelZ = 500,
                   .panelGlobal = &setting_toilet_pipe_jigso,
                   .hintGlobals = hand_toilet_pipe_jigso}) {}
