/*
 * Turns work statistics and slacking figures into the ordered rows of two dialogs, as typed
 * SummaryRow values. Every label goes through the caller's text lookup and every amount through
 * the caller's currency format, so the same figures can be shown in another language or currency.
 * Colours are copied from the theme shown at that moment, so existing rows keep theirs until they
 * are built again.
 */
#include "features/home/SummaryRowBuilder.h"

#include "core/DurationFormat.h"
#include "ui/theme/AppTheme.h"

namespace {

const AppTheme &theme()
{
    return AppTheme::shown();
}

// Makes the rows that have no value: the text goes into the label, and the one colour fills both
// colour fields. A divider has an empty label and is drawn in labelColor.
SummaryRow marker(SummaryRow::Kind kind, const QString &text = {}, const QColor &colour = {})
{
    return {kind, text, {}, colour, colour, false};
}

} // namespace

// The colour counts only together with bold: green with bold false still gives the default text
// colour, and so does bold without a colour.
SummaryRow SummaryRowBuilder::buildSummaryRow(const QString &label, const QString &value,
                                              const std::optional<QColor> &colour, bool bold)
{
    return {SummaryRow::Row,
            label,
            value,
            theme().onSurfaceVariant,
            bold && colour ? *colour : theme().onSurface,
            bold};
}

QList<SummaryRow> SummaryRowBuilder::settlement(const WorkStatsModel &s, const TextLookup &table,
                                                const CurrencyFormat &format)
{
    // Binds the text lookup, so that a plain row needs just a key and a value; the key doubles as
    // the name of the text in the table.
    auto row = [&](const char *key, const QString &value, std::optional<QColor> colour = {},
                   bool bold = false) {
        return buildSummaryRow(table(QString::fromLatin1(key)), value, colour, bold);
    };
    const QColor green = theme().primary;
    const QColor gold = theme().secondary;
    return {
        marker(SummaryRow::Heading, table(QStringLiteral("todaySummary")), green),
        row("todayEarnings", format.money(s.todayEarnings, 2), green, true),
        row("todayAvgHEarnings", format.money(s.todayAvgWage(), 2)),
        row("todayWorkDuration", DurationFormat::formatDuration(s.todayWorkDuration)),
        row("todayFishDuration", DurationFormat::formatDuration(s.todayFishDuration)),
        marker(SummaryRow::Divider, {}, theme().dialogDivider),
        marker(SummaryRow::Heading, table(QStringLiteral("monthlySummary")), gold),
        row("monthlyEarnings", format.money(s.realMonthlyEarnings(), 2), gold, true),
        row("monthlyAvgHEarnings", format.money(s.realMonthlyAvgWage(), 2)),
        row("monthlyWorkDuration", DurationFormat::formatDuration(s.realMonthlyWorkDuration())),
        row("monthlyFishDuration", DurationFormat::formatDuration(s.realMonthlyFishDuration())),
    };
}

// The list of items may be empty, but the section under the heading never is: it holds the item
// lines, the note for hidden amounts, or the note for an empty list. Three items priced 15 become
// a line with the count 3, the item's name and the formatted total of 45.
QList<SummaryRow> SummaryRowBuilder::bill(Duration fish, double fishValue,
                                          const QList<HomeEquivalent> &items, double todayEarnings,
                                          const TextLookup &table, const CurrencyFormat &format)
{
    const QColor orange = theme().tertiary;
    const QColor grey = theme().onSurfaceVariant;
    QList<SummaryRow> rows{
        buildSummaryRow(table(QStringLiteral("todayFishDuration")),
                        DurationFormat::formatDuration(fish), {}, false),
        buildSummaryRow(table(QStringLiteral("fishEarnings")), format.money(fishValue, 2), orange,
                        true),
        marker(SummaryRow::Divider, {}, theme().dialogDivider),
        marker(SummaryRow::Heading, table(QStringLiteral("equivalent")), orange),
    };
    // What the money would buy tells the money: privacy mode says it is hidden instead.
    if (format.hidden())
        rows << marker(SummaryRow::Note, table(QStringLiteral("amountsHiddenNote")), grey);
    else
        for (const HomeEquivalent &item : items)
            rows << marker(SummaryRow::Line,
                           QString::number(item.count) + u' ' + table(item.key) +
                               QStringLiteral(" ≈ ") + format.money(item.count * item.price, 0),
                           theme().onSurface);
    // Hidden amounts already have their own note, so this one is added only when they are visible;
    // otherwise an empty list would show two notes.
    if (items.isEmpty() && !format.hidden())
        rows << marker(SummaryRow::Note, table(QStringLiteral("fishBillDesc")), grey);
    rows << marker(SummaryRow::Divider, {}, theme().dialogDivider)
         << buildSummaryRow(table(QStringLiteral("todayEarnings")), format.money(todayEarnings, 2),
                            theme().primary, true);
    return rows;
}
