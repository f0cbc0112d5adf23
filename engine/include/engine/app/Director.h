#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace eng {

class Application;
class GraphicsDevice;
class PlatformEvents;
class Renderer;
class Scene;
class TransitionFade;

// How the design area is fitted to the window. Exact fit: stretched in x and y independently,
// no borders, no cropping, aspect ratio not kept.
enum class ResolutionPolicy { ExactFit };

// The director: owns the scheduler, the action manager and the event dispatcher, runs the
// scene (one at a time, changed directly or through a fade) and the frame loop. One for the
// program, never destroyed.
//
// One frame (drawScene), always in this order:
//   1. poll the platform: the event pump (touches, keys, window and app events),
//      HttpClient::poll() (HTTP replies run their callbacks here) and HostBridge::poll()
//      (the store's purchase answers);
//   2. dispatch the queued touches and keys to the listeners;
//   3. the game steps this frame calls for (none, one or several), each of exactly one frame
//      interval and each, in order:
//      a. unless paused: the scheduler (per-frame updates in registration order, then
//         timers), then the action manager (every running action one step);
//      b. advance the scene change: a pending scene replaces the running one, a running fade
//         moves on (fades go on while paused);
//   4. draw: the renderer's frame, the running scene visited from the identity transform,
//      the fade's black cover, end of frame;
//   5. present.
// Game time never advances by more than one frame interval at once, so that a rule timed
// shorter than a frame (a blast's brief trigger, a hit window) holds at any frame rate. The
// frame's time is the fixed step when one is set (headless runs), otherwise the measured time
// since the previous frame, clamped to kMaxFrameStep; the first frame, and the first after the
// frame loop starts again, take one frame interval. That time goes into an accumulator and the
// frame runs as many whole steps as it holds, at most kMaxStepsPerFrame: a very slow frame
// slows the game down instead of jumping it. A remainder within kStepSnap of a whole step is
// taken as that step, so that a frame time a hair off the interval (0.0166 for 1/60, a
// measured 16.5 ms) still runs one step a frame instead of skipping one now and then.
class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // Design resolution. The game places everything in design units; (0, 0) is the lower left.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // Under exact fit the whole design area is visible: both are the design size.
    Size getVisibleSize() const { return designSize_; }
    Size getWinSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The window's size in the units its mouse and touch events use (pixels, y down).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    // A window point (y down from the top left) to design coordinates (y up), by exact fit.
    Vec2 convertFrameToDesign(Vec2 framePoint) const;
    // Kept for the game's asset choices; the engine draws in design units whatever it is.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // The engine draws no frame statistics; the switch is kept so that start-up code can say so.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Seconds between frames the loop aims for (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // A fixed step in seconds for every frame (headless, scripted runs); 0 = measure the time.
    void setFixedStep(double seconds) { fixedStep_ = seconds > 0 ? seconds : 0; }
    double getFixedStep() const { return fixedStep_; }
    // Largest time a measured frame may take (a stall does not fast-forward the game).
    static constexpr double kMaxFrameStep = 0.1;
    // Most game steps one frame runs (0.1 s of game time at 60 steps a second).
    static constexpr int kMaxStepsPerFrame = 6;
    // How near a whole number of steps the accumulated time is taken as that number, as a
    // fraction of the frame interval.
    static constexpr double kStepSnap = 0.02;

    // The view: the graphics device the frame is drawn on. The director owns it.
    bool hasView() const { return device_ != nullptr; }
    void setGraphicsDevice(std::unique_ptr<GraphicsDevice> device);
    GraphicsDevice* getGraphicsDevice() const { return device_.get(); }
    // The renderer over the device; null without a view.
    Renderer* getRenderer() const { return renderer_.get(); }
    // The host says how a view is made on request (a window on the desktop); createView uses
    // it. False (logged) when there is no factory or it fails.
    using ViewFactory = std::function<std::unique_ptr<GraphicsDevice>(const std::string& title, int width, int height)>;
    void setViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }
    bool createView(const std::string& title, int width, int height);

    // The host's event pump (not owned; null for headless runs) and the application whose
    // background and foreground callbacks run (not owned; may be null).
    void setPlatformEvents(PlatformEvents* events) { platform_ = events; }
    PlatformEvents* getPlatformEvents() const { return platform_; }
    void setApplication(Application* app) { application_ = app; }
    Application* getApplication() const { return application_; }

    // Scenes. runWithScene starts the first scene at once (onEnter, onEnterTransitionDidFinish).
    // replaceScene makes the scene (or a TransitionFade holding it) the next one; the change
    // happens in step 3b of the coming game step, so the scene that asked finishes its callback in
    // one piece. The old scene leaves (onExitTransitionDidStart, onExit, clean-up) and the
    // director drops its reference. A replace asked for during a fade waits for the fade's end.
    // Null scenes are logged and ignored.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene running now: the fade while one runs.
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that replaces the running one at the next frame, if any.
    Scene* getNextScene() const { return next_.get(); }
    bool isInTransition() const;

    // Stops per-frame updates, timers and actions; drawing, touches, keys and fades go on.
    // A pause has an owner (any object's address): the director runs again only when every
    // owner that paused it has resumed, so no screen can resume what another one paused. An
    // owner pausing twice still needs one resume; resuming an owner that did not pause does
    // nothing. pause() and resume() without an owner are the director's own pair.
    void pause(const void* owner);
    void resume(const void* owner);
    void pause() { pause(this); }
    void resume() { resume(this); }
    bool isPaused() const { return !pausers_.empty(); }
    bool isPausedBy(const void* owner) const;
    // How many owners hold the pause now.
    size_t getPauseOwnerCount() const { return pausers_.size(); }

    // Asks the frame loop to stop; the running scene leaves and is released at once.
    void end();
    // True once end() was called, the window asked to quit or the game asked the host to end
    // the application (HostBridge::requestExit); the frame loop stops after the current frame.
    bool isEnding() const { return ending_; }

    // The frame loop stops (background) and starts again (foreground). While stopped, frames
    // are not drawn; only the platform is polled. The first frame after the start takes one
    // frame interval as its step.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One frame, in the order above.
    void drawScene();
    // Draws and presents the scene as it stands (steps 4 and 5 alone): no input, no game time.
    // For a shot of a run that does not draw its frames.
    void redraw();
    // Frames drawn since the start (or the last reset).
    uint64_t getTotalFrames() const { return totalFrames_; }
    // The time of the frame being run (seconds): measured or fixed, before it is cut into steps.
    float getDeltaTime() const { return deltaTime_; }
    // The length of one game step (the frame interval) and how many the current frame runs.
    float getGameStep() const { return static_cast<float>(animationInterval_); }
    int getStepsThisFrame() const { return stepsThisFrame_; }
    // Game steps run since the start (or the last reset); with getGameStep(), the game's clock.
    uint64_t getTotalSteps() const { return totalSteps_; }
    // Where the last frame's time went, in seconds: logic = platform, input, game steps and
    // scene change; submit = visiting the scene and handing the batches to the device; present =
    // the device's present (where a batching rasteriser fills the pixels).
    struct FrameTimes {
        double logic = 0;
        double submit = 0;
        double present = 0;
    };
    const FrameTimes& getLastFrameTimes() const { return frameTimes_; }

    // Called by the event pump.
    void handleQuitRequest() { ending_ = true; }
    // Focus lost cancels every claimed touch, then tells the application.
    void handleFocusLost();
    void handleFocusGained() {}
    // Background cancels every claimed touch, then tells the application (by default the
    // frame loop stops); foreground tells the application (by default the loop starts again).
    void handleEnterBackground();
    void handleEnterForeground();

    // Back to the state of a fresh program (tests and the headless runner): the scene leaves
    // and is released, listeners and queued input are dropped, pause and end are cleared, the
    // frame counter and the step go back to zero, view, pump and application are let go.
    void reset();

