#pragma once
#include <string>

namespace contentgen {

// Draws every frame of the sheet described by plistPath side by side with its name into outPng.
// Returns the process exit code.
int contactSheet(const std::string& plistPath, const std::string& outPng);

} // namespace contentgen
