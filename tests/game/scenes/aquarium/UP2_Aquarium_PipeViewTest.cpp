// The pipe fitting as a child plays it: the set-up and the panel's entry, pieces dropped on the
// wrong place, let go without moving and judged where the button is, the panel's buttons during
// every drag, the end with its pop while the wheel still turns, the banner hidden every second,
// the back key, and leaving through the exit popup from over the aquarium that pushed it.
#include <gtest/gtest.h>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "game/scenes/aquarium/BeachAquariumPlay.h"
#include "services/AdBridge.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using host::AdCall;

class UP2_Aquarium_PipeViewTest : public gptest::BeachAquariumTest {
protected:
    void openPipes() { pushOverABase(UP2_Aquarium_PipeView::createScene()); }
    [[nodiscard]] bool buttonsShown() const {
        const eng::Sprite* gear = picture("Btn_setting.png");
        return gear && gear->getParent()->isVisible();
    }
    [[nodiscard]] size_t bannerHides() const { return host.countRequests(AdCall::Hide_Banner); }
    /// Whether pipe button k is back in its slot, below a carried one, and piece k still missing.
    void expectHome(int k, Where where = Where::current()) {
        SCOPED_TRACE(testing::Message() << "piece " << k << ", from line " << where.line());
        EXPECT_TRUE(pipeButton(k)->isVisible());
        EXPECT_EQ(pipeButton(k)->getPosition(), pipeSlot(k)) << "at once";
        EXPECT_EQ(pipeButton(k)->getLocalZOrder(), 1);
        EXPECT_FALSE(pipePiece(k)->isVisible());
    }
    /// Finger 0 down on pipe button k once it rests, the finger then at `finger` (the layer's space).
    bool carry(int k, Vec2 finger) {
        if (!advanceUntil([&] { return isIdle(pipeButton(k)) && harness->reach(pipeButton(k)); }, 4))
            return false;
        if (!press(pipeButton(k))) return false;
        moveTo(finger);
        return true;
    }
};

TEST_F(UP2_Aquarium_PipeViewTest, SetsUpAtFullHeightWithoutAnInterstitialAndItsPanelOnTheRight) {
    host.setBannerHeight("90");
    const int ads = adCounter;
    openPipes();
    EXPECT_EQ(how_open, 1);
    ASSERT_NE(UP2_Auq_PipeSetting, nullptr);
    ASSERT_NE(UP2_Aqu_PipeHint, nullptr);
    EXPECT_EQ(UP2_Auq_PipeSetting->getLocalZOrder(), 112);
    EXPECT_EQ(UP2_Aqu_PipeHint->getLocalZOrder(), 100);
    EXPECT_EQ(UP2_Auq_PipeSetting->coinHolder()->getPosition(), Vec2(805 + 130, 719));
    EXPECT_EQ(UP2_Auq_PipeSetting->barBackground()->getPosition(), Vec2(950 + 130, 719));
    harness->advance(0.5);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1) << "no banner strip";
    EXPECT_EQ(adCounter, ads);
    EXPECT_EQ(host.countRequests(AdCall::Show_InterstitialAD), 0u);
    EXPECT_EQ(picture("UP2_Aquarium_PipeView_Panel.png")->getPosition(), Vec2(512, -300));
    for (int k = 1; k <= UP2_Aquarium_PipeView::kPieces; ++k) {
        EXPECT_EQ(pipeButton(k)->getPosition(), pipeSlot(k) - Vec2(0, 500)) << k;
        EXPECT_FALSE(pipePiece(k)->isVisible()) << k;
        EXPECT_EQ(pipePiece(k)->getPosition(), pipePlace(k)) << k;
    }
}

