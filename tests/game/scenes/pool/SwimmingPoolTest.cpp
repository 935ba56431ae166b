// The swimming pool as a child plays it: the valves answer only in their turn and once, the wheel
// counts only moves over it and ends on its 101st, nothing answers during its last turn or the
// close, the sponge and the brush rub their dirt away in 49 moves, and the end follows the fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

// Fixture for the whole suite. SetUp opens the pool anew for each test, so a test that needs a
// later stage must first play its way there through the helpers. A helper that returns bool goes
// inside ASSERT_TRUE, since the checks after it mean nothing if the stage was not reached.
class PoolPlayTest : public gptest::SwimmingPoolTest {
protected:
    // Set in the constructor because gtest runs that before SetUp, so the value is in place when
    // the pool opens.
    PoolPlayTest() { adFrequency = 1; }
    void SetUp() override { openPool(); }
    // The popup is the wheel's parent and is closed by scaling it to 0. This therefore still reads
    // true while the popup is shrinking.
    [[nodiscard]] bool popupOpen() const { return wheel()->getParent()->getScaleX() != 0; }
    [[nodiscard]] size_t popupSounds() const { return timesPlayed("pop_up_open.mp3"); }
    /// Up to the cleaning: every piece binned and the water drained.
    bool toTheCleaning() { return binAll() && drain(); }
};

TEST_F(PoolPlayTest, TheDrainValveAnswersOnlyAfterTheLastPieceAndOnce) {
    ASSERT_TRUE(tapNode(drainValve()));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(popupSounds(), 0u);
    // Pieces are numbered from 1, so stopping short of kRubbish bins 18 of the 19 and leaves one
    // to hold the valve back.
    for (int n = 1; n < swimmingpool_view::kRubbish; ++n) ASSERT_TRUE(binPiece(rubbish(n)));
    ASSERT_TRUE(tapNode(drainValve()));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen()) << "18 of 19";
    ASSERT_TRUE(binPiece(rubbish(swimmingpool_view::kRubbish)));
    // Taken after the two refused taps, so the + 1 below belongs to the accepted tap alone.
    const int asked = adCounter;
    ASSERT_TRUE(tapNode(drainValve()));
    harness->advance(0.6);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(popupSounds(), 1u);
    EXPECT_EQ(adCounter, asked + 1);
    EXPECT_EQ(wheel()->getFileName(), "UP_SwimWaterValve1.png");

    ASSERT_TRUE(turnWheel(gptest::kWheelMoves));
    // 3 s for the wheel's last turn, 2 s for the popup to shrink and 1.1 s for the tool panel to
    // slide in.
    harness->advance(3 + 2 + 1.1);
    EXPECT_FALSE(popupOpen());
    ASSERT_TRUE(tapNode(drainValve()));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen()) << "a second time";
    EXPECT_EQ(popupSounds(), 1u);
    EXPECT_EQ(adCounter, asked + 1);
}

