/*
 * Turns the text of an input script into a flat list of commands, in the order written. Each line
 * is cut at its '#', split into words and matched on its verb together with its word count. Both
 * number readers refuse a word they cannot use up whole, so a half-read number rejects its line. A
 * line yields no command, one, or, for tap, three; one that fails adds nothing to the result and
 * parsing goes on.
 */
#include "InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace zerav {
namespace {

bool readNumber(const std::string& word, float& out)
{
    char* end = nullptr;
    float v = std::strtof(word.c_str(), &end);
    // strtof on an empty word stops at its terminator, which would look like a full read, hence
    // the separate test. "12px" fails on the 'p'; "inf", "nan" and overflowing values parse but
    // are not finite.
    if (word.empty() || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

bool readCount(const std::string& word, int& out)
{
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so a stale value
    // would reject a good word.
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno != 0 || v < 0 || v > 100000000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

std::vector<ScriptCommand> parseInputScript(const std::string& text, const std::string& name)
{
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so that the number matches the one an editor shows.
        ++number;
        // Without a '#', find gives npos and substr takes the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) {
            words.push_back(w);
        }
        if (words.empty()) {
            continue;
        }
        const std::string& verb = words[0];
        ScriptCommand c;
        c.line = number;
        bool ok = false;
        if (verb == "wait" && words.size() == 2) {
            c.kind = ScriptCommand::Kind::Wait;
            ok = readCount(words[1], c.frames);
        } else if ((verb == "down" || verb == "move" || verb == "up" || verb == "tap") &&
                   (words.size() == 3 || words.size() == 4)) {
            ok = readNumber(words[1], c.at.x) && readNumber(words[2], c.at.y) &&
                 (words.size() == 3 || (readCount(words[3], c.finger)));
            c.kind = verb == "move" ? ScriptCommand::Kind::Move
                     : verb == "up" ? ScriptCommand::Kind::Up
                                    : ScriptCommand::Kind::Down;
            if (ok && verb == "tap") {
                out.push_back(c);
                ScriptCommand wait;
                wait.kind = ScriptCommand::Kind::Wait;
                wait.frames = 1;
                wait.line = number;
                out.push_back(wait);
                c.kind = ScriptCommand::Kind::Up;
            }
        } else if (verb == "key" && words.size() == 2 && words[1] == "back") {
            c.kind = ScriptCommand::Kind::KeyBack;
            ok = true;
        } else if (verb == "focus" && words.size() == 2 && words[1] == "lost") {
            c.kind = ScriptCommand::Kind::Host;
            c.event = HostEvent::FocusLost;
            ok = true;
        } else if ((verb == "background" || verb == "foreground") && words.size() == 1) {
            c.kind = ScriptCommand::Kind::Host;
            c.event = verb == "background" ? HostEvent::Background : HostEvent::Foreground;
            ok = true;
        } else if ((verb == "shot" || verb == "tree" || verb == "widgets") && words.size() == 2) {
            c.kind = verb == "shot"   ? ScriptCommand::Kind::Shot
                     : verb == "tree" ? ScriptCommand::Kind::Tree
                                      : ScriptCommand::Kind::Widgets;
            c.file = words[1];
            ok = true;
        } else if (verb == "quit" && words.size() == 1) {
            c.kind = ScriptCommand::Kind::Quit;
            ok = true;
        }
        if (!ok) {
            ENG_LOGW("script %s:%d: cannot read \"%s\"; skipped", name.c_str(), number, raw.c_str());
            continue;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace zerav
