// The SDL mixer back end on SDL's silent "dummy" driver: ids map to channels, stop by id touches
// only that effect, stop all ends them all, an undecodable file is silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "eng/media/SdlAudioBackend.h"
#include "engine/TestSupport.h"

using eng::EffectParams;
using eng::SdlAudioBackend;

namespace {

/// A short mono 16-bit WAV of silence.
void writeWav(const std::string& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples) * 2;
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (int i = 0; i < samples; ++i) u16(0);
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeWav(m_dir.file("tap.mp3"), 2205);  // the game's names say .mp3; the mixer reads the content
        std::ofstream(m_dir.file("noise.mp3")) << "not a sound";
        m_backend = SdlAudioBackend::open();
        if (!m_backend) GTEST_SKIP() << "no dummy audio driver on this machine";
    }

    EffectParams looping() const {
        EffectParams p;
        p.loop = true;
        return p;
    }

    gptest::TempDir m_dir;
    gptest::LogCapture m_log;
    std::unique_ptr<SdlAudioBackend> m_backend;
};

TEST_F(SdlAudioBackendTest, StopByIdStopsOnlyThatEffect) {
    m_backend->playEffect(1, "tap.mp3", m_dir.file("tap.mp3"), looping());
    m_backend->playEffect(2, "tap.mp3", m_dir.file("tap.mp3"), looping());
    EXPECT_TRUE(m_backend->isEffectPlaying(1));
    EXPECT_TRUE(m_backend->isEffectPlaying(2));
    m_backend->stopEffect(1);
    m_backend->stopEffect(99);  // unknown ids are ignored
    EXPECT_FALSE(m_backend->isEffectPlaying(1));
    EXPECT_TRUE(m_backend->isEffectPlaying(2));
    // A later effect may take id 1's channel; stopping 1 again must leave it alone.
    m_backend->playEffect(3, "tap.mp3", m_dir.file("tap.mp3"), looping());
    m_backend->stopEffect(1);
    EXPECT_TRUE(m_backend->isEffectPlaying(3));
}

TEST_F(SdlAudioBackendTest, StopAllEndsEveryEffect) {
    for (unsigned int id = 1; id <= 5; ++id)
        m_backend->playEffect(id, "tap.mp3", m_dir.file("tap.mp3"), looping());
    m_backend->setEffectsVolume(0.5f);
    m_backend->pauseAllEffects();
    m_backend->resumeAllEffects();
    m_backend->stopAllEffects();
    for (unsigned int id = 1; id <= 5; ++id) EXPECT_FALSE(m_backend->isEffectPlaying(id)) << id;
}

TEST_F(SdlAudioBackendTest, MusicPlaysUntilStopped) {
    m_backend->playMusic("tap.mp3", m_dir.file("tap.mp3"), true);
    m_backend->setMusicVolume(0.3f);
    EXPECT_TRUE(m_backend->isMusicPlaying());
    m_backend->stopMusic();
    EXPECT_FALSE(m_backend->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MissingOrUndecodableSoundsAreSilent) {
    m_backend->playEffect(1, "gone.mp3", "", looping());  // the engine logged the missing file
    EXPECT_FALSE(m_backend->isEffectPlaying(1));
    EXPECT_TRUE(m_log.lines().empty());
    for (unsigned int id = 2; id <= 3; ++id)
        m_backend->playEffect(id, "noise.mp3", m_dir.file("noise.mp3"), looping());
    EXPECT_FALSE(m_backend->isEffectPlaying(2));
    EXPECT_EQ(m_log.lines().size(), 1u);
    m_backend->playMusic("noise.mp3", m_dir.file("noise.mp3"), false);
    EXPECT_FALSE(m_backend->isMusicPlaying());
}

}  // namespace
