#pragma once

// A day counts once: each daily feature keeps the last day it counted ("TaskDate" for the
// missions, "Today" for the sign-in) and only a later day opens a new one; a stored day ahead of
// today stands until today passes it. Days outside kFirstDay to kLastDay never count (the clock
// is wrong), so a stored day past kLastDay was left by an unchecked time reply: it is repaired,
// today taking its place as counted.

// The game's first day (the default start of the sign-in cycle) and a last day no device that
// runs it will show.
constexpr int kFirstDay = 20190117;
constexpr int kLastDay = 20991231;

enum class StoredDay {
    Earlier, // before today, or never stored (0): today is a new day
    Same,    // today, counted already
    Ahead,   // a day that counts, ahead of today: it stands
    Damaged, // past kLastDay, or above today and no day: to be repaired
};

// Whether a day (yyyymmdd) is one the daily features count: a real day from kFirstDay to kLastDay.
bool isCountingDay(int day);
// How a stored day (yyyymmdd) stands against today (a counting day).
StoredDay judgeStoredDay(int stored, int today);
