/*
 * Turns each analytics report into one line of text, which record() logs and appends to a list
 * shared by the whole program. Frames take a shorter path and only raise a counter. The list grows
 * until reset() empties it, and nothing here locks it.
 */
#include "analytics/Tracker.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace analytics {
namespace {

struct State {
    std::vector<Tracker::Call> calls;
    int frames = 0;
};

State& state()
{
    // Built on first use, so a report made during static initialisation also finds it ready.
    static State s;
    return s;
}

// A missing text gives a bare null, which differs from the quoted word "null".
std::string orNull(const char* s) { return s ? std::string("\"") + s + "\"" : std::string("null"); }

void record(const char* operation, std::string text)
{
    // Logged first, because the next statement moves the text away.
    ENG_LOGI("analytics: %s(%s)", operation, text.c_str());
    state().calls.push_back({operation, std::move(text)});
}

// The application key identifies our account with the service: keep it out of logs.
std::string maskKey(const char* key)
{
    std::string k = key ? key : "";
    // A key this short would be shown whole by the last-four rule below, so it is starred out
    // entirely.
    if (k.size() <= 4) {
        return std::string(k.size(), '*');
    }
    // A 24-character key becomes 20 stars and its last four characters.
    return std::string(k.size() - 4, '*') + k.substr(k.size() - 4);
}

}  // namespace

// A null key is masked to an empty text and so appears as "", whereas a null channel appears as
// null.
void Tracker::start(const char* appKey, const char* channel) { record("start", orNull(maskKey(appKey).c_str()) + ", " + orNull(channel)); }

void Tracker::mainloop(float) { ++state().frames; }

void Tracker::applicationDidEnterBackground() { record("applicationDidEnterBackground", ""); }

void Tracker::applicationWillEnterForeground() { record("applicationWillEnterForeground", ""); }

void Tracker::event(const char* name, const char* label) { record("event", orNull(name) + ", " + orNull(label)); }

void Tracker::startLevel(const char* id) { record("startLevel", orNull(id)); }

void Tracker::failLevel(const char* id) { record("failLevel", orNull(id)); }

void Tracker::finishLevel(const char* id) { record("finishLevel", orNull(id)); }

void Tracker::buy(const char* item, int amount, double price)
{
    char tail[64];
    // %g keeps six significant digits: a price of 1234567 is recorded as 1.23457e+06.
    std::snprintf(tail, sizeof tail, ", %d, %g", amount, price);
    record("buy", orNull(item) + tail);
}

void Tracker::end() { record("end", ""); }

// This is the live list, not a copy: later reports and reset() change it under the caller.
const std::vector<Tracker::Call>& Tracker::calls() { return state().calls; }

int Tracker::mainloopFrames() { return state().frames; }

void Tracker::reset()
{
    state().calls.clear();
    state().frames = 0;
}

}  // namespace analytics
