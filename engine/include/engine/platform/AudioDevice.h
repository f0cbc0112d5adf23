#pragma once

#include <string>

namespace eng {

// What the audio front end plays through: one music stream and any number of effects. The front
// end resolves names before calling; `name` is the file as the game asked for it, `path` the
// file found on the search paths. Implementations: the SDL mixer device (engine_sdl) and the
// recording device (headless runs and tests). Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a music track in place of the current one; false when it cannot be played.
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // Starts an effect; pitch is a speed factor (1 = as recorded), pan from -1 (left) to 1 (right),
    // gain from 0 to 1. False when it cannot be played (no free channel, unreadable file).
    virtual bool playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;

    // Holds the music and every effect where they are (the app went to the background), and
    // lets them go on from there.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Loads a sound ahead of its first use; false when it cannot be loaded.
    virtual bool preload(const std::string& name, const std::string& path) = 0;
};

}  // namespace eng
