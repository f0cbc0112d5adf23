#include "engine/app/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/PlatformEvents.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

namespace eng {

Director& Director::getInstance()
{
    // Never destroyed: nodes released during exit still reach it.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() { installExitHook(); }

void Director::installExitHook()
{
    // The game's exit call ends the run after the current frame, not in the middle of it.
    HostBridge::setExitHook([this] { handleQuitRequest(); });
}
Director::~Director() = default;

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy)
{
    if (!(width > 0) || !(height > 0)) {
        ENG_LOGW("director: design resolution %gx%g is not valid; kept %gx%g", width, height, designSize_.width,
                 designSize_.height);
        return;
    }
    designSize_ = {width, height};
    if (renderer_) {
        renderer_->setDesignSize(designSize_);
    }
}

void Director::setFrameSize(float width, float height)
{
    if (width > 0 && height > 0) {
        frameSize_ = {width, height};
    }
}

Vec2 Director::convertFrameToDesign(Vec2 p) const
{
    return {p.x * designSize_.width / frameSize_.width, designSize_.height - p.y * designSize_.height / frameSize_.height};
}

void Director::setContentScaleFactor(float factor)
{
    if (!(factor > 0)) {
        ENG_LOGW("director: content scale factor %g is not valid; kept %g", factor, contentScaleFactor_);
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0)) {
        ENG_LOGW("director: animation interval %g is not valid; kept %g", seconds, animationInterval_);
        return;
    }
    animationInterval_ = seconds;
}

void Director::setGraphicsDevice(std::unique_ptr<GraphicsDevice> device)
{
    // Textures of the old device go while it still exists.
    TextureCache::getInstance().setDevice(device.get());
    renderer_.reset();
    device_ = std::move(device);
    if (device_) {
        renderer_ = std::make_unique<Renderer>(device_.get());
        renderer_->setDesignSize(designSize_);
        // Until the event pump reports the window's own size.
        setFrameSize(static_cast<float>(device_->getWidth()), static_cast<float>(device_->getHeight()));
    }
}

bool Director::createView(const std::string& title, int width, int height)
{
    if (!viewFactory_) {
        ENG_LOGE("director: no way to make a view here");
        return false;
    }
    auto device = viewFactory_(title, width, height);
    if (!device) {
        ENG_LOGE("director: the view \"%s\" %dx%d could not be made", title.c_str(), width, height);
        return false;
    }
    setGraphicsDevice(std::move(device));
    return true;
}

bool Director::isInTransition() const { return fade_ != nullptr; }

void Director::setRunning(RefPtr<Scene> scene)
{
    running_ = std::move(scene);
    eventDispatcher_.setSceneRoot(running_.get());
}

void Director::endScene(Scene* scene)
{
    if (!scene) {
        return;
    }
    RefPtr<Scene> keep(scene);
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        ENG_LOGW("director: runWithScene with no scene ignored");
        return;
    }
    if (running_) {
        ENG_LOGW("director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    RefPtr<Scene> keep(scene);
    ending_ = false;
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        fade_ = fade;
        setRunning(keep);
        fade->onEnter();
        fade->start(nullptr);
        return;
    }
    setRunning(keep);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        ENG_LOGW("director: replaceScene with no scene ignored");
        return;
    }
    if (!running_ && !fade_) {
        runWithScene(scene);
        return;
    }
    // The latest request wins; an earlier pending scene is dropped without having run.
    next_ = scene;
}

void Director::advanceSceneChange(float dt)
{
    if (fade_) {
        RefPtr<TransitionFade> fade(fade_);
        fade->advance(dt);
        if (!fade->isFinished()) {
            return;
        }
        fade_ = nullptr;
        // The fade has released the old scene; the new one entered at the half.
        RefPtr<Scene> in(fade->getInScene());
        setRunning(in);
        fade->onExit();
        fade->cleanup();
        if (in) {
            in->onEnterTransitionDidFinish();
        }
        fade = nullptr;
        // The old scene is gone: what it alone used goes too.
        TextureCache::getInstance().endSceneChange();
    }
    if (!next_) {
        return;
    }
    RefPtr<Scene> incoming = std::move(next_);
    next_ = nullptr;
    // The incoming scene was built just before it was asked for: what it loaded stays.
    TextureCache::getInstance().beginSceneChange();
    RefPtr<Scene> outgoing = running_;
    if (auto* fade = dynamic_cast<TransitionFade*>(incoming.get())) {
        if (outgoing) {
            outgoing->onExitTransitionDidStart();
        }
        fade_ = fade;
        setRunning(incoming);
        fade->onEnter();
        fade->start(outgoing.get());
        return;
    }
    endScene(outgoing.get());
    setRunning(incoming);
    outgoing = nullptr;  // the old scene goes before the new one enters
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
    TextureCache::getInstance().endSceneChange();
}

void Director::pause(const void* owner)
{
    if (!isPausedBy(owner)) {
        pausers_.push_back(owner);
    }
}

void Director::resume(const void* owner)
{
    pausers_.erase(std::remove(pausers_.begin(), pausers_.end(), owner), pausers_.end());
}

