#pragma once
// What the beach aquariums' cleaning scenes share: the tank's fish swimming out before the drain
// wheel can be turned, the wheel that empties the tank, and the tool panel on the left whose bubbles
// are the tool buttons, each with its icon, waiting dimmed until the scene calls the tool up. Each
// scene builds its own pictures in its own order and hands the pieces in here. Engine thread only.
#include <functional>
#include <span>
#include <vector>

#include "eng/base/Types.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
namespace eng {
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace AquariumTank {

/// The fish of a dirty tank: a skeleton at `at` (raw), scale 0.6, looping `track` at 0.6 pace,
/// added to parent at z 0.
eng::SkeletonAnimation* addFish(eng::Node* parent, const char* name, eng::Vec2 at, const char* track);

/// The fish waits, swims 800 to the right in `swim` seconds, then the wheel comes alive (255) with
/// the hand blinking on it.
void fishLeaves(eng::SkeletonAnimation* fish, float wait, float swim, eng::Sprite* wheel,
                Hand_Indication* hints);

/// The parts of the drain.
struct Drain {
    eng::Sprite* wheel = nullptr;  ///< alive at 255, used at 254
    eng::Sprite* water = nullptr;
    eng::ParticleSystem* ripples = nullptr;
    eng::ParticleSystem* bubbles = nullptr;
};
/// A touch on the live wheel drains the tank: the tap sound, the hand hidden, the wheel used (254)
/// and turned twice, the water down out of the tank in 6 s, the particles stopped, and the fill
/// sound. True when the touch turned it; what the drain is worth is the scene's.
bool turnWheel(const Drain& drain, eng::Vec2 touch, Hand_Indication* hints);

/// The tool panel: a picture that waits off screen at (-600, 388) (raw), its bubbles at their
/// places on it, each with its icon at its centre, all dimmed to 150; the first bubble and icon
/// ready (255).
struct ToolPanel {
    eng::Sprite* panel = nullptr;
    std::vector<eng::Sprite*> bubbles;
    std::vector<eng::Sprite*> icons;
};
ToolPanel buildToolPanel(eng::Node* parent, const char* picture, std::span<const eng::Vec2> bubbles,
                         const char* iconPattern, int firstIcon);
/// The panel's two places, in (66 - i5Width, 388) and out (-600 - i5Width, 388), the x scaled before
/// i5Width is taken off; 0.2 s plain moves; the bubbles stand and the hand tools are carried.
[[nodiscard]] ToolColumn::Panel panelMoves();
/// The panel slides in after `delay`.
void panelIn(eng::Node* panel, float delay);

/// The tool a touch at p takes: the one whose bubble holds p and is ready, while no tool is in hand
/// and the cooldown node (the tank's front picture) has run out its second since the last take;
/// -1 for none.
[[nodiscard]] int toolToTake(const ToolColumn& column, const eng::Node* cooldown, bool inHand, eng::Vec2 p);
/// A take starts the cooldown's second.
void startCooldown(eng::Node* cooldown);
/// The tool in hand given back at a lift: the hints hidden, its icon back, the panel in.
void putBack(ToolColumn& column, Hand_Indication* hints);

}  // namespace AquariumTank
