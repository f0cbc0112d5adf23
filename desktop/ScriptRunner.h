#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InputScript.h"

namespace eng {
class Director;
}

namespace zerav {

// Plays a script against the running program: between frames it carries out every command
// that is due, up to the next wait. Input goes into the event queue and is heard in the next
// frame; shots and trees show the frame drawn last. Relative file names are taken from the
// working directory.
class ScriptRunner {
public:
    // False (logged) when the file cannot be read.
    bool load(const std::string& path);
    void setCommands(std::vector<ScriptCommand> commands) { commands_ = std::move(commands); }
    // Who carries out focus lost, background and foreground (the host, to record them); by
    // default they go straight to the director.
    void setHostEventHandler(std::function<void(HostEvent)> handler) { hostEvents_ = std::move(handler); }

    // Carries out what is due now; call once before the first frame and after every frame.
    void runDue(eng::Director& director);
    // A frame has been drawn.
    void frameDone();

    // Every command has been carried out.
    bool finished() const { return next_ >= commands_.size() && waiting_ == 0; }
    bool quitRequested() const { return quit_; }

private:
    std::string name_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int waiting_ = 0;
    bool quit_ = false;
    std::function<void(HostEvent)> hostEvents_;
};

// Carries out one line of input as a script gives it: a finger's down, move or up and the back
// key are queued for the next frame's dispatch; focus and background events go to hostEvents
// (straight to the director when it is empty). Other commands are not input: ignored.
void queueScriptInput(eng::Director& director, const ScriptCommand& c,
                      const std::function<void(HostEvent)>& hostEvents);

// Writes the run's shot (the last drawn frame, the whole window with any bars) as a PNG; false
// (logged) without a view.
bool writeShot(eng::Director& director, const std::string& path);
// Writes the widgets a touch could take now, one a line: the centre (design coordinates), whether
// a touch there reaches it ("reachable", "beneath" the topmost modal screen, "off-screen"), and
// its name.
bool writeWidgets(eng::Director& director, const std::string& path);
// Writes the running scene's tree as JSON.
bool writeTree(eng::Director& director, const std::string& path);

} // namespace zerav
