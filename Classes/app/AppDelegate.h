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
    // The frame loop stops, the sound pauses, then analytics hears of it. Nothing is saved here:
    // the engine flushes the saved files' pending writes once this returns.
    void applicationDidEnterBackground() override;
    // The frame loop starts again, the sound resumes, analytics hears of it; a battle that was
    // running comes back under its pause overlay, so that the player resumes when ready.
    void applicationWillEnterForeground() override;
    // During a battle the pause overlay opens: the battle does not go on behind another window.
    void applicationDidLoseFocus() override;

    static constexpr const char* kWindowTitle = "My Game";
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;
    static constexpr double kFrameInterval = 1.0 / 60.0;

private:
    // Opens the pause overlay of the battle running now, as its pause button does, unless a
    // screen already covers the battle (story, pause, result, shop, exit dialog) or no battle runs.
    static void pauseRunningBattle();

    eng::RefPtr<analytics::TrackerDelegate> trackerDelegate_;
};
