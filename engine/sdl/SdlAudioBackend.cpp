#include "eng/media/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "eng/base/Log.h"

namespace eng {

namespace {

// SDL_mixer, with the many decoders it brings along, is loaded when a window opens the audio
// device: a headless run or a test, whose sounds are only recorded, never pays for loading it.
struct Mixer {
#define GP_MIXER_CALLS(X)                                                                               \
    X(OpenAudio)                                                                                        \
    X(AllocateChannels) X(CloseAudio) X(FreeChunk) X(FreeMusic) X(GetChunk) X(HaltChannel) X(HaltMusic) \
        X(LoadMUS_RW) X(LoadWAV_RW) X(Pause) X(PlayChannel) X(PlayMusic) X(Playing) X(PlayingMusic)     \
            X(Resume) X(SetPanning) X(Volume) X(VolumeMusic)
#define GP_MIXER_CALL(name) decltype(&Mix_##name) name = nullptr;
    GP_MIXER_CALLS(GP_MIXER_CALL)
#undef GP_MIXER_CALL
    bool loaded = false;
};

Mixer loadMixer() {
    Mixer m;
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) return m;
    bool all = true;
#define GP_MIXER_CALL(name)                                                                    \
    m.name = reinterpret_cast<decltype(&Mix_##name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    all = all && m.name;
    GP_MIXER_CALLS(GP_MIXER_CALL)
#undef GP_MIXER_CALL
#undef GP_MIXER_CALLS
    m.loaded = all;  // kept loaded for the rest of the run
    return m;
}

/// Loaded on first use, once; only an open back end uses its calls.
const Mixer& mixer() {
    static const Mixer loaded = loadMixer();
    return loaded;
}

}  // namespace

struct SdlAudioBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) mixer().FreeChunk(chunk);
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
    if (!mixer().loaded) {
        logf("the sound library cannot be loaded (%s); sounds are only recorded", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf("the audio device cannot be opened (%s); sounds are only recorded", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->m_channels.resize(static_cast<size_t>(mixer().AllocateChannels(kChannels)));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    mixer().HaltChannel(-1);
    stopMusic();
    m_chunks.clear();
    mixer().CloseAudio();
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
    Mix_Music* music = rw ? mixer().LoadMUS_RW(rw, 0) : nullptr;
    if (!music) {
        if (rw) SDL_RWclose(rw);
        if (m_undecodable.insert(path).second)
            logf("music \"%s\" cannot be decoded (%s); it stays silent", file.c_str(), SDL_GetError());
        return;
    }
    m_music = music;
    m_musicStream = rw;
    mixer().PlayMusic(music, loop ? -1 : 0);
}

void SdlAudioBackend::stopMusic() {
    mixer().HaltMusic();
    if (m_music) mixer().FreeMusic(asMusic(m_music));
    if (m_musicStream) SDL_RWclose(static_cast<SDL_RWops*>(m_musicStream));
    m_music = nullptr;
    m_musicStream = nullptr;
}

bool SdlAudioBackend::isMusicPlaying() const {
    return m_music && mixer().PlayingMusic() != 0;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    mixer().VolumeMusic(mixerVolume(volume));
}

// --- effects ---------------------------------------------------------------------------------

SdlAudioBackend::Chunk* SdlAudioBackend::chunkFor(const std::string& file, const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = rw ? mixer().LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);  // the mixer leaves it open when it cannot decode it
    if (!chunk) {
        if (m_undecodable.insert(path).second)
            logf("sound \"%s\" cannot be decoded (%s); it stays silent", file.c_str(), SDL_GetError());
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
        if (mixer().GetChunk(static_cast<int>(ch)) == it->second->chunk) {
            mixer().HaltChannel(static_cast<int>(ch));
            m_channels[ch] = Channel{};
        }
    }
    m_chunks.erase(it);
}

void SdlAudioBackend::playEffect(unsigned int id, const std::string& file, const std::string& path,
                                 const EffectParams& params) {
    Chunk* chunk = chunkFor(file, path);
    if (!chunk) return;
    int ch = mixer().PlayChannel(-1, chunk->chunk, params.loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= m_channels.size()) return;  // every channel is busy
    m_channels[static_cast<size_t>(ch)] = Channel{id, params.gain};
    applyVolume(ch);
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    mixer().SetPanning(ch, left, right);  // also clears the panning of the channel's previous effect
}

int SdlAudioBackend::channelOf(unsigned int id) const {
    if (id == 0) return -1;
    for (size_t ch = 0; ch < m_channels.size(); ++ch)
        if (m_channels[ch].id == id) return static_cast<int>(ch);
    return -1;
}

void SdlAudioBackend::applyVolume(int channel) const {
    mixer().Volume(channel, mixerVolume(m_channels[static_cast<size_t>(channel)].gain * m_effectsVolume));
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    mixer().HaltChannel(ch);
    m_channels[static_cast<size_t>(ch)] = Channel{};
}

bool SdlAudioBackend::isEffectPlaying(unsigned int id) const {
    int ch = channelOf(id);
    return ch >= 0 && mixer().Playing(ch) != 0;
}

void SdlAudioBackend::stopAllEffects() {
    mixer().HaltChannel(-1);
    std::fill(m_channels.begin(), m_channels.end(), Channel{});
}

void SdlAudioBackend::pauseAllEffects() {
    mixer().Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    mixer().Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    for (size_t ch = 0; ch < m_channels.size(); ++ch)
        if (m_channels[ch].id != 0) applyVolume(static_cast<int>(ch));
}

}  // namespace eng
