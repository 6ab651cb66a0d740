#pragma once

#include <QString>
#include <QtGlobal>

// One row of daily_record: the totals of one calendar day. A NULL column reads as zero.
struct DayRecord {
    QString date;            // "yyyy-MM-dd"
    qint64 workDuration = 0; // whole seconds
    qint64 fishDuration = 0; // whole seconds
    double earned = 0.0;     // yuan

    friend bool operator==(const DayRecord &, const DayRecord &) = default;
};
