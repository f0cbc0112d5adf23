#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Director;
}

namespace zerav {

// Writes the input of a run as a script that replays it (--record): every touch and back-key
// release queued, with waits for the frames in between. Other fingers than the mouse carry
// their id as a third number.
class InputRecorder {
public:
    // Starts listening to the director's input queue.
    void start(eng::Director& director);
    // Stops listening and writes the script, ending with the frames run since the last input;
    // false (logged) when the file cannot be written.
    bool finish(eng::Director& director, const std::string& path);

private:
    void waitUntil(uint64_t frame);

    std::string text_;
    uint64_t lastFrame_ = 0;
};

}  // namespace zerav
