#include "data/DailyRule.h"

#include "data/Date.h"

bool isCountingDay(int day)
{
    return day >= kFirstDay && day <= kLastDay && Date::fromInt(day).isKnown();
}

StoredDay judgeStoredDay(int stored, int today)
{
    if (stored == today) {
        return StoredDay::Same;
    }
    // Below today is the past whatever it holds: the new day then stores a real one.
    if (stored < today) {
        return StoredDay::Earlier;
    }
    return stored <= kLastDay && Date::fromInt(stored).isKnown() ? StoredDay::Ahead : StoredDay::Damaged;
}
