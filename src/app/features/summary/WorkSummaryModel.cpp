/*
 * Reads one month of stored days and serves them as totals, table rows and chart days.
 * componentComplete() queues load(), which has convert() fill the point and chart lists, sums the
 * totals from the points, announces the days and then ends the busy state. The texts, legend and
 * rows are built anew on each call from those members, so they are current once load() has run.
 * reload() takes the same path again.
 */
#include "features/summary/WorkSummaryModel.h"

#include "core/DurationFormat.h"
#include "core/Logging.h"
#include "core/PercentFormat.h"
#include "features/summary/SummaryPalette.h"
#include "features/summary/WorkSummaryChartLayout.h"

#include <QLocale>
#include <QVariantMap>

#include <cmath>

WorkSummaryModel::WorkSummaryModel(QObject *parent) : ScreenViewModel(parent)
{
    // The model is busy from construction until the end of load().
    setLoadState(true);
}

// Only stores the key and signals; no days are read here. load() takes the key as it stands when
// it runs, so days already read stay until reload().
void WorkSummaryModel::setMonthKey(const QString &key)
{
    if (key == m_monthKey)
        return;
    m_monthKey = key;
    emit monthKeyChanged();
    emit changed();
}

QString WorkSummaryModel::title() const
{
    // value() gives an empty string for a missing part, so a key without a dash does not fail;
    // anything after the month is dropped.
    const QStringList parts = m_monthKey.split(u'-');
    return parts.value(0) + u'-' + parts.value(1) + u' ' + text(QStringLiteral("workSummary"));
}

QString WorkSummaryModel::earningsText() const
{
    return moneyFormat().money(m_totalEarnings, 0);
}

QString WorkSummaryModel::workText() const
{
    return DurationFormat::hoursText(m_totalWorkHours);
}

QString WorkSummaryModel::fishText() const
{
    return DurationFormat::hoursText(m_totalFishHours);
}

// The whole is working and slacking time together: 6 hours of work and 2 of slacking make this the
// share of 2 in 8.
int WorkSummaryModel::fishPercent() const
{
    return PercentFormat::share(m_totalFishHours, m_totalWorkHours + m_totalFishHours);
}

QString WorkSummaryModel::workRatioText() const
{
    return text(QStringLiteral("workRatio")) + u' ' + PercentFormat::text(workPercent());
}

QString WorkSummaryModel::fishRatioText() const
{
    return text(QStringLiteral("fishRatio")) + u' ' + PercentFormat::text(fishPercent());
}

QVariantList WorkSummaryModel::legend() const
{
    const auto entry = [](const QString &label, int series) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("color"), WorkSummaryChartLayout::seriesColor(series)}};
    };
    const QStringList names = seriesNames();
    QVariantList out;
    for (int j = 0; j < ChartDay::kSeries; ++j)
        out << entry(names.at(j), j);
    return out;
}

QColor WorkSummaryModel::workColor()
{
    return SummaryPalette::work();
}

QColor WorkSummaryModel::fishColor()
{
    return SummaryPalette::slacking();
}

QColor WorkSummaryModel::ratioTrackColor()
{
    return SummaryPalette::slacking();
}

int WorkSummaryModel::daysInMonth() const
{
    // The first of the month is parsed to learn its length: "2024-02" gives 29. A key that makes
    // no valid date gives 0.
    const QDate first = QDate::fromString(m_monthKey + QStringLiteral("-01"), Qt::ISODate);
    return first.isValid() ? first.daysInMonth() : 0;
}

