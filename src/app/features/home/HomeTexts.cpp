#include "features/home/HomeTexts.h"

#include "core/DurationFormat.h"
#include "core/MoneyFormat.h"
#include "core/PercentFormat.h"

QString HomeTexts::money(bool privacy, double amount)
{
    if (privacy)
        return QStringLiteral("¥ ") + MoneyFormat::hidden();
    return MoneyFormat::yuan(amount, 2);
}

QString HomeTexts::statusText(WorkStatus status, const TextLookup &table)
{
    switch (status) {
    case WorkStatus::working:
        return table(QStringLiteral("working"));
    case WorkStatus::slacking:
        return table(QStringLiteral("slacking"));
    case WorkStatus::idle:
        break;
    }
    return table(QStringLiteral("statusIdle"));
}

QString HomeTexts::todayLabel(const TextLookup &table)
{
    return QStringLiteral("TODAY · ") + table(QStringLiteral("todayEarnings"));
}

QString HomeTexts::wageLine(bool privacy, double avgWage, Duration worked, const TextLookup &table)
{
    return table(QStringLiteral("hourlyWage")) + QStringLiteral(" ¥") +
           (privacy ? QStringLiteral("••") : MoneyFormat::fixed(avgWage, 0)) +
           QStringLiteral(" · ") + table(QStringLiteral("workedFor")) + u' ' +
           DurationFormat::compactDuration(worked);
}

QString HomeTexts::remainText(Duration d, const TextLookup &table)
{
    return DurationFormat::remainText(d, table(QStringLiteral("hoursUnit")),
                                      table(QStringLiteral("minutesUnit")));
}

int HomeTexts::fishPercent(Duration work, Duration fish)
{
    const qint64 fishSeconds = Money::wholeSeconds(fish);
    return PercentFormat::share(double(fishSeconds),
                                double(Money::wholeSeconds(work) + fishSeconds));
}

QString HomeTexts::fishLine(Duration work, Duration fish, const TextLookup &table)
{
    QString line = table(QStringLiteral("fishLine"));
    line.replace(QStringLiteral("{m}"), QString::number(Money::wholeSeconds(fish) / 60));
    line.replace(QStringLiteral("{p}"), QString::number(fishPercent(work, fish)));
    return line;
}

bool HomeTexts::goalReached(std::optional<double> goal, double earnings)
{
    return goal.has_value() && earnings >= *goal;
}

int HomeTexts::goalPercent(std::optional<double> goal, double earnings)
{
    if (!goal || !(*goal > 0.0))
        return 0;
    return PercentFormat::clamped(earnings / *goal * 100.0, 0.0, 999.0);
}

QString HomeTexts::goalText(std::optional<double> goal, double earnings, const TextLookup &table)
{
    if (!goal)
        return table(QStringLiteral("setGoal"));
    return table(QStringLiteral("todayGoalShort")) + u' ' + MoneyFormat::yuan(*goal, 0) +
           QStringLiteral(" · ") + PercentFormat::text(goalPercent(goal, earnings));
}

QString HomeTexts::equivalentValue(bool privacy, const QList<HomeEquivalent> &items,
                                   const TextLookup &table)
{
    if (privacy)
        return QStringLiteral("≈ ") + MoneyFormat::hidden();
    if (items.isEmpty())
        return QStringLiteral("—");
    return QStringLiteral("≈ ") + QString::number(items.first().count) + u' ' +
           table(items.first().key);
}

QString HomeTexts::streakText(int streak, const TextLookup &table)
{
    return table(QStringLiteral("streakDays"))
        .replace(QStringLiteral("{n}"), QString::number(streak));
}
