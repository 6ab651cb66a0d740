#include "storage/ConfigModel.h"

#include "core/Money.h"

#include <QStringList>

#include <cmath>
#include <optional>

double ConfigModel::perSecondEarnings() const
{
    // Whole seconds, so that 7.5 hours is as exact as 8.
    const qint64 seconds = qint64(workDays) * workMinutes() * 60;
    if (seconds == 0)
        return 0.0;
    return Money::truncate5(salary / double(seconds));
}

double ConfigModel::hourlyRate() const
{
    const qint64 minutes = qint64(workDays) * workMinutes();
    return minutes > 0 ? salary * 60.0 / double(minutes) : 0.0;
}

OrderedMap ConfigModel::toMap() const
{
    return {
        {QStringLiteral("salary"), salary},
        {QStringLiteral("workDays"), workDays},
        // Whole hours stay integers in the file, as every earlier version wrote them.
        {QStringLiteral("workHours"), isWholeMinutes(workHours) && workMinutes() % 60 == 0
                                          ? QVariant(workMinutes() / 60)
                                          : QVariant(workHours)},
        {QStringLiteral("workStartTime"), workStartTime},
        {QStringLiteral("workEndTime"), workEndTime},
    };
}

qint64 ConfigModel::workMinutes() const
{
    if (!std::isfinite(workHours) || std::fabs(workHours) > 1e6)
        return 0;
    return std::llround(workHours * 60.0);
}

bool ConfigModel::isWholeMinutes(double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 1e6)
        return false;
    const double minutes = hours * 60.0;
    // 7.1 h is 426 min, a little off in binary: a millionth of a minute is rounding, not data.
    return std::fabs(minutes - std::round(minutes)) < 1e-6;
}

bool ConfigModel::isWorkHoursValid(double hours)
{
    return isWholeMinutes(hours) && hours >= 1.0 && hours <= 24.0;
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
