#pragma once
// Shared set-up for game tests: a fresh harness, the game's globals back at their starting values,
// and a recording host as the current port. The globals are process-wide, so every test starts here.
// These tests read their own log lines; scene tests use SceneTest, which fails on unexpected ones.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "host/RecordingHost.h"
#include "services/AdBridge.h"
#include "support/PlayTest.h"

namespace gptest {

class GameTest : public PlayTest {
protected:
    explicit GameTest(eng::testing::Harness::Options options = {}) : PlayTest(options) {
        setFailOnUnexpectedLog(false);
        resetGameStateForTests();
        AdBridge::setHostPort(&host);
    }
    ~GameTest() override {
        AdBridge::setHostPort(nullptr);
        AdBridge::remove_Listener();
        harness.reset();
        resetGameStateForTests();
    }

    host::RecordingHost host;
};

/// Starts a run of `seed` and sets the random sources as the scene `name` finds them when it is
/// first made in that run, so that a test can draw what the scene's set-up will draw. Start the
/// run again (eng::Random::seedAll) before the scene is made.
inline void drawAsFirstMade(uint32_t seed, const char* name) {
    eng::Random::seedAll(seed);
    eng::Random::reseedAllFor(name);
}

}  // namespace gptest
