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

    /// A back key the scene guards, checked from the scene's opening: lost until `wait` seconds,
    /// then it opens the exit popup and a second press closes it; lost again for `rest` seconds
    /// after the close, and then it opens the popup once more.
    void expectGuardedBackKey(double wait, double rest) {
        harness->advance(wait - 0.1);
        harness->back();
        harness->advance(0.5);
        EXPECT_FALSE(isExitPopupVisible) << "before " << wait << " s";
        harness->back();
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        harness->advance(0.5);
        harness->back();
        EXPECT_FALSE(isExitPopupVisible);
        harness->advance(rest - 0.1);
        harness->back();
        harness->advance(0.5);
        EXPECT_FALSE(isExitPopupVisible) << "within the " << rest << " s rest";
        harness->back();
        EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    }
};

}  // namespace gptest
