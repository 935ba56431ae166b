// The scene-test fixture on a real scene: the test card's button tapped as a child would, its
// sound seen since a mark, the scene recorded under its display name, and a clean log.
#include "game/SceneTest.h"

#include "app/TestCard.h"
#include "eng/ui/ProgressTimer.h"

namespace {

class SceneTestOnTheTestCard : public gptest::SceneTest {};

TEST_F(SceneTestOnTheTestCard, ButtonTapPlaysItsSoundAndTheSceneIsRecordedByName) {
    harness->run(TestCard::createScene());
    ASSERT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_EQ(harness->sceneChanges()[0].name, "TestCard");
    auto buttons = harness->findByClass("Button");
    auto bars = harness->findByClass("ProgressTimer");
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(bars.size(), 1u);
    auto* bar = static_cast<eng::ProgressTimer*>(bars[0]);

    size_t mark = harness->soundMark();
    ASSERT_TRUE(tapNode(buttons[0]));
    EXPECT_EQ(harness->soundsSince(mark), std::vector<std::string>{"GOOD_JOB.mp3"});
    EXPECT_TRUE(advanceUntil([&] { return bar->getPercentage() >= 10; }, 1));
}

}  // namespace
