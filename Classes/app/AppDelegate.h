#pragma once

#include "analytics/Tracker.h"
#include "engine/app/Application.h"
#include "engine/base/Ref.h"

// The game's application: the host calls it at launch and when the app leaves or returns to the
// foreground. It keeps no game state; the analytics per-frame delegate is the only thing it holds.
class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    // Takes the analytics delegate off the scheduler.
    ~AppDelegate() override;

    eng::FrameBufferAttributes getFrameBufferAttributes() const override;
    // Sets the engine up, builds the logo scene and runs it. False when no view can be made or
    // the logo scene cannot be built.
    bool applicationDidFinishLaunching() override;
    // The frame loop stops, then analytics hears of it. Sound goes on; nothing is saved.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr const char* kWindowTitle = "My Game";
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;
    static constexpr double kFrameInterval = 1.0 / 60.0;

private:
    eng::RefPtr<analytics::TrackerDelegate> trackerDelegate_;
};
