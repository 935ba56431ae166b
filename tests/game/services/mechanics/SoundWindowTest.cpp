// The sound window on its own: a clip asked for on every frame starts at most once per window.
#include "services/mechanics/SoundWindow.h"

#include <gtest/gtest.h>

#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using gptest::MechanicStage;
using gptest::timesPlayed;

constexpr const char* kClip = "WaterClean.mp3";

class SoundWindowTest : public gptest::SceneTest {
protected:
    /// Asks for the clip on every frame for `seconds`.
    void askEveryFrame(SoundWindow& sound, double seconds) {
        const double end = harness->now() + seconds;
        while (harness->now() < end - 1e-9) {
            sound.play();
            harness->step();
        }
    }
};

TEST_F(SoundWindowTest, AClipAskedForOnEveryFrameStartsOncePerWindow) {
    MechanicStage* stage = MechanicStage::open(*harness);
    SoundWindow sound(stage, {kClip, 1.0f, false});
    askEveryFrame(sound, 3.5);  // starts at 0, 1, 2 and 3 s
    EXPECT_EQ(timesPlayed(*harness, kClip), 4u);
}

TEST_F(SoundWindowTest, TheWindowsEndCutsTheClipOnlyWhenTheNumbersSaySo) {
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "not cut");
        MechanicStage* stage = MechanicStage::open(*harness);
        SoundWindow sound(stage, {kClip, 1.59f, cut});
        EXPECT_TRUE(sound.play());
        EXPECT_TRUE(sound.isBusy());
        EXPECT_FALSE(sound.play());
        harness->advance(1.5);
        EXPECT_TRUE(harness->isEffectPlaying(kClip));
        EXPECT_TRUE(sound.isBusy());
        harness->advance(0.1);
        EXPECT_FALSE(sound.isBusy());
        EXPECT_EQ(harness->isEffectPlaying(kClip), !cut);
        harness->audio().stopAllEffects();
    }
}

TEST_F(SoundWindowTest, StopEndsTheClipAndReopensAtOnceAndRearmLetsItPlayOn) {
    MechanicStage* stage = MechanicStage::open(*harness);
    SoundWindow sound(stage, {kClip, 3.39f, false});
    ASSERT_TRUE(sound.play());
    const unsigned int first = sound.soundId();
    harness->advance(0.5);
    sound.stop();
    EXPECT_FALSE(harness->isEffectPlaying(kClip));
    EXPECT_TRUE(sound.play());
    EXPECT_NE(sound.soundId(), first);

    sound.rearm();
    EXPECT_TRUE(harness->isEffectPlaying(kClip));
    EXPECT_TRUE(sound.play());
    // The earlier windows' ends were cancelled: the latest window holds its full length.
    harness->advance(3.3);
    EXPECT_FALSE(sound.play());
    harness->advance(0.1);
    EXPECT_TRUE(sound.play());
    EXPECT_EQ(timesPlayed(*harness, kClip), 4u);
}

TEST_F(SoundWindowTest, ACutEndsTheClipButKeepsTheWindowAndNewNumbersWaitForItsEnd) {
    MechanicStage* stage = MechanicStage::open(*harness);
    SoundWindow sound(stage, {kClip, 2.0f, false});
    ASSERT_TRUE(sound.play());
    harness->advance(0.5);
    sound.cutKeepingWindow();
    EXPECT_FALSE(harness->isEffectPlaying(kClip));
    EXPECT_TRUE(sound.isBusy());
    EXPECT_FALSE(sound.play()) << "not before the window's end";

    // Another clip under the same window: it waits for the window the first one opened.
    sound.setNumbers({"sponge.mp3", 0.5f, false});
    harness->advance(1.4);
    EXPECT_FALSE(sound.play());
    harness->advance(0.1);
    EXPECT_TRUE(sound.play());
    EXPECT_TRUE(harness->isEffectPlaying("sponge.mp3"));
    harness->advance(0.5);
    EXPECT_TRUE(sound.play()) << "the new window is the new clip's";
    EXPECT_EQ(timesPlayed(*harness, kClip), 1u);
    EXPECT_EQ(timesPlayed(*harness, "sponge.mp3"), 2u);
}

TEST_F(SoundWindowTest, TheWindowGoesWithItsOwnersScene) {
    MechanicStage* stage = MechanicStage::open(*harness);
    {
        SoundWindow sound(stage, {kClip, 1.0f, true});
        ASSERT_TRUE(sound.play());
        MechanicStage::open(*harness);  // the owner's scene is replaced
        harness->advance(1.5);          // its window's end never fires
    }
    EXPECT_TRUE(harness->isEffectPlaying(kClip));
}

// A window without a clip keeps only the time (the scooter's tool 3 restarts its dust once a window).
TEST_F(SoundWindowTest, AWindowWithoutAClipOpensOncePerWindowAndPlaysNothing) {
    MechanicStage* stage = MechanicStage::open(*harness);
    SoundWindow silent(stage, {nullptr, 1.02f, false});
    const size_t mark = harness->soundMark();
    int opened = 0;
    const double end = harness->now() + 2.5;
    while (harness->now() < end - 1e-9) {
        opened += silent.play();
        harness->step();
    }
    EXPECT_EQ(opened, 3) << "at 0, 1.02 and 2.04 s";
    EXPECT_TRUE(harness->soundsSince(mark).empty());
    silent.stop();
    EXPECT_FALSE(silent.isBusy());
}

}  // namespace
