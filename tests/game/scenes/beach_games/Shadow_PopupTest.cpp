// The silhouette match as a child plays it: the side panel and the parts' first wobbles, a part on
// the wrong silhouette, a fit, a fitted part refused, the one completion check after quick fits,
// the pop with every coin kept, and the back key.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Fixture for the silhouette match. Dragging tests advance at least 2.5 s after openMatch(),
// because a part cannot be picked up while its first wobble still runs.
class Shadow_PopupTest : public gptest::BeachPlaygroundTest {
protected:
    void openMatch() { pushOverABase(Shadow_Popup::createScene()); }
    // Any running action on the silhouette counts as blinking, so this tells nothing about which
    // action it is.
    [[nodiscard]] bool blinking(int k) const { return silhouette(k)->getNumberOfRunningActions() > 0; }
};

TEST_F(Shadow_PopupTest, SetsUpWithoutSpeechAndSlidesItsPanelIn) {
    // Cleared first, so that the check below proves the scene itself set the flag.
    isLevelClean = false;
    openMatch();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(Shadow_setting, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(timesPlayed("entry_Sound.mp3"), 1u);
    eng::Node* panel = shadowPart(1)->getParent();
    EXPECT_EQ(panel->getPositionX(), -500);
    harness->advance(0.4);
    EXPECT_EQ(panel->getPositionX(), -130) << "in by the inset in 0.4 s";
    for (int k = 1; k <= Shadow_Popup::kParts; ++k)
        EXPECT_EQ(silhouette(k)->getColor(), (eng::Color3B{100, 100, 100})) << k;
    // Long enough for a delayed speech to start, which the zero count below would then catch.
    harness->advance(4);
    EXPECT_EQ(timesPlayed("StartingText28.mp3"), 0u);
}

TEST_F(Shadow_PopupTest, APartIsFreeOnlyAfterItsFirstWobble) {
    openMatch();
    harness->advance(2.5);
    const Vec2 home = shadowPart(5)->getPosition();
    // The same part is tried at 2.5 s and again at 2.6 s, which pins the moment it comes free
    // between the two.
    harness->drag(harness->centreOf(shadowPart(5)), screen({500, 400}), 5);
    EXPECT_EQ(shadowPart(5)->getPosition(), home) << "still wobbling at 2.5 s";
    EXPECT_FALSE(blinking(5));
    harness->advance(0.1);
    ASSERT_TRUE(press(shadowPart(5)));
    EXPECT_TRUE(blinking(5)) << "its silhouette blinks while it is carried";
    // A carried part hangs 50 above the finger: finger at y 400, part at y 450. The expected point
    // is converted into the panel's space because the part is a child of the panel and
    // getPosition() is relative to the parent.
    moveTo({500, 400});
    EXPECT_EQ(shadowPart(5)->getPosition(),
              shadowPart(5)->getParent()->convertToNodeSpace(screen({500, 450})));
    lift();
}

TEST_F(Shadow_PopupTest, APartOnAnotherSilhouetteGoesHomeAndOnItsOwnItFits) {
    openMatch();
    harness->advance(3);
    const Vec2 home = shadowPart(2)->getPosition();
    ASSERT_TRUE(dropPart(2, 1));
    EXPECT_FALSE(blinking(2));
    EXPECT_EQ(silhouette(2)->getColor(), (eng::Color3B{100, 100, 100}));
    harness->advance(0.2);
    EXPECT_EQ(shadowPart(2)->getPosition(), home) << "home in 0.2 s";
    EXPECT_EQ(Total_Coin, 0);

    // The count before the fit is kept, so the later check sees just the burst that this fit adds.
    const size_t bursts = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(dropPart(2, 2));
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("put sound.mp3"), 1u);
    EXPECT_FALSE(shadowPart(2)->isVisible());
    harness->advance(0.5);
    EXPECT_EQ(silhouette(2)->getColor(), (eng::Color3B{255, 255, 255}));
    // One small step over the 0.5 s mark, where the part, hidden since the fit, comes back greyed.
    harness->advance(0.02);
    EXPECT_TRUE(shadowPart(2)->isVisible()) << "back in its place at 0.5 s";
    EXPECT_EQ(shadowPart(2)->getPosition(), home);
    EXPECT_EQ(shadowPart(2)->getColor(), (eng::Color3B{150, 150, 150}));
    // 0.5 + 0.02 + 0.2 = 0.72 s after the fit, just past the burst at 0.7 s.
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1) << "the burst at 0.7 s";

    const size_t refusals = timesPlayed("wrong_item.mp3");
    ASSERT_TRUE(tapNode(shadowPart(2)));
    EXPECT_EQ(timesPlayed("wrong_item.mp3"), refusals + 1);
    EXPECT_NE(shadowPart(2)->getRotation(), 0) << "it shakes";
    EXPECT_EQ(Total_Coin, 3);
}

// Fits close together cancel the completion check that was waiting: the one a second after the
// last fit ends the match, and the scene pops 0.3 s later with every coin booked.
TEST_F(Shadow_PopupTest, TheLastOfQuickFitsEndsTheMatchAndThePopKeepsItsCoins) {
    openMatch();
    harness->advance(3);
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(dropPart(k, k));
    // Shorter than the one-second wait, so the fourth fit's check is still pending when the fifth
    // part lands.
    harness->advance(0.5);
    ASSERT_TRUE(dropPart(5, 5));
    const double last = harness->now();
    EXPECT_EQ(Total_Coin, 15);
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1; }, 2));
    // 1 s to the check plus 0.3 s to the pop, with a tolerance of one and a half frames at 60 a
    // second.
    EXPECT_NEAR(harness->now() - last, 1.3, 1.5 / 60);
    EXPECT_EQ(timesPlayed("cheer sound.mp3"), 0u) << "the stars' 0.7 s had not run out";
    EXPECT_EQ(Total_Coin, 15);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 15);
    EXPECT_EQ(Shadow_setting, nullptr);
}

TEST_F(Shadow_PopupTest, AtTheEndTheSeatsRideOnThePlankAndItRocks) {
    openMatch();
    harness->advance(3);
    ASSERT_TRUE(fitAllParts());
    // Falls between the check at 1 s and the pop at 1.3 s, while the finished picture can still be
    // looked at.
    harness->advance(1.15);
    EXPECT_EQ(silhouette(1)->getParent(), silhouette(5));
    EXPECT_EQ(silhouette(2)->getPosition(), Vec2(467, 120));
    EXPECT_GT(silhouette(5)->getRotation(), 0);
}

TEST_F(Shadow_PopupTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Shadow_Popup::createScene());
}

}  // namespace