TEST_F(PoolPlayTest, TheWheelCountsOnlyMovesOverItAndWrapsAt360) {
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(openValve(drainValve()));
    Harness::TouchResult r = harness->reach(wheel());
    ASSERT_TRUE(r);
    harness->touchDown(0, r.point);
    // The finger went down on the wheel and stays down, so these moves belong to a live grab and
    // still must not count.
    moreMoves({900, 700}, 20);  // off the wheel
    EXPECT_EQ(wheel()->getRotation(), 0);
    // Each counted move turns the wheel by 5 degrees: 72 x 5 = 360. The wrap comes with the next
    // move, not on reaching 360.
    moreMoves(r.point, 72);
    EXPECT_FLOAT_EQ(wheel()->getRotation(), 360);
    moreMoves(r.point, 1);
    EXPECT_FLOAT_EQ(wheel()->getRotation(), 5) << "set to 0, then one step";
    harness->touchUp(0, r.point);
    harness->step();

    // A new grab goes on counting: 28 more end it on the 101st.
    const int coins = Total_Coin;
    // 73 moves have counted so far (72 + 1, the 20 off the wheel left out), so 27 more make 100,
    // one short of the end.
    ASSERT_TRUE(turnWheel(27));
    EXPECT_EQ(wheel()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(turnWheel(1));
    EXPECT_EQ(wheel()->getNumberOfRunningActions(), 1u) << "its last turn";
    EXPECT_EQ(Total_Coin, coins + 3);
}

TEST_F(PoolPlayTest, NothingAnswersDuringTheLastTurnOrWhileThePopupCloses) {
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(openAndTurn(drainValve()));
    // The 3 coins are paid as the last turn starts, so they are already in this figure and any
    // rise after it would be a second payment.
    const int coins = Total_Coin;
    // During the 3 s turn: a grab and a whole turn's worth of moves.
    harness->advance(0.5);
    ASSERT_TRUE(turnWheel(gptest::kWheelMoves));
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(advanceUntil([&] { return wheel()->getNumberOfRunningActions() == 0; }, 3));
    // The popup shrinks for 2 s: the wheel is still there to grab, but it does not turn.
    harness->advance(0.2);
    ASSERT_TRUE(popupOpen());
    const float rotation = wheel()->getRotation();
    harness->touchDown(0, harness->centreOf(wheel()));
    moreMoves(harness->centreOf(wheel()), gptest::kWheelMoves);
    harness->touchUp(0, harness->centreOf(wheel()));
    EXPECT_EQ(wheel()->getRotation(), rotation);
    // Longer than the 2 s close, so a late reward or a popup opening again would show up below.
    harness->advance(4);
    EXPECT_EQ(Total_Coin, coins);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(popupSounds(), 1u);
}

struct ToolCase {
    const char* name;
    // 0 is the sponge, which works on the stains, and 1 is the brush, which works on the webs. The
    // same number goes to strokes(), fingerFor() and toolButton().
    int tool;
    const char* clip;
};

class PoolToolTest : public PoolPlayTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    [[nodiscard]] std::vector<eng::Sprite*> family() const {
        return GetParam().tool == 0 ? stains() : webs();
    }
};

TEST_P(PoolToolTest, FortyEightMovesLeaveADirtAt15AndTheFortyNinthTakesItAway) {
    ASSERT_TRUE(toTheCleaning());
    eng::Sprite* dirt = family().front();
    const size_t clips = timesPlayed(GetParam().clip);
    // The false keeps the finger down after the strokes, so moreStrokes() can go on with the same
    // grab.
    ASSERT_TRUE(strokes(GetParam().tool, dirt, 48, false));
    // Each move takes 5 off the opacity: 255 - 48 x 5 = 15. The 49th does not stop at 10 but
    // clears the dirt to 0 and pays 3 coins.
    EXPECT_EQ(dirt->getOpacity(), 15);
    // 93 is the total of a finished game. Without 3 for each of the ten dirts and 3 for the fill,
    // 60 is left.
    EXPECT_EQ(Total_Coin, 93 - 3 * 10 - 3) << "the pieces and the drain";
    EXPECT_GT(timesPlayed(GetParam().clip), clips);
    moreStrokes(GetParam().tool, dirt, 1);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 60 + 3);
    harness->touchUp(0, fingerFor(GetParam().tool, dirt));
    harness->step();
}

TEST_P(PoolToolTest, ALetGoKeepsTheDirtHalfWipedAndTheToolCanBeTakenAgain) {
    ASSERT_TRUE(toTheCleaning());
    eng::Sprite* dirt = family().front();
    // Here the finger is lifted after the strokes: 255 - 20 x 5 = 155. The 29 strokes after the
    // new grab bring the count to 49, so the wiping must carry over.
    ASSERT_TRUE(strokes(GetParam().tool, dirt, 20));
    EXPECT_EQ(dirt->getOpacity(), 155);
    harness->step();
    EXPECT_TRUE(toolButton(GetParam().tool)->isVisible()) << "back on the panel";
    ASSERT_TRUE(strokes(GetParam().tool, dirt, 29));
    EXPECT_EQ(dirt->getOpacity(), 0);
}

TEST_P(PoolToolTest, TheBrushAloneEndsWithStarsAfterAThirdOfASecond) {
    ASSERT_TRUE(toTheCleaning());
    std::vector<eng::Sprite*> dirts = family();
    eng::Sprite* last = dirts.back();
    // The last dirt is held back so that the move which finishes the family can be timed by
    // itself.
    dirts.pop_back();
    ASSERT_TRUE(cleanFamily(GetParam().tool, dirts));
    const size_t stars = timesPlayed("ending particle.mp3");
    ASSERT_TRUE(strokes(GetParam().tool, last, gptest::kPoolStrokesToClear, false));
    EXPECT_EQ(toolButton(GetParam().tool)->getOpacity(), 150) << "dimmed for good";
    // The finishing move's frame counts: 0.3 s is its own frame and 17 more.
    harness->advance(0.3 - 2.0 / 60);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), stars);
    harness->advance(1.0 / 60);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + (GetParam().tool == 1 ? 1 : 0));
    // Letting go and waiting a second must not play the stars again, nor play them late for the
    // sponge.
    harness->touchUp(0, {500, 400});
    harness->advance(1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), stars + (GetParam().tool == 1 ? 1 : 0));
}

