#include "eng/media/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "eng/base/Log.h"

namespace eng {

struct SdlAudioBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

Mix_Music* asMusic(void* p) {
    return static_cast<Mix_Music*>(p);
}

int mixerVolume(float volume) {
    return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf("no audio device (%s); sounds are only recorded", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf("the audio device cannot be opened (%s); sounds are only recorded", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->m_channels.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    stopMusic();
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music -----------------------------------------------------------------------------------

void SdlAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    stopMusic();
    if (path.empty()) return;  // the engine has reported the missing file
    // Read by content, not by the name's extension: a file called ".mp3" may hold any format.
    // The mixer does not free the stream when it fails to decode it, so the stream is ours to close;
    // music keeps reading from it while it plays.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 0) : nullptr;
    if (!music) {
        if (rw) SDL_RWclose(rw);
        if (m_undecodable.insert(path).second)
            logf("music \"%s\" cannot be decoded (%s); it stays silent", file.c_str(), Mix_GetError());
        return;
    }
    m_music = music;
    m_musicStream = rw;
    Mix_PlayMusic(music, loop ? -1 : 0);
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(asMusic(m_music));
    if (m_musicStream) SDL_RWclose(static_cast<SDL_RWops*>(m_musicStream));
    m_music = nullptr;
    m_musicStream = nullptr;
}

bool SdlAudioBackend::isMusicPlaying() const {
    return m_music && Mix_PlayingMusic() != 0;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

// --- effects ---------------------------------------------------------------------------------

SdlAudioBackend::Chunk* SdlAudioBackend::chunkFor(const std::string& file, const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);  // the mixer leaves it open when it cannot decode it
    if (!chunk) {
        if (m_undecodable.insert(path).second)
            logf("sound \"%s\" cannot be decoded (%s); it stays silent", file.c_str(), Mix_GetError());
        return nullptr;
    }
    auto& slot = m_chunks[path];
    slot = std::make_unique<Chunk>();
    slot->chunk = chunk;
    return slot.get();
}

void SdlAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
    chunkFor(file, path);
}

void SdlAudioBackend::unloadEffect(const std::string& /*file*/, const std::string& path) {
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (size_t ch = 0; ch < m_channels.size(); ++ch) {
        if (Mix_GetChunk(static_cast<int>(ch)) == it->second->chunk) {
            Mix_HaltChannel(static_cast<int>(ch));
            m_channels[ch] = Channel{};
        }
    }
    m_chunks.erase(it);
}

void SdlAudioBackend::playEffect(unsigned int id, const std::string& file, const std::string& path,
                                 const EffectParams& params) {
    Chunk* chunk = chunkFor(file, path);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk->chunk, params.loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= m_channels.size()) return;  // every channel is busy
    m_channels[static_cast<size_t>(ch)] = Channel{id, params.gain};
    applyVolume(ch);
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(ch, left, right);  // also clears the panning of the channel's previous effect
}

int SdlAudioBackend::channelOf(unsigned int id) const {
    if (id == 0) return -1;
    for (size_t ch = 0; ch < m_channels.size(); ++ch)
        if (m_channels[ch].id == id) return static_cast<int>(ch);
    return -1;
}

void SdlAudioBackend::applyVolume(int channel) const {
    Mix_Volume(channel, mixerVolume(m_channels[static_cast<size_t>(channel)].gain * m_effectsVolume));
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channels[static_cast<size_t>(ch)] = Channel{};
}

bool SdlAudioBackend::isEffectPlaying(unsigned int id) const {
    int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(m_channels.begin(), m_channels.end(), Channel{});
}

void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    for (size_t ch = 0; ch < m_channels.size(); ++ch)
        if (m_channels[ch].id != 0) applyVolume(static_cast<int>(ch));
}

}  // namespace eng
