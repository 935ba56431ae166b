#pragma once
// The moving scenery of the beach: clouds drifting across the sky, leaves and trees swaying, props
// rocking, and the looping sea figures. The beach map and the beach scenes build theirs with these;
// each gives its own numbers and draws its random durations before calling, so everything is drawn
// once at set-up and never again. None of it answers touches. Engine thread only.
#include <array>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

namespace BeachScenery {

/// To -angle, back to 0, to +angle, back to 0, with the four step times given, for ever.
void rock(eng::Node* node, float angle, std::array<float, 4> steps);

/// From the node's own rotation to `to` in `there` seconds and back in `back` seconds, for ever.
void sway(eng::Node* node, float to, float there, float back);

/// To +angle and to -angle, `each` seconds each way, from wherever it stands, for ever (a seesaw, a
/// swing).
void swing(eng::Node* node, float angle, float each);

/// One cloud's course: where it starts, how long it waits there, how long its drift to the far x
/// takes, and where it jumps back to (its start unless it has a second one).
struct CloudCourse {
    eng::Vec2 start{};
    float wait = 0;
    float drift = 20;
    float farX = 1500;
    eng::Vec2 back{};  ///< the start it jumps back to; where it stands afterwards
    float jumpTime = 0.0001f;
};
/// Sets the cloud at its start and runs its course for ever: wait, drift at its height to the far
/// x, jump back.
void driftCloud(eng::Node* cloud, const CloudCourse& course);

/// A looping sea figure (skeleton and atlas) added to parent at z, at `at`, playing `track` for
/// ever at the time scale.
eng::SkeletonAnimation* addSeaFigure(eng::Node* parent, const char* json, const char* atlas, eng::Vec2 at,
                                     int z, const char* track, float timeScale);

/// The sky and shore of the beach chair's corner, added to parent at z 0 with the window's scale:
/// three clouds ("Castle_View_cloud.png") from random starts left of the screen (x -300 to -150,
/// y 664 to 720, whole numbers) that wait 5, 10 and 15 s and drift in 20 to 30 s, jumping back to a
/// second random start; the looping water ("Castle_water.json", left by the inset); and three trees
/// ("Vollyball_back_Tree.png", anchored at their foot, the third mirrored, moved out by the inset)
/// that sway to -5 degrees and back in 3 to 5 s each way. Every time is drawn once, here.
void addChairCorner(eng::Node* parent, float inset);

}  // namespace BeachScenery
