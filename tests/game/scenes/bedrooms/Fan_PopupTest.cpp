// The fan close-up played as a child would: pushed over a plain scene, its three cleaning tools on
// two dust layers each, the fourth tool onto the fan and the wire close-up's way back, and its end.
#include "scenes/bedrooms/Fan_Popup.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kFanTools;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Works like the bedroom's fixture, but the close-up is pushed over another scene, because it ends
// by popping itself and needs something to return to.
class Fan_PopupTest : public gptest::SecondBedroomTest {
protected:
    // Set before the close-up is made, since it finds these globals already filled when it opens.
    // isLevelClean starts false so that the set-up test can see it change.
    Fan_PopupTest() {
        isLevelClean = false;  // the close-up sets it
        how_open = 1;          // as the bedroom left them
        i5Width = 130;
    }
    void openCloseUp() {
        // The thumbs are taken after the push, when the close-up's nodes exist; useThumb and the
        // checks on thumbs rely on them.
        pushOverABase(Fan_Popup::createScene());
        takeFanThumbs();
    }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] eng::Sprite* dust(int tool, int n) const { return picture(kFanTools[tool - 1].dirt, n); }
    [[nodiscard]] Vec2 fingerOn(int tool, int n) const { return fingerOver(kFanTools, tool, dust(tool, n)); }
    // Counts over the whole history, including the wire close-up's pop, so tests compare it with
    // an earlier count.
    [[nodiscard]] size_t pops() const {
        size_t n = 0;
        for (const auto& change : harness->sceneChanges()) n += change.kind == Kind::Pop;
        return n;
    }
};

TEST_F(Fan_PopupTest, SetUpSetsTheCleanFlagMovesTheCoinsAndSlidesTheColumnIn) {
    openCloseUp();
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(FP_Setting, nullptr);
    ASSERT_NE(FP_Hand, nullptr);
    EXPECT_EQ(FP_Setting->coinHolder()->getPosition(), Vec2(205, 719));
    EXPECT_EQ(FP_Setting->barBackground()->getPosition(), Vec2(335, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    // Silent although isLevelClean was false when it opened, which in the bedroom leads to the
    // spoken text.
    EXPECT_EQ(timesPlayed("StartingText10.mp3"), 0u);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    // Made as the fourth thumb, it shows the bedroom's sixth.
    EXPECT_EQ(thumbs[3]->getFileName(), "BDV_Panel_Thumb_6.png");
    EXPECT_EQ(thumbs[3]->getPosition(), Vec2(930 + 130, 205));
    ASSERT_TRUE(waitForPanel(1.1));
    harness->director()->popScene();
    harness->step();
    EXPECT_EQ(FP_Setting, nullptr);
    EXPECT_EQ(FP_Hand, nullptr);
}

TEST_F(Fan_PopupTest, EachDustLayerTakesFiftyOneMovesAPraiseAndABurstAndTheFirstLayerComesFirst) {
    openCloseUp();
    // The probe at (490, 628) meets the spots of both of the third tool's layers: the first is rubbed.
    const Vec2 both = screen(Vec2(490, 628) - kFanTools[2].probe);
    // One move with both layers under the probe: the first falls to 250 and the second keeps 255,
    // so layers don't wear off together.
    ASSERT_TRUE(useThumb(3, both, 1, false));
    EXPECT_EQ(dust(3, 1)->getOpacity(), 250);
    EXPECT_EQ(dust(3, 2)->getOpacity(), 255);
    EXPECT_NE(thumbs[2]->getRotation(), 0) << "the duster wiggles";
    harness->touchUp(0, both);

    // The rubbing survives a lift: 50 moves leave 5, and a single move of a new drag takes the
    // rest. Praise and coins come with that last move.
    ASSERT_TRUE(useThumb(1, fingerOn(1, 2), 50));
    EXPECT_EQ(dust(1, 2)->getOpacity(), 5);
    ASSERT_TRUE(useThumb(1, fingerOn(1, 2), 1));
    EXPECT_EQ(dust(1, 2)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_EQ(thumbs[0]->getOpacity(), 255) << "its first layer is left";
}

TEST_F(Fan_PopupTest, TheFourthToolOpensTheWiresAndIsDoneHalfASecondAfterTheyPopBack) {
    openCloseUp();
    // Fetched before the push, so that the fan can still be checked whichever scene is shown
    // later.
    eng::Sprite* fan = picture("FN_Fan.png");
    ASSERT_TRUE(wireToolOnTheFan());
    EXPECT_EQ(fan->getOpacity(), 254);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(thumbs[3]->getPosition(), Vec2(0, 550));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "Wire_Popup");

    // Two seconds pass under the wires without finishing the tool, because the close-up's wait
    // stands still while it is covered.
    harness->advance(2);
    popWhenShown("Wire_Popup");
    const double popped = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return thumbs[3]->getOpacity() == 150; }, 1));
    EXPECT_NEAR(harness->now() - popped, 0.5, 1.0 / 60 + 1e-6)
        << "1 s from the push, 0.5 s of it in the fade";
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(praiseCount(), 1u);
    harness->advance(0.2);
    EXPECT_EQ(thumbs[3]->getPosition(), Vec2(930 + 130, 205));
    EXPECT_EQ(thumbs[3]->getFileName(), "BDV_Panel_Thumb_6.png");
}

TEST_F(Fan_PopupTest, TheLastCleaningToolFinishedWithTheFingerDownEndsItOnceAndItPopsOnce) {
    openCloseUp();
    // The fourth tool goes first, so that a cleaning tool is the last one and the end comes in the
    // middle of a drag.
    ASSERT_TRUE(wireToolOnTheFan());
    harness->advance(1);
    popWhenShown("Wire_Popup");
    // Input returns with the end of the fourth tool's step. Touches sent before that would be
    // lost.
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 1));
    ASSERT_TRUE(finishTool(kFanTools, 1));
    ASSERT_TRUE(finishTool(kFanTools, 2));
    ASSERT_TRUE(useThumb(3, fingerOn(3, 1), 51));
    const size_t popsBefore = pops();
    ASSERT_TRUE(useThumb(3, fingerOn(3, 2), 51, false));
    EXPECT_FALSE(inputOn()) << "all four used: input off with the finger still down";
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 1u);
    // Moves and a lift after the end must not end it a second time; the cheer and pop counts below
    // would show it.
    moreMoves(fingerOn(3, 2), 3);
    harness->touchUp(0, fingerOn(3, 2));
    // 1.9 s is just short of the 2 s wait and 0.2 s more is just past it. The last 2 s would
    // reveal a second pop.
    harness->advance(1.9);
    EXPECT_EQ(pops(), popsBefore);
    harness->advance(0.2);
    EXPECT_EQ(pops(), popsBefore + 1) << "2 s after the end";
    harness->advance(2);
    EXPECT_EQ(pops(), popsBefore + 1);
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 1u);
    EXPECT_FALSE(inputOn()) << "the bedroom switches it on again";
    // Three tools with two dust layers each and the wires: seven steps of 3 coins, 21 in all.
    EXPECT_EQ(Total_Coin, 3 * 7);
}

}  // namespace
