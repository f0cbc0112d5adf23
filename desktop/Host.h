#pragma once

#include <chrono>

#include "HostOptions.h"

namespace eng {
class Application;
}

namespace zerav {

// Runs the program: sets up content paths, the writable directory, the view, sound and
// input (headless or in a window), launches the application, runs frames with the script
// and the recorder, and tears down. Returns the process exit code. started is the moment the
// process began, for the start-up figure in the log.
int runHost(const HostOptions& options, eng::Application& app, std::chrono::steady_clock::time_point started);

}  // namespace zerav
