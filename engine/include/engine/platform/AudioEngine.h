#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/platform/AudioDevice.h"

namespace eng {

// The simple audio player: one background music track at a time and any number of one-shot
// effects. Names are content files found through FileUtils; a sound that cannot be found is
// logged once per name, counted as missing content, and not played. Plays through the device
// installed at start-up, or a RecordingAudioDevice when none was installed. Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs the device sounds go to (null puts a recording device back). Music and effects
    // of the previous device stop with it.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // The device in use, never null; not owned by the caller.
    AudioDevice& getDevice();

    // Replaces the music playing, if any. Nothing changes when the file cannot be found.
    void playBackgroundMusic(const std::string& filename, bool loop = true);
    // Stops the music; its data stays loaded for the next start.
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // Plays an effect once (or looping); pitch is a speed factor, pan -1 (left) to 1 (right),
    // gain 0 to 1 (out-of-range values are clamped). Returns an id > 0, or 0 when nothing plays.
    int playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();
    // Holds everything that plays where it is, and lets it go on (the app in the background).
    void pauseAll();
    void resumeAll();
    // Loads a sound ahead of its first use, so that the first play does not stall a frame.
    void preloadEffect(const std::string& filename);

private:
    AudioEngine() = default;
    // Full path of a sound, or empty (logged once per name, counted every time) when missing.
    std::string resolve(const std::string& filename);

    std::unique_ptr<AudioDevice> device_;
    std::set<std::string> reportedMissing_;
    int nextEffectId_ = 1;
};

}  // namespace eng
