#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace eng {
namespace {

struct BridgeState {
    bool exitRequested = false;
    std::function<void()> exitHook;
};

BridgeState& state()
{
    static BridgeState s;
    return s;
}

}  // namespace

void HostBridge::requestExit()
{
    ENG_LOGI("host: exit requested");
    state().exitRequested = true;
    // A copy: the hook may replace itself while it runs.
    auto hook = state().exitHook;
    if (hook) {
        hook();
    }
}

bool HostBridge::exitRequested()
{
    return state().exitRequested;
}

void HostBridge::setExitHook(std::function<void()> hook)
{
    state().exitHook = std::move(hook);
}

void HostBridge::resetExitRequest()
{
    state().exitRequested = false;
}

}  // namespace eng
