#pragma once

// Which day it is for the daily features, as yyyymmdd (20190117 is 17 January 2019).

// The device's own local date.
int deviceDate();
// Today as the last time reply settled it (the server's date when it could be taken, else the
// device's), or the device's date while no reply has been handled in this run. Not the saved
// "TaskDate": that is the missions' last day, which may stand ahead of today.
int dailyDate();
