#pragma once

#include <QDateTime>
#include <QVariantMap>

// One day of the month chart, built from a stored day row.
struct DailyDataPoint {
    QDateTime date; // local midnight
    double workedHours = 0.0;
    double fishHours = 0.0;
    double earnings = 0.0;

    [[nodiscard]] static DailyDataPoint fromRow(const QVariantMap &row);
};
