// The desktop host: options, then the application in a window or headless.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopStore.h"
#include "Host.h"
#include "HostOptions.h"
#include "app/AppDelegate.h"
#include "demo/DemoApplication.h"
#include "engine/base/Log.h"

// Returns 2 for bad options or a log file that cannot be opened, 0 after printing the help, and
// otherwise the host's own code.
int main(int argc, char** argv)
{
    // Taken first, so the start time handed to the host also covers option parsing and building
    // the application.
    auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    zerav::HostOptions options;
    std::string error;
    if (!zerav::parseHostOptions(args, options, error)) {
        std::fprintf(stderr, "zerav: %s\n%s", error.c_str(), zerav::hostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(zerav::hostUsage(), stdout);
        return 0;
    }
    if (!options.logFile.empty() && !eng::log::openFile(options.logFile)) {
        std::fprintf(stderr, "zerav: cannot open the log file %s\n", options.logFile.c_str());
        return 2;
    }
    // The game, or with --demo the engine's demo.
    std::unique_ptr<eng::Application> app;
    if (options.demo) {
        app = std::make_unique<demo::DemoApplication>();
    } else {
        app = std::make_unique<AppDelegate>();
    }
    zerav::installDesktopStore();
    int code = zerav::runHost(options, *app, started);
    // Closed once the host has returned; the application object is destroyed only afterwards, when
    // main ends.
    eng::log::closeFile();
    return code;
}
