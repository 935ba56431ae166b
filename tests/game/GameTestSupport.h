#pragma once
// Shared set-up for game tests: a fresh harness, the game's globals back at their starting values,
// and a recording host as the current port. The globals are process-wide, so every test starts here.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameState.h"
#include "eng/testing/Harness.h"
#include "host/RecordingHost.h"
#include "services/AdBridge.h"

namespace gptest {

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(eng::testing::Harness::Options options = {})
        : harness(std::make_unique<eng::testing::Harness>(options)) {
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
    std::unique_ptr<eng::testing::Harness> harness;
};

}  // namespace gptest
