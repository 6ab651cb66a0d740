/*
 * Converts today's and the month's figures to and from a map, and derives totals and hourly wages.
 * fromMap() looks each figure up through pick() and checks its type; one bad value rejects the
 * whole model. The realMonthly methods add today's figures to the month fields, and
 * realMonthlyAvgWage() builds on those sums.
 */
#include "session/WorkStatsModel.h"

#include "core/VariantTypes.h"

#include <QMetaType>

#include <cmath>

namespace {

bool present(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    return it != map.constEnd() && it->isValid() && !it->isNull();
}

// Primary key, then the alternate; null counts as absent.
QVariant pick(const QVariantMap &map, const QString &primary, const QString &alternate = {})
{
    // Only absence leads to the alternate: a primary value of the wrong type is still returned,
    // and fromMap() then reports it.
    if (present(map, primary))
        return map.value(primary);
    if (!alternate.isEmpty() && present(map, alternate))
        return map.value(alternate);
    return {};
}

} // namespace

OrderedMap WorkStatsModel::toMap() const
{
    // These are the primary keys that fromMap() tries first, so a map written here is read back
    // without the alternates.
    return {
        {QStringLiteral("todayWorkDuration"), Money::wholeSeconds(todayWorkDuration)},
        {QStringLiteral("todayFishDuration"), Money::wholeSeconds(todayFishDuration)},
        {QStringLiteral("monthlyWorkDuration"), Money::wholeSeconds(monthlyWorkDuration)},
        {QStringLiteral("monthlyFishDuration"), Money::wholeSeconds(monthlyFishDuration)},
        {QStringLiteral("todayEarnings"), Money::ensureTruncated5(todayEarnings)},
        {QStringLiteral("monthlyEarnings"), Money::ensureTruncated5(monthlyEarnings)},
    };
}

std::optional<WorkStatsModel> WorkStatsModel::fromMap(const QVariantMap &map, QString *error)
{
    WorkStatsModel out;
    bool ok = true;
    auto duration = [&](const QString &primary, const QString &alternate) -> Duration {
        const QVariant v = pick(map, primary, alternate);
        if (!v.isValid())
            return Duration{0};
        if (!VariantTypes::isInteger(v)) {
            // Only the first error is kept, as ok is still true just once. The message names the
            // primary key even when the alternate supplied the value.
            if (ok && error)
                *error = QStringLiteral("%1 is not an integer: %2").arg(primary, v.toString());
            ok = false;
            // The zero lets the remaining fields be read; it never reaches the caller, because ok
            // is now false.
            return Duration{0};
        }
        return std::chrono::seconds(v.toLongLong());
    };
    auto money = [&](const QString &primary, const QString &alternate) -> double {
        const QVariant v = pick(map, primary, alternate);
        if (!v.isValid())
            return 0.0;
        if (!VariantTypes::isNumber(v)) {
            if (ok && error)
                *error = QStringLiteral("%1 is not a number: %2").arg(primary, v.toString());
            ok = false;
            return 0.0;
        }
        // Stored amounts were truncated when written; truncating again could lose 0.00001.
        return Money::ensureTruncated5(v.toDouble());
    };

    out.todayWorkDuration =
        duration(QStringLiteral("todayWorkDuration"), QStringLiteral("workDuration"));
    out.todayFishDuration =
        duration(QStringLiteral("todayFishDuration"), QStringLiteral("fishDuration"));
    // The empty alternate makes pick() stop at the primary key.
    out.monthlyWorkDuration = duration(QStringLiteral("monthlyWorkDuration"), {});
    out.monthlyFishDuration = duration(QStringLiteral("monthlyFishDuration"), {});
    out.todayEarnings = money(QStringLiteral("todayEarnings"), QStringLiteral("earned"));
    out.monthlyEarnings = money(QStringLiteral("monthlyEarnings"), {});
    if (!ok)
        return std::nullopt;
    return out;
}

double WorkStatsModel::todayAvgWage() const
{
    const qint64 s = Money::wholeSeconds(todayWorkDuration);
    // Less than one whole second would mean dividing by zero.
    if (s == 0)
        return 0.0;
    // Earnings per hour: 25.0 in 1800 s gives 50.0.
    return Money::truncate5(todayEarnings * 3600.0 / double(s));
}

Duration WorkStatsModel::realMonthlyWorkDuration() const
{
    return monthlyWorkDuration + todayWorkDuration;
}

Duration WorkStatsModel::realMonthlyFishDuration() const
{
    return monthlyFishDuration + todayFishDuration;
}

double WorkStatsModel::realMonthlyEarnings() const
{
    // Adding two binary fractions can leave digits past the fifth decimal, as 0.1 + 0.2 does, so
    // the sum is truncated again.
    return Money::truncate5(monthlyEarnings + todayEarnings);
}

double WorkStatsModel::realMonthlyAvgWage() const
{
    const qint64 s = Money::wholeSeconds(realMonthlyWorkDuration());
    if (s == 0)
        return 0.0;
    // Divides total earnings by total time instead of averaging two wages: 100.0 in 3600 s plus
    // 20.0 in 1800 s today gives 80.0, not 70.0.
    return Money::truncate5(realMonthlyEarnings() * 3600.0 / double(s));
}
