// The second aquarium's cleaning, played as a child would: the fish swims out, the wheel drains the
// tank (for nothing), the machine lifts the glass, the picker carries seven pieces into the bin and
// the suction fades five stains away before the decoration takes over.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/aquarium/AquariumCleanPlay.h"

namespace {

using gptest::kBinDrop;
using gptest::kPickerReach;
using gptest::kSuctionReach;
using Vec2 = eng::Vec2;
// Runs the cleaning scene through a harness with simulated touches and game time, and checks what
// a player would notice: coins, sounds, positions and opacities. The steps build on one another:
// the drain comes first, the lifted glass brings the bin and the panel, and the emptied tank makes
// the suction ready, so a test first runs the helpers for the stages before its own. Coins are
// kept in the global Total_Coin, so tests that start further along save the count and compare
// against it.
constexpr const char* kSuctionLoop = "suction machine move down.mp3";

class UP2_Aquarium_CleanView_2Test : public gptest::AquariumCleanTest {
protected:
    UP2_Aquarium_CleanView_2Test() {
        // One test looks for a log line with this prefix while the suction works, so the prefix is
        // allowed before the scene opens.
        allowLog("Opacity ---- ");
        openSecondAquarium();
    }
    /// From the start to the suction ready in the panel.
    void toTheStains() {
        ASSERT_TRUE(drain());
        ASSERT_TRUE(liftTheGlass());
        ASSERT_TRUE(pickTheRubbish());
    }
};

TEST_F(UP2_Aquarium_CleanView_2Test, TheDrainPaysNothingAndTheMachineLiftsTheGlassAndCallsThePanelAndTheBin) {
    EXPECT_EQ(playingOn(figure("UP2_Aquarium_LevelFish2")), "Sad");
    // Works out at (9, 196) in the layer's space. The point is fixed because it is tapped both
    // before the machine arrives and after it has left for x -600.
    const Vec2 machineArea = screen({89 - 130 + 50, 146 + 50});
    harness->tap(machineArea);  // where it will stand, before the drain
    harness->advance(0.5);
    EXPECT_EQ(Total_Coin, 0) << "the machine waits for the drain";
    ASSERT_TRUE(drain());
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 0) << "draining this tank pays nothing";
    EXPECT_EQ(timesPlayed("aquarium fill with water.mp3"), 1u);
    ASSERT_TRUE(tapNode(wheel(2)));
    harness->advance(0.3);
    EXPECT_EQ(timesPlayed("aquarium fill with water.mp3"), 1u) << "the second wheel never turns";

    // Read before the lift, because the check below is relative: the glass must end 700 higher.
    const float glassY = glass()->getPositionY();
    ASSERT_TRUE(liftTheGlass());
    harness->advance(0.35);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("beep_01.mp3"), 1u);
    EXPECT_EQ(machine()->getOpacity(), 254);
    // The wait ends when both have stopped moving, so the exact positions below are final; 66 -
    // 130 puts the panel at x -64.
    ASSERT_TRUE(advanceUntil([&] { return isIdle(bin()) && isIdle(toolPanel()); }, 4));
    EXPECT_FLOAT_EQ(glass()->getPositionY(), glassY + 700);
    EXPECT_EQ(bin()->getPosition(), Vec2(900, 103));
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(66 - 130, 388));
    EXPECT_EQ(machine()->getPosition(), Vec2(-600, 187));
    EXPECT_EQ(bubble(1)->getOpacity(), 255);
    EXPECT_EQ(bubble(2)->getOpacity(), 150);
    harness->tap(machineArea);
    harness->advance(0.5);
    EXPECT_EQ(Total_Coin, 3) << "the machine answers once";
}

