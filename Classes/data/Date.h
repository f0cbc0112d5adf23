#pragma once

// A calendar date, for counting days between two days (the sign-in cycle, the daily reset).
// Known dates are real days of the calendar: a year 1-9999, a month 1-12 and a day that the
// month has (29 February only in a leap year); anything else is unknown.
class Date {
public:
    // What the difference of two dates answers when either is unknown: negative and far beyond
    // any real difference, so that callers treat it as a new start.
    static constexpr int kUnknownDays = -100000000;

    int year = 0;
    int month = 0;
    int day = 0;

    Date() = default;
    Date(int y, int m, int d) : year(y), month(m), day(d) {}
    // Takes a yyyymmdd integer apart (20190117 is 17 January 2019).
    static Date fromInt(int yyyymmdd);
    // The known date of a day number (as ToInt counts them); an unknown date outside 1-9999.
    static Date fromDayNumber(int dayNumber);
    Date(const Date&) = default;
    Date& operator=(const Date&) = default;
    virtual ~Date() = default;

    // Days in the month of the year; 0 for a month outside 1-12.
    static int DayOfMonth(int year, int month);
    // Day number counted from 1 January of year 1 (that day is 1); 0 for an unknown date.
    int ToInt() const;
    bool isKnown() const;
    // year * 10000 + month * 100 + day; 0 for an unknown date.
    int toYyyymmdd() const;
};

// Days from b to a (a - b); Date::kUnknownDays when either date is unknown.
int operator-(Date a, Date b);
