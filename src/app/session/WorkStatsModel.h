#pragma once

#include "core/Money.h"
#include "core/OrderedMap.h"

#include <QVariantMap>

#include <optional>

// Today's and this month's figures. The month fields hold the other days of the month;
// the realMonthly getters add today's figures, so each day is counted once.
struct WorkStatsModel {
    Duration todayWorkDuration{0};
    Duration todayFishDuration{0};
    Duration monthlyWorkDuration{0};
    Duration monthlyFishDuration{0};
    double todayEarnings = 0.0;   // always truncated to 5 decimals
    double monthlyEarnings = 0.0; // always truncated to 5 decimals

    [[nodiscard]] static WorkStatsModel defaultStats() { return {}; }

    // Six entries: the four durations as whole seconds, then the two earnings.
    [[nodiscard]] OrderedMap toMap() const;
    // Primary keys, then the stored row's column names ("workDuration", "fishDuration",
    // "earned"); null counts as absent. A duration that is not an integer is a type
    // error: returns std::nullopt and, when error is given, fills it.
    [[nodiscard]] static std::optional<WorkStatsModel> fromMap(const QVariantMap &map,
                                                               QString *error = nullptr);

    [[nodiscard]] double todayAvgWage() const;
    [[nodiscard]] Duration realMonthlyWorkDuration() const;
    [[nodiscard]] Duration realMonthlyFishDuration() const;
    [[nodiscard]] double realMonthlyEarnings() const;
    [[nodiscard]] double realMonthlyAvgWage() const;

    friend bool operator==(const WorkStatsModel &, const WorkStatsModel &) = default;
};
