#pragma once

namespace eng {

class Director;

// The host's event pump: reads what the window system has for the program and hands it to
// the director: touches and keys (queued for the frame's dispatch step, touch locations in
// design coordinates), quit, focus lost / gained, background / foreground, window resizes.
// Headless runs have no pump; their input is injected through the event dispatcher.
class PlatformEvents {
public:
    virtual ~PlatformEvents() = default;
    // Handles every pending event; called at the start of each frame and while the frame loop
    // is stopped (so that a return to the foreground is seen).
    virtual void poll(Director& director) = 0;
};

}  // namespace eng
