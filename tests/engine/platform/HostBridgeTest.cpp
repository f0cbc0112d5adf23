/*
 * Checks the purchase side of HostBridge: a request goes to the installed handler, its answer is
 * queued, and the callback runs from poll(). The handler and the queue are static state shared by
 * the tests, so the fixture resets both around each one. The tests collect answers in heard and
 * look at it before and after a poll to pin down when delivery happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace {

using eng::HostBridge;

// The purchase interface: a request is answered exactly once, in a later poll than the one it
// was made in, whatever the store does.
class HostBridgePurchases : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostBridge::setPurchaseHandler(nullptr);
        HostBridge::dropPendingPurchases();
    }
    // Callbacks made by ask() hold this, and handlers hold locals of the test body by reference,
    // so neither may be called once the test is over.
    void TearDown() override
    {
        HostBridge::setPurchaseHandler(nullptr);
        HostBridge::dropPendingPurchases();
    }
    // A request whose answers are written down as "product: bought" or "product: message".
    void ask(const std::string& product)
    {
        HostBridge::requestPurchase(product, [this, product](const HostBridge::PurchaseResult& r) {
            heard.push_back(product + ": " + (r.bought ? "bought" : r.message));
        });
    }

    std::vector<std::string> heard;
};

TEST_F(HostBridgePurchases, WithoutAStoreNothingIsSoldAndThePlayerIsToldWhy)
{
    ask("coins_50000");
    EXPECT_TRUE(heard.empty()) << "answered inside the request";
    // The refusal is queued like a real answer, so the request counts as pending until poll()
    // delivers it.
    EXPECT_EQ(HostBridge::pendingPurchases(), 1u);
    HostBridge::poll();
    EXPECT_EQ(heard, std::vector<std::string>{"coins_50000: purchases are not available here"});
    EXPECT_EQ(HostBridge::pendingPurchases(), 0u);
    HostBridge::poll();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(HostBridgePurchases, TheStoresAnswerComesInTheNextPollHoweverItAnswers)
{
    // Keeps answer functions past the handler's return, as a store that replies later would.
    std::vector<HostBridge::PurchaseDone> later;
    HostBridge::setPurchaseHandler([&later](const std::string& product, HostBridge::PurchaseDone answer) {
        if (product == "now") {
            answer({true, ""});
        } else {
            later.push_back(std::move(answer));
        }
    });
    ask("now");
    ask("later");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(HostBridge::pendingPurchases(), 2u);
    HostBridge::poll();
    EXPECT_EQ(heard, std::vector<std::string>{"now: bought"});
    HostBridge::poll();
    EXPECT_EQ(heard.size(), 1u) << "the store has not answered yet";
    ASSERT_EQ(later.size(), 1u);
    // Answering outside poll() only queues the result; heard grows at the next poll.
    later[0]({false, "the card was declined"});
    EXPECT_EQ(heard.size(), 1u);
    HostBridge::poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"now: bought", "later: the card was declined"}));
    // A store that answers twice is heard once.
    later[0]({true, ""});
    HostBridge::poll();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(HostBridge::pendingPurchases(), 0u);
}

TEST_F(HostBridgePurchases, AnAnswerGivenWhileAnswersAreDeliveredWaitsForTheNextPoll)
{
    HostBridge::setPurchaseHandler([](const std::string&, HostBridge::PurchaseDone answer) { answer({true, ""}); });
    HostBridge::requestPurchase("first", [this](const HostBridge::PurchaseResult&) {
        heard.push_back("first");
        // This request is answered at once, while poll() is still delivering. Its answer waits for
        // the next poll, so a callback that keeps asking cannot hold one poll in an endless loop.
        ask("second");
    });
    HostBridge::poll();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    HostBridge::poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second: bought"}));
}

TEST_F(HostBridgePurchases, DroppedRequestsAreNeverAnswered)
{
    std::vector<HostBridge::PurchaseDone> later;
    HostBridge::setPurchaseHandler(
        [&later](const std::string&, HostBridge::PurchaseDone answer) { later.push_back(std::move(answer)); });
    ask("a");
    // Request a stays open with the answer function the old handler took, while b finds no
    // handler. Both count as pending, and the drop must clear both kinds.
    HostBridge::setPurchaseHandler(nullptr);
    ask("b");
    EXPECT_EQ(HostBridge::pendingPurchases(), 2u);
    HostBridge::dropPendingPurchases();
    EXPECT_EQ(HostBridge::pendingPurchases(), 0u);
    // The store still holds the answer function of a dropped request; calling it must have no
    // effect.
    later[0]({true, ""});
    HostBridge::poll();
    EXPECT_TRUE(heard.empty());
}

} // namespace