private:
    Director();
    ~Director();
    void installExitHook();
    // The frame's time, from the frame's start `now`.
    float computeStep(std::chrono::steady_clock::time_point now);
    // The whole steps the accumulated time holds (bounded); the rest is kept for later frames.
    int takeSteps(double frameTime);
    // Steps 4 and 5; the time the batches were handed over goes to submitted when given.
    void render(std::chrono::steady_clock::time_point* submitted);
    void advanceSceneChange(float dt);
    void setRunning(RefPtr<Scene> scene);
    void endScene(Scene* scene);

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;

    Size designSize_{1280, 720};
    Size frameSize_{1280, 720};
    float contentScaleFactor_ = 1.0f;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    double fixedStep_ = 0;
    bool resetStep_ = true;
    double accumulator_ = 0;
    int stepsThisFrame_ = 0;
    uint64_t totalSteps_ = 0;
    FrameTimes frameTimes_;
    std::chrono::steady_clock::time_point lastFrame_;

    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<Renderer> renderer_;
    ViewFactory viewFactory_;
    PlatformEvents* platform_ = nullptr;
    Application* application_ = nullptr;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    TransitionFade* fade_ = nullptr;  // == running_ while a fade runs

    std::vector<const void*> pausers_;
    bool ending_ = false;
    bool animating_ = true;
    uint64_t totalFrames_ = 0;
    float deltaTime_ = 0;
};

}  // namespace eng
