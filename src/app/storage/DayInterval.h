#pragma once

#include <QString>
#include <QtGlobal>

// One stretch of a day spent working or slacking: its instants on the wall clock with the UTC
// offset in force at each, the seconds counted in it and their money at the rate it was counted
// at. Money is kept in whole 0.00001 units, so a day's stretches add up exactly.
struct DayInterval {
    qint64 id = 0; // 0: not stored yet
    QString date;  // "yyyy-MM-dd", the day it belongs to
    QString kind;  // "working" or "slacking", as the session names its status
    qint64 startMs = 0;
    int startOffset = 0; // seconds east of UTC at the start
    qint64 endMs = 0;
    int endOffset = 0;
    qint64 seconds = 0; // counted; for an edited stretch its length in whole seconds
    qint64 money = 0;   // seconds x rate, in 0.00001 units
    qint64 rate = 0;    // 0.00001 units a second, fixed when the seconds were counted
    QString source;     // "timer", "away" (an answer after an absence) or "edit"
    bool edited = false;

    friend bool operator==(const DayInterval &, const DayInterval &) = default;
};
