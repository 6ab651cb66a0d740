#pragma once

#include "core/OrderedMap.h"

#include <QString>

// The user's salary and working-time configuration. Immutable: a new one replaces it.
struct ConfigModel {
    double salary = 5000.0;
    int workDays = 22;
    int workHours = 8;
    QString workStartTime = QStringLiteral("09:00");
    QString workEndTime = QStringLiteral("18:00");

    [[nodiscard]] static ConfigModel defaultConfig() { return {}; }

    // The bounds of a configuration that makes sense, checked on the configuration screen and
    // when the stored one is loaded: a salary above 0 and up to 10^9 yuan, 1 to 31 working
    // days a month, 1 to 24 working hours a day, and an end of work after its start.
    static constexpr double kMaxSalary = 1e9;
    [[nodiscard]] static bool isSalaryValid(double salary);
    [[nodiscard]] static bool isWorkDaysValid(qint64 days) { return days >= 1 && days <= 31; }
    [[nodiscard]] static bool isWorkHoursValid(qint64 hours) { return hours >= 1 && hours <= 24; }
    // "HH:mm" (or "H:m") on the wheel's range, 00:00 to 23:59.
    [[nodiscard]] static bool isTimeValid(const QString &time);
    // Both "HH:mm" on one day and the end strictly later; a working day does not cross
    // midnight (the day's arithmetic would show it as never started).
    [[nodiscard]] static bool isEndAfterStart(const QString &start, const QString &end);
    // salary / (workDays * workHours * 3600), truncated to 5 decimals; 0.0 without hours.
    [[nodiscard]] double perSecondEarnings() const;
    // salary, workDays, workHours, workStartTime, workEndTime, in this order.
    [[nodiscard]] OrderedMap toMap() const;

    friend bool operator==(const ConfigModel &, const ConfigModel &) = default;
};
