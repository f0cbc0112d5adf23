#pragma once

// Which day it is for the daily features, as yyyymmdd (20190117 is 17 January 2019).

// The device's own local date.
int deviceDate();
// The day last reported by the time server (the saved "TaskDate"), or the device's date while
// none has been reported (0 saved).
int dailyDate();
