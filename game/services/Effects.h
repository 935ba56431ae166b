#pragma once
// Small effects shared by the scenes: make a sprite in one call, pulse, squash or rock a node, flash
// it grey, fire a particle effect with its sound, and test a touch against a node. Repeat counts
// go to the engine's repeat action as unsigned 32-bit numbers, so -1 repeats practically for ever.
// Engine thread only.
#include <string>

#include "eng/base/Types.h"

namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

/// A sprite of the picture at pos with scale (sx, sy), added to parent at z; the parent owns it.
/// Null (and one log line) when parent is null.
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 pos, float sx, float sy,
                          int z);

/// After delay, n times: shrink by 0.1 on both axes over 0.3 s and grow back over 0.3 s.
void Scale_In_out(eng::Node* node, float delay, int n);
/// As Scale_In_out, widening by 0.1 while flattening by 0.1.
void Jelly_effect(eng::Node* node, float delay, int n);
/// After delay, n times: rotate to r + 10 degrees over 1 s, then to r - 10 over 1 s.
void Rotation_of_Sprite(eng::Node* node, float delay, int n);
/// After delay: tint to grey (150) over 0.2 s, hold 0.1 s, back to white over 0.2 s.
void Tint_Effect(eng::Node* node, float delay);
/// The shake of something that cannot be used (any more): twice, to +turn and to -turn degrees in
/// `step` seconds each, then straight at once.
void refusalShake(eng::Node* node, float turn = 10, float step = 0.05f);

/// A stopped particle system from the plist at pos, added to parent at z; after delay it starts and
/// plays "tool_particle.mp3" (sound 1), "cheer sound.mp3" (sound 2) or nothing (any other value).
/// The system stays a child of parent. Null (and one log line) when parent is null.
eng::ParticleSystem* Particle_Use(eng::Node* parent, const std::string& plist, float delay, eng::Vec2 pos,
                                  int z, int sound);

/// Whether point (in container's space) touches node: its bounding box when container is its
/// parent, otherwise its unscaled content rectangle centred on its position carried into
/// container's space.
[[nodiscard]] bool Object_Touch(eng::Node* container, eng::Node* node, eng::Vec2 point);
