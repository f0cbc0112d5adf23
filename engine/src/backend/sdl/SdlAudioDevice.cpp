/*
 * Plays music and effects through SDL_mixer. open() brings up the SDL audio subsystem, the
 * decoders and the mixer in that order, and close() takes them down in reverse, guided by two
 * flags that record how far opening got. Play calls fetch their sound by path from one of two
 * caches, loading it on first use, and the cached pointers stay valid until close(). Music has its
 * single stream, while effects share a fixed set of channels.
 */
#include "SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/SdlAudio.h"

namespace eng {
namespace {

// Enough that rapid gunfire over explosions does not run out of voices.
constexpr int kEffectChannels = 32;
constexpr int kSampleRate = 44100;
// In sample frames: 1024 at 44100 Hz is about 23 ms of sound per buffer, which bounds how soon a
// new effect can be heard.
constexpr int kChunkSize = 1024;

}  // namespace

std::unique_ptr<AudioDevice> createSdlAudioDevice()
{
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->open()) {
        return nullptr;
    }
    return device;
}

bool SdlAudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_LOGW("audio: no sound device (%s); sounds are only recorded", SDL_GetError());
        return false;
    }
    // Set before the later steps, so that close() undoes the subsystem when one of them fails.
    subsystemUp_ = true;
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // A missing decoder does not stop the opening; other formats can still play.
    if ((Mix_Init(wanted) & MIX_INIT_MP3) == 0) {
        ENG_LOGW("audio: the mixer cannot decode mp3 (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        ENG_LOGW("audio: cannot open the sound device (%s); sounds are only recorded", Mix_GetError());
        close();
        return false;
    }
    mixerOpen_ = true;
    Mix_AllocateChannels(kEffectChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    ENG_LOGI("audio: mixer open on %s", driver ? driver : "?");
    return true;
}

SdlAudioDevice::~SdlAudioDevice()
{
    close();
}

void SdlAudioDevice::close()
{
    // Playback stops before the sounds are freed, and they are freed before the mixer closes. The
    // flags make a second call harmless: after a failed open() the destructor comes through here
    // again and finds nothing left to do.
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    for (auto& [path, music] : music_) {
        Mix_FreeMusic(music);
    }
    music_.clear();
    if (mixerOpen_) {
        Mix_CloseAudio();
        mixerOpen_ = false;
    }
    if (subsystemUp_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
    }
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A failure is not cached, so the next request for this path tries the file again and logs
    // again.
    if (!chunk) {
        ENG_LOGW("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

Mix_Music* SdlAudioDevice::musicFor(const std::string& path)
{
    auto it = music_.find(path);
    if (it != music_.end()) {
        return it->second;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        ENG_LOGW("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = music;
    return music;
}

bool SdlAudioDevice::playMusic(const std::string& name, const std::string& path, bool loop)
{
    Mix_Music* music = musicFor(path);
    if (!music) {
        return false;
    }
    // Mix_PlayMusic replaces what plays; 0 loops means once through.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        ENG_LOGW("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioDevice::stopMusic()
{
    Mix_HaltMusic();
}

bool SdlAudioDevice::isMusicPlaying() const
{
    // Paused music still counts as playing here; the mixer reports only whether music is active.
    return Mix_PlayingMusic() != 0;
}

bool SdlAudioDevice::playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                                float pan, float gain)
{
    if (pitch != 1.0f && !pitchWarned_) {
        pitchWarned_ = true;
        ENG_LOGD("audio: pitch is not supported by the mixer; played as recorded");
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return false;
    }
    // Volume and panning go on the channel before it starts, so no sample plays at the old ones.
    int channel = Mix_GroupAvailable(-1);
    // The group -1 takes in every channel. With none free the new effect is dropped; one already
    // sounding is not cut off.
    if (channel < 0) {
        ENG_LOGD("audio: all %d channels busy; %s dropped", kEffectChannels, name.c_str());
        return false;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan -1 gives left
    // 255 and right 0. The clamp above keeps both within a Uint8.
    auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ENG_LOGW("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioDevice::stopAllEffects()
{
    Mix_HaltChannel(-1);
}

void SdlAudioDevice::pauseAll()
{
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioDevice::resumeAll()
{
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

bool SdlAudioDevice::preload(const std::string& /*name*/, const std::string& path)
{
    // Fills the effect cache only; music is loaded by its first playMusic().
    return chunkFor(path) != nullptr;
}

}  // namespace eng
