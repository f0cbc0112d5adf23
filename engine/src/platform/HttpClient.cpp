/*
 * Runs HTTP transfers on one background thread and hands the replies back on the thread that calls
 * poll. send records the callback in pending_ and queues a job; the worker turns jobs into curl
 * transfers and puts outcomes into results_, which poll matches to pending_ by id. The mutex
 * guards the job, cancel and result queues and the stop flag. pending_ is used without it, so
 * sending, polling, cancelling and shutting down belong on one thread. The first send that needs
 * the network starts the worker, and shutdown ends it; a later send can start another.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cstring>

#include <curl/curl.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

// One transfer on the worker.
struct Transfer {
    uint64_t id = 0;
    // Released by Worker::remove, not by a destructor, so a transfer must leave the map through
    // that method.
    CURL* easy = nullptr;
    size_t maxBodySize = 0;
    // Tells an abort by the size limit from other write errors, which curl reports with the same
    // code.
    bool bodyTooLarge = false;
    std::string body;
    // curl writes here while the transfer runs, so the buffer has to live as long as the easy
    // handle.
    char error[CURL_ERROR_SIZE] = {};
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a chunk of 200
    // is refused whole.
    if (t->body.size() + n > t->maxBodySize) {
        t->bodyTooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

// The worker's own state: only the worker thread touches it.
struct HttpClient::Worker {
    CURLM* multi = nullptr;
    // Held by pointer because curl keeps the raw address of each Transfer, which must not change
    // when the entry is moved into the map.
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;

    static void run(HttpClient& client);
    void start(HttpClient& client, const Job& job);
    Result finish(Transfer& t, CURLcode code);
    void remove(uint64_t id);
};

void HttpClient::Worker::start(HttpClient& client, const Job& job)
{
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->maxBodySize = job.maxBodySize;
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpResponse failed;
        failed.errorBuffer = "cannot create a transfer";
        client.deliverLater(job.id, std::move(failed));
        return;
    }
    CURL* e = t->easy;
    // curl copies string options, so the job may be gone before the transfer ends.
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which would be unsound in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "zerav");
    // A proxy from the environment must never see requests to this machine.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
    // Refuses a reply early when the server announces its size; onBody enforces the limit on
    // replies that do not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi, e);
    transfers[job.id] = std::move(t);
}

HttpClient::Result HttpClient::Worker::finish(Transfer& t, CURLcode code)
{
    Result r;
    r.id = t.id;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.response.responseCode = status;
    // The size limit is tested first, since an abort by onBody would otherwise show up as a
    // general write error. The partial body is not passed on.
    if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.response.errorBuffer = "reply body larger than " + std::to_string(t.maxBodySize) + " bytes";
    } else if (code != CURLE_OK) {
        r.response.errorBuffer = t.error[0] ? t.error : curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        r.response.errorBuffer = "HTTP status " + std::to_string(status);
        // The body of an error status is kept for the caller: a 404 gives the message "HTTP status
        // 404" along with whatever the server sent.
        r.response.body = std::move(t.body);
    } else {
        r.response.succeeded = true;
        r.response.body = std::move(t.body);
    }
    return r;
}

// An unknown id is normal: a cancelled request may have finished already or never have been
// started. The handle leaves the multi handle before it is cleaned up, and the Transfer it points
// to goes last.
void HttpClient::Worker::remove(uint64_t id)
{
    auto it = transfers.find(id);
    if (it == transfers.end()) {
        return;
    }
    curl_multi_remove_handle(multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers.erase(it);
}

void HttpClient::Worker::run(HttpClient& client)
{
    Worker& w = *client.worker_;
    for (;;) {
        std::vector<Job> jobs;
        std::vector<uint64_t> cancelled;
        {
            std::lock_guard lock(client.mutex_);
            if (client.stopping_) {
                break;
            }
            // Both queues are emptied under one lock, so the network work below runs without
            // holding up the other thread.
            jobs.assign(client.jobs_.begin(), client.jobs_.end());
            client.jobs_.clear();
            cancelled.swap(client.cancelled_);
        }
        for (uint64_t id : cancelled) {
            w.remove(id);
        }
        for (const Job& job : jobs) {
            // A job sent and cancelled between two rounds is in both lists. Without this check it
            // would start after its cancellation had been used up.
            if (std::find(cancelled.begin(), cancelled.end(), job.id) == cancelled.end()) {
                w.start(client, job);
            }
        }

        int running = 0;
        curl_multi_perform(w.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(w.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The code is copied out because the message is no longer valid once its handle is
            // removed. After remove, t is gone too, hence r.id below.
            CURLcode code = msg->data.result;
            Result r = w.finish(*t, code);
            w.remove(t->id);
            client.deliverLater(r.id, std::move(r.response));
        }
        // Sleeps until a socket is ready, a curl timer is due, or send/cancel/shutdown wake it.
        curl_multi_poll(w.multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by a shutdown produce no result. Their handles must be out before shutdown
    // cleans up the multi handle.
    while (!w.transfers.empty()) {
        w.remove(w.transfers.begin()->first);
    }
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient()
{
    // Not thread-safe in libcurl, so it happens here, on the main thread, before any worker.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient()
{
    shutdown();
    curl_global_cleanup();
}

void HttpClient::wakeWorker()
{
    if (worker_ && worker_->multi) {
        curl_multi_wakeup(worker_->multi);
    }
}

// Called from the worker and from send alike. It takes the lock itself, so a caller must not hold
// it.
void HttpClient::deliverLater(uint64_t id, HttpResponse response)
{
    std::lock_guard lock(mutex_);
    results_.push_back(Result{id, std::move(response)});
    resultReady_.notify_all();
}

// The callback never runs inside send: failures and responder replies also go through the queue
// and wait for poll.
uint64_t HttpClient::send(HttpRequest request)
{
    uint64_t id = nextId_++;
    if (responder_) {
        HttpResponse response = responder_(request);
        pending_[id] = Pending{request.tag, std::move(request.callback), std::move(request.target)};
        deliverLater(id, std::move(response));
        return id;
    }
    pending_[id] = Pending{request.tag, std::move(request.callback), std::move(request.target)};
    if (!worker_) {
        worker_ = std::make_unique<Worker>();
        worker_->multi = curl_multi_init();
        {
            std::lock_guard lock(mutex_);
            // An earlier shutdown leaves the flag set, and a new worker would then quit in its
            // first round.
            stopping_ = false;
        }
        if (worker_->multi) {
            thread_ = std::thread(&Worker::run, std::ref(*this));
        }
    }
    // worker_ stays in place without a multi handle, so further sends fail in the same way until
    // shutdown resets it.
    if (!worker_->multi) {
        HttpResponse failed;
        failed.errorBuffer = "the HTTP client could not start";
        deliverLater(id, std::move(failed));
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        // Timeouts and size limit are copied into the job, so later changes to them affect only
        // later requests.
        jobs_.push_back(Job{id, std::move(request.url), connectTimeout_, totalTimeout_, maxBodySize_});
    }
    wakeWorker();
    return id;
}

void HttpClient::poll()
{
    std::deque<Result> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets callbacks run without the lock, so they may send or cancel. Results that
        // arrive meanwhile wait for the next poll.
        ready.swap(results_);
    }
    for (Result& r : ready) {
        auto it = pending_.find(r.id);
        if (it == pending_.end()) {
            continue;  // cancelled after the transfer had finished
        }
        Pending p = std::move(it->second);
        // Erased before the callback runs, so a callback that cancels its own tag does not find
        // itself.
        pending_.erase(it);
        r.response.tag = p.tag;
        if (!r.response.succeeded) {
            ENG_LOGW("http: request \"%s\" failed: %s", p.tag.c_str(), r.response.errorBuffer.c_str());
        }
        // p.target stays held until the callback has returned.
        if (p.callback) {
            p.callback(r.response);
        }
    }
}

// Drops every request with this tag and returns how many there were. Their callbacks do not run,
// even if a result is already queued.
int HttpClient::cancel(const std::string& tag)
{
    std::vector<uint64_t> ids;
    // Released only at the end: a target's destructor may call back into the client.
    std::vector<Pending> dropped;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.tag == tag) {
            ids.push_back(it->first);
            dropped.push_back(std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (!ids.empty()) {
        std::lock_guard lock(mutex_);
        cancelled_.insert(cancelled_.end(), ids.begin(), ids.end());
    }
    wakeWorker();
    return static_cast<int>(ids.size());
}

void HttpClient::cancelAll()
{
    std::vector<uint64_t> ids;
    for (const auto& entry : pending_) {
        ids.push_back(entry.first);
    }
    // Swapped out first: releasing a target may run a destructor that calls back into us.
    std::map<uint64_t, Pending> dropped;
    dropped.swap(pending_);
    {
        std::lock_guard lock(mutex_);
        cancelled_.insert(cancelled_.end(), ids.begin(), ids.end());
    }
    wakeWorker();
}

// Only waits; the callback still needs a poll. A queued result of a cancelled request also ends
// the wait.
bool HttpClient::waitForReply(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return resultReady_.wait_for(lock, limit, [this] { return !results_.empty(); });
}

void HttpClient::shutdown()
{
    if (worker_) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wakeWorker();
        if (thread_.joinable()) {
            // The thread uses both worker_ and its multi handle, so it has to end before either is
            // released.
            thread_.join();
        }
        if (worker_->multi) {
            curl_multi_cleanup(worker_->multi);
        }
        worker_.reset();
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        cancelled_.clear();
        results_.clear();
    }
    // Dropped requests get no callback. Their targets are released on return, when pending_ is
    // already empty.
    std::map<uint64_t, Pending> dropped;
    dropped.swap(pending_);
}

}  // namespace eng
