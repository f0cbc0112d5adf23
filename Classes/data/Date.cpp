#include "data/Date.h"

namespace {

bool isLeap(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

} // namespace

Date Date::fromInt(int yyyymmdd)
{
    return Date(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

int Date::DayOfMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeap(year) ? 29 : 28;
    default:
        return 0;
    }
}

bool Date::isKnown() const
{
    // A garbage date must neither count for ages nor overflow, and 30 February must not pass for
    // 2 March: such a date is simply not a day we know.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DayOfMonth(year, month);
}

int Date::toYyyymmdd() const
{
    return isKnown() ? year * 10000 + month * 100 + day : 0;
}

Date Date::fromDayNumber(int dayNumber)
{
    if (dayNumber < 1 || dayNumber > Date(9999, 12, 31).ToInt()) {
        return Date();
    }
    // The year by its first day, then the month within it.
    int y = 1 + (dayNumber - 1) / 366;
    while (y < 9999 && Date(y + 1, 1, 1).ToInt() <= dayNumber) {
        ++y;
    }
    int rest = dayNumber - Date(y, 1, 1).ToInt() + 1;
    int m = 1;
    while (rest > DayOfMonth(y, m)) {
        rest -= DayOfMonth(y, m);
        ++m;
    }
    return Date(y, m, rest);
}

int Date::ToInt() const
{
    if (!isKnown()) {
        return 0;
    }
    // Whole years before this one, by the leap-year rule, then the months of this year.
    const int y = year - 1;
    int days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) {
        days += DayOfMonth(year, m);
    }
    return days + day;
}

int operator-(Date a, Date b)
{
    if (!a.isKnown() || !b.isKnown()) {
        return Date::kUnknownDays;
    }
    return a.ToInt() - b.ToInt();
}
