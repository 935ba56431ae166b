#pragma once
// The game's audio: one background music track and any number of sound effects, played through a
// replaceable back end (the SDL mixer in the window, RecordingAudioBackend in tests and headless).
// Files are asset names under the resource root. A missing file logs one line per name for the
// whole run and its calls stay silent; playEffect still returns a fresh id. Effect ids are never
// reused within the process, so stopping an old id can never stop a newer effect.
// Thread rules: engine thread only.
#include "eng/media/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace eng {

class AudioEngine {
public:
    /// Starts with a RecordingAudioBackend when `backend` is null.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);

    /// The process-wide instance the game uses.
    [[nodiscard]] static AudioEngine* getInstance();

    /// Replaces the back end (null installs a RecordingAudioBackend); the new one gets the current
    /// volumes. Returns the previous back end.
    std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& getBackend() const;

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    /// Clamped to 0..1 (NaN counts as 0).
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float getBackgroundMusicVolume() const;

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Clamped to 0..1 (NaN counts as 0).
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const;

private:
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::unordered_set<std::string> m_reportedMissing;
};

}  // namespace eng
