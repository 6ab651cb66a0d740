/*
 * Turns the day's figures into finished strings, so that measuring and painting the card need
 * neither the configuration nor the text table. build() fills the fields, sending every amount
 * through the given money format, and texts() strings the same fields together for reading aloud.
 */
#include "features/sharecard/BattleCardContent.h"

#include "core/DurationFormat.h"
#include "core/PercentFormat.h"
#include "i18n/TextTable.h"
#include "session/TodayMath.h"

BattleCardContent BattleCardContent::build(const ConfigModel &config,
                                           const std::optional<WorkStatsModel> &stats,
                                           const QDateTime &now, const TextTable &texts,
                                           const CurrencyFormat &money)
{
    // Without figures a default model stands in, so the card still gets all its parts.
    const WorkStatsModel figures = stats.value_or(WorkStatsModel{});
    const double fishMoney = TodayMath::fishEarnings(config, figures.todayFishDuration);

    BattleCardContent c;
    c.title = texts.text(QStringLiteral("shareCardTitle"));
    c.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    c.earningsLabel = texts.text(QStringLiteral("todayEarnings"));
    c.amount = money.money(figures.todayEarnings, 2);
    // The bar and the percentage both come from this one value and so agree.
    c.progress = TodayMath::progressOf(config, now);
    c.progressText = PercentFormat::text(PercentFormat::ofFraction(c.progress));
    // The card's layout divides its width by three, so the number of cells has to stay at three.
    c.cells = {
        statCell(texts.text(QStringLiteral("todayWorkDuration")),
                 DurationFormat::fmtHms(figures.todayWorkDuration)),
        statCell(texts.text(QStringLiteral("todayFishDuration")),
                 DurationFormat::fmtHms(figures.todayFishDuration)),
        statCell(texts.text(QStringLiteral("fishEarnings")), money.money(fishMoney, 2)),
    };
    // What the slacking would buy tells its money: no chips in privacy mode.
    if (!money.hidden())
        for (const TodayMath::Equivalent &e : TodayMath::equivalents(fishMoney))
            c.chips.append(QString::number(e.count) + u' ' + texts.text(e.key));
    c.footer = texts.text(QStringLiteral("appTitle"));
    return c;
}

QStringList BattleCardContent::texts() const
{
    // Fields are listed by hand: a new text has to be added here too. The bare progress number is
    // left out, as progressText says it.
    QStringList out{title, date, earningsLabel, amount, progressText};
    for (const StatCell &cell : cells)
        out << cell.label << cell.value;
    out << chips << footer;
    return out;
}
