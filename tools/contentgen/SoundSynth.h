#pragma once
// Synthesises a sound from an inventory recipe and encodes it as MP3 with libmp3lame.
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace contentgen {

// Renders the recipe to mono samples in [-1, 1] at the recipe's rate (default 44100 Hz).
std::vector<float> synthesise(const rapidjson::Value& recipe, int& rate, std::string& error);

// Encodes the samples as constant-bit-rate MP3 (no tag frames, so the bytes depend on the samples only).
// Returns an empty string on success.
std::string writeMp3(const std::vector<float>& samples, int rate, int kbps, const std::string& path);

} // namespace contentgen
