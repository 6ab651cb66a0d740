#pragma once

#include "core/Money.h"
#include "session/WorkPhase.h"
#include "storage/ConfigModel.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Arithmetic on the configured working day. Pure: the caller passes "now".
class TodayMath {
public:
    // What an amount buys of one item: key is the item's text-table key.
    struct Equivalent {
        QString key;
        qint64 count = 0;
        double price = 0.0;
        friend bool operator==(const Equivalent &, const Equivalent &) = default;
    };

    // "HH:mm" on now's calendar day, seconds zero. Out-of-range parts roll over by the
    // calendar ("25:00" is 01:00 of the next day). nullopt unless two decimal parts.
    [[nodiscard]] static std::optional<QDateTime> parseTimeToday(const QString &time,
                                                                 const QDateTime &now);
    // Unparsable times count as working.
    [[nodiscard]] static WorkPhase phaseOf(const ConfigModel &config, const QDateTime &now);
    // 0.0 to 1.0 through the working day; 0.0 for a day that crosses midnight.
    [[nodiscard]] static double progressOf(const ConfigModel &config, const QDateTime &now);
    // Time until the end of work, never negative.
    [[nodiscard]] static Duration remainingToOffWork(const ConfigModel &config,
                                                     const QDateTime &now);
    // Whole seconds of slacking times the rate per second, not truncated further.
    [[nodiscard]] static double fishEarnings(const ConfigModel &config, Duration fishDuration);
    // Milk teas, movie tickets, coffees the amount buys, in that order; items it cannot
    // buy once are left out.
    [[nodiscard]] static QList<Equivalent> equivalents(double amount);
};
