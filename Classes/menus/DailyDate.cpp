#include "menus/DailyDate.h"

#include <ctime>

#include "data/DataSave.h"

int deviceDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int dailyDate()
{
    int reported = DataSave::getInstance().loadGameData("TaskDate", 0);
    return reported != 0 ? reported : deviceDate();
}
