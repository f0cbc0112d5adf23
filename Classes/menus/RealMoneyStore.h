#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

// The packs sold for real money (the shop's and the first-purchase gift packs) go through the
// host's store (HostBridge::requestPurchase): their goods are credited only when the store says
// the pack was bought. The answer comes in a later frame, also while the game is paused; until
// then no other purchase starts. When nothing was bought the store's message shows as a notice
// on the screen that asked, if it still shows.
class RealMoneyStore {
public:
    // Where the notice sits on the asking screen, and its drawing order.
    static constexpr float kNoticeX = 300;
    static constexpr float kNoticeY = 100;
    static constexpr int kNoticeZ = 100;

    // Asks the store for the product; credit runs once the store has sold it. False (logged)
    // while another purchase waits for its answer: nothing is asked then.
    static bool buy(eng::Node* screen, const std::string& product, std::function<void()> credit);
    // True while a purchase waits for the store's answer.
    static bool waiting();
};
