#pragma once
// The committed script of the car wash's journey (the van's), written from its play in the harness
// (CarWashJourneyTest).
namespace gptest {

inline constexpr const char* kCarWashScriptName = "carwash_van.script";
inline constexpr const char* kCarWashScriptHeader =
    "# The car wash with the van, from a fresh start through the town map's car park to its end and\n"
    "# back on the town map, as a child plays it:\n"
    "# glimmerpath --headless --data-dir \"$(mktemp -d)\" --script tests/e2e/carwash_van.script\n"
    "# Written from CarWashJourneyTest's play, touch by touch and frame by frame.\n";

}  // namespace gptest
