/*
 * Prefers the date settled in DataManager and falls back to the device clock when that date is not
 * known.
 */
#include "menus/DailyDate.h"

#include "data/DataManager.h"
#include "data/Date.h"
#include "data/DeviceClock.h"

int deviceDate()
{
    return DeviceClock::today();
}

int dailyDate()
{
    int settled = DataManager::getInstance().getDate();
    return Date::fromInt(settled).isKnown() ? settled : deviceDate();
}
