#pragma once
// The fixture for scene tests: a game test (fresh harness, globals reset, recording host) that
// plays through PlayTest's checked touches, fails on any log line it was not told to expect, and
// records scene changes under the names the command line shows (sceneDisplayName).
#include "app/SceneRegistry.h"
#include "game/GameTestSupport.h"

namespace gptest {

class SceneTest : public GameTest {
protected:
    explicit SceneTest(eng::testing::Harness::Options options = {}) : GameTest(options) {
        setFailOnUnexpectedLog(true);
        harness->setSceneNamer(&sceneDisplayName);
    }
};

}  // namespace gptest
