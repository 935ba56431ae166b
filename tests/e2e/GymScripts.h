#pragma once
// The committed script of the dance level's journey, written from its play in the harness
// (GymDanceJourneyTest).
namespace gptest {

inline constexpr const char* kDanceScriptName = "dance.script";
inline constexpr const char* kDanceScriptHeader =
    "# The dance level, from a fresh start through the town map and the clubhouse menu to its end\n"
    "# and back on the clubhouse menu, as a child plays it: glimmerpath --headless --script\n"
    "# tests/e2e/dance.script. Written from GymDanceJourneyTest's play, touch by touch and frame by\n"
    "# frame; each round of the dance game taps all four buttons, so whichever is drawn counts.\n";

}  // namespace gptest