namespace {
// Up to two decimals, none that are trailing zeros: 8, 7.5, 0.25.
QString shortNumber(double value)
{
    // Always formatting two decimals first guarantees a point that stops the loop: 10 becomes
    // "10.00", then "10." and "10". Without it the zero of the 10 itself would be cut.
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
} // namespace

QString WorkSummaryModel::scaleText(bool money, double value) const
{
    if (money) {
        // An amount less than half a hundredth from a whole number is shown without decimals:
        // 12.996 counts as 13, while 12.5 keeps two decimals.
        const bool whole = std::abs(value - std::round(value)) < 0.005;
        return moneyFormat().money(value, whole ? 0 : 2);
    }
    return shortNumber(value) + u' ' + text(QStringLiteral("hoursUnit"));
}

QStringList WorkSummaryModel::figureTexts(const ChartDay &day) const
{
    const QStringList names = seriesNames();
    QStringList out;
    for (int j = 0; j < ChartDay::kSeries; ++j)
        out << names.at(j) + u' ' + scaleText(ChartDay::isMoney(j), day.values.at(std::size_t(j)));
    return out;
}

QString WorkSummaryModel::dayName(const QString &label, const QStringList &figures) const
{
    // Both arguments go into one arg() call, so a percent sign followed by a digit in the label is
    // not taken for a placeholder.
    return text(QStringLiteral("chartDayName"))
        .arg(label, figures.join(text(QStringLiteral("figureSeparator"))));
}

// dayRows() picks these by position for a row's spoken name, so the order must stay day, work,
// slacking, earnings, hourly rate. It differs from the order in seriesNames().
QStringList WorkSummaryModel::dayHeaders() const
{
    return {text(QStringLiteral("dayColumn")), text(QStringLiteral("workDuration")),
            text(QStringLiteral("fishDuration")), text(QStringLiteral("earnings")),
            text(QStringLiteral("avgHEarnings"))};
}

QVariantList WorkSummaryModel::dayRows() const
{
    // Without a locale the weekday names are English.
    const bool zh = locale() && locale()->isZh();
    const QLocale language(zh ? QLocale::Chinese : QLocale::English);
    const QString hours = text(QStringLiteral("hoursUnit"));
    const QString minutes = text(QStringLiteral("minutesUnit"));
    const auto length = [&](double h) {
        // Hours become whole seconds before the factor of 1000: 7.5 gives 27000 seconds. Adding
        // 0.5 rounds to the nearest second, since a stored count divided by 3600 and multiplied
        // back can land a hair below itself and would lose a second.
        return DurationFormat::remainText(Duration(qint64(h * 3600.0 + 0.5) * 1000), hours,
                                          minutes);
    };
    QVariantList rows;
    for (const DailyDataPoint &p : m_points) {
        const QDate date = p.date.date();
        // A point without a readable date gets no row, though it stays in the point and chart
        // lists; row numbers therefore need not match indexes into those lists.
        if (!date.isValid())
            continue;
        const QString day = language.toString(date, QStringLiteral("ddd MM-dd"));
        const QString work = length(p.workedHours);
        const QString fish = length(p.fishHours);
        const QString earned = moneyFormat().money(p.earnings);
        // A day without working time shows an hourly rate of 0 instead of dividing by it; 400
        // earned in 8 hours gives 50.
        const QString hourly =
            moneyFormat().money(p.workedHours > 0 ? p.earnings / p.workedHours : 0.0);
        const QStringList headers = dayHeaders();
        rows.append(QVariantMap{
            {QStringLiteral("date"), date.toString(Qt::ISODate)},
            {QStringLiteral("day"), day},
            {QStringLiteral("work"), work},
            {QStringLiteral("fish"), fish},
            {QStringLiteral("earnings"), earned},
            {QStringLiteral("hourly"), hourly},
            {QStringLiteral("name"), QStringLiteral("%1, %2 %3, %4 %5, %6 %7, %8 %9")
                                         .arg(day, headers[1], work, headers[2], fish, headers[3],
                                              earned, headers[4], hourly)}});
    }
    return rows;
}

void WorkSummaryModel::openDay(const QString &date)
{
    m_navigator->push(Pages::DayPage, {{QStringLiteral("date"), date}});
}

// The order is that of the series numbers, which legend() and figureTexts() use as indexes and
// WorkSummaryChartLayout::seriesColor() follows. Moving one name alone would put it beside another
// series' colour and figures.
QStringList WorkSummaryModel::seriesNames() const
{
    return {text(QStringLiteral("earnings")), text(QStringLiteral("avgHEarnings")),
            text(QStringLiteral("workDuration")), text(QStringLiteral("fishDuration"))};
}

// Each stored row adds one entry to both lists, readable or not, so an index means the same day in
// either. One unreadable field is enough to drop all of the row's figures.
void WorkSummaryModel::convert(const QList<StoredDay> &rows, QList<DailyDataPoint> &points,
                               QList<ChartDay> &days)
{
    points.clear();
    days.clear();
    points.reserve(rows.size());
    days.reserve(rows.size());
    for (const StoredDay &row : rows) {
        // Only the first ten characters count, so a time after the date does no harm.
        const QDate date = QDate::fromString(row.date.left(10), QStringLiteral("yyyy-MM-dd"));
        DailyDataPoint point;
        point.date = QDateTime(date, QTime(0, 0));
        if (row.isComplete() && date.isValid()) {
            // Stored durations are seconds: 27000 becomes 7.5 hours. The optional values are
            // dereferenced only behind the isComplete() test.
            point.workedHours = *row.workDuration / 3600.0;
            point.fishHours = *row.fishDuration / 3600.0;
            point.earnings = *row.earned;
            points << point;
            days << ChartDay::of(point);
            continue;
        }
        QStringList damaged;
        if (!date.isValid())
            damaged << QStringLiteral("date");
        if (!row.workDuration)
            damaged << QStringLiteral("workDuration");
        if (!row.fishDuration)
            damaged << QStringLiteral("fishDuration");
        if (!row.earned)
            damaged << QStringLiteral("earned");
        qCWarning(lcUi).noquote() << QStringLiteral("Work summary: the day %1 shows zeros, its %2 "
                                                    "is not readable")
                                         .arg(row.date, damaged.join(QStringLiteral(", ")));
        // The point already carries its date, so a day with damaged figures but a valid date still
        // gets a table row.
        points << point;
        ChartDay zeros;
        // The stored text after "yyyy-", as the day's label would read.
        zeros.label = date.isValid() ? ChartDay::dayText(date) : row.date.mid(5, 5);
        days << zeros;
    }
}

void WorkSummaryModel::componentComplete()
{
    m_analytics->track(QStringLiteral("view_work_summary"));
    // After the first frame's worth of events, so that the busy state is what shows first;
    // a screen closed before then never reads.
    QMetaObject::invokeMethod(this, &WorkSummaryModel::load, Qt::QueuedConnection);
}

void WorkSummaryModel::load()
{
    // Lets one read through per request. If reload() runs before the queued call, that call finds
    // the flag set and returns.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const WorkHistory::MonthDays result = m_history->monthDays(m_monthKey);
    convert(result.days, m_points, m_chartDays);
    // The totals start over because reload() comes through here again on the same object;
    // otherwise the month would be added to itself.
    m_totalEarnings = 0;
    m_totalWorkHours = 0;
    m_totalFishHours = 0;
    for (const DailyDataPoint &p : std::as_const(m_points)) {
        m_totalEarnings += p.earnings;
        m_totalWorkHours += p.workedHours;
        m_totalFishHours += p.fishHours;
    }
    // Sent once lists and totals agree, and before the busy state ends, so the days are in place
    // when the screen stops waiting. A failed read is passed on with that last step.
    emit daysChanged();
    setLoadState(false, result.failure);
}

void WorkSummaryModel::reload()
{
    // Without clearing the flag load() would return at once. changed() goes out last, when the new
    // totals are in place.
    m_loadStarted = false;
    load();
    emit changed();
}

void WorkSummaryModel::toggleOrientation(qreal width, qreal height)
{
    // Wider than high means landscape now, so portrait is asked for; a square counts as portrait
    // and asks for landscape.
    if (width > height)
        m_orientation->allowPortrait();
    else
        m_orientation->allowLandscape();
}

void WorkSummaryModel::back(qreal width, qreal height)
{
    // From landscape, portrait is allowed before the screen is popped; in portrait the orientation
    // is left alone.
    if (width > height)
        m_orientation->allowPortrait();
    m_navigator->pop();
}
