// Every registered scene opens headless, runs a while, and reports no missing file.
#include "app/SceneRegistry.h"

#include <gtest/gtest.h>

#include <set>

#include "eng/scene/Scene.h"
#include "game/GameTestSupport.h"

namespace {

// Adds nothing to the shared fixture; the name groups the registry's tests.
class SceneRegistryTest : public gptest::GameTest {};

TEST_F(SceneRegistryTest, EverySceneOpensAndRunsWithoutMissingFiles) {
    std::set<std::string> names;
    for (const SceneEntry& entry : sceneRegistry()) {
        SCOPED_TRACE(entry.name);
        // The insertion reports false for a name already in the set, which exposes duplicates.
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        // Comparing addresses shows that the lookup returns the registry's own entry, not merely
        // one with an equal name.
        EXPECT_EQ(findScene(entry.name), &entry);
        // Emptied for each entry, so a missing file is blamed on the scene that logged it.
        harness->clearLog();
        harness->run(entry.create().get());
        harness->advance(3);
        // Stops the test here, since the next line needs a scene to name.
        ASSERT_NE(harness->runningScene(), nullptr);
        EXPECT_EQ(sceneDisplayName(harness->runningScene()), entry.name);
        for (const std::string& line : harness->logLines())
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
    EXPECT_EQ(findScene("NoSuchScene"), nullptr);
}

TEST_F(SceneRegistryTest, TheLaunchOpensARegisteredScene) {
    eng::Ptr<eng::Scene> first = createFirstScene();
    EXPECT_NE(findScene(sceneDisplayName(first.get())), nullptr);
}

}  // namespace
