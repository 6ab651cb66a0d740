#pragma once

#include <QString>

#include <optional>

// One row of daily_record as stored, for showing the history. Each value is checked on its
// own: NULL, or a value that is not a number, leaves its field empty, so one damaged row
// does not stand in the way of the others.
struct StoredDay {
    QString date;                       // "yyyy-MM-dd" as stored
    std::optional<double> workDuration; // seconds
    std::optional<double> fishDuration; // seconds
    std::optional<double> earned;       // yuan

    [[nodiscard]] bool isComplete() const { return workDuration && fishDuration && earned; }

    friend bool operator==(const StoredDay &, const StoredDay &) = default;
};
