#include "Host.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "Autoplay.h"
#include "FlightRecorder.h"
#include "InputRecorder.h"
#include "Invariants.h"
#include "Monkey.h"
#include "SceneCensus.h"
#include "ScriptRunner.h"
#include "data/DeviceClock.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/Settings.h"
#include "engine/render/SdlGraphics.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/NoDrawDevice.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"
#include "services/AppSettings.h"

namespace zerav {
namespace {

// Frames a headless run without --frames and without a script lasts (ten seconds).
constexpr int kDefaultHeadlessFrames = 600;
// Frames a monkey run without --frames lasts (five and a half minutes of play).
constexpr int kDefaultMonkeyFrames = 20000;
// The exit code of a run that broke an invariant.
constexpr int kInvariantBroken = 3;

using Clock = std::chrono::steady_clock;

// The random generator's own first seed: a run without --seed plays from it.
constexpr uint32_t kDefaultSeed = 5489u;

// The fit the run asked for (--fit), else the settings', else bars.
eng::ViewFit chosenFit(const HostOptions& options)
{
    std::string word = options.fit.empty() ? eng::Settings::getInstance().getString(kFitSettingKey, kDefaultFit)
                                           : options.fit;
    if (auto fit = eng::parseViewFit(word)) {
        return *fit;
    }
    ENG_LOGW("zerav: settings: %s is \"%s\", neither exact nor bars; bars it is", kFitSettingKey, word.c_str());
    return eng::ViewFit::Bars;
}

// The SDL device behind the view (a headless run that draws no frames wraps it).
eng::GraphicsDevice* sdlView(eng::Director& director)
{
    eng::GraphicsDevice* view = director.getGraphicsDevice();
    if (auto* quiet = dynamic_cast<eng::NoDrawDevice*>(view)) {
        return &quiet->inner();
    }
    return view;
}

void applyFit(eng::Director& director, eng::ViewFit fit)
{
    if (eng::GraphicsDevice* view = sdlView(director)) {
        eng::setSdlViewFit(*view, fit, director.getDesignResolutionSize());
        ENG_LOGI("zerav: view %d x %d, fit %s", view->getWidth(), view->getHeight(), eng::viewFitName(fit));
    }
}

void logStartup(Clock::time_point started)
{
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    ENG_LOGI("zerav: first frame after %.1f ms", ms);
}

// What both kinds of run share once the view is up: launch, the frame loop, the script, the
// recorder, the monkey and the invariants.
class Loop {
public:
    Loop(const HostOptions& options, eng::Application& app, std::string dataDir = {}) : options_(options), app_(app)
    {
        if (options_.monkeySeed) {
            monkey_.emplace(*options_.monkeySeed);
        }
        if (options_.autoplay) {
            Autoplay::Settings s;
            s.mode = options_.autoplayMode;
            s.levels = options_.autoplayLevels;
            s.reportFile = options_.autoplayReport;
            s.dataDir = std::move(dataDir);
            autoplay_.emplace(std::move(s));
        }
    }

    bool prepare()
    {
        // Set before the game reads it (the start-up's daily checks).
        DeviceClock::setDate(options_.date);
        if (!eng::ui::FontRenderer::getDefault()) {
            eng::ui::FontRenderer::setDefault(std::shared_ptr<eng::ui::FontRenderer>(eng::ui::createSdlFontRenderer()));
        }
        if (auto unknown = Invariants::firstUnknown(options_.ignored)) {
            std::string known;
            for (const std::string& name : Invariants::names()) {
                known += " " + name;
            }
            ENG_LOGE("zerav: --ignore: there is no invariant \"%s\" (there are:%s)", unknown->c_str(), known.c_str());
            return false;
        }
        if (!options_.scriptFile.empty()) {
            if (!runner_.load(options_.scriptFile)) {
                return false;
            }
            scripted_ = true;
        }
        return true;
    }

    // Before the game reads its saved files.
    void startFlight(const std::string& dataDir, uint32_t seed)
    {
        FlightRecorder::Run run;
        run.dataDir = dataDir;
        run.seed = seed;
        run.date = options_.date != 0 ? options_.date : DeviceClock::today();
        if (flight_.start(run)) {
            flight_.catchFatalSignals();
        }
    }

