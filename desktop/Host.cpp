#include "Host.h"

#include <climits>
#include <filesystem>
#include <memory>
#include <thread>

#include "InputRecorder.h"
#include "ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SdlAudio.h"
#include "engine/render/SdlGraphics.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"

namespace zerav {
namespace {

// Frames a headless run without --frames and without a script lasts (ten seconds).
constexpr int kDefaultHeadlessFrames = 600;

using Clock = std::chrono::steady_clock;

void logStartup(Clock::time_point started)
{
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    ENG_LOGI("zerav: first frame after %.1f ms", ms);
}

// What both kinds of run share once the view is up: launch, the frame loop, the script.
class Loop {
public:
    Loop(const HostOptions& options, eng::Application& app) : options_(options), app_(app) {}

    bool prepare()
    {
        if (!eng::ui::FontRenderer::getDefault()) {
            eng::ui::FontRenderer::setDefault(std::shared_ptr<eng::ui::FontRenderer>(eng::ui::createSdlFontRenderer()));
        }
        if (!options_.scriptFile.empty()) {
            if (!runner_.load(options_.scriptFile)) {
                return false;
            }
            scripted_ = true;
        }
        return true;
    }

    bool launch(eng::Director& director)
    {
        director.setApplication(&app_);
        if (!app_.applicationDidFinishLaunching()) {
            ENG_LOGE("zerav: the application did not start");
            return false;
        }
        if (!options_.recordFile.empty()) {
            recorder_.start(director);
        }
        runner_.runDue(director);
        return true;
    }

    // One frame drawn: feeds the script; false when the run is over.
    bool afterFrame(eng::Director& director, int framesRun)
    {
        runner_.frameDone();
        runner_.runDue(director);
        if (runner_.quitRequested() || director.isEnding()) {
            return false;
        }
        if (options_.frames > 0) {
            return framesRun < options_.frames;
        }
        return !(options_.headless && scripted_ && runner_.finished());
    }

    bool shouldStartFrames(eng::Director& director) const { return !runner_.quitRequested() && !director.isEnding(); }

    void finish(eng::Director& director)
    {
        if (!options_.recordFile.empty()) {
            recorder_.finish(director, options_.recordFile);
        }
        director.setApplication(nullptr);
    }

    bool scripted() const { return scripted_; }

private:
    const HostOptions& options_;
    eng::Application& app_;
    ScriptRunner runner_;
    InputRecorder recorder_;
    bool scripted_ = false;
};

int runHeadless(const HostOptions& options, eng::Application& app, const std::string& dataDir, Clock::time_point started)
{
    Loop loop(options, app);
    if (!loop.prepare()) {
        return 2;
    }
    eng::HeadlessOptions ho;
    ho.searchPaths = contentSearchPaths(options);
    ho.writableDir = dataDir;
    ho.fixedStep = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60;
    if (options.seed) {
        ho.seed = options.seed;
    }
    eng::HeadlessApp headless(ho);
    eng::Director& director = headless.director();
    if (!loop.launch(director)) {
        return 1;
    }
    int limit = options.frames > 0 ? options.frames : (loop.scripted() ? INT_MAX : kDefaultHeadlessFrames);
    int framesRun = 0;
    if (loop.shouldStartFrames(director)) {
        while (framesRun < limit) {
            director.drawScene();
            if (++framesRun == 1) {
                logStartup(started);
            }
            if (!loop.afterFrame(director, framesRun)) {
                break;
            }
        }
    }
    loop.finish(director);
    eng::BackgroundWriter::getInstance().shutdown();
    ENG_LOGI("zerav: %d frames run, %d missing content", framesRun, eng::FileUtils::getInstance().getMissingCount());
    eng::HttpClient::getInstance().shutdown();
    return 0;
}

int runWindowed(const HostOptions& options, eng::Application& app, const std::string& dataDir, Clock::time_point started)
{
    Loop loop(options, app);
    if (!loop.prepare()) {
        return 2;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths(contentSearchPaths(options));
    files.setWritablePath(dataDir);
    if (options.seed) {
        eng::Random::seed(*options.seed);
    }
    if (auto sound = eng::createSdlAudioDevice()) {
        eng::AudioEngine::getInstance().setDevice(std::move(sound));
    }
    eng::Director& director = eng::Director::getInstance();
    director.setFixedStep(options.fixedDt);
    director.setViewFactory([](const std::string& title, int width, int height) {
        eng::SdlWindowOptions w;
        w.title = title;
        w.width = width;
        w.height = height;
        return eng::createSdlWindowDevice(w);
    });
    eng::FrameBufferAttributes fb = app.getFrameBufferAttributes();
    ENG_LOGD("zerav: frame buffer asked for: rgba %d/%d/%d/%d depth %d stencil %d", fb.red, fb.green, fb.blue,
             fb.alpha, fb.depth, fb.stencil);

    if (!loop.launch(director)) {
        director.reset();
        return 1;
    }
    if (!director.hasView() && !director.createView("Zerav", 1280, 720)) {
        director.reset();
        return 1;
    }
    // The event pump listens to the view's window.
    std::unique_ptr<eng::PlatformEvents> pump = eng::createSdlPlatformEvents(eng::getSdlWindow(*director.getGraphicsDevice()));
    director.setPlatformEvents(pump.get());

    int framesRun = 0;
    bool running = loop.shouldStartFrames(director);
    while (running) {
        if (!director.isAnimating()) {
            // In the background: only watch for the way back (or a quit).
            if (pump) {
                pump->poll(director);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            running = !director.isEnding();
            continue;
        }
        auto frameStart = Clock::now();
        director.drawScene();
        if (++framesRun == 1) {
            logStartup(started);
        }
        running = loop.afterFrame(director, framesRun);
        // Vsync usually does the waiting; this keeps the pace without it.
        auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(director.getAnimationInterval()));
        if (running && Clock::now() < due) {
            std::this_thread::sleep_until(due);
        }
    }
    loop.finish(director);
    eng::BackgroundWriter::getInstance().shutdown();
    eng::HttpClient::getInstance().shutdown();
    director.setPlatformEvents(nullptr);
    director.reset();
    pump.reset();
    eng::AudioEngine::getInstance().setDevice(nullptr);
    return 0;
}

}  // namespace

int runHost(const HostOptions& options, eng::Application& app, Clock::time_point started)
{
    // Absolute, so that files under it are never taken for content names.
    std::error_code ec;
    std::string dataDir = std::filesystem::absolute(options.dataDir.empty() ? defaultDataDir() : options.dataDir, ec);
    HostOptions resolved = options;
    if (!resolved.contentDir.empty()) {
        resolved.contentDir = std::filesystem::absolute(resolved.contentDir, ec);
    }
    return options.headless ? runHeadless(resolved, app, dataDir, started) : runWindowed(resolved, app, dataDir, started);
}

}  // namespace zerav
