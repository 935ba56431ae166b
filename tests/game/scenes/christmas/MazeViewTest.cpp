// The maze scene, opened from the scene table as nothing else opens it: its map and collision
// layer, the first second without input, the back key to the Christmas menu, and a missing map.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SceneRegistry.h"
#include "eng/Engine.h"
#include "eng/base/FileUtils.h"
#include "eng/media/TMXTiledMap.h"
#include "engine/TestSupport.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/christmas/Christmas_MazeView.h"

namespace {

using eng::Vec2;

// Runs the maze scene in the harness and checks it from outside: nodes found by class or picture
// name, the event dispatcher's state and the recorded scene changes. The tests start from
// fromTheTable() and move the harness clock around two delays, 1 s before touches work and 2 s
// before the back key does. The scene is looked up through maze() at each use, and no pointer to
// it is kept.
class MazeViewTest : public gptest::ScenePlayTest {
protected:
    MazeViewTest() {
        i5Width = 0;  // as the town side leaves it
    }
    // The static_cast rests on the class name alone, so the name searched for and the type must
    // change together.
    [[nodiscard]] Christmas_MazeView* maze() const {
        auto found = harness->findByClass("Christmas_MazeView");
        return found.empty() ? nullptr : static_cast<Christmas_MazeView*>(found.front());
    }
    /// The maze, as the scene table makes it.
    [[nodiscard]] static eng::Ptr<eng::Scene> fromTheTable() {
        const SceneEntry* entry = findScene("Christmas_MazeView");
        return entry ? entry->create() : nullptr;
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
};

TEST_F(MazeViewTest, ItShowsTheMapWithItsCollisionLayerAndTakesInputAfterASecond) {
    harness->run(fromTheTable());
    harness->step();
    ASSERT_NE(maze(), nullptr);
    ASSERT_NE(maze()->map(), nullptr);
    EXPECT_NE(maze()->collisions(), nullptr);
    EXPECT_EQ(maze()->collisions(), maze()->map()->getLayer("Collisions"));
    EXPECT_NE(picture("Christmas_Level_BG.png"), nullptr);
    EXPECT_FALSE(inputOn());
    const Harness::TouchResult early = harness->reach(picture("Christmas_Level_BG.png"));
    EXPECT_FALSE(early) << "a touch in the first second is not delivered";
    // Just short of the 1 s delay; the 0.15 s that follow bring the wait to 1.05 s, just past it.
    harness->advance(0.9);
    EXPECT_FALSE(inputOn());
    harness->advance(0.15);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(tapNode(picture("Christmas_Level_BG.png")));
}

TEST_F(MazeViewTest, TheBackKeyLeadsToTheChristmasMenuWithInputOn) {
    harness->run(fromTheTable());
    harness->advance(1.9);
    harness->back();
    // By now 1.9 + 1.5 = 3.4 s have passed and the maze is still shown, so the early press was
    // dropped, not kept until the 2 s were over.
    harness->advance(1.5);
    EXPECT_EQ(shownScene(), "Christmas_MazeView") << "the back key waits 2 s";
    harness->back();
    harness->back();  // a second press while leaving asks nothing more
    ASSERT_TRUE(
        advanceUntil([&] { return shownScene() == "Christmas_Level_Screen" && !isInTransition(); }, 1.5));
    EXPECT_TRUE(inputOn());
    // A single scene on the stack means the menu took the maze's place and was not pushed on top
    // of it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    size_t menus = 0;
    for (const auto& change : harness->sceneChanges()) menus += change.name == "Christmas_Level_Screen";
    EXPECT_EQ(menus, 1u);
}

TEST_F(MazeViewTest, WithoutItsMapFileTheBackgroundStandsAloneAfterOneLine) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    gptest::TempDir dir;
    std::filesystem::copy_file(root + "/Christmas_Level_BG.png", dir.file("Christmas_Level_BG.png"));
    files->setResourceRoot(dir.file("."));
    allowLog("isometric-with-border.tmx");
    harness->run(fromTheTable());
    harness->advance(2.5);
    // FileUtils is a shared instance, so the old root goes back before the first ASSERT: a failed
    // one leaves the test at once, and later tests would go on reading from the temporary folder.
    files->setResourceRoot(root);
    EXPECT_EQ(harness->countLogged("isometric-with-border.tmx"), 1u);
    EXPECT_EQ(harness->logLines().size(), 1u);
    ASSERT_NE(maze(), nullptr);
    EXPECT_EQ(maze()->collisions(), nullptr);
    EXPECT_NE(picture("Christmas_Level_BG.png"), nullptr);
    EXPECT_TRUE(tapNode(picture("Christmas_Level_BG.png")));
}

}  // namespace
