/*
 * Pairs each ground's script file name with the comment lines meant to open that script, as inline
 * constants that several test sources can include without clashing definitions.
 */
#pragma once
// The committed scripts of the sports grounds' journeys, written from their plays in the harness
// (BasketBallJourneyTest, CricketJourneyTest, FootBallJourneyTest).
namespace gptest {

// Holds no directory; the run command in the header below spells the same name by hand, so a
// rename must change both.
inline constexpr const char* kBasketBallScriptName = "basketball.script";
inline constexpr const char* kBasketBallScriptHeader =
    "# The basketball ground, from a fresh start through the town map to its end and back on the\n"
    "# town map, as a child plays it: glimmerpath --headless --script tests/e2e/basketball.script\n"
    "# Written from BasketBallJourneyTest's play, touch by touch and frame by frame.\n";

inline constexpr const char* kCricketScriptName = "cricket.script";
// The last line ends in a newline too, so whatever is appended starts on its own line.
inline constexpr const char* kCricketScriptHeader =
    "# The cricket ground, from a fresh start through the town map to its end and back on the\n"
    "# town map, as a child plays it: glimmerpath --headless --script tests/e2e/cricket.script\n"
    "# Written from CricketJourneyTest's play, touch by touch and frame by frame.\n";

inline constexpr const char* kFootBallScriptName = "football.script";
// Scripts passed to expectCommittedScript are compared exactly, so rewording a header used there
// means rewriting the committed file.
inline constexpr const char* kFootBallScriptHeader =
    "# The football ground, from a fresh start through the town map to its end and back on the\n"
    "# town map, as a child plays it: glimmerpath --headless --script tests/e2e/football.script\n"
    "# Written from FootBallJourneyTest's play, touch by touch and frame by frame.\n";

}  // namespace gptest