    bool launch(eng::Director& director)
    {
        director.setApplication(&app_);
        flight_.attach(director);
        if (!app_.applicationDidFinishLaunching()) {
            ENG_LOGE("zerav: the application did not start");
            return false;
        }
        if (options_.monkeySeed || options_.invariants) {
            invariants_.emplace(director);
            invariants_->ignore(options_.ignored);
            invariants_->start();
            census_ = takeCensus(director);
        }
        if (!options_.recordFile.empty()) {
            recorder_.start(director, options_.recordFile);
        }
        director.getEventDispatcher().setQueueObserver([this](const eng::EventDispatcher::QueuedInput& in) {
            recorder_.input(in);
            flight_.input(in);
            if (!in.isTouch && in.key == eng::KeyCode::F12 && in.pressed) {
                flight_.writeOut("F12");
            }
            if (invariants_) {
                invariants_->input(in, census_);
            }
        });
        runner_.setHostEventHandler([this, &director](HostEvent event) { hostEvent(director, event); });
        runner_.runDue(director);
        return true;
    }

    // Focus and background events from the script or the monkey: recorded, then carried out.
    void hostEvent(eng::Director& director, HostEvent event)
    {
        recorder_.hostEvent(event);
        flight_.hostEvent(event);
        if (invariants_) {
            invariants_->hostEvent(event);
        }
        deliverHostEvent(director, event);
        if (invariants_) {
            // The cancelled touches ran game code, which may have changed the scene.
            census_ = takeCensus(director);
        }
    }

    // After a frame (drawn, or passed in the background): checks it, feeds the script and the
    // monkey; false when the run is over.
    bool afterFrame(eng::Director& director, int framesRun, bool drawn)
    {
        runner_.frameDone();
        if (invariants_ && drawn) {
            census_ = takeCensus(director);
            if (auto broken = invariants_->afterFrame(census_)) {
                reportBroken(director, *broken);
                return false;
            }
        }
        // After a script (the way into a battle, say) the monkey takes over.
        if (monkey_ && drawn && (!scripted_ || runner_.finished())) {
            monkey_->act(director, census_, [this, &director](HostEvent event) { hostEvent(director, event); });
        }
        // The autoplay player likewise, once a script has ended; it sees every frame it plays.
        if (autoplay_ && drawn && (!scripted_ || runner_.finished())) {
            if (!invariants_) {
                census_ = takeCensus(director);
            }
            autoplay_->act(director, census_, [this, &director](HostEvent event) { hostEvent(director, event); });
            if (autoplay_->finished()) {
                return false;
            }
        }
        runner_.runDue(director);
        if (runner_.quitRequested() || director.isEnding()) {
            return false;
        }
        if (options_.frames > 0) {
            return framesRun < options_.frames;
        }
        return !(options_.headless && scripted_ && runner_.finished() && !monkey_ && !autoplay_);
    }

    bool shouldStartFrames(eng::Director& director) const { return !runner_.quitRequested() && !director.isEnding(); }
    // In the background only the script can bring the program back.
    bool canComeBack() const { return scripted_ && !runner_.finished() && !runner_.quitRequested(); }

    void finish(eng::Director& director)
    {
        director.getEventDispatcher().setQueueObserver(nullptr);
        recorder_.finish();
        // The player left through an exit dialog: what led here is worth keeping.
        if (eng::HostBridge::exitRequested()) {
            flight_.writeOut("quit");
        }
        flight_.stop();
        director.setApplication(nullptr);
    }

    // Once the saved files are on disk: the end-of-run invariants, and the monkey's summary.
    // Returns the exit code.
    int conclude(eng::Director& director, int framesRun, double seconds)
    {
        if (invariants_ && !broken_) {
            if (auto broken = invariants_->atEnd()) {
                reportBroken(director, *broken);
            }
        }
        if (monkey_ && !broken_) {
            double fps = seconds > 0 ? framesRun / seconds : 0;
            ENG_LOGI("monkey: %u: %d frames, no invariant broken%s; %s (%.0f frames a second)", *options_.monkeySeed,
                     framesRun, director.isEnding() ? ", the game ended itself" : "", monkey_->progress().c_str(), fps);
        }
        if (autoplay_) {
            autoplay_->conclude(seconds);
            if (autoplay_->stuck() && !broken_) {
                return 1;
            }
        }
        return broken_ ? kInvariantBroken : 0;
    }

