/*
 * Pins down the calendar arithmetic of Date: month lengths, day numbers counted from 1 January of
 * year 1, differences in days, and the way back from a day number to a date. The tests share no
 * state and can run in any order. Together they fix the known range as 1 January 1 to 31 December
 * 9999, with day number 0 and kUnknownDays standing for anything outside it.
 */
#include <gtest/gtest.h>

#include "data/Date.h"

namespace {

// A year is leap when divisible by 4, except centuries not divisible by 400: 1900 has 28 days in
// February, 2000 has 29. Months outside 1 to 12 give 0 days, while the year is not range-checked,
// so -4 still counts as leap.
TEST(DateTest, DaysInMonth)
{
    struct Case {
        int year, month, days;
    } cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2019, 2, 28},  {2020, 2, 29},  {2019, 13, 0}, {2019, 0, 0},
                 {2019, 1, 31}, {2019, 4, 30}, {2019, 12, 31}, {2019, 11, 30}, {-4, 2, 29}};
    for (const auto& c : cases) {
        EXPECT_EQ(Date::DayOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(DateTest, DayNumbers)
{
    EXPECT_EQ(Date(1, 1, 1).ToInt(), 1);
    EXPECT_EQ(Date(1, 12, 31).ToInt(), 365);
    EXPECT_EQ(Date(2, 1, 1).ToInt(), 366);
    // 1 January 1970 is day 719163 counted this way.
    EXPECT_EQ(Date(1970, 1, 1).ToInt(), 719163);
    // 9999 years of 365 days make 3649635; the leap days add 2499 - 99 + 24 = 2424, giving
    // 3652059.
    EXPECT_EQ(Date(9999, 12, 31).ToInt(), 3652059);
}

TEST(DateTest, Differences)
{
    // The result is a minus b, negative when a is earlier. 1 March 2020 less 28 February is 2
    // because the 29th lies between; the same dates in 1900 give 1. fromInt reads its number as
    // yyyymmdd.
    struct Case {
        Date a, b;
        int days;
    } cases[] = {
        {Date(2020, 3, 1), Date(2020, 2, 28), 2},      {Date(2019, 3, 1), Date(2019, 2, 28), 1},
        {Date(2000, 3, 1), Date(2000, 2, 28), 2},      {Date(1900, 3, 1), Date(1900, 2, 28), 1},
        {Date(2020, 1, 1), Date(2019, 12, 31), 1},     {Date(2019, 1, 17), Date(2019, 1, 24), -7},
        {Date(2021, 1, 1), Date(2020, 1, 1), 366},     {Date(2020, 5, 1), Date(2020, 4, 30), 1},
        {Date(2026, 12, 30), Date(2019, 1, 17), 2904}, {Date::fromInt(20190124), Date::fromInt(20190117), 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a - c.b, c.days) << c.a.year << "-" << c.a.month << "-" << c.a.day;
    }
}

// Dates that are no real day are unknown: no day number, and no difference worth acting on.
TEST(DateTest, GarbageDates)
{
    const Date garbage[] = {Date(0, 1, 1),
                            Date(10000, 1, 1),
                            Date(2019, 0, 5),
                            Date(2019, 13, 5),
                            Date(2019, 1, 0),
                            Date(2019, 1, 32),
                            Date(-2019, 1, 1),
                            Date(2147483647, 12, 31),
                            Date(2020, 2, 30),
                            Date(2019, 2, 29),
                            Date(1900, 2, 29),
                            Date(2020, 4, 31),
                            Date(2019, 6, 31),
                            Date(2019, 11, 31),
                            Date(-2147483647 - 1, 1, 1),
                            Date::fromInt(0),
                            Date::fromInt(-20190117),
                            Date::fromInt(20190230),
                            Date()};
    const Date today(2026, 12, 30);
    for (const Date& d : garbage) {
        EXPECT_FALSE(d.isKnown()) << d.year << "-" << d.month << "-" << d.day;
        EXPECT_EQ(d.ToInt(), 0);
        EXPECT_EQ(d.toYyyymmdd(), 0);
        // An unknown date on either side gives the same marker, so swapping the operands does not
        // negate it.
        EXPECT_EQ(today - d, Date::kUnknownDays);
        EXPECT_EQ(d - today, Date::kUnknownDays);
    }
    // The last day of each month is a day; leap days only in leap years.
    for (const Date& d : {Date(2020, 2, 29), Date(2000, 2, 29), Date(2019, 2, 28), Date(2019, 4, 30),
                          Date(2019, 12, 31), Date(1, 1, 1), Date(9999, 12, 31)}) {
        EXPECT_TRUE(d.isKnown()) << d.year << "-" << d.month << "-" << d.day;
        EXPECT_EQ(d.toYyyymmdd(), d.year * 10000 + d.month * 100 + d.day);
    }
}

// Day numbers back to dates, over month ends, leap days and the ends of the range.
TEST(DateTest, DatesFromDayNumbers)
{
    for (const Date& d : {Date(1, 1, 1), Date(1, 12, 31), Date(2, 1, 1), Date(4, 2, 29), Date(100, 3, 1),
                          Date(1900, 2, 28), Date(1900, 3, 1), Date(2000, 2, 29), Date(2019, 1, 17), Date(2024, 12, 31),
                          Date(2026, 12, 30), Date(9999, 12, 31)}) {
        const Date back = Date::fromDayNumber(d.ToInt());
        EXPECT_EQ(back.toYyyymmdd(), d.toYyyymmdd()) << d.ToInt();
        // The day after 31 December 9999 is out of range, so the step to the next day is skipped
        // for that year.
        if (d.year < 9999) {
            EXPECT_EQ(Date::fromDayNumber(d.ToInt() + 1) - d, 1) << d.toYyyymmdd();
        }
    }
    EXPECT_EQ(Date::fromDayNumber(Date(2024, 2, 28).ToInt() + 1).toYyyymmdd(), 20240229);
    EXPECT_EQ(Date::fromDayNumber(Date(2023, 2, 28).ToInt() + 1).toYyyymmdd(), 20230301);
    // Both sides of the valid range 1 to 3652059, then the largest int.
    for (int outside : {0, -1, Date(9999, 12, 31).ToInt() + 1, 2147483647}) {
        EXPECT_FALSE(Date::fromDayNumber(outside).isKnown()) << outside;
    }
}

} // namespace
