/*
 * Builds the rows of the settlement and of the slacking bill as variant maps. Each row starts with
 * its kind, texts, colours and bold flag, then passes through withShape(), which adds the sizes
 * and flags derived from kind and bold. Both row makers end there, so a row reaches the lists with
 * a complete set of keys. Amounts go through MoneyFormat: fixed() in the settlement, yuan() in the
 * bill.
 */
#include "features/home/SummaryRows.h"

#include "core/DurationFormat.h"
#include "core/MoneyFormat.h"
#include "ui/theme/AppTheme.h"

namespace {

// Asked anew for each colour instead of being kept, so rows built after a theme change take the
// new colours.
const AppTheme &theme()
{
    return AppTheme::shown();
}

// How a row of each kind is drawn, so that the dialog's QML binds the fields and never
// asks for the kind: a divider is a thin line; headings are larger and bold; only "row"
// shows a value; a note wraps, every other text stays on one line.
QVariantMap withShape(QVariantMap row)
{
    // Kind and bold have to be in the map already: a missing key reads as an empty string or
    // false, which would give a plain one-line text with no value shown.
    const QString kind = row.value(QStringLiteral("kind")).toString();
    const bool bold = row.value(QStringLiteral("bold")).toBool();
    const bool heading = kind == u"heading";
    row.insert(QStringLiteral("divider"), kind == u"divider");
    // The label's size and weight follow the kind alone; bold affects only the value. A bold
    // earnings row thus has a normal label of 14 beside a bold value of 19.
    row.insert(QStringLiteral("labelSize"), heading ? 15 : 14);
    row.insert(QStringLiteral("labelBold"), heading);
    row.insert(QStringLiteral("valueShown"), kind == u"row");
    row.insert(QStringLiteral("valueSize"), bold ? 19 : 14);
    row.insert(QStringLiteral("valueBold"), bold);
    // A note may wrap up to 100 lines; any other kind is held to one.
    row.insert(QStringLiteral("maxLines"), kind == u"note" ? 100 : 1);
    return row;
}

// Makes the rows without a value. A heading comes out with label size 15, a bold label, valueShown
// false and one line; a divider has an empty label and its colour in labelColor. The value key is
// still present, as an empty string, so all rows have the same keys.
QVariantMap marker(const QString &kind, const QString &text = {}, const QColor &colour = {})
{
    return withShape({{QStringLiteral("kind"), kind},
                      {QStringLiteral("label"), text},
                      {QStringLiteral("value"), QString()},
                      {QStringLiteral("labelColor"), colour},
                      {QStringLiteral("valueColor"), colour},
                      {QStringLiteral("bold"), false}});
}

} // namespace

// The colour is used only when bold is set as well. Without either of them the value is drawn in
// onSurface, so passing a colour for a plain row changes nothing.
QVariantMap SummaryRows::buildSummaryRow(const QString &label, const QString &value,
                                         const std::optional<QColor> &colour, bool bold)
{
    return withShape({{QStringLiteral("kind"), QStringLiteral("row")},
                      {QStringLiteral("label"), label},
                      {QStringLiteral("value"), value},
                      {QStringLiteral("labelColor"), theme().onSurfaceVariant},
                      {QStringLiteral("valueColor"), bold && colour ? *colour : theme().onSurface},
                      {QStringLiteral("bold"), bold}});
}

QVariantList SummaryRows::settlement(const WorkStatsModel &s, const TextLookup &table)
{
    // Shortens the list below: a key and a value give a plain row, and only the two earnings rows
    // add a colour and bold, matching the heading of their section.
    auto row = [&](const char *key, const QString &value, std::optional<QColor> colour = {},
                   bool bold = false) {
        return buildSummaryRow(table(QString::fromLatin1(key)), value, colour, bold);
    };
    const QColor green = theme().primary;
    const QColor gold = theme().secondary;
    return {
        marker(QStringLiteral("heading"), table(QStringLiteral("todaySummary")), green),
        row("todayEarnings", MoneyFormat::fixed(s.todayEarnings, 2), green, true),
        row("todayAvgHEarnings", MoneyFormat::fixed(s.todayAvgWage(), 2)),
        row("todayWorkDuration", DurationFormat::formatDuration(s.todayWorkDuration)),
        row("todayFishDuration", DurationFormat::formatDuration(s.todayFishDuration)),
        marker(QStringLiteral("divider"), {}, theme().dialogDivider),
        marker(QStringLiteral("heading"), table(QStringLiteral("monthlySummary")), gold),
        row("monthlyEarnings", MoneyFormat::fixed(s.realMonthlyEarnings(), 2), gold, true),
        row("monthlyAvgHEarnings", MoneyFormat::fixed(s.realMonthlyAvgWage(), 2)),
        row("monthlyWorkDuration", DurationFormat::formatDuration(s.realMonthlyWorkDuration())),
        row("monthlyFishDuration", DurationFormat::formatDuration(s.realMonthlyFishDuration())),
    };
}

// The rows come in a fixed order: slacking time and its worth, the equivalents under their
// heading, then today's earnings after a second divider.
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
        marker(QStringLiteral("divider"), {}, theme().dialogDivider),
        marker(QStringLiteral("heading"), table(QStringLiteral("equivalent")), orange),
    };
    // The amount is the price of the whole count, not of one piece: a count of 2 at a price of 30
    // is shown with 60.
    for (const HomeEquivalent &item : items)
        rows << marker(QStringLiteral("line"),
                       QString::number(item.count) + u' ' + table(item.key) +
                           QStringLiteral(" ≈ ") + MoneyFormat::yuan(item.count * item.price, 0),
                       theme().onSurface);
    // Keeps the section from ending at its bare heading when there is nothing to list; the note is
    // the one row here that may wrap.
    if (items.isEmpty())
        rows << marker(QStringLiteral("note"), table(QStringLiteral("fishBillDesc")), grey);
    rows << marker(QStringLiteral("divider"), {}, theme().dialogDivider)
         << buildSummaryRow(table(QStringLiteral("todayEarnings")),
                            MoneyFormat::yuan(todayEarnings, 2), theme().primary, true);
    return rows;
}
