#pragma once
// The committed script of the city playground's journey, written from its play in the harness
// (PlaygroundJourneyTest).
namespace gptest {

inline constexpr const char* kPlaygroundScriptName = "playground.script";
inline constexpr const char* kPlaygroundScriptHeader =
    "# The city playground, from a fresh start through the town map to its end and back on the\n"
    "# town map, as a child plays it: glimmerpath --headless --script tests/e2e/playground.script\n"
    "# Written from PlaygroundJourneyTest's play, touch by touch and frame by frame.\n";

}  // namespace gptest
