/*
 * Brings the engine up at launch, shows the first scene, and stops and restarts frames and sound
 * as the app leaves and returns to the foreground. Launch keeps a fixed order: the settings are
 * read first because the window size and the analytics keys come from them, then come the view,
 * the font renderer, the per-frame analytics timer and the logo scene. Returning to the foreground
 * and losing focus both end in the same helper, which finds the battle through the running scene
 * instead of a stored pointer.
 */
#include "app/AppDelegate.h"

#include <memory>
#include <string>

#include "app/LogoScene.h"
#include "battle/GameLayer.h"
#include "data/DataManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"
#include "services/AppSettings.h"
#include "services/Audio.h"

namespace {

constexpr const char* kTrackerTimer = "analytics.mainloop";

}  // namespace

AppDelegate::~AppDelegate()
{
    // The scheduled lambda holds a bare pointer to the delegate, so the timer has to go before the
    // member lets the delegate go.
    if (trackerDelegate_) {
        eng::Director::getInstance().getScheduler().unschedule(kTrackerTimer, trackerDelegate_.get());
    }
}

eng::FrameBufferAttributes AppDelegate::getFrameBufferAttributes() const
{
    eng::FrameBufferAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::getInstance();
    AppSettings::readAll();
    // On the phone the host has made the view already; the desktop window is made here.
    if (!director.hasView() &&
        !director.createView(kWindowTitle, AppSettings::windowWidth(), AppSettings::windowHeight())) {
        ENG_LOGE("AppDelegate: no view could be made");
        return false;
    }
    if (!eng::ui::FontRenderer::getDefault()) {
        eng::ui::FontRenderer::setDefault(std::shared_ptr<eng::ui::FontRenderer>(eng::ui::createSdlFontRenderer()));
    }

    // With the delegate already set, a repeated launch call does not schedule the timer a second
    // time.
    if (!trackerDelegate_) {
        trackerDelegate_ = new analytics::TrackerDelegate();
        analytics::TrackerDelegate* delegate = trackerDelegate_.get();
        // The delegate's address is the timer's target; together with the name it is the key the
        // destructor unschedules by, so the two calls must stay in step.
        director.getScheduler().schedule([delegate](float dt) { delegate->mainloop(dt); }, delegate, 0,
                                         eng::Scheduler::kRepeatForever, 0, false, kTrackerTimer);
    }
    analytics::Tracker::start(AppSettings::analyticsAppKey().c_str(), AppSettings::analyticsChannel().c_str());

    director.setDisplayStats(false);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(kFrameInterval);

    eng::RefPtr<LogoScene> logo = LogoScene::create();
    Audio::getInstance();
    DataManager::getInstance().InitStoryShowedArray();
    if (!logo) {
        ENG_LOGE("AppDelegate: the logo scene could not be built");
        return false;
    }
    director.runWithScene(logo);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    eng::Director::getInstance().stopAnimation();
    Audio::getInstance()->pause();
    analytics::Tracker::applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    eng::Director::getInstance().startAnimation();
    Audio::getInstance()->resume();
    analytics::Tracker::applicationWillEnterForeground();
    pauseRunningBattle();
}

void AppDelegate::applicationDidLoseFocus() { pauseRunningBattle(); }

void AppDelegate::pauseRunningBattle()
{
    // A fade is not the battle yet (or no longer): nothing to pause.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // "game" is the name GameScene::createScene gives the battle layer. If it changed there alone,
    // the lookup would give null and the battle would no longer be paused.
    auto* battle = scene ? dynamic_cast<GameLayer*>(scene->getChildByName("game")) : nullptr;
    if (battle == nullptr) {
        return;
    }
    battle->pauseForInterruption();
}
