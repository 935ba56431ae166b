#pragma once
// The committed script of the Christmas bedroom's journey and the way to the Christmas menu that
// it starts with.
#include <string>

#include "e2e/Journey.h"

namespace gptest {

inline constexpr const char* kChristmasBedroomScriptName = "christmas_bedroom.script";
inline constexpr const char* kChristmasBedroomScriptHeader =
    "# The Christmas bedroom and its decoration, from a fresh start to the room's end, a choice in\n"
    "# every category and back on the Christmas menu, as a child plays it:\n"
    "# glimmerpath --headless --script tests/e2e/christmas_bedroom.script\n"
    "# Written from ChristmasBedroomJourneyTest's play, touch by touch and frame by frame.\n";

/// From a fresh start through the town map's Christmas house to its menu, which takes taps by the
/// script's end.
inline std::string freshStartToTheChristmasMenu() {
    return std::string(kFreshStartToTheTownMap) +
           "tap 117 618\n"
           "wait 4.3\n"
           "expect-scene Christmas_Level_Screen\n"
           "wait 1.6\n";
}

}  // namespace gptest
