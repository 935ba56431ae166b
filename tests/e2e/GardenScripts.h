#pragma once
// The committed scripts of the house garden's and the house aquarium's journeys, written from
// their plays in the harness (GardenJourneyTest, AquariumJourneyTest).
namespace gptest {

inline constexpr const char* kGardenScriptName = "garden.script";
inline constexpr const char* kGardenScriptHeader =
    "# The house garden, from a fresh start to its end and back on the second house's menu, as a\n"
    "# child plays it: glimmerpath --headless --script tests/e2e/garden.script\n"
    "# Written from GardenJourneyTest's play, touch by touch and frame by frame.\n";
inline constexpr const char* kAquariumScriptName = "aquarium.script";
inline constexpr const char* kAquariumScriptHeader =
    "# The house aquarium and its decoration, from a fresh start to the cleaning's end, a choice in\n"
    "# every category (item 3 of the second bought) and back on the first house's menu, as a child\n"
    "# plays it: glimmerpath --headless --script tests/e2e/aquarium.script\n"
    "# Written from AquariumJourneyTest's play, touch by touch and frame by frame.\n";

}  // namespace gptest
