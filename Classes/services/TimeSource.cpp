/*
 * Gets the date reply either over HTTP or by writing the same kind of text from the device's
 * clock. Both ways end in the caller's callback with an HttpResponse, whose body dateTextOf() can
 * cut down to the date. The local reply goes through the scheduler, so the callback does not run
 * inside request().
 */
#include "services/TimeSource.h"

#include <cstdio>
#include <utility>

#include "data/DeviceClock.h"
#include "engine/app/Director.h"
#include "services/AppSettings.h"

namespace {

// The scheduler's target for local replies; lives for the whole program.
eng::Ref& localReplies()
{
    struct Holder : eng::Ref {};
    static Holder* holder = [] {
        auto* h = new Holder();
        // This reference is never given back, so balanced retains and releases elsewhere cannot
        // destroy the holder.
        h->retain();
        return h;
    }();
    return *holder;
}

} // namespace

std::string TimeSource::urlFor(const std::string& server)
{
    return "http://" + server + kPath;
}

std::string TimeSource::replyFor(const std::tm& local)
{
    char body[160];
    // tm_year counts from 1900 and tm_mon from 0: 125, 2 and 7 are written as "2025,3,7".
    std::snprintf(body, sizeof body, "%s%d,%d,%d,%d,%d,%d);", kDateMarker, local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return body;
}

std::string TimeSource::dateTextOf(std::string_view body, const char** problem)
{
    const char* why = nullptr;
    std::string text;
    size_t at = body.find(kDateMarker);
    if (at == std::string_view::npos) {
        why = "the time reply holds no date";
    } else {
        at += std::char_traits<char>::length(kDateMarker);
        // The marker was found, so the subtraction cannot wrap. Exactly ten remaining characters
        // are enough.
        if (body.size() - at < kDateTextLength) {
            why = "the time reply's date is cut short";
        } else {
            // The length is fixed, so a short date brings part of the hour along:
            // "2025,3,7,14,5,9);" gives "2025,3,7,1", while "2025,12,31" fits exactly.
            text = body.substr(at, kDateTextLength);
        }
    }
    // Also written on success, as null, so the caller need not clear it first.
    if (problem != nullptr) {
        *problem = why;
    }
    return text;
}

void TimeSource::request(const std::string& tag, std::function<void(const eng::HttpResponse&)> callback,
                         eng::Ref* target)
{
    std::string server = AppSettings::timeServer();
    if (!server.empty()) {
        eng::HttpRequest request;
        request.url = urlFor(server);
        request.tag = tag;
        request.callback = std::move(callback);
        request.target = target;
        eng::HttpClient::getInstance().send(std::move(request));
        return;
    }
    eng::HttpResponse response;
    response.succeeded = true;
    response.responseCode = 200;
    // The time is read now, not when the callback runs.
    response.body = replyFor(DeviceClock::localTime());
    response.tag = tag;
    // Numbers the schedule keys, so that requests waiting together on the one shared target stay
    // separate.
    static unsigned serial = 0;
    eng::RefPtr<eng::Ref> keep(target);
    eng::Director::getInstance().getScheduler().schedule(
        [response = std::move(response), callback = std::move(callback), keep](float) { callback(response); },
        &localReplies(), 0, 0, 0, false, "time.reply." + std::to_string(++serial));
}
