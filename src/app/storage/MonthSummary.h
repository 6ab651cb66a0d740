#pragma once

#include <QtGlobal>

// The sums over every stored day of one month ("yyyy-MM"); zero for a month without rows.
struct MonthSummary {
    qint64 monthlyWorkDuration = 0; // whole seconds
    qint64 monthlyFishDuration = 0; // whole seconds
    double monthlyEarnings = 0.0;   // yuan

    friend bool operator==(const MonthSummary &, const MonthSummary &) = default;
};
