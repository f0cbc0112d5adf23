#include "AndroidApp.h"

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SdlAudio.h"
#include "engine/render/SdlGraphics.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"

namespace eng::android {
namespace {

// The game asks to leave; the activity is asked to end the application. When the Java side
// cannot be reached the call does nothing and the game carries on.
void installJavaExit(const ActivityCall& call)
{
    HostBridge::setExitHook([call] {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (!callActivity(env, call)) {
            ENG_LOGW("android: the activity could not be asked to end the application; the game carries on");
        }
    });
}

}  // namespace

int runApplication(Application& app, const ActivityCall& exitCall)
{
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (internal == nullptr) {
        ENG_LOGE("android: no internal storage: %s", SDL_GetError());
        return 1;
    }
    const std::string base = internal;
    // Android drops what a native library writes to stderr.
    if (!log::openFile(base + "/zerav.log")) {
        ENG_LOGW("android: cannot open %s/zerav.log", base.c_str());
    }
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({base + "/content"});
    files.setWritablePath(base);
    ui::FontRenderer::setDefault(std::shared_ptr<ui::FontRenderer>(ui::createSdlFontRenderer()));
    if (auto sound = createSdlAudioDevice()) {
        AudioEngine::getInstance().setDevice(std::move(sound));
    }

    Director& director = Director::getInstance();
    director.setViewFactory([](const std::string& title, int width, int height) {
        // The window always fills the screen on the phone; the size only tells SDL the shape.
        SdlWindowOptions w;
        w.title = title;
        w.width = width;
        w.height = height;
        w.resizable = false;
        return createSdlWindowDevice(w);
    });
    // Instead of the desktop's stop at the end of the frame.
    installJavaExit(exitCall);

    int code = 0;
    director.setApplication(&app);
    if (!app.applicationDidFinishLaunching()) {
        ENG_LOGE("android: the application did not start");
        code = 1;
    } else if (!director.hasView() && !director.createView("Zerav", 1280, 720)) {
        ENG_LOGE("android: no view");
        code = 1;
    }
    std::unique_ptr<PlatformEvents> pump;
    if (code == 0) {
        pump = createSdlPlatformEvents(getSdlWindow(*director.getGraphicsDevice()));
        director.setPlatformEvents(pump.get());
    }
    // The loop ends when SDL reports the activity gone (its quit event).
    while (code == 0 && pump && !director.isEnding()) {
        if (director.isAnimating()) {
            director.drawScene();  // paced by the display's vsync
        } else {
            // In the background: only watch for the way back.
            pump->poll(director);
            SDL_Delay(10);
        }
    }
    director.setApplication(nullptr);
    BackgroundWriter::getInstance().shutdown();
    HttpClient::getInstance().shutdown();
    director.setPlatformEvents(nullptr);
    director.reset();
    pump.reset();
    AudioEngine::getInstance().setDevice(nullptr);
    log::closeFile();
    return code;
}

}  // namespace eng::android
