#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "HostEvent.h"
#include "InputScript.h"
#include "SceneCensus.h"
#include "engine/math/Vec2.h"

namespace eng {
class Director;
}

namespace zerav {

// Plays the game at random, as an impatient player would: taps (half of them on the centre of a
// widget a touch can reach, the rest anywhere), double taps, long presses, drags, two fingers,
// back keys, focus loss and trips to the background. Its input goes into the director's queue
// like a script's, so the recorder writes it down; its choices come from its own generator, so
// a seed gives the same run every time and the game's random numbers are left alone. It never
// begins a touch on a button that ends the program: a run lasts its frames.
class Monkey {
public:
    using HostEvents = std::function<void(HostEvent)>;

    explicit Monkey(uint32_t seed) : random_(seed) {}

    // Between frames: queues what is due now, planning the next gesture when the last one is
    // done. census is what the frame just drawn shows; hostEvents carries out focus and
    // background events.
    void act(eng::Director& director, const SceneCensus& census, const HostEvents& hostEvents);

    // How far it got, for the summary: "3 battles, 12 scenes, 940 gestures".
    std::string progress() const;

private:
    struct Step {
        ScriptCommand::Kind kind = ScriptCommand::Kind::Down; // Down, Move, Up, KeyBack or Host
        uint64_t tick = 0;
        int finger = 0;
        eng::Vec2 at;
        HostEvent event = HostEvent::FocusLost;
    };

    void plan(const SceneCensus& census);
    void planTap(eng::Vec2 at, uint64_t start, int finger = 0);
    void add(ScriptCommand::Kind kind, uint64_t tick, int finger = 0, eng::Vec2 at = {});
    void addHost(HostEvent event, uint64_t tick);
    // A point to begin a touch at: a reachable widget's centre or anywhere, never on a button
    // that ends the program; false when none is found.
    bool pickStart(const SceneCensus& census, eng::Vec2& at);
    eng::Vec2 anywhere();
    // 0 to n - 1.
    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

    // Fully defined by the standard: the same numbers on every platform.
    std::mt19937 random_;
    std::deque<Step> steps_;
    uint64_t tick_ = 0;
    uint64_t nextGesture_ = 0;
    // Seen last frame (compared only, never used): a change counts as a new one.
    const void* scene_ = nullptr;
    const void* battle_ = nullptr;
    int scenes_ = 0;
    int battles_ = 0;
    int gestures_ = 0;
};

} // namespace zerav
