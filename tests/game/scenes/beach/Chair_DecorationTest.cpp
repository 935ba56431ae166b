// The beach chair decoration as a child plays it: the part thumbnails and the design panel, what a
// design pays, the overlay, Done and the back key.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/beach/ChairPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// The tests play the decoration scene by tapping: a part's thumbnail swaps the part panel for the
// design panel, a design dresses the part and may pay coins, and closing the designs brings the
// parts back. Results are read from the sprites' pictures and visibility, the panels' places and
// the global Total_Coin. Taps count only while the panels stand still, so the steps have to follow
// one another in that order. Coins arrive some time after the tap, so the tests let them land
// before reading the total.
class Chair_DecorationTest : public gptest::ChairTest {
protected:
    // Flags a test wants to set beforehand have to be set before this call. The single step lets
    // one frame run before the first check.
    void openDecoration() {
        harness->run(Chair_Decoration::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* decoration(int k) const {
        // Matches the start of the name for part k and then its length, so that just one digit can
        // follow as the design. CD_Use_Image_4_3.png passes for part 4, while the longer overlay
        // name CD_Use_Image_4_3_3.png does not.
        for (eng::Node* n : layer()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n);
                s && s->getFileName().rfind(numbered("CD_Use_Image_%d_", k), 0) == 0 &&
                s->getFileName().size() == std::string("CD_Use_Image_1_1.png").size())
                return s;
        return nullptr;
    }
    /// The overlay: the sprite at its place that is neither a decoration nor a fixed piece.
    [[nodiscard]] eng::Sprite* overlay() const {
        // Sought by depth and exact place, because its picture changes with the design. A hidden
        // overlay is found too, which lets the tests check its visibility.
        for (eng::Node* n : layer()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n);
                s && s->getLocalZOrder() == 2 && s->getPosition() == Vec2(321, 473))
                return s;
        return nullptr;
    }
    // Stops at the first step that fails. Closing the designs at the end brings back the
    // thumbnails, which the next part needs; the coins may still be on their way.
    bool design(int k, int d) { return pickPart(k) && chooseDesign(k, d) && closeDesigns(); }
    void landCoins() { harness->advance(1.5); }
};

TEST_F(Chair_DecorationTest, SetsUpItsFlagsItsWideLayerAndBringsThePartPanelInAtOneSecond) {
    // Starts at false so that the true checked below can come only from opening the scene.
    isLevelClean = false;
    openDecoration();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(CD_setting_panel, nullptr);
    ASSERT_NE(Hand_Chair_Decoration, nullptr);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1);
    // Just before the panel starts at 1 s. The 0.6 s after it lead to 1.55 s, past the end of the
    // slide.
    harness->advance(0.95);
    EXPECT_EQ(partPanel()->getPosition(), Vec2(-500, 393));
    harness->advance(0.6);
    EXPECT_EQ(partPanel()->getPosition(), Vec2(61 - 130, 393));
    EXPECT_EQ(doneButton()->getScaleX(), 0);
}

TEST_F(Chair_DecorationTest, TheFirstDesignOfAPartPaysTheSameAgainNothingAndAnotherPaysAgain) {
    openDecoration();
    ASSERT_TRUE(pickPart(1));
    ASSERT_TRUE(chooseDesign(1, 1));
    landCoins();
    EXPECT_EQ(Total_Coin, 3) << "the first tap pays, even for the design the part starts with";
    EXPECT_TRUE(decoration(1)->isVisible());
    ASSERT_TRUE(tapNode(designButton(1, 1)));
    landCoins();
    EXPECT_EQ(Total_Coin, 3) << "the same design again";
    // The pay goes by a change of design: the repeated design 1 left the total at 3, and design 4
    // brings it to 6.
    ASSERT_TRUE(tapNode(designButton(1, 4)));
    landCoins();
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(decoration(1)->getFileName(), "CD_Use_Image_1_4.png");
}

// Done stands clear of the panel's gear: tapDone presses it at its centre, and the gear beside it
// still opens and folds its fan.
TEST_F(Chair_DecorationTest, DoneShowsOnlyOnceAllFourPartsAreDecoratedAndOpensTheMenuOnce) {
    openDecoration();
    ASSERT_TRUE(gearOpensAndFoldsTheFan(CD_setting_panel));
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(design(k, 2));
    // Gives Done time to appear too early, after three of the four parts.
    harness->advance(1);
    EXPECT_EQ(doneButton()->getScaleX(), 0);
    ASSERT_TRUE(design(4, 2));
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(advanceUntil([&] { return CD_setting_panel->isFanOpen(); }, 2));
    EXPECT_EQ(doneButton()->getOpacity(), 0);
    harness->advance(1);
    EXPECT_EQ(partPanel()->getPosition(), Vec2(-500, 393)) << "both panels out";
    EXPECT_EQ(designPanel()->getPosition(), Vec2(-500, 385));
    const size_t taps = timesPlayed("tap.mp3");
    // A tap at the button's place, with the sound count taken before it. An unchanged count shows
    // that the faded button did not hear it.
    harness->tap(harness->centreOf(doneButton()));
    harness->step();
    EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "a transparent Done is not tapped again";
}

TEST_F(Chair_DecorationTest, TapsWhileAPanelSlidesDoNothing) {
    openDecoration();
    ASSERT_TRUE(pickPart(2));
    ASSERT_TRUE(chooseDesign(2, 3));
    landCoins();
    ASSERT_TRUE(tapNode(closeButton()));
    harness->advance(0.1);
    // Without this the taps below could fall on a panel at rest and would prove nothing. The
    // buttons are tapped only if they can still be reached, as they may have slid off the screen.
    ASSERT_TRUE(panelsMoving());
    // The design panel is on its way out: its buttons are still on screen but dead.
    if (harness->reach(designButton(2, 5))) tapNode(designButton(2, 5));
    landCoins();
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(decoration(2)->getFileName(), "CD_Use_Image_2_3.png");
    ASSERT_TRUE(pickPart(3));
    harness->advance(0.1);
    ASSERT_TRUE(panelsMoving());
    if (harness->reach(thumb(3))) tapNode(thumb(3));
    // Long enough for the running swap to end. A second swap set off by the tap would still be
    // moving the panels.
    harness->advance(1);
    EXPECT_FALSE(panelsMoving()) << "no second swap";
}

TEST_F(Chair_DecorationTest, TheOverlayShowsADesignsPictureWhereItExistsAndKeepsItAfterDesignsOneAndTwo) {
    openDecoration();
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(pickPart(4));
    ASSERT_TRUE(chooseDesign(4, 3));
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_EQ(overlay()->getFileName(), "CD_Use_Image_4_3_3.png");
    ASSERT_TRUE(tapNode(designButton(4, 1)));
    EXPECT_TRUE(overlay()->isVisible()) << "design 1 keeps it";
    EXPECT_EQ(overlay()->getFileName(), "CD_Use_Image_4_3_3.png");
    ASSERT_TRUE(closeDesigns());
    // All parts share the one overlay, so a design of part 1 without such a picture hides what
    // part 4 left showing.
    ASSERT_TRUE(pickPart(1));
    ASSERT_TRUE(chooseDesign(1, 5));  // no picture "CD_Use_Image_1_5_5.png": nothing logged either
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(Chair_DecorationTest, TheBackKeyWaitsTwoSecondsAndRestsTwoAndAHalfAfterClosingThePopup) {
    openDecoration();
    // The first number is the wait after opening and the second the rest after the popup closes,
    // both in seconds. The cleaning waits 1.5 s at first, this scene 2 s.
    expectGuardedBackKey(2, 2.5);
}

}  // namespace
