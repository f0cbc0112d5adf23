#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

    // What the host's store said about one purchase of real money.
    struct PurchaseResult {
        bool bought = false;
        // For the player when nothing was bought ("purchases are not available here").
        std::string message;
    };
    using PurchaseDone = std::function<void(const PurchaseResult&)>;
    // The host's store: sells the product and calls answer exactly once, at once or later, on
    // the main thread.
    using PurchaseHandler = std::function<void(const std::string& product, PurchaseDone answer)>;

    static constexpr const char* kNoStoreMessage = "purchases are not available here";

    // Asks the host's store for the product (the store's own name for it). done runs exactly
    // once, in a later frame's platform step (also while the director is paused), never inside
    // this call. Without a store installed the answer is "not bought" with kNoStoreMessage.
    static void requestPurchase(const std::string& product, PurchaseDone done);
    // Installs the host's store; an empty function removes it.
    static void setPurchaseHandler(PurchaseHandler handler);
    // Hands the waiting requests to the store and delivers the answers that have come; the
    // director calls it once a frame. An answer given during this call waits for the next one.
    static void poll();
    // Requests whose answer has not been delivered yet.
    static size_t pendingPurchases();
    // Forgets the requests still waiting, without answering them (a new run in the same
    // process). The store stays installed.
    static void dropPendingPurchases();
};

} // namespace eng
