// The kitchen room played as a child would: the rubbish into the bin, the five tools, the stove
// and the oven.
#include "scenes/kitchen/Kitchen_Clean.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/KitchenRoom.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using gptest::kKitchenTools;

// Fixture for the tests that play the room as a whole; those that hold for each tool alike use
// KitchenToolTest below. The order of play is fixed: the tools come after the last rubbish, and
// the stove opens after the last tool.
class KitchenCleanTest : public gptest::KitchenRoomTest {};

TEST_F(KitchenCleanTest, AllTheRubbishGoesInCountingDownWithCoinsAndPraiseAndThenTheToolsCome) {
    openRoom();
    ASSERT_NE(harness->findByLabel("21"), nullptr);
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(harness->reach(button(1)));  // the column waits off screen
        // A piece may not be free to take at once, so the test waits up to a second for it.
        ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(waste(n))); }, 1));
        ASSERT_TRUE(dragNode(waste(n), bin()));
        EXPECT_NE(harness->findByLabel(std::to_string(21 - n)), nullptr);
        EXPECT_EQ(Total_Coin, 3 * n);
        EXPECT_EQ(praiseCount(), static_cast<size_t>(n));
        // A landed piece is not removed: it stays nearly opaque as a child of the bin.
        EXPECT_EQ(waste(n)->getOpacity(), 250);
        EXPECT_EQ(waste(n)->getParent(), bin());
    }
    // The coins are also in the store, 21 * 3 = 63, and not just in the running total.
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 63);

    // The five buttons come in 1.2, 1.4, 1.6, 1.8 and 2.0 s after the last landing, each with its
    // entry sound; the bin has gone by 1.5 s.
    const double landed = harness->now();
    // Counting starts from the sounds already played, because the bin's own entry used the same
    // clip.
    size_t entries = timesPlayed("entry_Sound.mp3");  // the bin's own, at the start
    for (int tool = 1; tool <= 5; ++tool) {
        ASSERT_TRUE(advanceUntil([&] { return timesPlayed("entry_Sound.mp3") == entries + 1; }, 1.5));
        ++entries;
        // Tool 1 is due at 1.2 s and tool 5 at 2.0 s. The clock moves in frames, so each may come
        // up to one frame of 1/60 s off.
        EXPECT_NEAR(harness->now() - landed, 1.0 + 0.2 * tool, 1.0 / 60 + 1e-6) << "tool " << tool;
    }
    ASSERT_TRUE(waitUntilReady(button(5)));
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94));
    for (int tool = 1; tool <= 5; ++tool) EXPECT_TRUE(harness->reach(button(tool))) << tool;
}

TEST_F(KitchenCleanTest, RubbishDroppedBesideTheBinGoesHomeAndCanBeTakenAgain) {
    openRoom();
    // Far from the bin, so the piece neither counts nor pays; it is home again 0.2 s later.
    ASSERT_TRUE(dragNode(waste(1), Vec2{300, 600}));
    EXPECT_NE(harness->findByLabel("21"), nullptr);
    EXPECT_EQ(Total_Coin, 0);
    harness->advance(0.2);
    EXPECT_EQ(waste(1)->getPosition(), Vec2(542, 70));
    ASSERT_TRUE(dragNode(waste(1), bin()));
    EXPECT_NE(harness->findByLabel("20"), nullptr);
}

