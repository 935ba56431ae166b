#pragma once
// The house aquarium's tank as its cleaning and its decoration both show it: the water, a bar that
// drains downwards, rippling for good; and the four fish, figures built from the fish skeleton
// caches (filled here by the loading scene's rule when a scene opens before it), each in its
// set-up pose and idling for good, with the tank's four swims. Engine thread only.
#include <array>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {
class Node;
class ProgressTimer;
class SkeletonAnimation;
}  // namespace eng

/// A fish's endless swim: from its start to the turn point and back, each leg in `leg` seconds,
/// flipped at once at each end (the x scale takes the other sign at the turn point and its own
/// again at the start).
struct FishSwim {
    eng::Vec2 start{};
    eng::Vec2 scale{};
    eng::Vec2 turn{};
    float leg = 0;
};

/// The tank's fish 1 to 4, in design units.
inline constexpr std::array<FishSwim, 4> kTankSwims = {{
    {{817, 366}, {0.3f, 0.3f}, {220, 368}, 8},
    {{225, 324}, {-0.3f, 0.3f}, {817, 324}, 9},
    {{324, 290}, {-0.3f, 0.3f}, {739, 276}, 10},
    {{790, 271}, {0.3f, 0.3f}, {599, 268}, 10},
}};

/// The four caches under "fish_1" to "fish_4", each filled unless it already holds its fish.
void fillFishCaches();
/// Fish k (1 to 4): a fresh figure sharing its cached skeleton, in its set-up pose, playing
/// "Idle_EB" in a loop.
[[nodiscard]] eng::Ptr<eng::SkeletonAnimation> makeFish(int k);
/// Fish k added to parent at z at its swim's start and scale, swimming it for good; `scaled`
/// places the points by the window's factors (the tank), else as they stand (inside a bowl).
eng::SkeletonAnimation* addSwimmingFish(eng::Node* parent, int k, const FishSwim& swim, int z, bool scaled);

/// The tank's water, full, in a wave node added to parent at z: the water is a bar over its picture
/// that empties from the top.
eng::ProgressTimer* addTankWater(eng::Node* parent, int z);
