#pragma once

#include <string>
#include <vector>

#include "HostEvent.h"
#include "engine/math/Vec2.h"

namespace zerav {

// One step of an input script. tap is read as down, wait 1, up.
struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, KeyBack, Host, Shot, Tree, Widgets, Quit };
    Kind kind = Kind::Wait;
    HostEvent event = HostEvent::FocusLost; // Host
    int frames = 0;                         // Wait
    eng::Vec2 at;                           // Down, Move, Up: design coordinates, y up
    int finger = 0;                         // Down, Move, Up: optional third number, the mouse's 0 by default
    std::string file;                       // Shot, Tree
    int line = 0;                           // where it was written
};

// Reads a script, one command a line:
//   wait N | down X Y | move X Y | up X Y | tap X Y | key back | focus lost | background |
//   foreground | shot FILE.png | tree FILE.json | widgets FILE.txt | quit
// '#' starts a comment; blank lines are skipped. A line that cannot be read is logged with its
// name and number ("script run.txt:4: ...") and skipped.
std::vector<ScriptCommand> parseInputScript(const std::string& text, const std::string& name);

} // namespace zerav
