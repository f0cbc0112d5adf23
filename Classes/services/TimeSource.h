#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"

// Where today's date comes from for the daily features: the time server named by the setting
// "time.server", or, when none is set, the device's own clock answering in the server's words,
// so that the menu reads both replies the same way and the daily features work offline.
class TimeSource {
public:
    static constexpr const char* kPath = "/360/time/index.php";
    // In the reply, the date follows this text as "year,month,day" (month 1 to 12).
    static constexpr const char* kDateMarker = "var beginAdd = new Date(";
    // The date text taken from the reply: "yyyy,m,d" and what follows, ten characters in all.
    static constexpr size_t kDateTextLength = 10;

    // Sends the time request. The callback runs once, on the main thread: from the HTTP client's
    // poll when a server is set, from the scheduler in the next frame for the device's clock.
    // target (may be null) is kept alive until the callback has run.
    static void request(const std::string& tag, std::function<void(const eng::HttpResponse&)> callback,
                        eng::Ref* target = nullptr);

    // "http://" + server + kPath.
    static std::string urlFor(const std::string& server);
    // The reply body a time server gives for this local time.
    static std::string replyFor(const std::tm& local);
    // The date text of a reply body (the kDateTextLength characters after kDateMarker), for
    // DataManager::setDate. Empty when the body has no marker or too little after it; problem
    // (may be null) then gets the reason, for the log.
    static std::string dateTextOf(std::string_view body, const char** problem = nullptr);
};
