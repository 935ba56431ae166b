#pragma once
// Checks for scene tests about where a tap leads. A route to a scene that is not built yet changes
// no scene and logs "route to NAME is not connected yet"; once that scene exists the same route
// replaces the running scene with it. These checks accept exactly those two outcomes, so a test
// written now keeps holding when the scene it leads to lands.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneRegistry.h"
#include "eng/scene/TransitionScene.h"
#include "eng/testing/Harness.h"

namespace gptest {

/// Whether the route to `name` was found unconnected (its one log line).
inline bool routeWasUnconnected(const eng::testing::Harness& h, const std::string& name) {
    return h.logged("route to " + name + " is not connected yet");
}

/// Advances until the scene changes (at most `maxSeconds`) and checks that the change went to
/// `name` through a fade of `fade` seconds (0: none); or, when that scene is not built yet, that no
/// change came and its route logged. `changesBefore` is the size of the scene record beforehand.
/// True when the scene was left.
inline bool expectLeftFor(eng::testing::Harness& h, const std::string& name, double fade,
                          size_t changesBefore, double maxSeconds) {
    const bool changed = h.advanceUntil(
        [&] { return h.sceneChanges().size() > changesBefore || routeWasUnconnected(h, name); }, maxSeconds);
    EXPECT_TRUE(changed) << "neither a scene change nor an unconnected route to " << name;
    if (!changed) return false;
    if (routeWasUnconnected(h, name)) {
        EXPECT_EQ(h.sceneChanges().size(), changesBefore)
            << "the scene changed although " << name << " is not connected";
        return false;
    }
    EXPECT_EQ(h.sceneChanges().back().name, name);
    auto* transition = dynamic_cast<eng::TransitionScene*>(h.runningScene());
    if (fade > 0) {
        EXPECT_NE(transition, nullptr) << "no fade to " << name;
        if (transition) EXPECT_NEAR(transition->getDuration(), fade, 1e-6);
    } else {
        EXPECT_EQ(transition, nullptr) << "a transition to " << name << " where none belongs";
    }
    return true;
}

}  // namespace gptest
