#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

struct HttpResponse {
    // True when a reply came with a status from 200 to 299 and its body fit under the cap.
    bool succeeded = false;
    // The HTTP status; 0 when no reply came (refused, timed out, bad address).
    long responseCode = 0;
    std::string body;
    // Why the request failed, for the log; empty on success.
    std::string errorBuffer;
    std::string tag;
};

struct HttpRequest {
    std::string url;  // http:// or https://; GET only
    std::string tag;  // handed back in the response, and the key for HttpClient::cancel
    // Runs on the main thread from HttpClient::poll(), exactly once, unless the request is
    // cancelled first.
    std::function<void(const HttpResponse&)> callback;
    // Optional: kept alive until the callback has run or the request is cancelled, so that a
    // callback calling into a node may not outlive the node (the node is then released by the
    // client, possibly as its last owner).
    RefPtr<Ref> target;
};

// Answers requests in place of the network: headless runs and tests that need a known reply.
using HttpResponder = std::function<HttpResponse(const HttpRequest& request)>;

// The HTTP client. Transfers run on a worker of the client's own; replies are delivered only from
// poll(), which the frame loop calls once per frame on the main thread, so callers never see
// another thread. Every public function is for the main thread.
class HttpClient {
public:
    static HttpClient& getInstance();

    // Starts a GET. Returns an id (> 0) for the request; a failure to even start still ends in a
    // failed response delivered by poll().
    uint64_t send(HttpRequest request);

    // Runs the callbacks of every reply that has arrived, in arrival order. A callback may send,
    // cancel or destroy the object it belongs to.
    void poll();

    // Forgets the requests with this tag that have not been delivered: their callbacks never run,
    // their targets are released and their transfers stopped. Returns how many were pending.
    int cancel(const std::string& tag);
    void cancelAll();
    // Requests sent and not yet delivered or cancelled.
    size_t pendingCount() const { return pending_.size(); }

    // Limits for the requests sent from now on (defaults: connect 5 s, whole transfer 10 s,
    // body 64 KiB; a longer body fails the request).
    void setConnectTimeout(std::chrono::milliseconds limit) { connectTimeout_ = limit; }
    void setTransferTimeout(std::chrono::milliseconds limit) { totalTimeout_ = limit; }
    void setMaxBodySize(size_t bytes) { maxBodySize_ = bytes; }
    std::chrono::milliseconds getConnectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds getTransferTimeout() const { return totalTimeout_; }
    size_t getMaxBodySize() const { return maxBodySize_; }

    // While set, every request sent is answered by the responder (called inside send()) instead
    // of the network; the reply is still delivered by the next poll(), never from send(). An
    // empty function puts the network back.
    void setResponder(HttpResponder responder) { responder_ = std::move(responder); }

    // Blocks until a reply is waiting for poll(), or the limit passes; true when one is waiting.
    // For tools and tests that have no frame loop.
    bool waitForReply(std::chrono::milliseconds limit);

    // Stops and joins the worker: transfers in flight are abandoned and pending callbacks are
    // dropped (their targets released now). Runs at exit; call it earlier, before the scene graph
    // is torn down, so that targets are not released after their owners. A later send() starts
    // a new worker.
    void shutdown();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();

    struct Job {
        uint64_t id = 0;
        std::string url;
        std::chrono::milliseconds connectTimeout{};
        std::chrono::milliseconds totalTimeout{};
        size_t maxBodySize = 0;
    };
    struct Result {
        uint64_t id = 0;
        HttpResponse response;
    };
    struct Pending {
        std::string tag;
        std::function<void(const HttpResponse&)> callback;
        RefPtr<Ref> target;
    };
    struct Worker;

    void wakeWorker();
    void deliverLater(uint64_t id, HttpResponse response);

    // Main-thread state.
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 1;
    std::chrono::milliseconds connectTimeout_{5000};
    std::chrono::milliseconds totalTimeout_{10000};
    size_t maxBodySize_ = 64 * 1024;
    HttpResponder responder_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable resultReady_;
    std::deque<Job> jobs_;
    std::vector<uint64_t> cancelled_;
    std::deque<Result> results_;
    bool stopping_ = false;

    std::unique_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace eng
