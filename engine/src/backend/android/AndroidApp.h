#pragma once

#include "JavaBridge.h"

namespace eng {
class Application;
}

namespace eng::android {

// The phone's frame loop, run from the native entry point the activity calls (SDL's main, on
// the thread the activity started). Content is read from "content/" under the app's internal
// storage (the activity unpacks it from the package there before the native side starts); the
// writable directory and the log file "zerav.log" are the internal storage itself. The game's
// exit call (HostBridge::requestExit) becomes exitCall on the activity, which ends the
// application: the loop ends when the activity goes. Returns the process's exit code.
int runApplication(Application& app, const ActivityCall& exitCall);

}  // namespace eng::android
