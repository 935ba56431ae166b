// The castle designer as a child plays it: the part buttons and their designs, what pays, the
// twins, the busy panels, the close button, Done and its finale.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/beach/CastlePlay.h"

namespace {

using eng::Vec2;

// Drives the designer by its button tags and checks which taps change a part, which ones pay and
// when Done appears. A part button has tag 100 + k and opens the design list, where design d has
// tag 10 k + d; design() taps both in turn. The list stays open until closeDesigns brings the part
// buttons back. Taps are ignored while a panel moves or a part squashes, so most steps wait for
// stillness first, and the tests of ignored taps skip that wait on purpose.
class Castle_ViewTest : public gptest::CastleTest {};

TEST_F(Castle_ViewTest, TheFirstDesignTapPaysEvenForDesignOneThenOnlyAChangePays) {
    openDesigner();
    ASSERT_TRUE(design(2, 1));
    EXPECT_EQ(Total_Coin, 3) << "the first tap of the part";
    // Tag 21 is part 2's design 1. Its list is still open, so no part button has to be tapped
    // again.
    ASSERT_TRUE(tapButton(21));
    harness->advance(0.65);
    EXPECT_EQ(Total_Coin, 3) << "the design it has";
    ASSERT_TRUE(tapButton(23));
    harness->advance(0.65);
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(part(2)->getFileName(), "Castle_View_2_3.png");
    ASSERT_TRUE(tapButton(21));
    harness->advance(0.65);
    EXPECT_EQ(Total_Coin, 9) << "back to an earlier one pays again";
}

TEST_F(Castle_ViewTest, APartFourDesignRedrawsBothAndPaysOnceAtTheTwin) {
    openDesigner();
    ASSERT_TRUE(design(4, 3));
    EXPECT_EQ(part(4)->getFileName(), "Castle_View_4_3.png");
    // Index 9 is the twin of part 4, as 9 - 5 = 4; part() finds it by the same picture, mirrored.
    EXPECT_EQ(part(9)->getFileName(), "Castle_View_4_3.png");
    EXPECT_TRUE(part(9)->isFlippedX()) << "it stays mirrored";
    EXPECT_EQ(Total_Coin, 3);
    bool atTwin = false;
    for (eng::Node* n : harness->findByClass("ParticleSystem"))
        atTwin |= static_cast<eng::ParticleSystem*>(n)->getFileName() == "toolComplete.plist" &&
                  n->getPosition() == part(9)->getPosition();
    EXPECT_TRUE(atTwin);
}

TEST_F(Castle_ViewTest, TapsWhileAPanelMovesOrThePartSquashesDoNothingAndTheCloseButtonWorksWhenStill) {
    openDesigner();
    harness->advance(1.3);
    ASSERT_TRUE(harness->reach(button(101)));
    // tapNode is used here since tapButton would wait for the panel to stop, and the ignored tap
    // would never be tried.
    ASSERT_TRUE(tapNode(button(101))) << "while the part panel comes in";
    harness->advance(0.5);
    EXPECT_EQ(closeButton()->getParent()->getPosition().x, -500) << "nothing moved on";
    ASSERT_TRUE(tapButton(101));
    ASSERT_TRUE(advanceUntil([&] { return !panelsMoving(); }, 3));
    ASSERT_TRUE(tapButton(12));
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(button(13))) << "while part 1 squashes";
    harness->advance(0.6);
    EXPECT_EQ(part(1)->getFileName(), "Castle_View_1_2.png");
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(tapNode(closeButton()));
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(button(102)) && !panelsMoving(); }, 3))
        << "the parts panel back";
}

// Done stands clear of the panel's gear: tapDone presses it at its centre, and the gear beside it
// still opens and folds its fan.
TEST_F(Castle_ViewTest, DoneComesAfterTheEighthPartAndItsFinaleEndsWhereItStartedAndReplays) {
    openDesigner();
    // Checked before Done is pressed, because the finale opens the fan itself and leaves it open.
    ASSERT_TRUE(gearOpensAndFoldsTheFan(Castle_View_setting));
    // One element more than the castle parts, so that the index is the part's number; element 0 is
    // unused.
    std::array<Vec2, Castle_View::kCastleParts + 1> starts{};
    for (int i = 1; i <= Castle_View::kCastleParts; ++i)
        starts[static_cast<size_t>(i)] = part(i)->getPosition();
    for (int k = 1; k < Castle_View::kParts; ++k) {
        ASSERT_TRUE(design(k, 2));
        ASSERT_TRUE(closeDesigns());
    }
    EXPECT_EQ(done()->getOpacity(), 0) << "not before the eighth";
    ASSERT_TRUE(design(8, 2));
    EXPECT_EQ(done()->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("Sparkle 3.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 24);
    // tapDone waits only for the button's size, so the panels have to be still before it is
    // called.
    ASSERT_TRUE(advanceUntil([&] { return !panelsMoving(); }, 2));
    ASSERT_TRUE(tapDone());
    EXPECT_TRUE(Castle_View_setting->isFanOpen());
    EXPECT_EQ(done()->getOpacity(), 0);
    harness->advance(2.95);
    EXPECT_EQ(done()->getOpacity(), 255) << "back 2.9 s after the tap";
    // Nearly 4 s after the tap each part must be back at its starting height, or a replay would
    // begin from a shifted castle.
    harness->advance(1);
    for (int i = 1; i <= Castle_View::kCastleParts; ++i)
        EXPECT_NEAR(part(i)->getPositionY(), starts[static_cast<size_t>(i)].y, 0.01f) << "part " << i;
    eng::Node* home = picture("Btn_Menu.png")->getParent();
    // Taken after the first finale, so a replay that adds a second pulse to the home button shows
    // up as a higher count.
    const size_t pulses = home->getNumberOfRunningActions();
    ASSERT_TRUE(tapDone()) << "a replay";
    EXPECT_EQ(home->getNumberOfRunningActions(), pulses) << "the home button keeps one pulse";
    harness->advance(0.5);
    // Half a second into the replay part 1 may be above its start but not more than 1 below it.
    EXPECT_GT(part(1)->getPositionY(), starts[1].y - 1);
    harness->advance(4);
    for (int i = 1; i <= Castle_View::kCastleParts; ++i)
        EXPECT_NEAR(part(i)->getPositionY(), starts[static_cast<size_t>(i)].y, 0.01f) << "part " << i;
    EXPECT_TRUE(Castle_View_setting->isFanOpen());
}

TEST_F(Castle_ViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Castle_View::createScene());
}

}  // namespace
