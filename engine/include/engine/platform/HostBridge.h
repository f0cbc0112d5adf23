#pragma once

#include <functional>

namespace eng {

// The calls the game makes to the host application around it (the Java side on the phone). On
// the desktop, ending the application sets a flag that the frame loop reads and runs a hook, so
// that the director can stop cleanly at the end of the frame. Main thread only.
class HostBridge {
public:
    // Asks the host to end the application. The game does nothing after this call; the frame
    // loop stops at the end of the current frame.
    static void requestExit();
    static bool exitRequested();
    // Runs once for each requestExit(); the director installs its stop here. An empty function
    // removes the hook.
    static void setExitHook(std::function<void()> hook);
    // Clears the flag (a new run in the same process: tests, the headless runner).
    static void resetExitRequest();
};

}  // namespace eng
