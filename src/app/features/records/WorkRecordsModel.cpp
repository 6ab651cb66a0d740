/*
 * Lists the recorded months for QML and builds each month's card on demand. componentComplete()
 * queues load(), which fills m_months; card() sums a month's stored days into m_totals the first
 * time that month is asked for, then formats the cached numbers anew on every call, so a change of
 * language or privacy needs no second read of the days. m_revision rises with each changed signal.
 */
#include "features/records/WorkRecordsModel.h"

#include "core/DurationFormat.h"

#include <QLocale>
#include <QVariantMap>

WorkRecordsModel::WorkRecordsModel(QObject *parent) : ScreenViewModel(parent)
{
    // Before the views' bindings hear of the change.
    connect(this, &ScreenViewModel::changed, this, [this] { ++m_revision; });
    // Busy from construction on, so empty() stays false until load() has an answer.
    setLoadState(true);
}

QString WorkRecordsModel::monthTitle(const QString &monthKey, bool isZh)
{
    // "2025-03" splits into "2025" and "03"; value() gives an empty string where a part is
    // missing.
    const QStringList parts = monthKey.split(u'-');
    if (isZh)
        return parts.value(0) + QStringLiteral(" 年 ") + parts.value(1) + QStringLiteral(" 月");
    // "03" becomes 3, so March; "2025" or "2025-13" has no such month and comes back as it stands.
    bool ok = false;
    const int month = parts.value(1).toInt(&ok);
    if (!ok || month < 1 || month > 12)
        return monthKey;
    // The name in English whatever the system's language.
    return QLocale(QLocale::English).standaloneMonthName(month) + u' ' + parts.value(0);
}

QVariantMap WorkRecordsModel::card(const QString &monthKey, int /*revision*/) const
{
    // m_totals is mutable so that this const method can fill it.
    auto known = m_totals.constFind(monthKey);
    if (known == m_totals.cend()) {
        Totals totals;
        // A damaged value counts as nothing, as the month's summary shows it.
        for (const StoredDay &day : m_history->monthDays(monthKey).days) {
            totals.earnings += day.earned.value_or(0);
            // Stored in seconds, shown in hours: 28800 adds 8.0.
            totals.workHours += day.workDuration.value_or(0) / 3600.0;
            totals.fishHours += day.fishDuration.value_or(0) / 3600.0;
        }
        known = m_totals.insert(monthKey, totals);
    }
    const bool zh = locale() && locale()->isZh();
    const QString earnings =
        text(QStringLiteral("earnings")) + u' ' + moneyFormat().money(known->earnings, 0);
    const QString work =
        text(QStringLiteral("workDuration")) + u' ' + DurationFormat::hoursText(known->workHours);
    const QString fish =
        text(QStringLiteral("fishDuration")) + u' ' + DurationFormat::hoursText(known->fishHours);
    return {{QStringLiteral("title"), monthTitle(monthKey, zh)},
            {QStringLiteral("earnings"), earnings},
            {QStringLiteral("work"), work},
            {QStringLiteral("fish"), fish},
            {QStringLiteral("description"),
             QStringList{earnings, work, fish}.join(text(QStringLiteral("figureSeparator")))}};
}

void WorkRecordsModel::componentComplete()
{
    m_analytics->track(QStringLiteral("view_work_records"));
    // After the first frame's worth of events, so that the busy state is what shows first;
    // a screen closed before then never reads.
    QMetaObject::invokeMethod(this, &WorkRecordsModel::load, Qt::QueuedConnection);
}

void WorkRecordsModel::load()
{
    if (m_loadStarted)
        return;
    // Set before the read, so a failed read is not tried again either.
    m_loadStarted = true;
    const WorkHistory::Months result = m_history->recordedMonths();
    m_months = result.keys;
    m_totals.clear();
    // Last, so that views told of the end of loading find the new months in place.
    setLoadState(false, result.failure);
}

void WorkRecordsModel::open(const QString &monthKey)
{
    m_navigator->push(Pages::WorkSummaryPage, {{QStringLiteral("monthKey"), monthKey}});
}

void WorkRecordsModel::back()
{
    m_navigator->pop();
}
