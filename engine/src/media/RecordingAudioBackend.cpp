/*
 * Plays no sound: each call becomes an AudioRecord that is added to a list and shown to the
 * listener, if one is set. The music file, the ids of started effects and the paused flag are
 * updated before the record is made, so a listener sees the state after the call.
 */
#include "eng/media/RecordingAudioBackend.h"

#include <utility>

namespace eng {

void RecordingAudioBackend::record(AudioRecord r) {
    m_records.push_back(std::move(r));
    if (m_listener) m_listener(m_records.back());
}

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    // A missing file leaves no music playing, even if another piece was playing before; the record
    // still names the file.
    m_musicFile = path.empty() ? "" : file;
    record({AudioCall::PlayMusic, file, 0, loop, 0, path.empty()});
}

void RecordingAudioBackend::stopMusic() {
    m_musicFile.clear();
    record({AudioCall::StopMusic, ""});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record({AudioCall::MusicVolume, "", 0, false, volume});
}

void RecordingAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
    record({AudioCall::PreloadEffect, file, 0, false, 0, path.empty()});
}

void RecordingAudioBackend::unloadEffect(const std::string& file, const std::string& path) {
    record({AudioCall::UnloadEffect, file, 0, false, 0, path.empty()});
}

void RecordingAudioBackend::playEffect(unsigned int id, const std::string& file, const std::string& path,
                                       const EffectParams& params) {
    // A missing effect is recorded but does not count as playing. Looping or not, a started id
    // stays until stopEffect() or stopAllEffects() removes it.
    if (!path.empty()) m_playing.insert(id);
    record({AudioCall::PlayEffect, file, id, params.loop, params.gain, path.empty()});
}

void RecordingAudioBackend::stopEffect(unsigned int id) {
    m_playing.erase(id);
    record({AudioCall::StopEffect, "", id});
}

void RecordingAudioBackend::stopAllEffects() {
    m_playing.clear();
    record({AudioCall::StopAllEffects, ""});
}

void RecordingAudioBackend::pauseAllEffects() {
    m_effectsPaused = true;
    record({AudioCall::PauseAllEffects, ""});
}

void RecordingAudioBackend::resumeAllEffects() {
    m_effectsPaused = false;
    record({AudioCall::ResumeAllEffects, ""});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record({AudioCall::EffectsVolume, "", 0, false, volume});
}

}  // namespace eng
