// Feeds arbitrary bytes to the time-reply reader as the body of a reply, against a device's date
// picked by the first byte: the date text after the marker, its day, and whether the reply is
// taken. Any crash or sanitizer report is a fault; so is a reply taken that is no real day or
// lies more than a day from the device's date, or a day settled that is none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/DataManager.h"
#include "data/Date.h"
#include "data/DeviceClock.h"
#include "engine/base/Log.h"
#include "services/TimeSource.h"

namespace {

// Leap days, year ends and the ends of the calendar.
constexpr int kDeviceDates[] = {20261230, 20240229, 20240301, 20230301, 20261231, 20270101,
                                19000301, 20000229, 10101,    99991231, 20190117, 20991231};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        eng::log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const int device = kDeviceDates[data[0] % (sizeof kDeviceDates / sizeof kDeviceDates[0])];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    const char* problem = nullptr;
    const std::string text = TimeSource::dateTextOf(body, &problem);
    if ((problem == nullptr) != (text.size() == TimeSource::kDateTextLength)) {
        std::abort();
    }
    const int named = DataManager::parseDate(text);
    if (named != 0 && !Date::fromInt(named).isKnown()) {
        std::abort();
    }
    const int taken = DataManager::serverDateOf(text, device);
    if (taken != 0) {
        const int apart = Date::fromInt(taken) - Date::fromInt(device);
        if (taken != named || apart < -1 || apart > 1) {
            std::abort();
        }
    }

    // As the menu passes it on: today is the reply's day when taken, else the device's.
    DeviceClock::setDate(device);
    DataManager& manager = DataManager::getInstance();
    manager.setDate(text);
    if (manager.getDate() != (taken != 0 ? taken : device)) {
        std::abort();
    }
    return 0;
}
