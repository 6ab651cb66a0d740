/*
 * Turns the configuration into a per-second rate and an ordered map.
 */
#include "session/ConfigModel.h"

#include "core/Money.h"

double ConfigModel::perSecondEarnings() const
{
    // Widened first, so the product is 64-bit: the defaults give 22 * 8 * 3600 = 633600 seconds
    // and a rate of 0.00789.
    const qint64 seconds = qint64(workDays) * workHours * 3600;
    if (seconds == 0)
        return 0.0;
    return Money::truncate5(salary / double(seconds));
}

OrderedMap ConfigModel::toMap() const
{
    return {
        {QStringLiteral("salary"), salary},
        {QStringLiteral("workDays"), workDays},
        {QStringLiteral("workHours"), workHours},
        {QStringLiteral("workStartTime"), workStartTime},
        {QStringLiteral("workEndTime"), workEndTime},
    };
}
