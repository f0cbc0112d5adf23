#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zerav {

// The desktop program's command line.
struct HostOptions {
    bool headless = false;
    // Run the engine's demo application instead of the game.
    bool demo = false;
    // Frames to run; 0 = until the window closes (windowed) or the script ends (headless).
    int frames = 0;
    // Seconds per frame; 0 = headless 1/60, windowed the measured step.
    double fixedDt = 0;
    std::optional<uint32_t> seed;
    // The date the device's clock shows (yyyymmdd, noon), so that daily rules replay; 0 = real.
    int date = 0;
    std::string dataDir;
    std::string contentDir;
    std::string scriptFile;
    std::string recordFile;
    std::string logFile;
    // Play at random with this seed, checking the game's invariants every frame (headless).
    std::optional<uint32_t> monkeySeed;
    // Check the invariants every frame of a headless run (the monkey always does).
    bool invariants = false;
    // Headless: textures are made but no pixel is drawn (shots come out blank); the monkey
    // always runs so.
    bool noDraw = false;
    // Headless: play the game through as a player with a plain strategy would (see Autoplay).
    bool autoplay = false;
    // The mode it plays (1-3) and how many of its levels (1-30).
    int autoplayMode = 1;
    int autoplayLevels = 30;
    // One JSON line per level attempt; none when empty.
    std::string autoplayReport;
    // Invariants left unchecked (faults known and being mended).
    std::vector<std::string> ignored;
    // The window's (or the headless view's) size in pixels; 0 = the settings' window size.
    int windowWidth = 0;
    int windowHeight = 0;
    // "exact" or "bars"; empty = the settings' "window.fit" (bars by default).
    std::string fit;
    // Windowed: after some frames, sleep a varying while, so that frames run from none to
    // several game steps (checks that a recorded run replays whatever its frame times).
    bool unevenFrames = false;
    bool help = false;
};

// Reads argv into options; false with the reason in error on a bad option or value.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

// The options as the help text lists them.
const char* hostUsage();

// The settings' key of the fit, and its default on the desktop.
constexpr const char* kFitSettingKey = "window.fit";
constexpr const char* kDefaultFit = "bars";

// $XDG_DATA_HOME/zerav, else ~/.local/share/zerav, else ./zerav-data.
std::string defaultDataDir();

// The content search paths in order: --content DIR, the generated tree, the repository's content/.
std::vector<std::string> contentSearchPaths(const HostOptions& options);

} // namespace zerav
