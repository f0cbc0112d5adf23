/*
 * Reads the command line into HostOptions and works out the directories the program uses. Parsing
 * goes in two stages: a loop takes the arguments one by one, checking each value's form and range
 * through the two number readers, and then a set of checks refuses combinations that do not go
 * together. The first problem ends the parse with a message in error, and options may by then be
 * partly filled. The directory functions stand apart from the parse, except that the content paths
 * start from the parsed contentDir.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zerav {
namespace {

// Accepts text only if the whole of it is a decimal number from lo to hi, both included; out is
// untouched otherwise. The empty test comes first because strtoll reads an empty string as 0 with
// nothing left over, which would pass wherever 0 is in range, as for --seed.
bool readInt(const std::string& text, long long lo, long long hi, long long& out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a value left from an earlier call
    // would make a good number fail.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

// Works like readInt, with a range above 0 and up to 1. strtod also understands words such as
// "nan" and "inf", hence the isfinite test: comparisons with NaN are false, so the range tests
// alone would let it through.
bool readSeconds(const std::string& text, double& out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // A step above a second is a typing mistake, not a frame.
    if (*end != '\0' || !std::isfinite(v) || v <= 0 || v > 1) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

// One string literal in static storage, so the caller must not free it. The defaults and ranges
// quoted here are plain text: a change to the initialisers in HostOptions or to the limits in
// parseHostOptions has to be copied by hand.
const char* hostUsage()
{
    return "usage: zerav [options]\n"
           "  --headless         no window: software drawing, recorded sound, fixed step\n"
           "  --demo             run the engine demo instead of the game\n"
           "  --frames N         run N frames, then exit\n"
           "  --fixed-dt S       seconds per frame (default 1/60 headless; windowed measures)\n"
           "  --seed N           seed of the random generator\n"
           "  --date YYYYMMDD    the device's clock shows this day at noon (daily rules replay)\n"
           "  --data-dir DIR     writable directory (default $XDG_DATA_HOME/zerav or ~/.local/share/zerav)\n"
           "  --content DIR      extra content directory, searched first\n"
           "  --script FILE      replay input from a script\n"
           "  --record FILE      write this run's input as a script\n"
           "  --log FILE         also write the log to FILE\n"
           "  --monkey SEED      headless: play at random from SEED, checking the game's invariants\n"
           "                     every frame (default 20000 frames); exits 3 when one breaks; with\n"
           "                     --script it starts when the script has ended\n"
           "  --invariants       headless: check the same invariants on a scripted run\n"
           "  --no-draw          headless: rasterise no frames (fast; a shot draws its own frame)\n"
           "  --autoplay         headless: play the levels through (menus, hub, battles) as a player\n"
           "                     would; exits 1 when it gets stuck\n"
           "  --autoplay-mode M  the mode it plays, 1-3 (default 1)\n"
           "  --autoplay-levels N  stop after N levels of the mode (default 30)\n"
           "  --autoplay-report FILE  one JSON line per level attempt, and a last line\n"
           "  --ignore A,B       leave these invariants unchecked (names: see the README)\n"
           "  --window WxH       window (or headless view) size in pixels (default: the settings'\n"
           "                     window.width and window.height, 1280x720)\n"
           "  --fit exact|bars   how the 1280x720 picture fills another shape: stretched, or kept\n"
           "                     in shape with black bars (default: the settings' window.fit, bars)\n"
           "  --uneven-frames    windowed: frames of varying length (replay tests)\n"
           "  --help             this text\n";
}

// The caller passes error in empty, since several branches keep a text already there instead of
// writing their own. An option given twice takes its last value, except --ignore, which adds to
// its list. args holds only the arguments: a program name at the front would be refused as an
// unknown option.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves the loop's own index past it, so the value
        // is not then read as an option. Whatever follows is taken, even if it begins with dashes:
        // "--log --demo" logs to a file called "--demo".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--demo") {
            options.demo = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still makes the whole
            // parse fail.
            options.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !readInt(v, 1, 100000000, n)) {
                // A missing value has already left "--frames needs a value" in error, and that
                // text is kept; only a value that was present but unusable gets the message built
                // here. The other options with checked values do the same.
                error = error.empty() ? "--frames wants a whole number of frames, 1 or more, not \"" + v + "\"" : error;
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (a == "--fixed-dt") {
            if (!value(v) || !readSeconds(v, options.fixedDt)) {
                error = error.empty() ? "--fixed-dt wants seconds above 0 and up to 1, not \"" + v + "\"" : error;
                return false;
            }
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !readInt(v, 0, 0xffffffffLL, n)) {
                error = error.empty() ? "--seed wants a number from 0 to 4294967295, not \"" + v + "\"" : error;
                return false;
            }
            options.seed = static_cast<uint32_t>(n);
        } else if (a == "--date") {
            long long n = 0;
            // The digits are split by division: 20240315 gives day 15 from n % 100 and month 3
            // from n / 100 % 100. The range alone would let through numbers such as 20241399.
            if (!value(v) || !readInt(v, 19700101, 99991231, n) || n % 100 < 1 || n % 100 > 31 ||
                n / 100 % 100 < 1 || n / 100 % 100 > 12) {
                error = error.empty() ? "--date wants a day as YYYYMMDD, not \"" + v + "\"" : error;
                return false;
            }
            options.date = static_cast<int>(n);
        } else if (a == "--monkey") {
            long long n = 0;
            if (!value(v) || !readInt(v, 0, 0xffffffffLL, n)) {
                error = error.empty() ? "--monkey wants a seed from 0 to 4294967295, not \"" + v + "\"" : error;
                return false;
            }
            options.monkeySeed = static_cast<uint32_t>(n);
        } else if (a == "--autoplay") {
            options.autoplay = true;
        } else if (a == "--autoplay-mode") {
            long long n = 0;
            if (!value(v) || !readInt(v, 1, 3, n)) {
                error = error.empty() ? "--autoplay-mode wants 1, 2 or 3, not \"" + v + "\"" : error;
                return false;
            }
            options.autoplayMode = static_cast<int>(n);
        } else if (a == "--autoplay-levels") {
            long long n = 0;
            if (!value(v) || !readInt(v, 1, 30, n)) {
                error = error.empty() ? "--autoplay-levels wants a number of levels from 1 to 30, not \"" + v + "\""
                                      : error;
                return false;
            }
            options.autoplayLevels = static_cast<int>(n);
        } else if (a == "--autoplay-report") {
            if (!value(options.autoplayReport)) {
                return false;
            }
        } else if (a == "--invariants") {
            options.invariants = true;
        } else if (a == "--no-draw") {
            options.noDraw = true;
        } else if (a == "--ignore") {
            if (!value(v)) {
                return false;
            }
            // Splits at commas and drops empty pieces. For "A,,B" start goes 0, 2, 3: "A" is
            // added, the piece at 2 is empty, and the last find returns npos, which min turns into
            // the length 4, so "B" is added. start then becomes 5, past the length, and the loop
            // ends.
            for (size_t start = 0; start <= v.size();) {
                size_t comma = std::min(v.find(',', start), v.size());
                if (comma > start) {
                    options.ignored.push_back(v.substr(start, comma - start));
                }
                start = comma + 1;
            }
        } else if (a == "--window") {
            long long w = 0, h = 0;
            size_t x = std::string::npos;
            bool ok = value(v);
            if (ok) {
                x = v.find_first_of("xX");
                // "1280x720" has its x at 4, giving "1280" and "720". The npos test must stay
                // first, as the substr calls rely on a real position. A second x, as in
                // "800x600x2", fails because readInt allows nothing after the number.
                ok = x != std::string::npos && readInt(v.substr(0, x), 320, 7680, w) &&
                     readInt(v.substr(x + 1), 240, 4320, h);
            }
            if (!ok) {
                error = error.empty() ? "--window wants WIDTHxHEIGHT from 320x240 to 7680x4320, not \"" + v + "\""
                                      : error;
                return false;
            }
            options.windowWidth = static_cast<int>(w);
            options.windowHeight = static_cast<int>(h);
        } else if (a == "--fit") {
            if (!value(v) || (v != "exact" && v != "bars")) {
                error = error.empty() ? "--fit wants exact or bars, not \"" + v + "\"" : error;
                return false;
            }
            options.fit = v;
        } else if (a == "--uneven-frames") {
            options.unevenFrames = true;
        } else if (a == "--data-dir") {
            if (!value(options.dataDir)) {
                return false;
            }
        } else if (a == "--content") {
            if (!value(options.contentDir)) {
                return false;
            }
        } else if (a == "--script") {
            if (!value(options.scriptFile)) {
                return false;
            }
        } else if (a == "--record") {
            if (!value(options.recordFile)) {
                return false;
            }
        } else if (a == "--log") {
            if (!value(options.logFile)) {
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // The invariants are the game's, and the monkey plays only without a window.
    if ((options.monkeySeed || options.invariants) && (!options.headless || options.demo)) {
        error = std::string(options.monkeySeed ? "--monkey" : "--invariants") + " needs --headless and the game";
        return false;
    }
    // These checks run after the loop so that the order of options on the command line does not
    // matter.
    if (options.autoplay && (!options.headless || options.demo || options.monkeySeed)) {
        error = "--autoplay needs --headless and the game, and no --monkey";
        return false;
    }
    // Whether the options were given is judged by comparing with the defaults, so 1 and 30 must
    // match the initialisers in HostOptions. An explicit "--autoplay-mode 1" without --autoplay
    // looks the same as none and is accepted.
    if (!options.autoplay &&
        (options.autoplayMode != 1 || options.autoplayLevels != 30 || !options.autoplayReport.empty())) {
        error = "--autoplay-mode, --autoplay-levels and --autoplay-report go with --autoplay";
        return false;
    }
    if (options.unevenFrames && options.headless) {
        error = "--uneven-frames is for windowed runs (headless frames are one fixed step each)";
        return false;
    }
    if (options.noDraw && !options.headless) {
        error = "--no-draw needs --headless";
        return false;
    }
    if (!options.ignored.empty() && !options.monkeySeed && !options.invariants) {
        error = "--ignore goes with --monkey or --invariants";
        return false;
    }
    return true;
}

// A variable that is set but empty counts as unset, otherwise the result would be "/zerav" at the
// root of the file system. The last fallback is relative, so it depends on the working directory.
// Nothing is created here.
std::string defaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/zerav";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/zerav";
    }
    return "zerav-data";
}

// The list always has at least the two built-in paths, and none is checked for existence.
std::vector<std::string> contentSearchPaths(const HostOptions& options)
{
    std::vector<std::string> paths;
    if (!options.contentDir.empty()) {
        paths.push_back(options.contentDir);
    }
    paths.push_back(ZERAV_CONTENT_DIR);
    // The std::string wrapper is needed because two C strings cannot be joined with +.
    paths.push_back(std::string(ZERAV_SOURCE_DIR) + "/content");
    return paths;
}

} // namespace zerav
