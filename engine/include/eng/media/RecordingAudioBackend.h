#pragma once
// An audio back end that plays nothing and remembers everything: every call in order, the music
// track and which effects count as playing. Tests read it; the headless run traces through it.
// Without sound data there is no duration, so an effect (looping or not) plays until it is
// stopped by id or by stopAllEffects, and music plays until stopMusic. A call for a missing file
// is recorded as silent and never counts as playing. Engine thread only.
#include "eng/media/AudioBackend.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {

enum class AudioCall {
    PlayMusic,
    StopMusic,
    MusicVolume,
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    EffectsVolume,
};

struct AudioRecord {
    AudioCall kind;
    std::string file;     // for music, effect, preload and unload calls
    unsigned int id = 0;  // for PlayEffect and StopEffect
    bool loop = false;
    float volume = 0;     // the volume for volume calls, the gain for PlayEffect
    bool silent = false;  // the file was missing
};

class RecordingAudioBackend : public AudioBackend {
public:
    using Listener = std::function<void(const AudioRecord& record)>;

    [[nodiscard]] const std::vector<AudioRecord>& getRecords() const { return m_records; }
    void clearRecords() { m_records.clear(); }
    /// Called with each record as it is made (the headless trace prints "sound FILE" from it).
    void setListener(Listener listener) { m_listener = std::move(listener); }

    [[nodiscard]] bool isEffectPlaying(unsigned int id) const { return m_playing.count(id) != 0; }
    /// Ascending ids.
    [[nodiscard]] std::vector<unsigned int> getPlayingEffects() const {
        return {m_playing.begin(), m_playing.end()};
    }
    [[nodiscard]] bool areEffectsPaused() const { return m_effectsPaused; }
    /// The file of the music playing now, or "".
    [[nodiscard]] const std::string& getMusicFile() const { return m_musicFile; }

    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return !m_musicFile.empty(); }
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

private:
    void record(AudioRecord r);

    std::vector<AudioRecord> m_records;
    Listener m_listener;
    std::set<unsigned int> m_playing;
    bool m_effectsPaused = false;
    std::string m_musicFile;
};

}  // namespace eng
