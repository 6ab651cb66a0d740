#pragma once

#include "session/DailyDataPoint.h"

#include <QString>

#include <array>

// One group of the month chart: the day's label and its four series values, in series
// order: earnings, hourly rate, working hours, slacking hours.
struct ChartDay {
    static constexpr int kSeries = 4;

    QString label; // "03-07"
    std::array<double, kSeries> values{};

    // Earnings and the hourly rate; the other two are hours.
    [[nodiscard]] static constexpr bool isMoney(int series) { return series < 2; }
    // The hourly rate is the earnings per working hour, 0 without working time.
    [[nodiscard]] static ChartDay of(const DailyDataPoint &point);
    // "MM-dd" of the date.
    [[nodiscard]] static QString dayText(const QDate &date);
    // The day's place in its month, 0 for the 1st; -1 when the label names no day.
    [[nodiscard]] int slot() const;

    friend bool operator==(const ChartDay &, const ChartDay &) = default;
};
