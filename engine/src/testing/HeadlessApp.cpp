/*
 * Drives the engine without a display, so that code can step frames, feed input and inspect the
 * result. The constructor resets the shared Director and then configures process-wide singletons:
 * the Director, the file paths, the audio device and the default font renderer. The destructor
 * resets the Director again and takes the audio device out. Because that state is shared, two
 * instances alive at once would overwrite each other's setup. Input calls only queue events or
 * forward to the Director; frames run through step(), which advance() and tap() build on.
 */
#include "engine/testing/HeadlessApp.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Scene.h"
#include "engine/testing/NoDrawDevice.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"

namespace eng {

// A step of zero or less falls back to 1/60 s. The value is kept in fixedStep_ as well, because
// advance() needs it when the Director reports no fixed step.
HeadlessApp::HeadlessApp(HeadlessOptions options) : fixedStep_(options.fixedStep > 0 ? options.fixedStep : 1.0 / 60.0)
{
    Director& d = Director::getInstance();
    d.reset();
    d.setFixedStep(fixedStep_);
    if (options.seed) {
        Random::seed(*options.seed);
    }

    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths(options.searchPaths);
    files.resetMissing();
    if (options.writableDir.empty()) {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/zerav-headless-XXXXXX";
        if (const char* made = ::mkdtemp(tmpl)) {
            writable_ = made;
            // Set to true only for a directory made here, which keeps the destructor from deleting
            // a caller's directory or /tmp itself.
            ownsWritable_ = true;
        } else {
            ENG_LOGE("headless: no temporary directory; writing under /tmp");
            writable_ = "/tmp";
        }
    } else {
        writable_ = options.writableDir;
    }
    files.setWritablePath(writable_);
    // Read back so that writable_ holds the path in the form FileUtils reports, which is also the
    // one the destructor removes.
    writable_ = files.getWritablePath();

    auto recorder = std::make_unique<RecordingAudioDevice>();
    // A plain pointer taken before the move: AudioEngine becomes the owner, and audio_ must not be
    // used once the destructor has replaced the device.
    audio_ = recorder.get();
    AudioEngine::getInstance().setDevice(std::move(recorder));

    // Texts measure and draw through it; it needs no display.
    if (!ui::FontRenderer::getDefault()) {
        ui::FontRenderer::setDefault(std::shared_ptr<ui::FontRenderer>(ui::createSdlFontRenderer()));
    }

    if (options.graphics) {
        auto device = createSdlHeadlessDevice(options.width, options.height);
        if (!device) {
            ENG_LOGE("headless: no software view; frames are not drawn");
        } else if (!options.draw) {
            device = std::make_unique<NoDrawDevice>(std::move(device));
        }
        d.setGraphicsDevice(std::move(device));
    }
}

// Reads back the current picture, or returns an empty vector without a device. When a NoDrawDevice
// is holding drawing back, drawing is switched on for a single redraw and then off again, so that
// the pixels exist without every stepped frame paying for them.
std::vector<uint8_t> drawnPixels(Director& director)
{
    GraphicsDevice* device = director.getGraphicsDevice();
    if (!device) {
        return {};
    }
    if (auto* quiet = dynamic_cast<NoDrawDevice*>(device); quiet && !quiet->isDrawing()) {
        quiet->setDrawing(true);
        director.redraw();
        quiet->setDrawing(false);
    }
    return device->readPixels();
}

std::vector<uint8_t> HeadlessApp::pixels() { return drawnPixels(director()); }

HeadlessApp::~HeadlessApp()
{
    Director::getInstance().reset();
    AudioEngine::getInstance().setDevice(nullptr);
    if (ownsWritable_) {
        std::error_code ec;
        // The error_code overload reports failure through ec; the throwing one could end the
        // program from inside a destructor.
        std::filesystem::remove_all(writable_, ec);
    }
}

Director& HeadlessApp::director() { return Director::getInstance(); }

// The end check is repeated per iteration, so a frame that ends the game also cancels the
// remaining ones. An iteration spent while animation is stopped still counts: step(5) in the
// background runs nothing and leaves nothing owed.
void HeadlessApp::step(int frames)
{
    Director& d = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // As in the host: while the frame loop is stopped (background) no frame runs, and once
        // the game has asked to end, none does.
        if (d.isEnding()) {
            return;
        }
        if (d.isAnimating()) {
            d.drawScene();
        }
    }
}

void HeadlessApp::advance(double seconds)
{
    // The frame that crosses the mark is run; a hair of tolerance absorbs float steps.
    const double fixed = director().getFixedStep();
    const double frame = fixed > 0 ? fixed : fixedStep_;
    // With 1/60 s frames, 0.11 s is 6.6 frames and runs 7, while 0.1 s runs 6 even if the division
    // lands slightly above 6.
    step(static_cast<int>(std::ceil(seconds / frame - 1e-6)));
}

void HeadlessApp::touchDown(int id, Vec2 at) { director().getEventDispatcher().queueTouch(TouchPhase::Began, id, at); }
void HeadlessApp::touchMove(int id, Vec2 at) { director().getEventDispatcher().queueTouch(TouchPhase::Moved, id, at); }
void HeadlessApp::touchUp(int id, Vec2 at) { director().getEventDispatcher().queueTouch(TouchPhase::Ended, id, at); }

// One frame runs between press and release, so the press is not queued together with its end. The
// release is only queued; the caller has to step again before expecting its effect.
void HeadlessApp::tap(Vec2 at)
{
    touchDown(0, at);
    step(1);
    touchUp(0, at);
}

void HeadlessApp::keyPress(KeyCode key) { director().getEventDispatcher().queueKey(key, true); }
void HeadlessApp::keyRelease(KeyCode key) { director().getEventDispatcher().queueKey(key, false); }

void HeadlessApp::focusLost() { director().handleFocusLost(); }
void HeadlessApp::enterBackground() { director().handleEnterBackground(); }
void HeadlessApp::enterForeground() { director().handleEnterForeground(); }

bool HeadlessApp::shot(const std::string& path)
{
    GraphicsDevice* device = director().getGraphicsDevice();
    if (!device) {
        ENG_LOGE("headless: no view to shoot for %s", path.c_str());
        return false;
    }
    return savePng(path, device->getWidth(), device->getHeight(), drawnPixels(director()));
}

std::string HeadlessApp::dumpTree() const { return dumpTreeJson(Director::getInstance().getRunningScene()); }

bool HeadlessApp::dumpTree(const std::string& path) const
{
    return FileUtils::writeFileAtomically(path, dumpTree());
}

}  // namespace eng
