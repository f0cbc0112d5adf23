#pragma once

#include <memory>

#include "engine/platform/AudioDevice.h"

namespace eng {

// The SDL mixer audio device (in engine_sdl). Returns null, with a log line, when no sound
// device can be opened; the caller then keeps the recording device.
std::unique_ptr<AudioDevice> createSdlAudioDevice();

}  // namespace eng
