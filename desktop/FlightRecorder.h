#pragma once

#include <cstdint>
#include <string>

#include "HostEvent.h"
#include "engine/input/EventDispatcher.h"

namespace eng {
class Director;
}

namespace zerav {

// Every run's own reproduction, for bug reports. It keeps, in <data>/flight/, the run's seed and
// date, a copy of the saved files as the run found them (start/), and the input of the last ten
// minutes of game time, stamped by game step as InputRecorder writes it, in one-minute pieces
// on disk (so a crash loses nothing already heard; older pieces are deleted). On a fatal
// signal, on F12 and when the player quits from an exit dialog it writes flight/flight.txt: an
// input script that replays the run headless, from the copy of the saved files, to the same
// state. A previous run's written record is moved to flight.prev/ when a run starts.
//
// One at a time per process (the signal handler reaches the running one).
class FlightRecorder {
public:
    // Ten minutes of game steps at 60 a second, in pieces of one minute.
    static constexpr uint64_t kKeptSteps = 10 * 60 * 60;
    static constexpr uint64_t kPieceSteps = 60 * 60;

    struct Run {
        std::string dataDir;
        uint32_t seed = 0;
        // yyyymmdd the game's clock showed.
        int date = 0;
    };

    FlightRecorder() = default;
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;
    ~FlightRecorder() { stop(); }

    // Before the game reads its saved files: sets up flight/ and copies them. False (logged)
    // when the directory cannot be written; the run goes on unrecorded.
    bool start(const Run& run);
    // Once the director runs (steps count from its current step).
    void attach(eng::Director& director);
    bool isStarted() const { return started_; }

    void input(const eng::EventDispatcher::QueuedInput& in);
    void hostEvent(HostEvent event);

    // Writes flight/flight.txt now; why goes into its header ("F12", "quit"). False (logged)
    // when it cannot be written.
    bool writeOut(const char* why);
    // Where writeOut writes.
    std::string scriptPath() const;

    // Catches SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL: the record is written, then the
    // signal takes its course.
    void catchFatalSignals();
    // Stops recording (the pieces stay on disk) and lets the signals go.
    void stop();

    // The bytes of input kept on disk now (the pieces).
    uint64_t keptBytes() const;

private:
    void line(const std::string& text);
    bool openPiece();

    bool started_ = false;
    eng::Director* director_ = nullptr;
    std::string dir_;
    uint64_t lastStep_ = 0;
    int fd_ = -1;
};

} // namespace zerav
