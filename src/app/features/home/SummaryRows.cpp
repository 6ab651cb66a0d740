#include "features/home/SummaryRows.h"

#include "core/DurationFormat.h"
#include "core/MoneyFormat.h"
#include "ui/theme/AppTheme.h"

namespace {

const AppTheme &theme()
{
    return AppTheme::shown();
}

QVariantMap marker(const QString &kind, const QString &text = {}, const QColor &colour = {})
{
    return {{QStringLiteral("kind"), kind},         {QStringLiteral("label"), text},
            {QStringLiteral("value"), QString()},   {QStringLiteral("labelColor"), colour},
            {QStringLiteral("valueColor"), colour}, {QStringLiteral("bold"), false}};
}

} // namespace

QVariantMap SummaryRows::buildSummaryRow(const QString &label, const QString &value,
                                         const std::optional<QColor> &colour, bool bold)
{
    return {{QStringLiteral("kind"), QStringLiteral("row")},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("labelColor"), theme().onSurfaceVariant},
            {QStringLiteral("valueColor"), bold && colour ? *colour : theme().onSurface},
            {QStringLiteral("bold"), bold}};
}

QVariantList SummaryRows::settlement(const WorkStatsModel &s, const TextLookup &table)
{
    auto row = [&](const char *key, const QString &value, std::optional<QColor> colour = {},
                   bool bold = false) {
        return buildSummaryRow(table(QString::fromLatin1(key)), value, colour, bold);
    };
    const QColor green = theme().primary;
    const QColor gold = theme().secondary;
    return {
        // No table holds todaySummary: its fixed heading shows in both languages.
        marker(
            QStringLiteral("heading"),
            HomeFormat::textOr(table, QStringLiteral("todaySummary"), QStringLiteral("今日数据")),
            green),
        row("todayEarnings", MoneyFormat::fixed(s.todayEarnings, 2), green, true),
        row("todayAvgHEarnings", MoneyFormat::fixed(s.todayAvgWage(), 2)),
        row("todayWorkDuration", DurationFormat::formatDuration(s.todayWorkDuration)),
        row("todayFishDuration", DurationFormat::formatDuration(s.todayFishDuration)),
        marker(QStringLiteral("divider"), {}, theme().onSurfaceVariant),
        marker(
            QStringLiteral("heading"),
            HomeFormat::textOr(table, QStringLiteral("monthlySummary"), QStringLiteral("本月数据")),
            gold),
        row("monthlyEarnings", MoneyFormat::fixed(s.realMonthlyEarnings(), 2), gold, true),
        row("monthlyAvgHEarnings", MoneyFormat::fixed(s.realMonthlyAvgWage(), 2)),
        row("monthlyWorkDuration", DurationFormat::formatDuration(s.realMonthlyWorkDuration())),
        row("monthlyFishDuration", DurationFormat::formatDuration(s.realMonthlyFishDuration())),
    };
}

QVariantList SummaryRows::bill(Duration fish, double fishValue, const QList<HomeEquivalent> &items,
                               double todayEarnings, const TextLookup &table)
{
    const QColor orange = theme().tertiary;
    const QColor grey = theme().onSurfaceVariant;
    QVariantList rows{
        buildSummaryRow(table(QStringLiteral("todayFishDuration")),
                        DurationFormat::formatDuration(fish), {}, false),
        buildSummaryRow(table(QStringLiteral("fishEarnings")), MoneyFormat::yuan(fishValue, 2),
                        orange, true),
        marker(QStringLiteral("divider"), {}, grey),
        marker(QStringLiteral("heading"), table(QStringLiteral("equivalent")), orange),
    };
    for (const HomeEquivalent &item : items)
        rows << marker(QStringLiteral("line"),
                       QString::number(item.count) + u' ' + table(item.key) +
                           QStringLiteral(" ≈ ") + MoneyFormat::yuan(item.count * item.price, 0),
                       theme().onSurface);
    if (items.isEmpty())
        rows << marker(QStringLiteral("note"), table(QStringLiteral("fishBillDesc")), grey);
    rows << marker(QStringLiteral("divider"), {}, grey)
         << buildSummaryRow(table(QStringLiteral("todayEarnings")),
                            MoneyFormat::yuan(todayEarnings, 2), theme().primary, true);
    return rows;
}
