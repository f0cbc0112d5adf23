#pragma once

#include <map>
#include <string>

#include <SDL_mixer.h>

#include "engine/platform/AudioDevice.h"

namespace eng {

// The audio device on SDL mixer. Sounds stay loaded once used (music included, so that a
// restart after a stop does not read the file again) until the device is destroyed. Pitch is
// not supported by the mixer and is ignored.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the sound device; false (logged) when none can be opened.
    bool open();
    ~SdlAudioDevice() override;

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    bool playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    bool preload(const std::string& name, const std::string& path) override;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    void close();

    bool subsystemUp_ = false;
    bool mixerOpen_ = false;
    bool pitchWarned_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

}  // namespace eng