// The panel comes up at 1 s in 0.5 s; button k starts 0.5 s later and takes k x 0.3 s, each with
// its entry sound; then the hand blinks over the first slot.
TEST_F(UP2_Aquarium_PipeViewTest, ThePanelAndEachButtonComeInTheirOwnTimeAndTheHandBlinksAtTheFirstSlot) {
    openPipes();
    eng::Sprite* panel = picture("UP2_Aquarium_PipeView_Panel.png");
    const double opened = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return !isIdle(panel); }, 2));
    EXPECT_NEAR(harness->now() - opened, 1, 1.5 / 60);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    harness->advance(0.5);
    EXPECT_EQ(panel->getPosition(), Vec2(512, 80));
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 7u) << "one for the panel and one per button";
    const double started = harness->now();
    for (int k = 1; k <= UP2_Aquarium_PipeView::kPieces; ++k) {
        ASSERT_TRUE(advanceUntil([&] { return isIdle(pipeButton(k)); }, 2)) << k;
        EXPECT_NEAR(harness->now() - started, 0.3 * k, 1.5 / 60) << k;
        EXPECT_EQ(pipeButton(k)->getPosition(), pipeSlot(k)) << k;
    }
    eng::Sprite* hand = picture("Hand_Indication.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(advanceUntil([&] { return hand->getOpacity() > 0; }, 1));
    EXPECT_EQ(hand->getPosition(), pipeSlot(1));
    harness->advance(5);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u) << "it blinks on";
}

// Only piece k's place takes piece k; a miss is back in its slot at once, without sound or coin,
// and the piece can be tried again.
TEST_F(UP2_Aquarium_PipeViewTest, APieceOnAnotherPlaceIsBackInItsSlotAndOnItsOwnItFits) {
    struct Miss {
        int piece;
        int place;
    };
    constexpr Miss kMisses[] = {{2, 1}, {1, 2}, {6, 5}, {4, 3}};
    openPipes();
    harness->advance(3.5);  // every button in its slot
    for (const Miss& miss : kMisses) {
        const size_t sounds = harness->soundsPlayed().size();
        ASSERT_TRUE(dropPipeOn(miss.piece, miss.place));
        expectHome(miss.piece);
        ASSERT_EQ(harness->soundsPlayed().size(), sounds + 1) << "only the pick's tap";
        EXPECT_EQ(harness->soundsPlayed().back(), "tapbutton.mp3");
    }
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 0);

    ASSERT_TRUE(dropPipeOn(2, 2));
    EXPECT_FALSE(pipeButton(2)->isVisible());
    EXPECT_TRUE(pipePiece(2)->isVisible());
    EXPECT_EQ(pipePiece(2)->getOpacity(), 255);
    harness->advance(0.2);
    EXPECT_NEAR(pipePiece(2)->getScaleX(), 1.1f, 0.01f) << "its pop";
    harness->advance(0.15);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 0u) << "the burst waits 0.4 s";
    harness->advance(0.05);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 1u);
    EXPECT_FLOAT_EQ(pipePiece(2)->getScaleX(), 1);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3);
}

