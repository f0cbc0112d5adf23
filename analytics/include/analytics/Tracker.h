#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace analytics {

// Our stand-in for the outside analytics service. It accepts every report the game makes,
// keeps them in order (for tests) and writes each as one line to the engine log. Nothing is
// sent anywhere.
class Tracker {
public:
    struct Call {
        std::string operation;  // "start", "event", "startLevel", ...
        std::string text;       // the arguments as one line
    };

    static void start(const char* appKey, const char* channel);
    // Once per frame with the frame time (not logged, only counted).
    static void mainloop(float dt);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    // label may be null.
    static void event(const char* name, const char* label);
    static void startLevel(const char* id);
    static void failLevel(const char* id);
    static void finishLevel(const char* id);
    static void buy(const char* item, int amount, double price);
    static void end();

    // Tests.
    static const std::vector<Call>& calls();
    static int mainloopFrames();
    static void reset();
};

// The per-frame delegate scheduled at start-up; forwards each frame's step to mainloop.
class TrackerDelegate : public eng::Ref {
public:
    void mainloop(float dt) { Tracker::mainloop(dt); }
};

}  // namespace analytics
