/*
 * Plays music and effects by file name: resolve turns the name into a full path, and the current
 * AudioDevice does the rest. A name that cannot be resolved never reaches the device. setDevice
 * chooses the device; without one, the first use creates a RecordingAudioDevice.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioDevice.h"

namespace eng {

AudioEngine& AudioEngine::getInstance()
{
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device)
{
    // Silences the old device before it is replaced; its music is not carried over to the new one.
    if (device_) {
        device_->stopMusic();
        device_->stopAllEffects();
    }
    device_ = std::move(device);
}

AudioDevice& AudioEngine::getDevice()
{
    // Also the way back after setDevice was given null.
    if (!device_) {
        device_ = std::make_unique<RecordingAudioDevice>();
    }
    return *device_;
}

std::string AudioEngine::resolve(const std::string& filename)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    // insert reports true only for a new name, so each missing sound is warned about once, however
    // often it is requested.
    if (path.empty() && reportedMissing_.insert(filename).second) {
        ENG_LOGW("audio: sound not found: %s", filename.c_str());
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& filename, bool loop)
{
    std::string path = resolve(filename);
    if (path.empty()) {
        return;
    }
    if (!getDevice().playMusic(filename, path, loop)) {
        ENG_LOGW("audio: music cannot be played: %s", filename.c_str());
    }
}

void AudioEngine::stopBackgroundMusic()
{
    getDevice().stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return getDevice().isMusicPlaying();
}

int AudioEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan, float gain)
{
    std::string path = resolve(filename);
    if (path.empty()) {
        return 0;
    }
    // A pitch of zero or less would stall the effect for ever; treat it as "as recorded".
    if (!(pitch > 0.0f)) {
        // NaN ends up here too, since NaN > 0 is false.
        pitch = 1.0f;
    }
    // clamp would let NaN through, so it is replaced first.
    if (std::isnan(pan)) {
        pan = 0.0f;
    }
    if (std::isnan(gain)) {
        gain = 1.0f;
    }
    // A pan of -3 becomes -1, and a gain of 1.5 becomes 1.
    pan = std::clamp(pan, -1.0f, 1.0f);
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (!getDevice().playEffect(filename, path, loop, pitch, pan, gain)) {
        return 0;
    }
    // Ids advance only for effects the device accepted; 0 is the answer for a failure.
    return nextEffectId_++;
}

void AudioEngine::stopAllEffects()
{
    getDevice().stopAllEffects();
}

void AudioEngine::pauseAll()
{
    getDevice().pauseAll();
}

void AudioEngine::resumeAll()
{
    getDevice().resumeAll();
}

void AudioEngine::preloadEffect(const std::string& filename)
{
    std::string path = resolve(filename);
    // The path test comes first, so a missing file gets just the warning from resolve.
    if (!path.empty() && !getDevice().preload(filename, path)) {
        ENG_LOGW("audio: sound cannot be loaded: %s", filename.c_str());
    }
}

}  // namespace eng