// Every TEST_P above runs once per tool. The lambda makes the tool's name the test's suffix, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SpongeAndBrush, PoolToolTest,
                         ::testing::Values(ToolCase{"sponge", 0, "sponge.mp3"},
                                           ToolCase{"brush", 1, "Web_Clean.mp3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolPlayTest, TheFillValveAnswersOnlyOnceBothToolsAreDone) {
    ASSERT_TRUE(toTheCleaning());
    ASSERT_TRUE(tapNode(fillValve()));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen()) << "before the tools";
    ASSERT_TRUE(cleanFamily(0, stains()));
    ASSERT_TRUE(tapNode(fillValve()));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen()) << "after the sponge only";
    ASSERT_TRUE(cleanFamily(1, webs()));
    harness->advance(1.1);
    const int asked = adCounter;
    ASSERT_TRUE(tapNode(fillValve()));
    harness->advance(0.6);
    EXPECT_TRUE(popupOpen());
    // Both valves open the same popup, so the wheel's picture tells which one was answered; the
    // drain shows UP_SwimWaterValve1.png.
    EXPECT_EQ(wheel()->getFileName(), "UP_SwimWaterValve.png");
    EXPECT_EQ(adCounter, asked + 1);
    ASSERT_TRUE(turnWheel(gptest::kWheelMoves));
    // Checked before the last turn has played out, as the coins come at its start.
    EXPECT_EQ(Total_Coin, 93);
    ASSERT_TRUE(advanceUntil([&] { return wheel()->getNumberOfRunningActions() == 0; }, 3.1));
    EXPECT_GT(picture("UP_SwimWaterAnim1.png")->getScaleX(), 0) << "the clean water at once";
    EXPECT_FALSE(setting_swimmingpool->isFanOpen());
    // The fan opens 3.75 s after the wheel stops; the extra frame keeps the check off the exact
    // boundary.
    harness->advance(3.75 + 1.0 / 60);
    EXPECT_TRUE(setting_swimmingpool->isFanOpen());
    EXPECT_NE(picture("UP_SwimWaterAnim5.png"), nullptr) << "its last frame";
}

TEST_F(PoolPlayTest, TheToolsWaitFarLeftUntilTheWaterIsGone) {
    const Vec2 sponge = ViewScales::current().scaled(96, 493);
    ASSERT_TRUE(binAll());
    harness->advance(2);
    harness->tap(sponge);
    harness->step();
    // Binning a piece plays this sound once, so an unchanged 19 shows that the tap on the sponge's
    // later place met nothing.
    EXPECT_EQ(timesPlayed("tap button.mp3"), static_cast<size_t>(swimmingpool_view::kRubbish))
        << "the pieces' only";
    EXPECT_LT(spongeButton()->getParent()->getPositionX(), -1000);
    ASSERT_TRUE(openAndTurn(drainValve()));
    harness->advance(3 + 2);
    EXPECT_LT(spongeButton()->getParent()->getPositionX(), 0) << "on its way in";
    harness->advance(1.1);
    EXPECT_EQ(spongeButton()->getParent()->getPositionX(), 0);
    EXPECT_TRUE(harness->reach(spongeButton()));
}

TEST_F(PoolPlayTest, TheBrushRubsOnlyWhereItsProbeMeetsTheSquareAtTheWebsCentre) {
    ASSERT_TRUE(toTheCleaning());
    eng::Sprite* w = web(1);
    // The probe's box (48 x 80 about its centre) over the web's box but short of its centre square.
    ASSERT_TRUE(buttonReady(brushButton()));
    // Half the probe's width is 24, so moving it 26 to the left puts its right edge 2 short of
    // where its centre would have been.
    ASSERT_TRUE(rubWith(brushButton(), fingerFor(1, w) + Vec2(-26, 0), 10));
    EXPECT_EQ(w->getOpacity(), 255);
    // The same ten moves without the shift take off 50, which shows that the place made the
    // difference and not the tool.
    ASSERT_TRUE(strokes(1, w, 10));
    EXPECT_EQ(w->getOpacity(), 205);
}

TEST_F(PoolPlayTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(swimmingpool_view::createScene());
}

}  // namespace
