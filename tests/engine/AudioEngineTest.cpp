/*
 * Drives an AudioEngine over a back end that records calls instead of sounding them, and compares
 * what the engine reports with what reached the back end. A temporary directory with three small
 * files serves as the resource root during a test, so other names count as missing. The tests
 * play, stop and set volumes through the engine, then read the records through a raw pointer kept
 * by the fixture.
 */
#include "eng/media/AudioEngine.h"

#include "eng/base/FileUtils.h"
#include "eng/media/RecordingAudioBackend.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using eng::AudioCall;
using eng::AudioEngine;
using eng::RecordingAudioBackend;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"tap.mp3", "wow.mp3", "LEVEL SCREEN.mp3"})
            std::ofstream(m_dir.file(name)) << "tone";
        // The resource root belongs to a shared instance, so it is saved here and put back in
        // TearDown to keep later tests unaffected.
        m_oldRoot = eng::FileUtils::getInstance()->getResourceRoot();
        eng::FileUtils::getInstance()->setResourceRoot(m_dir.path());
    }
    void TearDown() override { eng::FileUtils::getInstance()->setResourceRoot(m_oldRoot); }

    gptest::TempDir m_dir;
    std::string m_oldRoot;
    // The engine below takes ownership, so this pointer is good only while the engine keeps this
    // back end. It must be declared before m_audio, which is initialised from it.
    RecordingAudioBackend* m_rec = new RecordingAudioBackend;
    AudioEngine m_audio{std::unique_ptr<eng::AudioBackend>(m_rec)};
};

TEST_F(AudioEngineTest, EffectIdsAreNeverReused) {
    std::set<unsigned int> ids;
    for (int i = 0; i < 50; ++i) ids.insert(m_audio.playEffect("tap.mp3"));
    AudioEngine other;  // another engine (or a swapped back end) must not restart the count
    for (int i = 0; i < 50; ++i) ids.insert(other.playEffect("tap.mp3"));
    // Ids must go on counting with no back end set; with three batches of 50, one repeated id
    // would leave the set short of 150.
    m_audio.setBackend(nullptr);
    for (int i = 0; i < 50; ++i) ids.insert(m_audio.playEffect("tap.mp3"));
    EXPECT_EQ(ids.size(), 150u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(AudioEngineTest, StopByIdStopsOnlyThatEffectAndStopAllStopsTheRest) {
    unsigned int a = m_audio.playEffect("tap.mp3");
    unsigned int b = m_audio.playEffect("wow.mp3", true);
    unsigned int c = m_audio.playEffect("tap.mp3");
    m_audio.stopEffect(b);
    m_audio.stopEffect(b + 1000);  // unknown ids are ignored
    EXPECT_EQ(m_rec->getPlayingEffects(), (std::vector<unsigned int>{a, c}));
    m_audio.stopAllEffects();
    EXPECT_TRUE(m_rec->getPlayingEffects().empty());

    // Records are in call order from 0, so index 1 is the second play.
    const eng::AudioRecord& play = m_rec->getRecords()[1];
    EXPECT_EQ(play.kind, AudioCall::PlayEffect);
    EXPECT_EQ(play.file, "wow.mp3");
    EXPECT_EQ(play.id, b);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(m_rec->getRecords().back().kind, AudioCall::StopAllEffects);
}

TEST_F(AudioEngineTest, MusicAndVolumes) {
    m_audio.playBackgroundMusic("LEVEL SCREEN.mp3", true);
    m_audio.setBackgroundMusicVolume(0.4f);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    EXPECT_EQ(m_rec->getMusicFile(), "LEVEL SCREEN.mp3");
    EXPECT_EQ(m_audio.getBackgroundMusicVolume(), 0.4f);
    m_audio.stopBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());

    m_audio.setEffectsVolume(3.0f);
    EXPECT_EQ(m_audio.getEffectsVolume(), 1.0f);
    m_audio.setEffectsVolume(-1.0f);
    EXPECT_EQ(m_audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(m_rec->getRecords().back().volume, 0.0f) << "the back end gets the clamped volume";
}

TEST_F(AudioEngineTest, MissingSoundLogsOnceAndIsSilent) {
    gptest::LogCapture logs;
    m_audio.preloadEffect("nothere.mp3");
    unsigned int first = m_audio.playEffect("nothere.mp3");
    unsigned int second = m_audio.playEffect("nothere.mp3");
    m_audio.playBackgroundMusic("nothere.mp3");
    // A missing file still gets a fresh id, so callers can pass it to stopEffect like any other.
    EXPECT_NE(first, second);
    EXPECT_FALSE(m_rec->isEffectPlaying(first));
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("nothere.mp3"), std::string::npos);
    EXPECT_NE(logs.lines()[0].find("silent"), std::string::npos);
    // The preload, both plays and the music call each reach the back end, marked silent, though
    // only the first was logged.
    ASSERT_EQ(m_rec->getRecords().size(), 4u);
    for (const eng::AudioRecord& r : m_rec->getRecords()) EXPECT_TRUE(r.silent);
    m_audio.playEffect("Tap.mp3");  // another name (case matters) gets its own line
    EXPECT_EQ(logs.lines().size(), 2u);
}

}  // namespace
