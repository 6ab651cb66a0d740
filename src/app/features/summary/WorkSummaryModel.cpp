#include "features/summary/WorkSummaryModel.h"

#include "core/DurationFormat.h"
#include "core/Logging.h"
#include "core/PercentFormat.h"
#include "features/summary/SummaryPalette.h"

#include <QLocale>
#include <QVariantMap>

WorkSummaryModel::WorkSummaryModel(QObject *parent) : ScreenViewModel(parent)
{
    setLoadState(true);
}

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
    // The hourly rate's swatch is gold although its bars are purple: the legend keeps the
    // colours it has always had.
    const auto entry = [](const QString &label, const QColor &colour) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("color"), colour}};
    };
    return {entry(text(QStringLiteral("earnings")), SummaryPalette::green()),
            entry(text(QStringLiteral("avgHEarnings")), SummaryPalette::gold()),
            entry(text(QStringLiteral("workDuration")), SummaryPalette::green()),
            entry(text(QStringLiteral("fishDuration")), SummaryPalette::gold())};
}

QColor WorkSummaryModel::workColor()
{
    return SummaryPalette::green();
}

QColor WorkSummaryModel::fishColor()
{
    return SummaryPalette::darkGold();
}

QColor WorkSummaryModel::ratioTrackColor()
{
    return SummaryPalette::gold();
}

QStringList WorkSummaryModel::dayHeaders() const
{
    return {text(QStringLiteral("dayColumn")), text(QStringLiteral("workDuration")),
            text(QStringLiteral("fishDuration")), text(QStringLiteral("earnings")),
            text(QStringLiteral("avgHEarnings"))};
}

QVariantList WorkSummaryModel::dayRows() const
{
    const bool zh = locale() && locale()->isZh();
    const QLocale language(zh ? QLocale::Chinese : QLocale::English);
    const QString hours = text(QStringLiteral("hoursUnit"));
    const QString minutes = text(QStringLiteral("minutesUnit"));
    const auto length = [&](double h) {
        return DurationFormat::remainText(Duration(qint64(h * 3600.0 + 0.5) * 1000), hours,
                                          minutes);
    };
    QVariantList rows;
    for (const DailyDataPoint &p : m_points) {
        const QDate date = p.date.date();
        if (!date.isValid())
            continue;
        const QString day = language.toString(date, QStringLiteral("ddd MM-dd"));
        const QString work = length(p.workedHours);
        const QString fish = length(p.fishHours);
        const QString earned = moneyFormat().money(p.earnings);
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

QStringList WorkSummaryModel::seriesNames() const
{
    return {text(QStringLiteral("earnings")), text(QStringLiteral("avgHEarnings")),
            text(QStringLiteral("workDuration")), text(QStringLiteral("fishDuration"))};
}

void WorkSummaryModel::convert(const QList<StoredDay> &rows, QList<DailyDataPoint> &points,
                               QList<ChartDay> &days)
{
    points.clear();
    days.clear();
    points.reserve(rows.size());
    days.reserve(rows.size());
    for (const StoredDay &row : rows) {
        const QDate date = QDate::fromString(row.date.left(10), QStringLiteral("yyyy-MM-dd"));
        DailyDataPoint point;
        point.date = QDateTime(date, QTime(0, 0));
        if (row.isComplete() && date.isValid()) {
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
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const WorkHistory::MonthDays result = m_history->monthDays(m_monthKey);
    convert(result.days, m_points, m_chartDays);
    m_totalEarnings = 0;
    m_totalWorkHours = 0;
    m_totalFishHours = 0;
    for (const DailyDataPoint &p : std::as_const(m_points)) {
        m_totalEarnings += p.earnings;
        m_totalWorkHours += p.workedHours;
        m_totalFishHours += p.fishHours;
    }
    emit daysChanged();
    setLoadState(false, result.failure);
}

void WorkSummaryModel::reload()
{
    m_loadStarted = false;
    load();
    emit changed();
}

void WorkSummaryModel::toggleOrientation(qreal width, qreal height)
{
    if (width > height)
        m_orientation->allowPortrait();
    else
        m_orientation->allowLandscape();
}

void WorkSummaryModel::back(qreal width, qreal height)
{
    if (width > height)
        m_orientation->allowPortrait();
    m_navigator->pop();
}
