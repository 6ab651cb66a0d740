#pragma once

#include "core/OrderedMap.h"

#include <QString>

// The user's salary and working-time configuration. Immutable: a new one replaces it.
struct ConfigModel {
    double salary = 5000.0;
    int workDays = 22;
    // Hours to the minute: 7.5 is 7 h 30 min.
    double workHours = 8;
    QString workStartTime = QStringLiteral("09:00");
    QString workEndTime = QStringLiteral("18:00");

    [[nodiscard]] static ConfigModel defaultConfig() { return {}; }

    // The bounds of a configuration that makes sense, checked on the configuration screen and
    // when the stored one is loaded: a salary above 0 and up to 10^9 yuan, 1 to 31 working
    // days a month, 1 to 24 working hours a day in whole minutes, and an end of work after its
    // start.
    static constexpr double kMaxSalary = 1e9;
    [[nodiscard]] static bool isSalaryValid(double salary);
    [[nodiscard]] static bool isWorkDaysValid(qint64 days) { return days >= 1 && days <= 31; }
    [[nodiscard]] static bool isWorkHoursValid(double hours);
    // Whether hours is a whole number of minutes (7.5, 7.25; not 7.33).
    [[nodiscard]] static bool isWholeMinutes(double hours);
    // The working day in minutes, hours rounded to the minute.
    [[nodiscard]] qint64 workMinutes() const;
    // "HH:mm" (or "H:m") on the wheel's range, 00:00 to 23:59.
    [[nodiscard]] static bool isTimeValid(const QString &time);
    // Both "HH:mm" on one day and the end strictly later; a working day does not cross
    // midnight (the day's arithmetic would show it as never started).
    [[nodiscard]] static bool isEndAfterStart(const QString &start, const QString &end);
    // salary / (workDays * workMinutes * 60), truncated to 5 decimals; 0.0 without hours.
    [[nodiscard]] double perSecondEarnings() const;
    // What an hour of the configured working time pays: salary / (workDays * workHours).
    [[nodiscard]] double hourlyRate() const;
    // salary, workDays, workHours, workStartTime, workEndTime, in this order.
    [[nodiscard]] OrderedMap toMap() const;

    friend bool operator==(const ConfigModel &, const ConfigModel &) = default;
};