TEST_F(UP2_Aquarium_CleanView_2Test,
       TheEmptyPickerOverTheBinDoesNothingAndALiftWhileCarryingPutsThePieceBack) {
    ASSERT_TRUE(drain());
    ASSERT_TRUE(liftTheGlass());
    ASSERT_TRUE(advanceUntil([&] { return isIdle(bin()); }, 5));
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(1));
    // The picker works at an offset from the finger, so the finger goes to the target minus that
    // reach. The second move, one unit on, gives the scene another move while the picker is
    // already over the bin.
    moveTo(kBinDrop - kPickerReach);
    moveTo(kBinDrop - kPickerReach + Vec2(1, 0));
    harness->advance(0.3);
    EXPECT_EQ(Total_Coin, coins) << "nothing to drop";
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 0u);

    moveTo(gptest::kAquariumRubbish[0] - kPickerReach);
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 1u);
    EXPECT_FALSE(piece(1)->isVisible()) << "on the picker";
    lift();
    EXPECT_TRUE(piece(1)->isVisible());
    EXPECT_EQ(piece(1)->getPosition(), gptest::kAquariumRubbish[0]);
    // A piece still to be collected has tag -1; once dropped in the bin, this one has tag 1.
    EXPECT_EQ(piece(1)->getTag(), -1) << "the hint still points at it";
    ASSERT_TRUE(takeTool(1));
    moveTo(gptest::kAquariumRubbish[0] - kPickerReach);
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 2u) << "gripped again";
}

TEST_F(UP2_Aquarium_CleanView_2Test,
       ADroppedPieceLandsInTheBinIsNeverGrippedAgainAndTheSeventhBringsTheSuction) {
    ASSERT_TRUE(drain());
    ASSERT_TRUE(liftTheGlass());
    ASSERT_TRUE(advanceUntil([&] { return isIdle(bin()); }, 5));
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(1));
    carry(1);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    // From here on the piece's position is in the bin's space, not the layer's.
    EXPECT_EQ(piece(1)->getParent(), bin()) << "in the bin";
    EXPECT_EQ(piece(1)->getTag(), 1);
    harness->advance(0.55);
    EXPECT_EQ(Total_Coin, coins + 3);
    EXPECT_FLOAT_EQ(piece(1)->getScale(), 0) << "jumped and shrunk away";
    // The piece ends 50 above its rest point, so a final y of 180 means a rest point at y 130. The
    // point varies, so a range is checked.
    const Vec2 rest = piece(1)->getPosition() - Vec2(0, 50);
    EXPECT_TRUE(rest.x >= 200 && rest.x <= 210 && rest.y >= 120 && rest.y <= 140)
        << "a drawn rest point: " << rest.x << ", " << rest.y;

    moveTo(gptest::kAquariumRubbish[0] - kPickerReach);
    // The rest point goes from the bin's space to the world and then to the layer's, in which the
    // finger's moves are given.
    moveTo(layer()->convertToNodeSpace(bin()->convertToWorldSpace(rest)) - kPickerReach);
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 1u) << "a dropped piece is never gripped again";
    for (int n = 2; n <= 7; ++n) carry(n);
    harness->advance(0.3);
    EXPECT_EQ(Total_Coin, coins + 21);
    EXPECT_EQ(bubble(2)->getOpacity(), 255);
    EXPECT_EQ(bubble(1)->getOpacity(), 255) << "the picker may be taken again";
    EXPECT_EQ(picture("UP2_Aquarium_Clean_House_PTool5.png")->getOpacity(), 150);
    lift();
    // The bin is also idle at x 900 before it rolls, so its position has to be part of the
    // condition.
    ASSERT_TRUE(advanceUntil([&] { return bin()->getPositionX() > 1400 && isIdle(bin()); }, 1.5))
        << "rolled away";
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 103));

    ASSERT_TRUE(takeTool(1));
    for (int n = 1; n <= 7; ++n) moveTo(gptest::kAquariumRubbish[static_cast<size_t>(n - 1)] - kPickerReach);
    lift();
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 7u) << "nothing left to carry";
    EXPECT_EQ(Total_Coin, coins + 21);
}