// The fit is judged where the button is at the lift, 50 above the finger: a tap leaves it in its
// slot, which meets no place; a finger below the place with the button over it fits, one over the
// place with the button above it does not.
TEST_F(UP2_Aquarium_PipeViewTest, APieceFitsOnlyWhereItsButtonLiesAtTheLift) {
    openPipes();
    for (int k = 1; k <= UP2_Aquarium_PipeView::kPieces; ++k) {
        ASSERT_TRUE(advanceUntil([&] { return isIdle(pipeButton(k)) && harness->reach(pipeButton(k)); }, 4));
        ASSERT_TRUE(tapNode(pipeButton(k)));
        expectHome(k);
    }
    ASSERT_TRUE(dropPipe(3, pipePlace(3) + Vec2(0, 100)));
    expectHome(3);
    ASSERT_TRUE(dropPipe(3, pipePlace(3) - Vec2(0, 135)));
    EXPECT_TRUE(pipePiece(3)->isVisible()) << "the finger was below the place, the button on it";
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(UP2_Aquarium_PipeViewTest, ThePanelsButtonsHideDuringEveryDragAndComeBackAtItsEnd) {
    openPipes();
    struct Drag {
        int piece;
        int place;
    };
    constexpr Drag kDrags[] = {{1, 4}, {1, 1}, {5, 5}, {6, 2}};
    for (const Drag& drag : kDrags) {
        SCOPED_TRACE(testing::Message() << "piece " << drag.piece << " to place " << drag.place);
        EXPECT_TRUE(buttonsShown());
        ASSERT_TRUE(carry(drag.piece, pipePlace(drag.place) - Vec2(0, gptest::kPipeCarryLift)));
        EXPECT_FALSE(buttonsShown());
        EXPECT_EQ(pipeButton(drag.piece)->getLocalZOrder(), 100);
        EXPECT_EQ(pipeButton(drag.piece)->getPosition(), pipePlace(drag.place)) << "50 above the finger";
        lift();
        EXPECT_TRUE(buttonsShown());
    }
}

// After the sixth piece the stars fall a second later and the wheel turns on past the pop, which
// comes 3 s after the sixth piece with every coin kept.
TEST_F(UP2_Aquarium_PipeViewTest, AfterTheSixthPieceThePopComesThreeSecondsLaterWithTheWheelStillTurning) {
    openPipes();
    for (int k = 1; k < UP2_Aquarium_PipeView::kPieces; ++k) ASSERT_TRUE(dropPipeOn(k, k));
    eng::Sprite* wheel = picture("UP2_Aquarium_PipeView_round.png");
    EXPECT_TRUE(isIdle(wheel));
    ASSERT_TRUE(dropPipeOn(6, 6));
    const double last = harness->now();
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    harness->advance(1.05);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the stars a second later";
    harness->advance(1.85);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
    EXPECT_GT(wheel->getNumberOfRunningActions(), 0u) << "the wheel turns 5.2 s in all";
    EXPECT_NE(wheel->getRotation(), 0);
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 1));
    EXPECT_NEAR(harness->now() - last, 3, 1.5 / 60);
    EXPECT_EQ(Total_Coin, 18);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 18);
    EXPECT_EQ(UP2_Auq_PipeSetting, nullptr);
    EXPECT_EQ(UP2_Aqu_PipeHint, nullptr);
}

// The banner is hidden again every second, also after closing the exit popup showed it, and
// never once the scene has popped.
TEST_F(UP2_Aquarium_PipeViewTest, TheBannerIsHiddenEverySecondWhileTheSceneIsUpAndNeverAfter) {
    openPipes();
    const size_t opened = bannerHides();
    harness->advance(3.05);
    EXPECT_EQ(bannerHides() - opened, 3u);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.3);
    harness->back();
    const size_t shown = host.countRequests(AdCall::Show_Banner_Bottom);
    const size_t closed = bannerHides();
    harness->advance(1.05);
    EXPECT_GE(shown, 1u);
    EXPECT_EQ(bannerHides() - closed, 1u) << "hidden again within a second";

    ASSERT_TRUE(fitAllPipes());
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 4));
    const size_t popped = bannerHides();
    harness->advance(3);
    EXPECT_EQ(bannerHides(), popped);
}

TEST_F(UP2_Aquarium_PipeViewTest, TheBackKeyOpensAndClosesTheExitPopupAfterOneAndAHalfSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(UP2_Aquarium_PipeView::createScene(), 1.5);
}

// Opened from the scene table over an aquarium that hides the banner every second too, the exit
// popup's yes (area code 8) leaves one scene, the hub, and nobody hides the banner after.
TEST_F(UP2_Aquarium_PipeViewTest, LeftThroughItsExitPopupItLeavesTheHubAloneAndNoBannerIsHiddenAfter) {
    const SceneEntry* entry = findScene("UP2_Aquarium_PipeView");
    ASSERT_NE(entry, nullptr);
    WhichSubLevelCall = 8;
    {
        eng::Ptr<eng::Scene> aquarium = eng::Scene::create();
        aquarium->schedule([](float) { AdBridge::Hide_Banner(); }, 1, "hideads");
        harness->run(aquarium);
    }
    harness->director()->pushScene(entry->create());
    harness->step();
    harness->advance(2);
    expectThePopupToLeaveTheHubAloneWithTheBannerShown();
    EXPECT_EQ(UP2_Auq_PipeSetting, nullptr);
}

}  // namespace
