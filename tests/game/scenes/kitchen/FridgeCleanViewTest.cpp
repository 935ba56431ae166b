// Fridge inside cleaning played as a child would: eight food items into the bin, fourteen stains
// with the sponge, the done button.
#include "scenes/kitchen/FridgeCleanView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/CloseUps.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

// The %d is filled with the stain's number, so picture(kStain, 5) finds the fifth of the fourteen
// stains.
constexpr const char* kStain = "UP_FCV_SpongeDirt%d.png";
constexpr Vec2 kOverTheBin{800, 120};  // the item, 100 above the finger, lands in the drop area

// Fixture for the fridge's inside. The helpers look their sprites up at each call instead of
// keeping pointers, so they still fit after a test opens the scene a second time.
class FridgeCleanViewTest : public gptest::CloseUpTest {
protected:
    void openFridge() {
        harness->run(FridgeCleanView::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* item(int n) const { return picture("UP_FCV_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* doneButton() const { return picture("Rv_DonePanel.png"); }
    [[nodiscard]] eng::Sprite* toolButton() const { return button(1); }
    // Drags the items in by number and gives up at the first drag that fails. It returns only when
    // the sponge button is ready, so a caller can start rubbing at once.
    bool binAllItems(Where where = Where::current()) {
        for (int n = 1; n <= 8; ++n)
            if (!dragNode(item(n), kOverTheBin, 10, where)) return false;
        return waitUntilReady(toolButton(), 3, where);
    }
};

TEST_F(FridgeCleanViewTest, ItemsLetGoOverTheBinCountDownAndOthersGoStraightHome) {
    openFridge();
    ASSERT_NE(harness->findByLabel("8"), nullptr);
    // The item rides 100 above the finger, so it is let go at (500, 600), outside the drop area.
    ASSERT_TRUE(dragNode(item(2), Vec2{500, 500}));
    EXPECT_EQ(item(2)->getPosition(), Vec2(365, 415));
    EXPECT_NE(harness->findByLabel("8"), nullptr);
    // The hint goes back to item 1 although item 2 was the one dragged.
    EXPECT_EQ(hand_FridgeClean->hand()->getPosition(), item(1)->getPosition());  // the hint starts again

    // Count, coins and sound are checked before time moves on: they belong to the letting go, not
    // to the end of the flight. Half a second later the item has shrunk to nothing in the bin.
    ASSERT_TRUE(dragNode(item(2), kOverTheBin));  // counted before the bin is even in
    EXPECT_NE(harness->findByLabel("7"), nullptr);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    harness->advance(0.5);
    EXPECT_EQ(item(2)->getPosition(), Vec2(842, 32));
    EXPECT_EQ(item(2)->getScale(), 0);
}

// One edge of the item held against the facing edge of the drop area. With itemEdge {1, 0} the
// item's right edge meets the area's left edge; an axis left at 0 stays centred on the area.
struct DropEdgeCase {
    const char* what;
    Vec2 itemEdge;  // the item's edge that meets the drop area: -1 or 1 on each axis
    float beyond;   // how far that edge passes the area's edge into it (> 0) or stops short of it (< 0)
    bool counts;
};

TEST_F(FridgeCleanViewTest, AnItemCountsOnceItsBoxReachesTheDropAreaOverTheBin) {
    constexpr float kLeft = 668, kBottom = 175, kRight = 968, kTop = 275;
    const DropEdgeCase cases[] = {
        {"just over the left edge", {1, 0}, 1, true},   {"just short of the left edge", {1, 0}, -1, false},
        {"just over the right edge", {-1, 0}, 1, true}, {"just short of the right edge", {-1, 0}, -1, false},
        {"just over the bottom edge", {0, 1}, 1, true}, {"just short of the bottom edge", {0, 1}, -1, false},
        {"just over the top edge", {0, -1}, 1, true},   {"just short of the top edge", {0, -1}, -1, false},
    };
    // Each case opens the scene anew, so the count starts at 8 again and item 1 is back at home.
    for (const DropEdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        openFridge();
        const eng::Size size = item(1)->getBoundingBox().size;
        // The item's centre for the case; the finger holds it 100 below.
        Vec2 centre{(kLeft + kRight) / 2, (kBottom + kTop) / 2};
        // An item 100 wide with beyond 1 gets its centre at 668 + 1 - 50 = 619, so its right edge
        // is at 669, one inside the area. With beyond -1 that edge is at 667, one short.
        if (c.itemEdge.x > 0) centre.x = kLeft + c.beyond - size.width / 2;
        // On the right and top edges "into the area" means a smaller coordinate, so the signs of
        // beyond and of the half size turn round.
        if (c.itemEdge.x < 0) centre.x = kRight - c.beyond + size.width / 2;
        if (c.itemEdge.y > 0) centre.y = kBottom + c.beyond - size.height / 2;
        if (c.itemEdge.y < 0) centre.y = kTop - c.beyond + size.height / 2;
        ASSERT_TRUE(dragNode(item(1), centre - Vec2(0, 100)));
        // Both labels are checked, so a counter that vanished or went down by two would fail as
        // well.
        EXPECT_EQ(harness->findByLabel("7") != nullptr, c.counts);
        EXPECT_EQ(harness->findByLabel("8") != nullptr, !c.counts);
    }
}

TEST_F(FridgeCleanViewTest, AnItemThrownInCountsOnceEvenWhenTakenAgainOnItsWay) {
    openFridge();
    ASSERT_TRUE(dragNode(item(1), kOverTheBin));
    ASSERT_NE(harness->findByLabel("7"), nullptr);
    // A single frame starts the flight but leaves the item big enough to be touched again.
    harness->step();
    ASSERT_GT(item(1)->getScale(), 0);  // still flying in
    ASSERT_TRUE(dragNode(item(1), kOverTheBin));
    EXPECT_NE(harness->findByLabel("7"), nullptr);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
}

TEST_F(FridgeCleanViewTest, TheSpongeComesAfterTheEighthItemAndAStainGoesOnItsTwentyFifthMove) {
    openFridge();
    for (int n = 1; n <= 7; ++n) ASSERT_TRUE(dragNode(item(n), kOverTheBin));
    // Seven of the eight items are in, and the sponge must still be out of reach.
    EXPECT_FALSE(harness->reach(toolButton()));
    ASSERT_TRUE(dragNode(item(8), kOverTheBin));
    EXPECT_NE(harness->findByLabel("0"), nullptr);
    // The praise comes once for the whole set, while the coins come for each item.
    EXPECT_EQ(praiseCount(), 1u);
    ASSERT_TRUE(waitUntilReady(toolButton()));
    EXPECT_EQ(toolButton()->getPosition(), Vec2(960, 405));

    eng::Sprite* stain = picture(kStain, 2);
    // Each move takes 10 off the opacity, so 24 moves leave 255 - 240 = 15. The finger stays down
    // so that the next move carries on the same rub. That move goes straight to 0, not to 5.
    ASSERT_TRUE(rubWith(toolButton(), fingerUnder(stain), 24, false));
    EXPECT_EQ(stain->getOpacity(), 15);
    EXPECT_TRUE(harness->isEffectPlaying("sponge.mp3"));
    moreMoves(fingerUnder(stain), 1);
    EXPECT_EQ(stain->getOpacity(), 0);
    // Eight items and one stain at 3 coins each make 27.
    EXPECT_EQ(Total_Coin, 3 * 9);
    harness->touchUp(0, fingerUnder(stain));
    EXPECT_FALSE(harness->isEffectPlaying("sponge.mp3"));  // let go, the sponge's sound stops at once
}

TEST_F(FridgeCleanViewTest, OneMoveOverTwoStainsRubsBoth) {
    openFridge();
    ASSERT_TRUE(binAllItems());
    eng::Sprite* five = picture(kStain, 5);
    eng::Sprite* ten = picture(kStain, 10);
    eng::Rect both = five->getBoundingBox();
    // The test needs the two stains to overlap; if the layout moves them apart, it stops here
    // instead of failing on the opacities.
    ASSERT_TRUE(both.intersectsRect(ten->getBoundingBox()));
    const Vec2 between{(five->getPositionX() + ten->getPositionX()) / 2,
                       (five->getPositionY() + ten->getPositionY()) / 2};
    // The sponge's probe is 80 above the finger, so the finger goes 80 below the midpoint. Three
    // moves take 30 off both stains, 255 to 225, with one start of the sound.
    ASSERT_TRUE(rubWith(toolButton(), between - Vec2(0, 80), 3));
    EXPECT_EQ(five->getOpacity(), 225);
    EXPECT_EQ(ten->getOpacity(), 225);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u);
}

TEST_F(FridgeCleanViewTest, TheLastStainShowsTheDoneButtonWhichLeadsOn) {
    openFridge();
    ASSERT_TRUE(binAllItems());
    ASSERT_TRUE(rubAll(1, kStain, 14, 25));
    // 22 rewards of 3 coins, 66 in all: none is missed or paid twice.
    EXPECT_EQ(Total_Coin, 3 * (8 + 14));
    harness->advance(0.3);
    EXPECT_EQ(toolButton()->getOpacity(), 150);
    EXPECT_EQ(toolButton()->getPositionX(), 1500);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));
    ASSERT_TRUE(tapNode(doneButton()));
    harness->step();
    // The first change is the test's own start of the scene, the second is the done button's.
    ASSERT_EQ(harness->sceneChanges().size(), 2u);
    EXPECT_EQ(harness->sceneChanges().back().name, "FridgeFanRepairView");
    EXPECT_EQ(harness->sceneChanges().back().kind, eng::testing::Harness::SceneChange::Kind::Replace);
    // Depth 1 shows that the fridge view was replaced and not left underneath.
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
}

}  // namespace
