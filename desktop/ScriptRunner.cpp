/*
 * Steps through a list of input commands between frames and writes the pictures, trees and widget
 * lists they ask for. runDue carries out commands until a wait sets waiting_; frameDone takes one
 * off that count after each drawn frame, and at zero the next runDue goes on from next_. A quit
 * command stops the stepping for good until another script is loaded. The write functions depend
 * only on the director, so they work without a runner.
 */
#include "ScriptRunner.h"

#include <cstdio>

#include "SceneCensus.h"

#include "engine/testing/NoDrawDevice.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Widget.h"

namespace zerav {

// When the file cannot be read, the commands and position held before stay as they were; only a
// successful read starts again from the first command.
bool ScriptRunner::load(const std::string& path)
{
    auto text = eng::FileUtils::readWholeFile(path);
    if (!text) {
        ENG_LOGE("script: cannot read %s", path.c_str());
        return false;
    }
    name_ = path;
    commands_ = parseInputScript(*text, path);
    next_ = 0;
    waiting_ = 0;
    quit_ = false;
    return true;
}

void ScriptRunner::frameDone()
{
    // A wait of 3 needs three calls before runDue goes on. The count must not fall below zero,
    // since runDue and finished() both test for exactly zero.
    if (waiting_ > 0) {
        --waiting_;
    }
}

void queueScriptInput(eng::Director& director, const ScriptCommand& c, const std::function<void(HostEvent)>& hostEvents)
{
    eng::EventDispatcher& input = director.getEventDispatcher();
    switch (c.kind) {
    case ScriptCommand::Kind::Down:
        input.queueTouch(eng::TouchPhase::Began, c.finger, c.at);
        break;
    case ScriptCommand::Kind::Move:
        input.queueTouch(eng::TouchPhase::Moved, c.finger, c.at);
        break;
    case ScriptCommand::Kind::Up:
        input.queueTouch(eng::TouchPhase::Ended, c.finger, c.at);
        break;
    case ScriptCommand::Kind::KeyBack:
        // One command queues both the press and the release, because a listener may act on either:
        // the demo scene, for one, ends the program on release.
        input.queueKey(eng::KeyCode::Back, true);
        input.queueKey(eng::KeyCode::Back, false);
        break;
    case ScriptCommand::Kind::Host:
        // Calling an empty std::function would throw, so without a handler the event goes straight
        // to the director.
        if (hostEvents) {
            hostEvents(c.event);
        } else {
            deliverHostEvent(director, c.event);
        }
        break;
    default:
        break;
    }
}

void ScriptRunner::runDue(eng::Director& director)
{
    while (waiting_ == 0 && !quit_ && next_ < commands_.size()) {
        // The position moves on before the command runs, so a shot or tree that fails is logged
        // and not tried again.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            // A wait of 0 leaves the loop running, so the commands after it still happen in the
            // same call.
            waiting_ = c.frames;
            break;
        case ScriptCommand::Kind::Down:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Up:
        case ScriptCommand::Kind::KeyBack:
        case ScriptCommand::Kind::Host:
            queueScriptInput(director, c, hostEvents_);
            break;
        case ScriptCommand::Kind::Shot:
            if (!writeShot(director, c.file)) {
                ENG_LOGE("script %s:%d: shot %s not written", name_.c_str(), c.line, c.file.c_str());
            }
            break;
        case ScriptCommand::Kind::Tree:
            if (!writeTree(director, c.file)) {
                ENG_LOGE("script %s:%d: tree %s not written", name_.c_str(), c.line, c.file.c_str());
            }
            break;
        case ScriptCommand::Kind::Widgets:
            if (!writeWidgets(director, c.file)) {
                ENG_LOGE("script %s:%d: widgets %s not written", name_.c_str(), c.line, c.file.c_str());
            }
            break;
        case ScriptCommand::Kind::Quit:
            // Commands after this one are left undone, so finished() stays false unless the quit
            // was the last; a caller has to ask quitRequested() as well.
            quit_ = true;
            break;
        }
    }
}

bool writeShot(eng::Director& director, const std::string& path)
{
    eng::GraphicsDevice* device = director.getGraphicsDevice();
    if (!device) {
        ENG_LOGE("shot: no view");
        return false;
    }
    // Drawn for the shot when frames are not drawn; then the whole frame, bars included.
    if (eng::drawnPixels(director).empty()) {
        ENG_LOGE("shot: nothing drawn");
        return false;
    }
    // A device that draws nothing wraps another one; the frame is read from the wrapped device.
    if (auto* quiet = dynamic_cast<eng::NoDrawDevice*>(device)) {
        device = &quiet->inner();
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels = eng::readSdlFramePixels(*device, width, height);
    return eng::savePng(path, width, height, pixels);
}

// A line reads like: 640 360 reachable "play". Off-screen is tested first, so a widget that is
// both off the screen and under a modal node is listed as off-screen.
bool writeWidgets(eng::Director& director, const std::string& path)
{
    SceneCensus census = takeCensus(director);
    std::string text;
    for (const auto& t : census.widgets) {
        eng::Vec2 at = centreOf(*t.widget);
        // Holds only the numbers and the state; the name is appended as a string, so its length
        // does not matter here.
        char line[64];
        std::snprintf(line, sizeof line, "%.0f %.0f %s ", static_cast<double>(at.x), static_cast<double>(at.y),
                      !onScreen(at) ? "off-screen"
                      : t.reachable ? "reachable"
                                    : "beneath");
        text += line + nameOf(t.widget) + "\n";
    }
    return eng::FileUtils::writeFileAtomically(path, text);
}

// Dumps whatever scene the director runs. During a fade that is the transition itself, where the
// census picks one of its two scenes.
bool writeTree(eng::Director& director, const std::string& path)
{
    return eng::FileUtils::writeFileAtomically(path, eng::dumpTreeJson(director.getRunningScene()));
}

} // namespace zerav
