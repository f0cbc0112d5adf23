#include "engine/platform/HostBridge.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

struct Answer {
    HostBridge::PurchaseDone done;
    HostBridge::PurchaseResult result;
};

struct BridgeState {
    bool exitRequested = false;
    std::function<void()> exitHook;
    HostBridge::PurchaseHandler store;
    // Answers that came, waiting for the next poll.
    std::vector<Answer> answered;
    // Requests not delivered yet (with the store or among the answers).
    size_t pending = 0;
    // Raised by dropPendingPurchases: answers to older requests are ignored.
    unsigned generation = 0;
};

BridgeState& state()
{
    static BridgeState s;
    return s;
}

} // namespace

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

void HostBridge::requestPurchase(const std::string& product, PurchaseDone done)
{
    BridgeState& s = state();
    ++s.pending;
    ENG_LOGI("host: purchase of \"%s\" requested", product.c_str());
    if (!s.store) {
        s.answered.push_back({std::move(done), PurchaseResult{false, kNoStoreMessage}});
        return;
    }
    // The store may answer at once or in any later frame; either way the game hears it in a poll.
    auto answeredOnce = std::make_shared<bool>(false);
    const unsigned generation = s.generation;
    auto answer = [done = std::move(done), answeredOnce, generation, product](const PurchaseResult& result) {
        BridgeState& st = state();
        if (*answeredOnce) {
            ENG_LOGW("host: the store answered the purchase of \"%s\" twice; the second answer is ignored",
                     product.c_str());
            return;
        }
        *answeredOnce = true;
        if (generation != st.generation) {
            return;
        }
        st.answered.push_back({done, result});
    };
    auto store = s.store; // a copy: the store may replace itself while it runs
    store(product, std::move(answer));
}

void HostBridge::setPurchaseHandler(PurchaseHandler handler)
{
    state().store = std::move(handler);
}

void HostBridge::poll()
{
    BridgeState& s = state();
    if (s.answered.empty()) {
        return;
    }
    // Answers given while these run wait for the next poll.
    std::vector<Answer> now;
    now.swap(s.answered);
    const unsigned generation = s.generation;
    for (Answer& a : now) {
        if (generation != s.generation) {
            return; // dropped by a callback
        }
        --s.pending;
        if (a.done) {
            a.done(a.result);
        }
    }
}

size_t HostBridge::pendingPurchases()
{
    return state().pending;
}

void HostBridge::dropPendingPurchases()
{
    BridgeState& s = state();
    if (s.pending > 0) {
        ENG_LOGI("host: %zu purchase request(s) dropped unanswered", s.pending);
    }
    s.answered.clear();
    s.pending = 0;
    ++s.generation;
}

} // namespace eng
