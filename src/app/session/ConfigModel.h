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
    // salary / (workDays * workHours * 3600), truncated to 5 decimals; 0.0 without hours.
    [[nodiscard]] double perSecondEarnings() const;
    // salary, workDays, workHours, workStartTime, workEndTime, in this order.
    [[nodiscard]] OrderedMap toMap() const;

    friend bool operator==(const ConfigModel &, const ConfigModel &) = default;
};