TEST_F(KitchenCleanTest, UnderOneFingerTheLowerNumberedPieceIsTaken) {
    openRoom();
    const Vec2 both{392, 126};  // pieces 15 and 17 overlap here
    ASSERT_TRUE(waste(15)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(waste(17)->getBoundingBox().containsPoint(both));
    // Checked right after the drag, before the piece has flown home: 15 hangs 30 above the finger
    // and 17 has not moved.
    harness->drag(both, {300, 600}, 5);
    EXPECT_EQ(waste(15)->getPosition(), Vec2(300, 630));
    EXPECT_EQ(waste(17)->getPosition(), Vec2(382, 151));
}

TEST_F(KitchenCleanTest, TheArrowOverTheBinShowsAtEveryPickUntilTheFirstLanding) {
    openRoom();
    eng::Sprite* arrow = hnd_Kitchen[0]->arrow();
    // Two picks that both miss, to show that a drop beside the bin does not use up the hint.
    for (int pick = 0; pick < 2; ++pick) {
        harness->touchDown(0, harness->centreOf(waste(1)));
        harness->advance(0.2);
        EXPECT_EQ(arrow->getPositionX(), 978);  // hopping over the bin
        EXPECT_GE(arrow->getPositionY(), 187);
        EXPECT_GT(arrow->getOpacity(), 0);
        harness->touchUp(0, {300, 600});
        EXPECT_EQ(arrow->getOpacity(), 0);
        // Gives the piece time to get home, where the next round takes it again.
        harness->advance(0.3);
    }
    // The first landing ends the hint, so picking another piece must leave the arrow dark.
    ASSERT_TRUE(dragNode(waste(1), bin()));
    harness->advance(0.3);
    harness->touchDown(0, harness->centreOf(waste(2)));
    harness->advance(0.2);
    EXPECT_EQ(arrow->getOpacity(), 0);
    harness->touchUp(0, {300, 600});
}

// --- the tools -------------------------------------------------------------------------------

class KitchenToolTest : public gptest::KitchenRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenToolTest, EachDirtVanishesOnItsFortyNinthMoveWithPraiseAndCoins) {
    const int tool = GetParam();
    // Gives the next tool and wraps at the end: 1 goes to 2, 5 goes back to 1.
    const int other = tool % 5 + 1;  // another tool's family
    openRoom();
    ASSERT_TRUE(binAllWaste());
    const int coins = Total_Coin;
    const size_t praise = praiseCount();

