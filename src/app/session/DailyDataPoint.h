#pragma once

#include "storage/DayRecord.h"

#include <QDateTime>

// One day of the month chart, built from a stored day row.
struct DailyDataPoint {
    QDateTime date; // local midnight
    double workedHours = 0.0;
    double fishHours = 0.0;
    double earnings = 0.0;

    [[nodiscard]] static DailyDataPoint fromRecord(const DayRecord &record);
};
