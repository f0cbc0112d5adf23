/*
 * Runs HttpClient against small servers on the loopback interface, so real sockets are used
 * without an outside network. A test sends a request, waits with waitForReply() until a reply is
 * there, and calls poll(), which runs the callback on the test's own thread. OneShotServer serves
 * one connection from its own thread and either answers with fixed text or stays silent to provoke
 * time-outs and cancellation. Target counts its live objects, which shows how long the client
 * holds a request's owner. The client is one shared instance, so the fixture restores its settings
 * after each test.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// How long the test server waits for each step before giving up by itself, so that a broken
// client can fail the test but never hang it.
constexpr int kServerPatienceMs = 15000;

// A server on 127.0.0.1 that takes one connection, reads the request and answers with a canned
// reply; with no reply it keeps silent until the client hangs up. It stops by itself.
class OneShotServer {
public:
    // Binds to port 0 so that the system picks a free port, which getsockname then reads back for
    // url(). The socket is already listening when the thread starts, so a client can connect as
    // soon as the constructor returns.
    explicit OneShotServer(std::optional<std::string> reply) : reply_(std::move(reply))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // Joins before closing, because serve() still uses the listening socket. This blocks until the
    // server is done, so a silent server needs its client to hang up or has to run out of
    // patience.
    ~OneShotServer()
    {
        thread_.join();
        ::close(fd_);
    }

    std::string url(const std::string& path = "/360/time/index.php") const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request line and headers the client sent; valid after the server has finished.
    const std::string& request() const { return request_; }
    // Blocks until a request has been read (or the server gave up): a transfer is in flight.
    void waitForRequest()
    {
        std::unique_lock lock(mutex_);
        // The predicate covers the case where the signal came before the wait began, and it
        // ignores spurious wake-ups.
        requested_.wait(lock, [this] { return done_; });
    }

private:
    // True when data, a new connection or a hang-up is waiting, false on a time-out or an error.
    // After an orderly hang-up the next recv returns 0, which ends the loops that use this.
    static bool readable(int fd)
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, kServerPatienceMs) == 1;
    }

    // Signals even when no client came or the request broke off, so waitForRequest() cannot block
    // for good.
    void serve()
    {
        int conn = readable(fd_) ? ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        if (conn < 0) {
            signalRequested();
            return;
        }
        char buffer[4096];
        // TCP may deliver the headers in pieces, so reading goes on until the blank line that ends
        // them. The search runs over all the text so far, since the mark itself may be split
        // between two reads.
        while (request_.find("\r\n\r\n") == std::string::npos && readable(conn)) {
            ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            request_.append(buffer, static_cast<size_t>(n));
        }
        signalRequested();
        if (reply_) {
            size_t sent = 0;
            while (sent < reply_->size()) {
                // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a
                // closed connection into an error return; without it SIGPIPE would end the test
                // program.
                ssize_t n = ::send(conn, reply_->data() + sent, reply_->size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;  // the client gave up, as it should when the body is too large
                }
                sent += static_cast<size_t>(n);
            }
        } else {
            // Silent: wait for the client to hang up.
            while (readable(conn) && ::recv(conn, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(conn);
    }

    void signalRequested()
    {
        // request_ is complete before done_ is set under the lock, so a thread that waited for
        // done_ sees the whole text.
        std::lock_guard lock(mutex_);
        done_ = true;
        requested_.notify_all();
    }

    std::optional<std::string> reply_;
    std::string request_;
    std::mutex mutex_;
    std::condition_variable requested_;
    bool done_ = false;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Without a length, the end of the body is marked only by the connection closing, so the client
// cannot learn the size before it has received the bytes.
std::string httpReply(int status, const std::string& body, bool withLength = true)
{
    std::string r = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n";
    if (withLength) {
        r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return r + "\r\n" + body;
}

// An owner for requests. Its constructor and destructor keep alive equal to the number of existing
// objects, so a test can tell whether the last reference has really gone.
struct Target : eng::Ref {
    static inline int alive = 0;
    Target() { ++alive; }
    ~Target() override { --alive; }
};

class HttpClientTest : public ::testing::Test {
protected:
    // Pending callbacks hold locals of the finished test by reference, so they are cancelled
    // before anything polls again. The limits go back to the values other tests count on, such as
    // the cap of 64 * 1024 = 65536 bytes.
    void TearDown() override
    {
        client.cancelAll();
        client.setResponder(nullptr);
        client.setConnectTimeout(5000ms);
        client.setTransferTimeout(10000ms);
        client.setMaxBodySize(size_t{64} * 1024);
    }

    // Sends one request and runs frames until its reply has been delivered.
    HttpResponse fetch(const std::string& url, const std::string& tag = "1")
    {
        std::optional<HttpResponse> got;
        client.send(HttpRequest{url, tag, [&](const HttpResponse& r) { got = r; }, nullptr});
        // waitForReply() only waits and poll() runs the callback, so both are needed. When no
        // reply comes within the patience, the loop ends and the check below fails instead of
        // hanging.
        while (!got && client.waitForReply(std::chrono::milliseconds(kServerPatienceMs))) {
            client.poll();
        }
        EXPECT_TRUE(got) << "no reply for " << url;
        return got.value_or(HttpResponse{});
    }

    HttpClient& client = HttpClient::getInstance();
};

TEST_F(HttpClientTest, ReplyIsDeliveredOnlyByPollOnTheCallingThread)
{
    OneShotServer server(httpReply(200, "var beginAdd = new Date(2026,12,30);"));
    eng::RefPtr<Target> target(new Target);
    int calls = 0;
    HttpResponse got;
    std::thread::id callbackThread;
    client.send(HttpRequest{server.url(), "1",
                            [&](const HttpResponse& r) {
                                ++calls;
                                got = r;
                                callbackThread = std::this_thread::get_id();
                            },
                            target});
    // One reference is the test's own, the other the client's.
    EXPECT_EQ(target->getReferenceCount(), 2) << "the client keeps the target alive";

    ASSERT_TRUE(client.waitForReply(std::chrono::milliseconds(kServerPatienceMs)));
    EXPECT_EQ(calls, 0) << "nothing runs before the frame polls";
    client.poll();
    // The second poll shows that a delivered reply is not delivered again.
    client.poll();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.responseCode, 200);
    EXPECT_EQ(got.body, "var beginAdd = new Date(2026,12,30);");
    EXPECT_EQ(got.tag, "1");
    EXPECT_EQ(got.errorBuffer, "");
    EXPECT_EQ(target->getReferenceCount(), 1) << "released once delivered";
    EXPECT_THAT(server.request(), HasSubstr("GET /360/time/index.php HTTP/1.1\r\n"));
}

TEST_F(HttpClientTest, FailuresComeBackAsFailedResponses)
{
    // One failing exchange. An absent reply makes the server stay silent; code is the status
    // expected in the response, 0 when none arrived; error is only a part of the expected message.
    struct Case {
        const char* what;
        std::optional<std::string> reply;
        long code;
        const char* error;
    };
    // 70000 bytes exceed the cap of 65536. With a Content-Length the size is known from the
    // headers, without one only the received bytes can show it. Both cases keep status 200 and
    // still count as failed.
    const std::string big(70000, 'x');
    const Case cases[] = {
        {"error status", httpReply(404, "not here"), 404, "HTTP status 404"},
        {"body over the cap, announced", httpReply(200, big), 200, "larger than 65536"},
        {"body over the cap, not announced", httpReply(200, big, false), 200, "larger than 65536"},
        {"silence past the time-out", std::nullopt, 0, "imed out"},
    };
    // Makes the silent case fail quickly, long before the server's own 15 seconds are up.
    client.setTransferTimeout(300ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneShotServer server(c.reply);
        HttpResponse r = fetch(server.url(), c.what);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.responseCode, c.code);
        EXPECT_THAT(r.errorBuffer, HasSubstr(c.error));
        EXPECT_EQ(r.tag, c.what);
    }
}

TEST_F(HttpClientTest, BodyUpToTheCapIsAccepted)
{
    // The cap is inclusive: 1000 bytes pass under a limit of 1000. The reply announces no length,
    // so the received bytes are what is measured.
    client.setMaxBodySize(1000);
    OneShotServer server(httpReply(200, std::string(1000, 'y'), false));
    HttpResponse r = fetch(server.url());
    EXPECT_TRUE(r.succeeded) << r.errorBuffer;
    EXPECT_EQ(r.body.size(), 1000u);
}

TEST_F(HttpClientTest, UnreachablePortAndBadAddressFail)
{
    // A port that was just free: nothing listens there.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose. The number is read back before the socket is closed, because
    // the closed socket could no longer tell it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);

    // Besides the closed port, an empty address and a file address must come back as failures with
    // an error text and no body. Code 0 fits all three, as no HTTP status was received.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", std::string(""),
                                   std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        HttpResponse r = fetch(url);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.responseCode, 0);
        EXPECT_NE(r.errorBuffer, "");
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBackAndReleasesItsTarget)
{
    OneShotServer answered(httpReply(200, "late"));
    OneShotServer silent(std::nullopt);
    eng::RefPtr<Target> target(new Target);
    int calls = 0;
    client.send(HttpRequest{answered.url(), "7", [&](const HttpResponse&) { ++calls; }, target});
    client.send(HttpRequest{silent.url(), "7", [&](const HttpResponse&) { ++calls; }, target});
    // One request is now finished but not delivered; once the silent server has read its headers,
    // the other is still in flight. Cancelling has to cover both states.
    ASSERT_TRUE(client.waitForReply(std::chrono::milliseconds(kServerPatienceMs)));
    silent.waitForRequest();

    // Tag 8 matches nothing, while tag 7 matches both requests, and the result is the number
    // cancelled.
    EXPECT_EQ(client.cancel("8"), 0);
    EXPECT_EQ(client.cancel("7"), 2);
    EXPECT_EQ(target->getReferenceCount(), 1);
    client.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pendingCount(), 0u);
    // The silent server sees the abandoned transfer hang up, so its destructor returns.
}

TEST_F(HttpClientTest, CallbackMayDestroyItsOwnerAndSendAgain)
{
    OneShotServer first(httpReply(200, "one"));
    OneShotServer second(httpReply(200, "two"));
    std::string bodies;
    {
        eng::RefPtr<Target> owner(new Target);
        // The callback takes a plain pointer, since a RefPtr inside it would add a reference and
        // change the count checked during the call.
        Target* raw = owner.get();
        client.send(HttpRequest{first.url(), "a",
                                [&, raw](const HttpResponse& r) {
                                    bodies += r.body;
                                    EXPECT_EQ(raw->getReferenceCount(), 1) << "held for the call";
                                    client.send(HttpRequest{second.url(), "b",
                                                            [&](const HttpResponse& r2) { bodies += r2.body; },
                                                            nullptr});
                                },
                                owner});
    }
    // The test's own reference went with the scope, so the client's is the only one left.
    EXPECT_EQ(Target::alive, 1);
    // Needs at least two rounds: delivering the first reply sends the second request, whose reply
    // takes a wait of its own.
    while (bodies != "onetwo" && client.waitForReply(std::chrono::milliseconds(kServerPatienceMs))) {
        client.poll();
    }
    EXPECT_EQ(bodies, "onetwo");
    EXPECT_EQ(Target::alive, 0);
}

TEST_F(HttpClientTest, ShutdownDropsPendingRequestsAndTheClientStartsAgain)
{
    {
        OneShotServer silent(std::nullopt);
        eng::RefPtr<Target> target(new Target);
        int calls = 0;
        client.send(HttpRequest{silent.url(), "s", [&](const HttpResponse&) { ++calls; }, target});
        // Makes sure the transfer is running, so shutdown() has to break it off. The server's
        // destructor at the end of this block also depends on that hang-up to return early.
        silent.waitForRequest();
        client.shutdown();
        client.poll();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(target->getReferenceCount(), 1);
    }
    // Nothing restarts the client explicitly; the next send after shutdown() must do so.
    OneShotServer server(httpReply(200, "again"));
    EXPECT_EQ(fetch(server.url()).body, "again");
}

TEST_F(HttpClientTest, ResponderAnswersInPlaceOfTheNetworkOnTheNextPoll)
{
    std::vector<std::string> asked;
    // The tag is left unset in this response, yet the delivered one carries 1, so the client takes
    // it from the request.
    client.setResponder([&](const HttpRequest& request) {
        asked.push_back(request.url + " #" + request.tag);
        HttpResponse r;
        r.succeeded = true;
        r.responseCode = 200;
        r.body = "var beginAdd = new Date(2027,1,2);";
        return r;
    });
    std::optional<HttpResponse> got;
    // Names under .invalid are reserved and do not resolve, so a request that went to the network
    // could not produce this reply.
    client.send(HttpRequest{"http://time.invalid/360/time/index.php", "1", [&](const HttpResponse& r) { got = r; },
                            nullptr});
    EXPECT_FALSE(got);
    // No wait is needed here, because the responder's answer is ready for the next poll.
    client.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "var beginAdd = new Date(2027,1,2);");
    EXPECT_EQ(got->tag, "1");
    EXPECT_THAT(asked, ::testing::ElementsAre("http://time.invalid/360/time/index.php #1"));
}

}  // namespace
