// Oven cleaning played as a child would: the door, the loaf, the sponge and the spray, the done
// button.
#include "scenes/kitchen/OvenCleanView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/CloseUps.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

// The number in each pattern is the stain's. The sponge, button 1, has seven stains and the spray,
// button 2, has four.
constexpr const char* kSponge = "UP_Oven_SpongeDirt%d.png";
constexpr const char* kSpray = "UP_Oven_Dirt%d.png";

// Every test goes through the same gate: the closed door covers the loaf, and the tools come only
// once the loaf is in the bin. openDoorAndBinTheLoaf takes a test past both.
class OvenCleanViewTest : public gptest::CloseUpTest {
protected:
    void openOven() {
        harness->run(OvenCleanView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* loaf() const { return picture("UP_Oven_BrokeBread.png"); }
    // The door changes its picture when it opens, so the closed one is looked for first and the
    // open one after it.
    [[nodiscard]] eng::Sprite* door() const {
        eng::Sprite* broken = picture("UP_Oven_DoorBroken.png");
        return broken ? broken : picture("UP_Oven_DoorOpenB.png");
    }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    bool openDoorAndBinTheLoaf(Where where = Where::current()) {
        if (!tapNode(door(), {}, where)) return false;
        // The bin takes up to 1.2 s to slide in, and the loaf can't be dropped into it before
        // that.
        harness->advance(1.3);
        if (!dropInto(loaf(), bin(), where)) return false;
        return waitUntilReady(button(2), 3, where);
    }
};

TEST_F(OvenCleanViewTest, ATapOnTheClosedDoorOpensItAndOnlyThenTheLoafCanBeTaken) {
    openOven();
    const Vec2 onLoaf = harness->centreOf(loaf());
    // Makes sure the touch below really lands on the door and the loaf at once; otherwise the test
    // would prove nothing about which of them answers.
    ASSERT_TRUE(door()->getBoundingBox().containsPoint(onLoaf));
    harness->drag(onLoaf, {600, 300}, 5);  // the loaf is behind the closed door: the door opens
    EXPECT_EQ(door()->getFileName(), "UP_Oven_DoorOpenB.png");
    EXPECT_EQ(loaf()->getPosition(), Vec2(385, 528));
    EXPECT_EQ(Total_Coin, 3);
    // The opened door sends for the bin, which still waits off to the right here.
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94));
    harness->advance(1.2);
    EXPECT_EQ(bin()->getPosition(), Vec2(946, 94));

    // Now the tap falls through to the loaf, carried 100 above the finger; let go short of the bin
    // it is back at once.
    harness->touchDown(0, onLoaf);
    EXPECT_EQ(loaf()->getPosition(), onLoaf + Vec2(0, 100));
    harness->touchUp(0, onLoaf);
    EXPECT_EQ(loaf()->getPosition(), Vec2(385, 528));
    EXPECT_EQ(Total_Coin, 3);
}

// The loaf shrinks for a while after the drop and can still be touched, so a second drop must not
// count again.
TEST_F(OvenCleanViewTest, TheLoafCountsOnceEvenWhenTakenAgainWhileItFallsIn) {
    openOven();
    ASSERT_TRUE(tapNode(door()));
    harness->advance(1.3);
    // The label counts what is left to bin: 1 now and 0 after the drop. A second count would show
    // as -1.
    ASSERT_NE(harness->findByLabel("1"), nullptr);
    ASSERT_TRUE(dropInto(loaf(), bin()));
    EXPECT_NE(harness->findByLabel("0"), nullptr);
    EXPECT_EQ(Total_Coin, 6);  // the door's burst and the loaf's
    EXPECT_EQ(praiseCount(), 1u);

    // Falling in, the loaf is still there to touch: a second drag onto the bin counts nothing.
    harness->advance(0.2);
    // Still shrinking; at scale 0 the second drag would test nothing.
    ASSERT_GT(loaf()->getScale(), 0);
    ASSERT_TRUE(dragNode(loaf(), bin()));
    EXPECT_NE(harness->findByLabel("0"), nullptr);
    EXPECT_EQ(harness->findByLabel("-1"), nullptr);
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    harness->advance(1);
    EXPECT_EQ(loaf()->getScale(), 0);
}

// Rubs one stain in two goes, 97 and 1, to find the exact rub that finishes it and to show that
// the progress outlasts putting the spray down.
TEST_F(OvenCleanViewTest, TheToolsComeAfterTheLoafAndTheSprayRubsFortyAboveTheFinger) {
    openOven();
    ASSERT_TRUE(tapNode(door()));
    harness->advance(1.3);
    EXPECT_FALSE(harness->reach(button(1)));
    ASSERT_TRUE(dropInto(loaf(), bin()));
    ASSERT_TRUE(waitUntilReady(button(2)));
    eng::Sprite* stain = picture(kSpray, 4);
    // The spray works 40 above the finger, so the finger goes 40 below the stain.
    ASSERT_TRUE(rubWith(button(2), fingerUnder(stain, 40), 97));
    // Each rub takes 2 off the full 255: 255 - 2 * 97 = 61. The 98th doesn't leave 59 but clears
    // the stain at once.
    EXPECT_EQ(stain->getOpacity(), 61);
    ASSERT_TRUE(waitUntilReady(button(2)));
    ASSERT_TRUE(rubWith(button(2), fingerUnder(stain, 40), 1));
    EXPECT_EQ(stain->getOpacity(), 0);
}

TEST_F(OvenCleanViewTest, BothToolsFinishedTheDoneButtonPulsesAndLeadsOnToTheNextScene) {
    openOven();
    ASSERT_TRUE(openDoorAndBinTheLoaf());
    EXPECT_FALSE(harness->reach(doneButton()));
    ASSERT_TRUE(rubAll(2, kSpray, 4, 98, 40));
    harness->advance(0.3);
    // A tool with no stains left is dimmed, and the done button still waits for the other tool.
    EXPECT_EQ(button(2)->getOpacity(), 150);
    EXPECT_FALSE(doneButton()->isVisible());
    ASSERT_TRUE(rubAll(1, kSponge, 7, 98));
    // The door, the loaf, seven sponge stains and four spray stains, 39 coins.
    EXPECT_EQ(Total_Coin, 3 * (2 + 7 + 4));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));
    harness->advance(0.5);
    EXPECT_NEAR(doneButton()->getScale(), 1.3f, 0.02f);  // pulsing between 1.5 and 1.3

    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(doneButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1);
    harness->step();
    // The opening scene and the one that replaced it.
    ASSERT_EQ(harness->sceneChanges().size(), 2u);
    EXPECT_EQ(harness->sceneChanges().back().name, "OvenBackView");
    EXPECT_EQ(harness->sceneChanges().back().kind, eng::testing::Harness::SceneChange::Kind::Replace);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    // Leaving pays nothing.
    EXPECT_EQ(Total_Coin, 3 * (2 + 7 + 4));
}

}  // namespace
