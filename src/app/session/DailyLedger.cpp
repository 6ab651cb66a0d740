/*
 * Reads day rows and month sums from storage and derives the week's earnings from two parts: the
 * stored days before today, and today's own figure. loadDay, todayStored and refreshWeek change
 * the stored parts inside keepingWeek, which signals when the total moves. setToday changes the
 * live part silently.
 */
#include "session/DailyLedger.h"

#include "core/Logging.h"
#include "storage/StorageService.h"

#include <QDebug>
#include <QVariantMap>

namespace {
QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}
} // namespace

DailyLedger::DailyLedger(StorageService &storage, QObject *parent)
    : QObject(parent), m_storage(storage)
{}

// Compares the total before and after the change, so a new stored figure stays silent while the
// day is open: weeklyEarnings() then uses the live one.
template <typename F> void DailyLedger::keepingWeek(F &&change)
{
    const double before = weeklyEarnings();
    change();
    if (weeklyEarnings() != before)
        emit weeklyEarningsChanged();
}

WorkStatsModel DailyLedger::loadDay(const QDate &day)
{
    // Cleared before the reads: if one throws, no earlier stored figure remains, and a closed day
    // falls back to m_today.
    keepingWeek([&] { m_storedTodayEarned.reset(); });
    const std::optional<DayRecord> row = m_storage.loadDailyRecord(midnight(day));
    const MonthSummary month =
        m_storage.loadCurrentMonthSummary(midnight(day)).value_or(MonthSummary{});

    // The month fields hold the month's other days; today's figures are added on display.
    const DayRecord today = row.value_or(DayRecord{});
    WorkStatsModel stats;
    stats.todayWorkDuration = std::chrono::seconds(today.workDuration);
    stats.todayFishDuration = std::chrono::seconds(today.fishDuration);
    // Stored amounts were truncated when written; truncating again could lose 0.00001.
    stats.todayEarnings = Money::ensureTruncated5(today.earned);
    stats.monthlyWorkDuration =
        std::chrono::seconds(month.monthlyWorkDuration - today.workDuration);
    stats.monthlyFishDuration =
        std::chrono::seconds(month.monthlyFishDuration - today.fishDuration);
    stats.monthlyEarnings = Money::ensureTruncated5(
        Money::fromUnits(Money::toUnits(month.monthlyEarnings) - Money::toUnits(today.earned)));

    QVariantMap shown;
    if (row) {
        shown.insert(QStringLiteral("date"), row->date);
        shown.insert(QStringLiteral("workDuration"), row->workDuration);
        shown.insert(QStringLiteral("fishDuration"), row->fishDuration);
        shown.insert(QStringLiteral("earned"), row->earned);
    }
    shown.insert(QStringLiteral("monthlyWorkDuration"),
                 qint64(Money::wholeSeconds(stats.monthlyWorkDuration)));
    shown.insert(QStringLiteral("monthlyFishDuration"),
                 qint64(Money::wholeSeconds(stats.monthlyFishDuration)));
    shown.insert(
        QStringLiteral("monthlyEarnings"),
        Money::fromUnits(Money::toUnits(month.monthlyEarnings) - Money::toUnits(today.earned)));
    qCDebug(lcSession).noquote() << QStringLiteral("loadDailyRecord: ") + QDebug::toString(shown);

    if (row)
        keepingWeek([&] { m_storedTodayEarned = stats.todayEarnings; });
    return stats;
}

void DailyLedger::todayStored(double earned)
{
    keepingWeek([&] { m_storedTodayEarned = earned; });
}

void DailyLedger::refreshWeek(const QDate &day)
{
    // The week of the day the figures belong to, which lags behind the calendar between
    // midnight and the next roll-over, like the figures themselves.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    // Summed in integer units and converted back once, so adding up days gathers no floating-point
    // error.
    qint64 before = 0;
    std::optional<double> storedToday;
    const QDate lastMonth(day.year(), day.month(), 1);
    // A week can span two months. For a Wednesday the 1st, dayOfWeek() is 3, so Monday is two days
    // back in the previous month and both months are read.
    for (QDate month(monday.year(), monday.month(), 1); month <= lastMonth;
         month = month.addMonths(1)) {
        for (const DayRecord &row :
             m_storage.loadDaysInOrder(month.toString(QStringLiteral("yyyy-MM")))) {
            const QDate date = QDate::fromString(row.date, QStringLiteral("yyyy-MM-dd"));
            // Whole months are loaded, so rows outside Monday to day are dropped here, as are rows
            // whose date does not parse.
            if (!date.isValid() || date < monday || date > day)
                continue;
            if (date == day)
                storedToday = row.earned;
            else
                before += Money::toUnits(row.earned);
        }
    }
    // Both parts change in one step, after all reads succeeded: at most one signal goes out, and a
    // throw above leaves the old week in place.
    keepingWeek([&] {
        m_weekBefore = Money::fromUnits(before);
        m_storedTodayEarned = storedToday;
    });
}

void DailyLedger::setToday(double liveEarnings, bool closed)
{
    m_today = liveEarnings;
    m_closed = closed;
}

double DailyLedger::weeklyEarnings() const
{
    // With 300 before today, 80 live and 79.5 stored, the week is 380 while the day is open and
    // 379.5 once it is closed.
    const double today = m_closed ? m_storedTodayEarned.value_or(m_today) : m_today;
    return m_weekBefore + today;
}