    bool scripted() const { return scripted_; }

private:
    void reportBroken(eng::Director& director, const std::string& what)
    {
        broken_ = true;
        unsigned long long frame = director.getTotalFrames();
        if (options_.monkeySeed) {
            ENG_LOGE("monkey: %u frame %llu: %s", *options_.monkeySeed, frame, what.c_str());
        } else {
            ENG_LOGE("invariants: frame %llu: %s", frame, what.c_str());
        }
    }

    const HostOptions& options_;
    eng::Application& app_;
    ScriptRunner runner_;
    InputRecorder recorder_;
    FlightRecorder flight_;
    std::optional<Invariants> invariants_;
    std::optional<Monkey> monkey_;
    std::optional<Autoplay> autoplay_;
    SceneCensus census_;
    bool scripted_ = false;
    bool broken_ = false;
};

int runHeadless(const HostOptions& options, eng::Application& app, const std::string& dataDir,
                Clock::time_point started)
{
    Loop loop(options, app, dataDir);
    if (!loop.prepare()) {
        return 2;
    }
    eng::HeadlessOptions ho;
    ho.searchPaths = contentSearchPaths(options);
    ho.writableDir = dataDir;
    // The view's size: --window, else the settings' window size.
    eng::FileUtils::getInstance().setWritablePath(dataDir);
    eng::Settings::getInstance().reload();
    ho.width = options.windowWidth > 0 ? options.windowWidth : AppSettings::windowWidth();
    ho.height = options.windowHeight > 0 ? options.windowHeight : AppSettings::windowHeight();
    ho.fixedStep = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60;
    if (options.seed) {
        ho.seed = options.seed;
    } else if (options.monkeySeed) {
        // The game's own numbers follow the monkey's seed unless --seed says otherwise.
        ho.seed = options.monkeySeed;
    }
    // The monkey's frames are never looked at: textures are made, pixels are not drawn (a
    // script's shot draws its frame).
    ho.draw = !(options.noDraw || options.monkeySeed || options.autoplay);
    loop.startFlight(dataDir, ho.seed.value_or(kDefaultSeed));
    eng::HeadlessApp headless(ho);
    eng::Director& director = headless.director();
    if (!director.hasView()) {
        ENG_LOGE("zerav: no software view");
        return 1;
    }
    if (!loop.launch(director)) {
        return 1;
    }
    applyFit(director, chosenFit(options));
    int limit = options.frames > 0                    ? options.frames
                : options.monkeySeed                  ? kDefaultMonkeyFrames
                : loop.scripted() || options.autoplay ? INT_MAX
                                                      : kDefaultHeadlessFrames;
    int framesRun = 0;
    Clock::time_point firstFrame = Clock::now();
    if (loop.shouldStartFrames(director)) {
        while (framesRun < limit) {
            // As on a phone, no frame runs in the background; a script's waits go on meanwhile.
            bool drawn = director.isAnimating();
            if (drawn) {
                director.drawScene();
                if (++framesRun == 1) {
                    logStartup(started);
                    firstFrame = Clock::now();
                }
            } else if (!loop.canComeBack()) {
                ENG_LOGI("zerav: in the background with nothing left to bring it back; the run ends");
                break;
            }
            if (!loop.afterFrame(director, framesRun, drawn)) {
                break;
            }
        }
    }
    double seconds = std::chrono::duration<double>(Clock::now() - firstFrame).count();
    loop.finish(director);
    eng::BackgroundWriter::getInstance().shutdown();
    ENG_LOGI("zerav: %llu saved-file changes, %llu files written",
             static_cast<unsigned long long>(eng::BackgroundWriter::getInstance().getQueuedCount()),
             static_cast<unsigned long long>(eng::BackgroundWriter::getInstance().getWriteCount()));
    ENG_LOGI("zerav: %d frames run, %d missing content", framesRun, eng::FileUtils::getInstance().getMissingCount());
    int code = loop.conclude(director, framesRun, seconds);
    eng::HttpClient::getInstance().shutdown();
    return code;
}

int runWindowed(const HostOptions& options, eng::Application& app, const std::string& dataDir,
                Clock::time_point started)
{
    Loop loop(options, app);
    if (!loop.prepare()) {
        return 2;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths(contentSearchPaths(options));
    files.setWritablePath(dataDir);
    uint32_t seed = options.seed.value_or(kDefaultSeed);
    eng::Random::seed(seed);
    loop.startFlight(dataDir, seed);
    if (auto sound = eng::createSdlAudioDevice()) {
        eng::AudioEngine::getInstance().setDevice(std::move(sound));
    }
    eng::Director& director = eng::Director::getInstance();
    director.setFixedStep(options.fixedDt);
    director.setViewFactory([&options](const std::string& title, int width, int height) {
        eng::SdlWindowOptions w;
        w.title = title;
        w.width = options.windowWidth > 0 ? options.windowWidth : width;
        w.height = options.windowHeight > 0 ? options.windowHeight : height;
        w.resizable = true;
        return eng::createSdlWindowDevice(w);
    });
    eng::FrameBufferAttributes fb = app.getFrameBufferAttributes();
    ENG_LOGD("zerav: frame buffer asked for: rgba %d/%d/%d/%d depth %d stencil %d", fb.red, fb.green, fb.blue, fb.alpha,
             fb.depth, fb.stencil);

    if (!loop.launch(director)) {
        director.reset();
        return 1;
    }
    if (!director.hasView() && !director.createView("Zerav", 1280, 720)) {
        director.reset();
        return 1;
    }
    applyFit(director, chosenFit(options));
    // The event pump listens to the view's window.
    std::unique_ptr<eng::PlatformEvents> pump =
        eng::createSdlPlatformEvents(eng::getSdlWindow(*director.getGraphicsDevice()));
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
            if (running && loop.canComeBack()) {
                running = loop.afterFrame(director, framesRun, false);
            }
            continue;
        }
        auto frameStart = Clock::now();
        director.drawScene();
        if (++framesRun == 1) {
            logStartup(started);
        }
        running = loop.afterFrame(director, framesRun, true);
        // Vsync usually does the waiting; this keeps the pace without it. Uneven frames last
        // from a fifth of the interval (no game step) to four intervals (several steps).
        static constexpr double kUneven[] = {1.0, 0.2, 2.5, 0.3, 1.0, 4.0, 0.25, 1.6};
        double length = options.unevenFrames ? kUneven[framesRun % std::size(kUneven)] : 1.0;
        auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(director.getAnimationInterval() * length));
        if (running && Clock::now() < due) {
            std::this_thread::sleep_until(due);
        }
    }
    ENG_LOGI("zerav: %d frames run, %llu game steps", framesRun,
             static_cast<unsigned long long>(director.getTotalSteps()));
    loop.finish(director);
    eng::BackgroundWriter::getInstance().shutdown();
    eng::HttpClient::getInstance().shutdown();
    director.setPlatformEvents(nullptr);
    director.reset();
    pump.reset();
    eng::AudioEngine::getInstance().setDevice(nullptr);
    return 0;
}

} // namespace

int runHost(const HostOptions& options, eng::Application& app, Clock::time_point started)
{
    // Absolute, so that files under it are never taken for content names.
    std::error_code ec;
    std::string dataDir = std::filesystem::absolute(options.dataDir.empty() ? defaultDataDir() : options.dataDir, ec);
    HostOptions resolved = options;
    if (!resolved.contentDir.empty()) {
        resolved.contentDir = std::filesystem::absolute(resolved.contentDir, ec);
    }
    return options.headless ? runHeadless(resolved, app, dataDir, started)
                            : runWindowed(resolved, app, dataDir, started);
}

} // namespace zerav
