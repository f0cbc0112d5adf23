/*
 * Serves the local time from the system clock, unless the one held date is a real day, which then
 * replaces it.
 */
#include "data/DeviceClock.h"

#include "data/Date.h"

namespace {

int shownDate = 0;

} // namespace

std::tm DeviceClock::localTime()
{
    std::tm local{};
    const Date shown = Date::fromInt(shownDate);
    if (shown.isKnown()) {
        // tm counts years from 1900 and months from 0, so 20190117 becomes 119, 0 and 17.
        local.tm_year = shown.year - 1900;
        local.tm_mon = shown.month - 1;
        local.tm_mday = shown.day;
        local.tm_hour = 12;
        return local;
    }
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    return local;
}

int DeviceClock::today()
{
    const std::tm local = localTime();
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void DeviceClock::setDate(int yyyymmdd)
{
    shownDate = yyyymmdd;
}
