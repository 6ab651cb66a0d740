/*
 * Splits a duration once into whole hours, minutes and seconds, which the formatters then join in
 * their own styles; only hoursText starts from a plain number of hours.
 */
#include "core/DurationFormat.h"

#include "core/MoneyFormat.h"

#include <algorithm>
#include <cmath>

namespace {

struct Split {
    qint64 hours, minutes, seconds;
};

Split split(Duration d)
{
    const qint64 total = std::max<qint64>(0, Money::wholeSeconds(d));
    const qint64 wholeMinutes = total / 60;
    // 7509 s are 125 whole minutes: 2 hours, 125 - 120 = 5 minutes and 7509 - 7500 = 9 seconds.
    return {total / 3600, wholeMinutes - 60 * (total / 3600), total - 60 * wholeMinutes};
}

QString pad2(qint64 n)
{
    // Two is the least width, not a limit: 125 hours stay "125".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DurationFormat::formatDuration(Duration d)
{
    const Split s = split(d);
    return pad2(s.hours) + u':' + pad2(s.minutes) + u':' + pad2(s.seconds);
}

QString DurationFormat::fmtHms(Duration d)
{
    const Split s = split(d);
    return pad2(s.hours) + u':' + pad2(s.minutes);
}

QString DurationFormat::compactDuration(Duration d)
{
    const Split s = split(d);
    if (s.hours == 0)
        return QString::number(s.minutes) + u'm';
    return QString::number(s.hours) + u'h' + QString::number(s.minutes) + u'm';
}

QString DurationFormat::clockLabel(Duration d)
{
    const Split s = split(d);
    return QString::number(s.hours) + u':' + pad2(s.minutes);
}

QString DurationFormat::remainText(Duration d, const QString &hoursUnit, const QString &minutesUnit)
{
    const Split s = split(d);
    const QString minutes = QString::number(s.minutes) + u' ' + minutesUnit;
    if (s.hours == 0)
        return minutes;
    return QString::number(s.hours) + u' ' + hoursUnit + u' ' + minutes;
}

QString DurationFormat::hoursText(double hours)
{
    if (!std::isfinite(hours))
        hours = 0.0;
    // The unit is chosen before rounding, so 0.999 h is 59.94 minutes and shows as "60m", not
    // "1.0h".
    if (hours >= 1.0)
        return MoneyFormat::fixed(hours, 1) + u'h';
    return MoneyFormat::fixed(hours * 60.0, 0) + u'm';
}
