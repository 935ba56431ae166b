// The done button on its own: hidden until shown, its pulse, a tap that answers once, and the form
// that waits at scale 0, grows into its pulse, bounces away when hit and is shown again later.
#include "services/DoneButton.h"

#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

constexpr Vec2 kPlace{500, 400};

// Each test builds a button from its own numbers and feeds it the stage's touches; hits counts the
// taps that the button accepted.
class DoneButtonTest : public gptest::SceneTest {
protected:
    void open(const DoneButton::Numbers& numbers) {
        stage = MechanicStage::open(*harness);
        done = DoneButton(numbers);
        done.build(stage, kPlace);
        // The callback reads done through this, so it sees the button in its current state. It
        // returns true whether or not the button accepted, so only hits tells the two apart.
        stage->began = [this](Vec2 p) {
            hits += done.tap(p) ? 1 : 0;
            return true;
        };
    }
    [[nodiscard]] float scale() const { return done.sprite()->getScaleX(); }

    MechanicStage* stage = nullptr;
    DoneButton done;
    int hits = 0;
};

TEST_F(DoneButtonTest, HiddenUntilShownThenPulsingLowFirstAndAnsweringOnce) {
    open({.pulseLow = 1.3f, .answersOnce = true});
    EXPECT_EQ(done.sprite()->getFileName(), "Rv_DonePanel.png");
    EXPECT_FALSE(done.sprite()->isVisible());
    // No high scale was given, so the button rests at 1.5, the top of its pulse.
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    harness->tap(kPlace);
    EXPECT_EQ(hits, 0) << "hidden";
    done.show();
    // Half a pulse takes 0.5 s: 1.5 down to 1.3, then up to 1.5 again at 1.0 s.
    harness->advance(0.5);
    EXPECT_NEAR(scale(), 1.3f, 1e-3);
    harness->advance(0.5);
    EXPECT_NEAR(scale(), 1.5f, 1e-3);
    ASSERT_TRUE(tapNode(done.sprite()));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(done.sprite()->getNumberOfRunningActions(), 0) << "the pulse stops";
    EXPECT_EQ(done.sprite()->getOpacity(), 255) << "no bounce: not marked";
    // The button is still on screen and can be tapped, but with answersOnce set the second tap
    // must not count.
    ASSERT_TRUE(tapNode(done.sprite()));
    EXPECT_EQ(hits, 1) << "once";
}

TEST_F(DoneButtonTest, WaitingAtZeroItIsOutOfReachThenGrowsBouncesAwayWhenHitAndAnswersAgainOnceShown) {
    open({.pulseLow = 1,
          .answersOnce = true,
          .pulseHigh = 1.1f,
          .risesFirst = true,
          .picture = "Castle_Done_btn.png",
          .waitsAtZero = true,
          .bounce = 1.1f,
          .z = 10});
    eng::Sprite* button = done.sprite();
    EXPECT_EQ(button->getFileName(), "Castle_Done_btn.png");
    EXPECT_EQ(button->getLocalZOrder(), 10);
    EXPECT_TRUE(button->isVisible()) << "on screen, at scale 0";
    EXPECT_EQ(scale(), 0);
    EXPECT_FALSE(harness->reach(button)) << "a child cannot touch it";
    harness->tap(kPlace);
    EXPECT_EQ(hits, 0);

    done.show();
    harness->advance(0.5);
    EXPECT_NEAR(scale(), 1.1f, 1e-3) << "grows to the high scale first";
    harness->advance(0.5);
    EXPECT_NEAR(scale(), 1.0f, 1e-3);
    // A quarter second on, the button is in the middle of its pulse, so the hit does not depend on
    // a resting scale.
    harness->advance(0.25);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(button->getOpacity(), DoneButton::kUsedOpacity);
    harness->advance(0.3 - 1.0 / 60);  // the tap held its finger down a frame
    EXPECT_NEAR(scale(), 1.1f, 1e-3);
    // This stops one frame short of the bounce's end at 0.6 s, hence the wider tolerance. The step
    // that follows finishes the bounce and drops the scale to 0.
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_NEAR(scale(), 1.0f, 0.01) << "back to 1";
    harness->step();
    EXPECT_EQ(scale(), 0) << "and at once out of reach again";
    harness->tap(kPlace);
    EXPECT_EQ(hits, 1);

    // Showing again clears both marks of the earlier hit: the used opacity and the refusal to
    // answer.
    done.show();
    EXPECT_EQ(button->getOpacity(), 255);
    harness->advance(1);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(hits, 2) << "shown again, it answers again";
}

}  // namespace
