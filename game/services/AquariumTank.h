#pragma once
// What the beach aquariums' cleaning scenes share: the tank's fish swimming out before the drain
// wheel can be turned, the wheel that empties the tank, the tool panel on the left whose bubbles
// are the tool buttons, each with its icon, waiting dimmed until the scene calls the tool up, and
// the suction that fades the stains on the tank's floor. Each scene builds its own pictures in its
// own order and hands the pieces in here. Engine thread only.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "eng/base/Types.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
namespace eng {
class Node;
class NodeGrid;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace AquariumTank {

/// The fish of a dirty tank: a skeleton at `at` (raw), scale 0.6, looping `track` at 0.6 pace,
/// added to parent at z.
eng::SkeletonAnimation* addFish(eng::Node* parent, const char* name, eng::Vec2 at, const char* track,
                                int z = 0);

/// The fish waits, swims 800 to the right in `swim` seconds (or to the raw point `swimTo`), then
/// the wheel comes alive (255) with the hand blinking on it.
void fishLeaves(eng::SkeletonAnimation* fish, float wait, float swim, eng::Sprite* wheel,
                Hand_Indication* hints, std::optional<eng::Vec2> swimTo = {});

/// The tank's water inside a grid that ripples for good (a 5 s wave of a 10 x 10 grid, 4 waves of 8).
struct WavingWater {
    eng::NodeGrid* grid = nullptr;  ///< added to the parent
    eng::Sprite* water = nullptr;   ///< at its place in the parent's space
};
WavingWater addWavingWater(eng::Node* parent, eng::Vec2 at, int z);

/// The parts of the drain.
struct Drain {
    eng::Sprite* wheel = nullptr;  ///< alive at 255, used at 254
    eng::Sprite* water = nullptr;
    eng::ParticleSystem* ripples = nullptr;
    eng::ParticleSystem* bubbles = nullptr;
    float time = 6;  ///< the water's way down out of the tank
    const char* tapSound = "tap button.mp3";
    /// Runs once the water is out; with it the particles run on until then, else they stop at once.
    std::function<void()> emptied{};
};
/// A touch on the live wheel drains the tank: the tap sound, the hand hidden, the wheel used (254)
/// and turned twice, the water down out of the tank, the particles stopped, and the fill sound.
/// True when the touch turned it; what the drain is worth is the scene's.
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
/// The same with an icon of its own name on each bubble, the panel waiting at `waits` (raw).
ToolPanel buildToolPanel(eng::Node* parent, const char* picture, std::span<const eng::Vec2> bubbles,
                         std::span<const char* const> icons, eng::Vec2 waits);
/// The panel's two places, in (66 - i5Width, 388) and out (-600 - i5Width, 388), the x scaled before
/// i5Width is taken off; 0.2 s plain moves; the bubbles stand and the hand tools are carried.
[[nodiscard]] ToolColumn::Panel panelMoves();
/// The panel slides in after `delay`, in `time`.
void panelIn(eng::Node* panel, float delay, float time = 0.2f);

/// The tool a touch at p takes: the one whose bubble holds p and is ready, while no tool is in hand,
/// the panel stands still and the cooldown node (the tank's front picture) has run out its second
/// since the last take; -1 for none. Without a cooldown node only the panel's rest holds a pick back.
[[nodiscard]] int toolToTake(const ToolColumn& column, const eng::Node* cooldown, bool inHand, eng::Vec2 p);
/// A take starts the cooldown's second.
void startCooldown(eng::Node* cooldown);
/// The tool in hand given back at a lift: the hints hidden, its icon back, the panel in.
void putBack(ToolColumn& column, Hand_Indication* hints);

/// The suction's head rides up and right of the finger, its probe (its mouth) 160 above it.
inline constexpr ToolColumn::Grip kSuctionGrip = {.spriteOffset = {230, -200}, .probeOffset = {0, 160}};
/// The suction of the tanks' floor stains: a long head whose loop sounds while it is in hand.
class Suction {
public:
    /// The suction just taken from the column: its probe's mouth widened, its loop started.
    void start(ToolColumn& column);
    /// The suction in hand follows the finger at p; above y 580 only across, the head and the probe
    /// keeping their heights.
    static void follow(ToolColumn& column, eng::Vec2 p);
    /// The loop stops (a lift, the last stain, the scene going).
    void stop();

private:
    unsigned int m_loop = 0;
};

}  // namespace AquariumTank