TEST_F(UP2_Aquarium_CleanView_2Test,
       FortyNineSuctionMovesLeaveAStainAtTenTheFiftiethClearsItAndThenItTakesNothing) {
    toTheStains();
    const int coins = Total_Coin;
    ASSERT_TRUE(takeTool(2));
    EXPECT_TRUE(harness->isEffectPlaying(kSuctionLoop));
    // 49 steps of 5 take 245 from a full 255 and leave 10. The next move ends at 0, not at 5, and
    // pays 3 coins.
    suck(1, 49);
    EXPECT_EQ(stain(1)->getOpacity(), 10);
    EXPECT_TRUE(harness->logged("Opacity ---- 10"));
    EXPECT_EQ(Total_Coin, coins);
    suck(1, 1);
    EXPECT_EQ(stain(1)->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3);
    suck(1, 10);
    moveTo(stain(1)->getPosition() - kSuctionReach + Vec2(2, 0));
    harness->advance(0.1);
    EXPECT_EQ(Total_Coin, coins + 3) << "a cleared stain takes nothing and pays nothing";
    lift();
    EXPECT_FALSE(harness->isEffectPlaying(kSuctionLoop)) << "stopped at the lift";
}

TEST_F(UP2_Aquarium_CleanView_2Test, AboveFiveHundredAndEightyOnlyTheSuctionsXFollows) {
    toTheStains();
    ASSERT_TRUE(takeTool(2));
    moveTo({400, 500});
    // Below the limit the suction hangs at the finger plus (230, -200).
    EXPECT_EQ(handTool(6)->getPosition(), Vec2(630, 300));
    moveTo({450, 650});
    // y keeps the 300 of the move before, while x becomes 450 + 200.
    EXPECT_EQ(handTool(6)->getPosition(), Vec2(650, 300));
    eng::Node* probe = harness->find([&](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        return s && s->getParent() == layer() && s->getFileName() == "dummy_dot.png";
    });
    ASSERT_NE(probe, nullptr);
    // The dot still follows the finger's height up here: (450, 650) plus (-260, 10).
    EXPECT_EQ(probe->getPosition(), Vec2(190, 660));
}

TEST_F(UP2_Aquarium_CleanView_2Test,
       TheFifthStainHandsOverTwoSecondsLaterAndTheSuctionIsSilentInTheDecoration) {
    toTheStains();
    const int ads = adCounter, coins = Total_Coin;
    ASSERT_TRUE(takeTool(2));
    for (int n = 1; n <= UP2_Aquarium_CleanView_2::kStains; ++n) suck(n);
    EXPECT_TRUE(isOpenAquarium[1]);
    EXPECT_FALSE(harness->isEffectPlaying(kSuctionLoop)) << "stopped at the fifth";
    EXPECT_FALSE(handTool(6)->isVisible());
    EXPECT_EQ(bubble(2)->getOpacity(), 255) << "left ready, on the panel that stays out";
    EXPECT_FALSE(harness->reach(bubble(2)));
    // The finger stays down through the hand-over.
    moveTo(stain(5)->getPosition() - kSuctionReach + Vec2(3, 0));
    // This wait and the next one bracket the hand-over between 1.8 s and about 2.1 s after the
    // fifth stain.
    harness->advance(1.8);
    EXPECT_EQ(shownScene(), "UP2_Aquarium_CleanView_2");
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_F_Decoration"; }, 0.3));
    harness->step();
    EXPECT_TRUE(harness->isFingerDown(0));
    EXPECT_FALSE(harness->isEffectPlaying(kSuctionLoop)) << "no suction in the decoration";
    EXPECT_EQ(adCounter, ads + 1);
    EXPECT_EQ(Total_Coin, coins + 15) << "five stains";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars";
    harness->touchUp(0, m_finger);
}

TEST_F(UP2_Aquarium_CleanView_2Test, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_CleanView_2::createScene());
}

}  // namespace