bool Director::isPausedBy(const void* owner) const
{
    return std::find(pausers_.begin(), pausers_.end(), owner) != pausers_.end();
}

void Director::end()
{
    ending_ = true;
    next_ = nullptr;
    RefPtr<Scene> scene = running_;
    if (fade_) {
        RefPtr<TransitionFade> fade(fade_);
        fade_ = nullptr;
        fade->finish();
        endScene(fade->getInScene());
    }
    setRunning(nullptr);
    endScene(scene.get());
    // The program ends here: whatever its scenes saved, to the last change, is on disk.
    BackgroundWriter::getInstance().flush();
}

void Director::startAnimation()
{
    animating_ = true;
    // The time spent stopped is not a frame, nor owed to the game.
    resetStep_ = true;
    accumulator_ = 0;
}

float Director::computeStep(std::chrono::steady_clock::time_point now)
{
    double step;
    if (fixedStep_ > 0) {
        step = fixedStep_;
    } else if (resetStep_) {
        step = animationInterval_;
    } else {
        step = std::chrono::duration<double>(now - lastFrame_).count();
        step = std::clamp(step, 0.0, kMaxFrameStep);
    }
    resetStep_ = false;
    lastFrame_ = now;
    return static_cast<float>(step);
}

int Director::takeSteps(double frameTime)
{
    const double interval = animationInterval_;
    accumulator_ += frameTime;
    const double whole = std::round(accumulator_ / interval);
    if (std::abs(accumulator_ - whole * interval) < kStepSnap * interval) {
        accumulator_ = whole * interval;
    }
    int steps = static_cast<int>(std::floor(accumulator_ / interval));
    if (steps >= kMaxStepsPerFrame) {
        // Behind by more than the bound: the game slows down, the backlog is dropped.
        steps = kMaxStepsPerFrame;
        accumulator_ = 0;
    } else {
        accumulator_ = std::max(0.0, accumulator_ - steps * interval);
    }
    return steps;
}

void Director::render(std::chrono::steady_clock::time_point* submitted)
{
    if (!renderer_) {
        return;
    }
    renderer_->beginFrame(Color4B{0, 0, 0, 255});
    if (running_) {
        // From the identity, clean: world transforms are recomputed only below a node that
        // changed. The fade draws the scene it shows and its cover.
        VisitContext root;
        root.dirty = false;
        running_->visit(*renderer_, root);
    }
    renderer_->endFrame();
    if (submitted) {
        *submitted = std::chrono::steady_clock::now();
    }
    device_->present();
}

void Director::redraw() { render(nullptr); }

void Director::drawScene()
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    deltaTime_ = computeStep(started);
    stepsThisFrame_ = takeSteps(deltaTime_);

    // 1. platform
    if (platform_) {
        platform_->poll(*this);
    }
    HttpClient::getInstance().poll();
    HostBridge::poll();

    // 2. input
    eventDispatcher_.dispatchQueued();

    // 3. game time, in whole steps
    const float step = getGameStep();
    for (int i = 0; i < stepsThisFrame_; ++i) {
        if (pausers_.empty()) {
            scheduler_.update(step);
            actionManager_.update(step);
        }
        advanceSceneChange(step);
        ++totalSteps_;
    }

    // 4. draw, 5. present
    const auto stepped = Clock::now();
    auto submitted = stepped;
    render(&submitted);
    const auto presented = Clock::now();
    frameTimes_.logic = std::chrono::duration<double>(stepped - started).count();
    frameTimes_.submit = std::chrono::duration<double>(submitted - stepped).count();
    frameTimes_.present = std::chrono::duration<double>(presented - submitted).count();
    ++totalFrames_;
}

void Director::handleFocusLost()
{
    eventDispatcher_.cancelAllTouches();
    if (application_) {
        application_->applicationDidLoseFocus();
    }
}

void Director::handleEnterBackground()
{
    eventDispatcher_.cancelAllTouches();
    if (application_) {
        application_->applicationDidEnterBackground();
    } else {
        stopAnimation();
    }
    // A program in the background may be ended without another word: what it saved is on disk.
    BackgroundWriter::getInstance().flush();
}

void Director::handleEnterForeground()
{
    if (application_) {
        application_->applicationWillEnterForeground();
    } else {
        startAnimation();
    }
}

void Director::reset()
{
    end();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.dispatchQueued();  // drains the queue: no listener is left to hear it
    eventDispatcher_.setSceneRoot(nullptr);
    eventDispatcher_.setQueueObserver(nullptr);
    setGraphicsDevice(nullptr);
    viewFactory_ = nullptr;
    platform_ = nullptr;
    application_ = nullptr;
    designSize_ = {1280, 720};
    frameSize_ = {1280, 720};
    contentScaleFactor_ = 1.0f;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    fixedStep_ = 0;
    resetStep_ = true;
    accumulator_ = 0;
    stepsThisFrame_ = 0;
    totalSteps_ = 0;
    pausers_.clear();
    ending_ = false;
    HostBridge::resetExitRequest();
    HostBridge::dropPendingPurchases();
    installExitHook();
    animating_ = true;
    totalFrames_ = 0;
    deltaTime_ = 0;
}

}  // namespace eng