    // A move takes 5 off here, so 48 moves leave 255 - 240 = 15. The forty-ninth goes straight to
    // 0, and the coins come with it and not before.
    ASSERT_TRUE(rubWith(button(tool), fingerFor(tool, 1), 48, false));
    EXPECT_EQ(dirt(tool, 1)->getOpacity(), 15);
    EXPECT_EQ(Total_Coin, coins);
    // The rubbing must leave the other family alone, even where its dirt lies close by.
    for (int n = 1; n <= kKitchenTools[static_cast<size_t>(other - 1)].dirts; ++n) {
        EXPECT_EQ(dirt(other, n)->getOpacity(), 255) << "dirt " << n << " of tool " << other;
    }
    // A tool without a looping sound has a null here and skips the check.
    if (const char* loop = kKitchenTools[static_cast<size_t>(tool - 1)].loop) {
        EXPECT_TRUE(harness->isEffectPlaying(loop));
    }
    moreMoves(fingerFor(tool, 1), 1);
    EXPECT_EQ(dirt(tool, 1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_EQ(praiseCount(), praise + 1);
    moreMoves(fingerFor(tool, 1), 10);  // a vanished dirt is not counted again
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->touchUp(0, fingerFor(tool, 1));
    // Nothing may sound on after the lift, whichever tool was used.
    EXPECT_TRUE(harness->effectsPlaying().empty());
}

TEST_P(KitchenToolTest, AFinishedToolIsDimmedAndCannotBeTakenAgain) {
    const int tool = GetParam();
    openRoom();
    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(finishTool(tool));
    // Leaves the buttons time to settle before their places are compared.
    harness->advance(0.6);
    EXPECT_EQ(button(tool)->getOpacity(), 180);
    EXPECT_EQ(icon(tool)->getOpacity(), 180);
    // Compares x alone: the y is the button's own, since each tool has its own row.
    EXPECT_EQ(button(tool)->getPosition(), Vec2(960, button(tool)->getPositionY()));
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(button(tool)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // Taking a tool sends the column off, so a neighbour still at 960 shows that the tap took
    // nothing.
    EXPECT_EQ(button(tool % 5 + 1)->getPositionX(), 960);  // the column did not slide out
}

INSTANTIATE_TEST_SUITE_P(Tools, KitchenToolTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(KitchenCleanTest, AToolPutDownUnfinishedComesBackUsableAndItsDirtKeepsItsRubbing) {
    openRoom();
    ASSERT_TRUE(binAllWaste());
    // Ten moves take 50 off, 255 to 205. The 39 later ones make 49 in all, so the dirt vanishes
    // only if the first ten were kept.
    ASSERT_TRUE(rubWith(button(4), fingerFor(4, 2), 10));
    EXPECT_EQ(dirt(4, 2)->getOpacity(), 205);
    // Straight after the lift the icon is still hidden; it is back once the button is ready.
    EXPECT_EQ(icon(4)->getOpacity(), 0);
    ASSERT_TRUE(waitUntilReady(button(4)));
    EXPECT_EQ(icon(4)->getOpacity(), 255);
    EXPECT_EQ(button(4)->getOpacity(), 255);
    ASSERT_TRUE(rubWith(button(4), fingerFor(4, 2), 39));
    EXPECT_EQ(dirt(4, 2)->getOpacity(), 0);
}

TEST_F(KitchenCleanTest, TheArrowsPointAtTheDirtLeftAndGoWhenItIsRubbed) {
    openRoom();
    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(rubWith(button(1), fingerFor(1, 2), 49));  // green grime 2 gone
    ASSERT_TRUE(waitUntilReady(button(1)));
    harness->touchDown(0, harness->centreOf(button(1)));
    harness->advance(0.2);
    // Arrow slots count from 0 and dirts from 1. The arrow of dirt 2, already rubbed away, must
    // stay dark.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(hnd_Kitchen[n - 1]->arrow()->getOpacity() > 0, n != 2) << "dirt " << n;
    // A single move over dirt 3 is enough to put out its arrow, long before the dirt itself is
    // gone; the others stay lit.
    moreMoves(fingerFor(1, 3), 1);
    EXPECT_EQ(hnd_Kitchen[2]->arrow()->getOpacity(), 0);
    EXPECT_GT(hnd_Kitchen[0]->arrow()->getOpacity(), 0);
    harness->touchUp(0, fingerFor(1, 3));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(hnd_Kitchen[n - 1]->arrow()->getOpacity(), 0) << "dirt " << n;
}

TEST_F(KitchenCleanTest, TheWaterCleanerSoundsAtMostOncePerWindowAndStopsWhenPutDown) {
    openRoom();
    ASSERT_TRUE(binAllWaste());
    // Four seconds of moving over dry floor: the clip starts at once and again after 3.39 s.
    ASSERT_TRUE(rubWith(button(5), {500, 500}, 240, false));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u);
    EXPECT_TRUE(harness->isEffectPlaying("WaterClean.mp3"));
    harness->touchUp(0, {500, 500});
    EXPECT_FALSE(harness->isEffectPlaying("WaterClean.mp3"));
}

TEST_F(KitchenCleanTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    // Started directly and not through openRoom(), because the two seconds count from the scene's
    // start.
    harness->run(Kitchen_Clean::createScene());
    harness->advance(1.9);
    harness->back();
    // Carries the clock past two seconds: the early press must be dropped, not kept and obeyed
    // later.
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    // Gives the popup half a second after it shows before the key is used to close it.
    harness->advance(0.5);
    harness->back();
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_F(KitchenCleanTest, TheStoveAndTheOvenWaitTheirTurn) {
    openRoom();
    // Tried first with the rubbish still lying about, then again with four of the five tools done.
    harness->tap(harness->centreOf(stove()));
    harness->tap(harness->centreOf(oven()));
    ASSERT_TRUE(binAllWaste());
    for (int tool = 1; tool <= 4; ++tool) ASSERT_TRUE(finishTool(tool));
    harness->advance(0.6);
    harness->tap(harness->centreOf(stove()));
    harness->tap(harness->centreOf(oven()));
    harness->advance(0.5);
    // One check covers both rounds of taps, as a scene opened by either would have been recorded.
    EXPECT_EQ(harness->sceneChanges().size(), 1u);  // only the room's own start
    EXPECT_EQ(stove()->getFileName(), "UP_Kitn_StoveDirt.png");

    // The fifth family unlocks the stove, with the hand blinking on it; the oven still waits.
    ASSERT_TRUE(finishTool(5));
    harness->advance(1.2);
    EXPECT_EQ(hnd_Kitchen[1]->hand()->getPosition(), stove()->getPosition());
    harness->tap(harness->centreOf(oven()));
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    // Taken before the tap, so that only the request made by opening the stove is counted.
    const size_t ads = host.countRequests(host::AdCall::Show_InterstitialAD);
    harness->tap(harness->centreOf(stove()));
    ASSERT_EQ(harness->sceneChanges().size(), 2u);
    // The stove is pushed, so the room stays underneath to come back to, unlike the fridge views,
    // which replace one another.
    EXPECT_EQ(harness->sceneChanges().back().kind, eng::testing::Harness::SceneChange::Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "StoveCleanView");
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), ads + 1);
}

}  // namespace
