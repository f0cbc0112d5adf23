#pragma once

#include <ctime>

// The device's own clock, as the daily features read it. A test sets the date it shows instead
// of moving the real clock; the program never does.
class DeviceClock {
public:
    // The local time now; while a date is set, that date at noon.
    static std::tm localTime();
    // Today's local date as yyyymmdd (20190117 is 17 January 2019).
    static int today();
    // Shows this date (yyyymmdd, a real day) from now on; 0 goes back to the real clock.
    static void setDate(int yyyymmdd);
};
