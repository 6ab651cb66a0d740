/*
 * Places the configured start and end times on now's day and derives the phase, the progress and
 * the time left from them. parseTimeToday() is the base of these three, and each has its own
 * answer when a time cannot be parsed: working, 0.0 or zero. Separately, slacking time is priced
 * and an amount is turned into item counts. No state is kept between calls.
 */
#include "session/TodayMath.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

struct Item {
    const char *key;
    double price;
};

const Item kItems[] = {{"milkTea", 15.0}, {"movieTicket", 45.0}, {"coffee", 25.0}};

// Beyond this many minutes either way the date would leave QDate's range.
constexpr qint64 kMaxMinutes = qint64(1) << 40;

} // namespace

std::optional<QDateTime> TodayMath::parseTimeToday(const QString &time, const QDateTime &now)
{
    const QStringList parts = time.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const qint64 hour = parts.at(0).toLongLong(&hourOk, 10);
    const qint64 minute = parts.at(1).toLongLong(&minuteOk, 10);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    if (std::abs(hour) > kMaxMinutes / 60 || std::abs(minute) > kMaxMinutes)
        return std::nullopt;

    // Roll over field by field, as a calendar does, not by elapsed time: "25:00" is 01:00
    // of the next day even across a daylight-saving change.
    const qint64 minutes = hour * 60 + minute;
    // Rounds down to the earlier day, where plain division would round toward zero. "-1:00" is -60
    // minutes, which gives day -1 and minute 1380: 23:00 of the day before.
    const qint64 days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const qint64 minuteOfDay = minutes - days * 1440;
    const QDate date = now.toLocalTime().date().addDays(days);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(int(minuteOfDay / 60), int(minuteOfDay % 60)));
}

WorkPhase TodayMath::phaseOf(const ConfigModel &config, const QDateTime &now)
{
    const auto start = parseTimeToday(config.workStartTime, now);
    const auto end = parseTimeToday(config.workEndTime, now);
    if (!start || !end)
        return WorkPhase::working;
    if (now < *start)
        return WorkPhase::beforeWork;
    // The end itself is already off work, while the start itself is working: with 09:00 to 18:00,
    // 09:00 sharp is working and 18:00 sharp is offWork.
    if (now >= *end)
        return WorkPhase::offWork;
    return WorkPhase::working;
}

double TodayMath::progressOf(const ConfigModel &config, const QDateTime &now)
{
    const auto start = parseTimeToday(config.workStartTime, now);
    const auto end = parseTimeToday(config.workEndTime, now);
    if (!start || !end || *end < *start)
        return 0.0;
    // secsTo truncates toward zero.
    const qint64 total = start->secsTo(*end);
    // Equal start and end give a total of 0, which must not reach the division below.
    if (total <= 0)
        return 0.0;
    const qint64 elapsed = start->secsTo(now);
    if (elapsed < 0)
        return 0.0;
    if (elapsed >= total)
        return 1.0;
    return double(elapsed) / double(total);
}

Duration TodayMath::remainingToOffWork(const ConfigModel &config, const QDateTime &now)
{
    const auto end = parseTimeToday(config.workEndTime, now);
    if (!end)
        return Duration{0};
    const Duration d{now.msecsTo(*end)};
    return d < Duration{0} ? Duration{0} : d;
}

double TodayMath::fishEarnings(const ConfigModel &config, Duration fishDuration)
{
    return double(Money::wholeSeconds(fishDuration)) * config.perSecondEarnings();
}

// The negated comparison also turns NaN away, as NaN fails every ordering. An amount of 50.0 gives
// three milk teas (3.33), one movie ticket (1.11) and two coffees (2.0).
QList<TodayMath::Equivalent> TodayMath::equivalents(double amount)
{
    QList<Equivalent> out;
    // Not finite: nothing sensible to count.
    if (!(amount > 0.0) || !std::isfinite(amount))
        return out;
    for (const Item &item : kItems) {
        const double times = amount / item.price;
        if (times >= 1.0)
            out.append({QString::fromLatin1(item.key), qint64(std::floor(times)), item.price});
    }
    return out;
}
