#pragma once
// The sound back end of the window: SDL_mixer plays the music track and mixes effects on a pool of
// channels. Each effect id is tied to the channel it started on until that channel is taken by
// a later effect, so stopping an old id never stops whatever plays there now.
//
// Pitch is not supported by SDL_mixer and is ignored; pan and gain are applied per channel.
// A file that cannot be decoded logs one line per file and stays silent. Engine thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/media/AudioBackend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    /// Opens the audio device; null (and one log line) when there is none, so callers can fall
    /// back to a recording back end: AudioEngine::setBackend(SdlAudioBackend::open()).
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file, const std::string& path) override;
    void unloadEffect(const std::string& file, const std::string& path) override;
    void playEffect(unsigned int id, const std::string& file, const std::string& path,
                    const EffectParams& params) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    /// Whether the effect still sounds (its channel plays it and has not been taken over).
    [[nodiscard]] bool isEffectPlaying(unsigned int id) const;

private:
    struct Chunk;
    struct Channel {
        unsigned int id = 0;  ///< 0: nobody
        float gain = 1;
    };

    SdlAudioBackend() = default;
    Chunk* chunkFor(const std::string& file, const std::string& path);
    [[nodiscard]] int channelOf(unsigned int id) const;
    void applyVolume(int channel) const;

    std::map<std::string, std::unique_ptr<Chunk>> m_chunks;
    std::set<std::string> m_undecodable;
    std::vector<Channel> m_channels;
    void* m_music = nullptr;        // Mix_Music, kept opaque so this header needs no SDL
    void* m_musicStream = nullptr;  // SDL_RWops the music streams from
    float m_effectsVolume = 1;
};

}  // namespace eng
