/*
 * Builds the home screen's texts and figures from a status, amounts, durations and a text lookup.
 * Numbers are formatted by CurrencyFormat, DurationFormat and PercentFormat; the code here picks
 * the text keys, joins the pieces and decides what privacy hides. Nothing is kept between calls,
 * and HomeViewModel::refresh uses the results to fill its view.
 */
#include "features/home/HomeTexts.h"

#include "core/DurationFormat.h"
#include "core/MoneyFormat.h"
#include "core/PercentFormat.h"

QString HomeTexts::money(bool privacy, double amount, const CurrencyFormat &format)
{
    // Only the digits are masked; the currency symbol stays visible.
    if (privacy)
        return format.symbol() + u' ' + MoneyFormat::hidden();
    return format.money(amount, 2);
}

QString HomeTexts::statusText(WorkStatus status, const TextLookup &table)
{
    // With no default case a compiler can point out a status that is added later; idle uses the
    // final return.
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
    return table(QStringLiteral("todayTag")) + QStringLiteral(" · ") +
           table(QStringLiteral("todayEarnings"));
}

QString HomeTexts::wageLine(bool privacy, double hourlyRate, Duration worked,
                            const TextLookup &table, const CurrencyFormat &format)
{
    // In privacy mode the rate becomes the symbol and two dots, while the time worked is still
    // shown.
    return table(QStringLiteral("hourlyWage")) + u' ' +
           (privacy ? format.symbol() + QStringLiteral("••") : format.money(hourlyRate, 0)) +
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
    // The whole is work plus fish, not work alone: 7200 seconds of work and 2400 of fish pass 2400
    // and 9600.
    return PercentFormat::share(double(fishSeconds),
                                double(Money::wholeSeconds(work) + fishSeconds));
}

QString HomeTexts::fishLine(Duration work, Duration fish, const TextLookup &table)
{
    // Truncated: 59 seconds give 0 and pick fishLineMinutes, 60 give 1 and pick fishLine. Both
    // texts go through the same replacements, and a placeholder that a text lacks changes nothing.
    const qint64 minutes = Money::wholeSeconds(fish) / 60;
    // A share of the day beside "0 min" reads as a contradiction: it waits for a minute.
    QString line =
        table(minutes > 0 ? QStringLiteral("fishLine") : QStringLiteral("fishLineMinutes"));
    line.replace(QStringLiteral("{m}"), QString::number(minutes));
    line.replace(QStringLiteral("{p}"), QString::number(fishPercent(work, fish)));
    return line;
}

bool HomeTexts::goalReached(std::optional<double> goal, double earnings)
{
    // No goal is never reached. The amounts are compared unrounded, so the percentage can already
    // read 100 just before this turns true.
    return goal.has_value() && earnings >= *goal;
}

int HomeTexts::goalPercent(std::optional<double> goal, double earnings)
{
    // The negated comparison also rejects a NaN goal, which a plain test for zero or less would
    // let through to the division.
    if (!goal || !(*goal > 0.0))
        return 0;
    return PercentFormat::clamped(earnings / *goal * 100.0, 0.0, 999.0);
}

QString HomeTexts::goalText(std::optional<double> goal, double earnings, const TextLookup &table,
                            const CurrencyFormat &format)
{
    if (!goal)
        return table(QStringLiteral("setGoal"));
    // The goal itself is formatted without decimals and goes through format, which therefore also
    // decides how it looks when amounts are hidden.
    const QString head = table(QStringLiteral("todayGoalShort")) + u' ' + format.money(*goal, 0);
    // The share of a known goal would give today's amount away.
    if (format.hidden())
        return head;
    return head + QStringLiteral(" · ") + PercentFormat::text(goalPercent(goal, earnings));
}

QString HomeTexts::equivalentValue(bool privacy, const QList<HomeEquivalent> &items,
                                   const TextLookup &table)
{
    // Tested before the empty list, so the mask looks the same whether or not there are items.
    if (privacy)
        return QStringLiteral("≈ ") + MoneyFormat::hidden();
    if (items.isEmpty())
        return QStringLiteral("—");
    // Only the first item is named, so the order of the list matters.
    return QStringLiteral("≈ ") + QString::number(items.first().count) + u' ' +
           table(items.first().key);
}

QString HomeTexts::streakText(int streak, const TextLookup &table)
{
    return table(QStringLiteral("streakDays"))
        .replace(QStringLiteral("{n}"), QString::number(streak));
}
