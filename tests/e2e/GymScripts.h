#pragma once
// The committed scripts of the boxing race's and the dance level's journeys, written from their
// plays in the harness (GymDanceJourneyTest).
namespace gptest {

inline constexpr const char* kBoxingScriptName = "boxing.script";
inline constexpr const char* kBoxingScriptHeader =
    "# The boxing race, from a fresh start through the town map, the clubhouse menu and the gym menu\n"
    "# to its end and back on the gym menu, as a child plays it: glimmerpath --headless --script\n"
    "# tests/e2e/boxing.script. Written from GymDanceJourneyTest's play, touch by touch and frame by\n"
    "# frame; the glove's taps win whenever the computer's punches fall.\n";

inline constexpr const char* kDanceScriptName = "dance.script";
inline constexpr const char* kDanceScriptHeader =
    "# The dance level, from a fresh start through the town map and the clubhouse menu to its end\n"
    "# and back on the clubhouse menu, as a child plays it: glimmerpath --headless --script\n"
    "# tests/e2e/dance.script. Written from GymDanceJourneyTest's play, touch by touch and frame by\n"
    "# frame; each round of the dance game taps all four buttons, so whichever is drawn counts.\n";

}  // namespace gptest
