#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "HostEvent.h"
#include "engine/input/EventDispatcher.h"

namespace eng {
class Director;
}

namespace zerav {

// Writes the input of a run as a script that replays it (--record): every touch and back-key
// release queued and every focus, background and foreground event, with waits for the game
// steps in between. Other fingers than the mouse carry their id as a third number. The host
// hands it what it hears. Each line reaches the file as it is written, so that a run that
// crashes leaves the script that leads to the crash.
//
// Input is stamped by game step, not by frame: input queued when S steps have run is heard just
// before step S + 1, however many steps the frames of a window took. A headless replay runs one
// step a frame (the default fixed step, 1/60 s), so its waits count the same steps.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder() { finish(); }

    // Starts the script at the director's current frame; false (logged) when the file cannot
    // be written.
    bool start(eng::Director& director, const std::string& path);
    bool isStarted() const { return file_ != nullptr; }
    // One piece of input as it is queued.
    void input(const eng::EventDispatcher::QueuedInput& in);
    // An event carried out now (between frames).
    void hostEvent(HostEvent event);
    // Ends the script with the steps run since the last input and closes the file.
    void finish();

    // The script line of a piece of input, or empty for input a script does not replay (keys
    // other than the back key's release).
    static std::string lineFor(const eng::EventDispatcher::QueuedInput& in);

private:
    void waitUntilNow();
    void put(const std::string& line);

    eng::Director* director_ = nullptr;
    std::FILE* file_ = nullptr;
    uint64_t lastStep_ = 0;
};

} // namespace zerav
