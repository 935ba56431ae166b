/*
 * Passes music and effect calls on to a replaceable back end, after looking up file paths and
 * holding volumes, pan and gain to their ranges. The engine keeps its own copy of both volumes, so
 * the getters answer from it and setBackend() can bring a new back end to the same levels. A null
 * back end is replaced by a recording one, so the methods use m_backend without a check.
 */
#include "eng/media/AudioEngine.h"

#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/media/RecordingAudioBackend.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

float clampVolume(float v) {
    // NaN fails the comparison and so becomes 0; 1.7 gives 1 and -0.2 gives 0.
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

std::unique_ptr<AudioBackend> orRecording(std::unique_ptr<AudioBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

// Process-wide, so an id stays unique even across engine instances and back-end swaps.
unsigned int nextEffectId() {
    static unsigned int last = 0;
    return ++last;
}

}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : m_backend(orRecording(std::move(backend))) {}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

std::unique_ptr<AudioBackend> AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Music and effects running on the old back end are not carried over, only the volumes are;
    // the caller owns the old one from here on.
    std::unique_ptr<AudioBackend> old = std::exchange(m_backend, orRecording(std::move(backend)));
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
    return old;
}

AudioBackend& AudioEngine::getBackend() const {
    return *m_backend;
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // insert().second is true just the first time a name is added, so a missing file is logged
    // once and not at each play.
    if (path.empty() && m_reportedMissing.insert(file).second) {
        logf("sound \"%s\" is missing from the resources; it stays silent", file.c_str());
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    m_backend->playMusic(file, resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    m_backend->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

float AudioEngine::getBackgroundMusicVolume() const {
    return m_musicVolume;
}

void AudioEngine::preloadEffect(const std::string& file) {
    m_backend->preloadEffect(file, resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Looks the path up directly, since resolve() would log a file that is missing.
    m_backend->unloadEffect(file, FileUtils::getInstance()->fullPathForFilename(file));
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is taken and returned even when the file is not found; the back end then gets an
    // empty path.
    unsigned int id = nextEffectId();
    EffectParams params{loop, pitch, std::clamp(pan, -1.0f, 1.0f), clampVolume(gain)};
    m_backend->playEffect(id, file, resolve(file), params);
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    m_backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    m_backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    m_backend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

float AudioEngine::getEffectsVolume() const {
    return m_effectsVolume;
}

}  // namespace eng
