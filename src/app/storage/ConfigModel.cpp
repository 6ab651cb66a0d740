#include "storage/ConfigModel.h"

#include "core/Money.h"

#include <QStringList>

#include <cmath>
#include <optional>

double ConfigModel::perSecondEarnings() const
{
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

bool ConfigModel::isSalaryValid(double salary)
{
    return std::isfinite(salary) && salary > 0.0 && salary <= kMaxSalary;
}

namespace {
// Minutes after midnight of an "HH:mm" text on the wheel's range, or nothing.
std::optional<int> minutesOf(const QString &time)
{
    const QStringList parts = time.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].toInt(&okHour);
    const int minute = parts[1].toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}
} // namespace

bool ConfigModel::isTimeValid(const QString &time)
{
    return minutesOf(time).has_value();
}

bool ConfigModel::isEndAfterStart(const QString &start, const QString &end)
{
    const std::optional<int> from = minutesOf(start);
    const std::optional<int> to = minutesOf(end);
    return from && to && *to > *from;
}
