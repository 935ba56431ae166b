#pragma once
// Small builders the play scenes share: pictures named by number ("KC_Web_%d.png") and placed
// from tables, and particle systems that wait, stopped, for a tool to start them. Engine thread only.
#include <span>
#include <string>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The pattern with its one %d replaced by n.
[[nodiscard]] std::string numberedName(const char* pattern, int n);
/// The pattern with its two %d replaced by a and b ("..._%d_%d.png").
[[nodiscard]] std::string numberedName(const char* pattern, int a, int b);

/// One sprite per place, picture number first, first + 1, ..., at the place scaled by the window's
/// factors, with scale (sx, sy), added to parent at z.
std::vector<eng::Sprite*> createNumberedSprites(eng::Node* parent, const char* pattern,
                                                std::span<const eng::Vec2> places, float sx, float sy, int z,
                                                int first = 1);

/// The rectangle of the given size (raw units) whose lower-left corner is the centre of the node's
/// box: where a tool has to reach to act on the node in the scenes that test a small spot.
[[nodiscard]] eng::Rect areaFromCentre(const eng::Node* node, eng::Size size);

/// A stopped particle system from the plist at p (the parent's raw units) with scale (sx, sy),
/// added to parent at z.
eng::ParticleSystem* createStoppedParticles(eng::Node* parent, const char* plist, eng::Vec2 p, float sx,
                                            float sy, int z);

/// The same, running from the start (snow, glitter).
eng::ParticleSystem* createRunningParticles(eng::Node* parent, const char* plist, eng::Vec2 p, float sx,
                                            float sy, int z);

/// A layer added to parent at z, waiting at raw x `from`, that slides to raw x `to` in `time` (eased
/// back-out) while `sound` plays for `soundTime` seconds: a side panel coming in.
eng::Node* addSlidingPanel(eng::Node* parent, int z, float from, float to, float time, const char* sound,
                           float soundTime);
