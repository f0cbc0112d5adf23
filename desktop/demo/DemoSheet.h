#pragma once

#include <string>

namespace demo {

// Frames of the demo's own sprite sheet.
inline constexpr int kRunnerFrames = 8;  // "demo_runner1.png" ... "demo_runner8.png"
inline constexpr const char* kStarFrame = "demo_star.png";
inline constexpr const char* kBlockFrame = "demo_block.png";
inline constexpr const char* kTileFrame = "demo_tile.png";

// Paints the demo's sheet (picture and property list) into dir and returns the sheet's full
// path, or empty (logged) when it cannot be written. The same bytes every time.
std::string writeDemoSheet(const std::string& dir);

}  // namespace demo
