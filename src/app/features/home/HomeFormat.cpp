/*
 * Turns durations, amounts, work status and goals into the strings, percentages and row maps the
 * home screen shows. Nothing is stored between calls: a result follows from the arguments and the
 * lookup passed in. Clock-like texts start from split, and amounts go through fixed, which rounds
 * in integer arithmetic. settlementRows and billRows sit on top, joining those texts into lists of
 * maps that share one set of keys, in display order.
 */
#include "features/home/HomeFormat.h"

#include <algorithm>
#include <cmath>

namespace {

struct Split {
    qint64 hours, minutes, seconds;
};

// Whole-number division, truncated: minutes and seconds are what remains of the larger unit.
Split split(Duration d)
{
    // A negative duration counts as zero, so no text built on split can show a minus sign.
    const qint64 total = std::max<qint64>(0, Money::wholeSeconds(d));
    const qint64 wholeMinutes = total / 60;
    // For 7505 seconds: hours 2, whole minutes 125, so minutes 125 - 120 = 5 and seconds 7505 -
    // 7500 = 5.
    return {total / 3600, wholeMinutes - 60 * (total / 3600), total - 60 * wholeMinutes};
}

// Two is a minimum width: 5 gives "05", while 123 stays "123".
QString pad2(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The length is the same for any amount, so the mask does not show how many digits it hides.
const QString kMask = QStringLiteral("······");

// Fills the same keys as _buildSummaryRow, so a reader of the list can ask any row for any of
// them. A divider passes no text, and one colour serves both label and value.
QVariantMap marker(const QString &kind, const QString &text = {}, const QColor &colour = {})
{
    return {{QStringLiteral("kind"), kind},         {QStringLiteral("label"), text},
            {QStringLiteral("value"), QString()},   {QStringLiteral("labelColor"), colour},
            {QStringLiteral("valueColor"), colour}, {QStringLiteral("bold"), false}};
}

} // namespace

QColor HomeFormat::tint(const QColor &colour, double alpha)
{
    QColor out = colour;
    out.setAlphaF(float(alpha));
    return out;
}

QString HomeFormat::_formatDuration(Duration d)
{
    const Split s = split(d);
    return pad2(s.hours) + u':' + pad2(s.minutes) + u':' + pad2(s.seconds);
}

QString HomeFormat::_compactDuration(Duration d)
{
    const Split s = split(d);
    // Seconds are dropped, so anything under a minute reads "0m".
    if (s.hours == 0)
        return QString::number(s.minutes) + u'm';
    return QString::number(s.hours) + u'h' + QString::number(s.minutes) + u'm';
}

// Truncates like the other texts: 3599 seconds is still "0:59", not "1:00".
QString HomeFormat::_clockLabel(Duration d)
{
    const Split s = split(d);
    return QString::number(s.hours) + u':' + pad2(s.minutes);
}

QString HomeFormat::_remainText(Duration d, const TextLookup &table)
{
    const Split s = split(d);
    // Both forms end with the minutes, so these are built first. They stay even at zero: exactly
    // three hours still names 0 minutes.
    const QString minutes =
        QString::number(s.minutes) + u' ' + table(QStringLiteral("minutesUnit"));
    if (s.hours == 0)
        return minutes;
    return QString::number(s.hours) + u' ' + table(QStringLiteral("hoursUnit")) + u' ' + minutes;
}

QString HomeFormat::_money(bool privacy, double amount)
{
    if (privacy)
        return QStringLiteral("¥ ") + kMask;
    return QStringLiteral("¥") + fixed(amount, 2);
}

QString HomeFormat::_getStatusText(WorkStatus status, const TextLookup &table)
{
    // There is no default case, so a compiler can warn when a status is added. Idle leaves the
    // switch and shares the final return with any value outside the list.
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

QVariantMap HomeFormat::_buildSummaryRow(const QString &label, const QString &value,
                                         const std::optional<QColor> &colour, bool bold)
{
    // The colour counts only for a bold row that was given one; a bold row without a colour falls
    // back to near white.
    return {{QStringLiteral("kind"), QStringLiteral("row")},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("labelColor"), grey()},
            {QStringLiteral("valueColor"), bold && colour ? *colour : nearWhite()},
            {QStringLiteral("bold"), bold}};
}

QString HomeFormat::fixed(double amount, int decimals)
{
    using u128 = unsigned __int128;
    // This must come before the integer conversions below, which are undefined for NaN and
    // infinity.
    if (!std::isfinite(amount))
        amount = 0.0;
    // At most nine decimals keep pow10 at or below 10^9, under 2^30. The 128-bit products below
    // rely on that bound.
    decimals = std::clamp(decimals, 0, 9);
    const double magnitude = std::fabs(amount);
    // Below this limit the whole part fits quint64, and the scaled value stays under 10^27, well
    // inside 128 bits.
    if (magnitude >= 1e18) // whole numbers only; the library writes those exactly
        return QString::number(amount, 'f', decimals);

    u128 pow10 = 1;
    for (int i = 0; i < decimals; ++i)
        pow10 *= 10;

    // magnitude = m * 2^e exactly, m < 2^53; scale by 10^decimals and round on the exact
    // remainder, so a value like 123.455 (stored just below) stays 123.45 and 0.125 gives 0.13.
    u128 scaled = 0;
    if (magnitude > 0) {
        int exp = 0;
        const double frac = std::frexp(magnitude, &exp);
        // frexp gives a fraction in [0.5, 1) with at most 53 significant bits, so scaling it by
        // 2^53 yields a whole number and loses nothing.
        const auto m = static_cast<quint64>(std::ldexp(frac, 53));
        const int e = exp - 53;
        // Reached from 2^53 upwards, where a double has no fractional part and nothing needs
        // rounding. The limit of 1e18 keeps the shift small, at most 7.
        if (e >= 0) {
            scaled = (u128(m) << e) * pow10;
        } else {
            // For 0.125 at two decimals, m is 2^52 and k is 55. The shift gives 12 and leaves a
            // rest of 2^54, exactly half, so the result is 13, or "0.13".
            const int k = -e;
            const u128 num = u128(m) * pow10; // < 2^83
            // Beyond this the value is far below half a unit, since num is under 2^83, and scaled
            // rightly stays 0. The test also keeps the shifts within the width of the type.
            if (k < 127) {
                scaled = num >> k;
                const u128 rest = num & ((u128(1) << k) - 1);
                if (rest >= (u128(1) << (k - 1)))
                    ++scaled;
            }
        }
    }

    // Splitting after the rounding lets a carry reach the whole part: 9.999 at two decimals is
    // scaled to 1000, giving 10 and 0.
    const auto whole = static_cast<quint64>(scaled / pow10);
    const auto part = static_cast<quint64>(scaled % pow10);
    QString out = QString::number(whole);
    // The padding keeps leading zeros of the fraction: 5.05 has part 5 and must read "5.05", not
    // "5.5".
    if (decimals > 0)
        out += u'.' + QStringLiteral("%1").arg(part, decimals, 10, QLatin1Char('0'));
    // The sign is lost in magnitude and returns here, unless everything rounded away: -0.004 at
    // two decimals reads "0.00", not "-0.00".
    if (std::signbit(amount) && scaled != 0)
        out.prepend(u'-');
    return out;
}

QColor HomeFormat::statusColour(WorkStatus status)
{
    switch (status) {
    case WorkStatus::working:
        return green();
    case WorkStatus::slacking:
        return orange();
    case WorkStatus::idle:
        break;
    }
    return grey();
}

QString HomeFormat::todayLabel(const TextLookup &table)
{
    return QStringLiteral("TODAY · ") + table(QStringLiteral("todayEarnings"));
}

// Privacy masks only the rate; the time worked stays readable.
QString HomeFormat::wageLine(bool privacy, double avgWage, Duration worked, const TextLookup &table)
{
    return table(QStringLiteral("hourlyWage")) + QStringLiteral(" ¥") +
           (privacy ? QStringLiteral("••") : fixed(avgWage, 0)) + QStringLiteral(" · ") +
           table(QStringLiteral("workedFor")) + u' ' + _compactDuration(worked);
}

int HomeFormat::fishPercent(Duration work, Duration fish)
{
    const qint64 fishSeconds = Money::wholeSeconds(fish);
    const qint64 total = Money::wholeSeconds(work) + fishSeconds;
    // Avoids dividing by zero before any time is counted. Otherwise 7200 seconds of work and 2400
    // of fish give 2400 / 9600, or 25.
    if (total == 0)
        return 0;
    return int(std::lround(double(fishSeconds) * 100.0 / double(total)));
}

QString HomeFormat::fishLine(Duration work, Duration fish, const TextLookup &table)
{
    QString line = table(QStringLiteral("fishLine"));
    line.replace(QStringLiteral("{m}"), QString::number(Money::wholeSeconds(fish) / 60));
    line.replace(QStringLiteral("{p}"), QString::number(fishPercent(work, fish)));
    return line;
}

bool HomeFormat::goalReached(std::optional<double> goal, double earnings)
{
    // Compares the unrounded amounts, so 99.996 against a goal of 100 is not reached although
    // goalPercent rounds it to 100.
    return goal.has_value() && earnings >= *goal;
}

int HomeFormat::goalPercent(std::optional<double> goal, double earnings)
{
    // Written as a negated comparison so that a NaN goal is turned away together with zero and
    // negative ones.
    if (!goal || !(*goal > 0.0))
        return 0;
    // Clamping before the rounding keeps the result within int: a goal of 0.01 with earnings of
    // 1000 gives 999, and negative earnings give 0.
    const double percent = std::clamp(earnings / *goal * 100.0, 0.0, 999.0);
    return int(std::lround(percent));
}

QString HomeFormat::goalText(std::optional<double> goal, double earnings, const TextLookup &table)
{
    if (!goal)
        return table(QStringLiteral("setGoal"));
    return table(QStringLiteral("todayGoalShort")) + QStringLiteral(" ¥") + fixed(*goal, 0) +
           QStringLiteral(" · ") + QString::number(goalPercent(goal, earnings)) + u'%';
}

QString HomeFormat::equivalentValue(bool privacy, const QList<HomeEquivalent> &items,
                                    const TextLookup &table)
{
    // Privacy is tested before emptiness, so the mask does not reveal whether there is anything to
    // show.
    if (privacy)
        return QStringLiteral("≈ ") + kMask;
    if (items.isEmpty())
        return QStringLiteral("—");
    // Only the first item is shown, so the caller's order decides which one appears.
    return QStringLiteral("≈ ") + QString::number(items.first().count) + u' ' +
           table(items.first().key);
}

QString HomeFormat::streakText(int streak, const TextLookup &table)
{
    return table(QStringLiteral("streakDays"))
        .replace(QStringLiteral("{n}"), QString::number(streak));
}

QVariantList HomeFormat::settlementRows(const WorkStatsModel &s, const TextLookup &table)
{
    // A colour passed without bold has no effect, because _buildSummaryRow then ignores it.
    auto row = [&](const char *key, const QString &value, std::optional<QColor> colour = {},
                   bool bold = false) {
        return _buildSummaryRow(table(QString::fromLatin1(key)), value, colour, bold);
    };
    // The list order is the display order: today's block, a divider, then the month's. Amounts
    // carry no currency sign here, unlike those in billRows.
    return {
        marker(QStringLiteral("heading"),
               textOr(table, QStringLiteral("todaySummary"), QStringLiteral("今日数据")), green()),
        row("todayEarnings", fixed(s.todayEarnings, 2), green(), true),
        row("todayAvgHEarnings", fixed(s.todayAvgWage(), 2)),
        row("todayWorkDuration", _formatDuration(s.todayWorkDuration)),
        row("todayFishDuration", _formatDuration(s.todayFishDuration)),
        marker(QStringLiteral("divider"), {}, grey()),
        marker(QStringLiteral("heading"),
               textOr(table, QStringLiteral("monthlySummary"), QStringLiteral("本月数据")), gold()),
        row("monthlyEarnings", fixed(s.realMonthlyEarnings(), 2), gold(), true),
        row("monthlyAvgHEarnings", fixed(s.realMonthlyAvgWage(), 2)),
        row("monthlyWorkDuration", _formatDuration(s.realMonthlyWorkDuration())),
        row("monthlyFishDuration", _formatDuration(s.realMonthlyFishDuration())),
    };
}

// The top and bottom rows are fixed; the part under the equivalent heading varies with items,
// being one line per item or a single note when the list is empty.
QVariantList HomeFormat::billRows(Duration fish, double fishValue,
                                  const QList<HomeEquivalent> &items, double todayEarnings,
                                  const TextLookup &table)
{
    QVariantList rows{
        _buildSummaryRow(table(QStringLiteral("todayFishDuration")), _formatDuration(fish), {},
                         false),
        _buildSummaryRow(table(QStringLiteral("fishEarnings")),
                         QStringLiteral("¥") + fixed(fishValue, 2), orange(), true),
        marker(QStringLiteral("divider"), {}, grey()),
        marker(QStringLiteral("heading"), table(QStringLiteral("equivalent")), orange()),
    };
    // The line shows the cost of the whole count: 2 items at 18.0 end in "≈ ¥36".
    for (const HomeEquivalent &item : items)
        rows << marker(QStringLiteral("line"),
                       QString::number(item.count) + u' ' + table(item.key) +
                           QStringLiteral(" ≈ ¥") + fixed(item.count * item.price, 0),
                       nearWhite());
    if (items.isEmpty())
        rows << marker(QStringLiteral("note"), table(QStringLiteral("fishBillDesc")), grey());
    rows << marker(QStringLiteral("divider"), {}, grey())
         << _buildSummaryRow(table(QStringLiteral("todayEarnings")),
                             QStringLiteral("¥") + fixed(todayEarnings, 2), green(), true);
    return rows;
}

QString HomeFormat::textOr(const TextLookup &table, const QString &key, const QString &fallback)
{
    const QString text = table(key);
    // A lookup may answer an unknown key with nothing or with the key itself, and both count as
    // missing. A real text identical to its key is therefore replaced as well.
    return text.isEmpty() || text == key ? fallback : text;
}
