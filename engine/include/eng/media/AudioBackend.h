#pragma once
// What a sound back end must do for AudioEngine. The engine has already resolved each file: `file`
// is the name the game used, `path` its full path under the resource root, or "" when the file is
// missing (the engine has logged that; the back end stays silent but still counts the call).
// Effect ids come from the engine, are never reused and are unknown to the back end until played;
// an unknown id must be ignored. Volumes are already clamped to 0..1. Engine thread only.
#include <string>

namespace eng {

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;   // -1 left .. 1 right
    float gain = 1.0f;  // 0..1, times the effects volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void unloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void playEffect(unsigned int id, const std::string& file, const std::string& path,
                            const EffectParams& params) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
