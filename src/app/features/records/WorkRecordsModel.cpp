#include "features/records/WorkRecordsModel.h"

#include <QLocale>

WorkRecordsModel::WorkRecordsModel(QObject *parent) : ScreenViewModel(parent)
{
    setLoadState(true);
}

QString WorkRecordsModel::monthTitle(const QString &monthKey, bool isZh)
{
    const QStringList parts = monthKey.split(u'-');
    if (isZh)
        return parts.value(0) + QStringLiteral(" 年 ") + parts.value(1) + QStringLiteral(" 月");
    bool ok = false;
    const int month = parts.value(1).toInt(&ok);
    if (!ok || month < 1 || month > 12)
        return monthKey;
    // The name in English whatever the system's language.
    return QLocale(QLocale::English).standaloneMonthName(month) + u' ' + parts.value(0);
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
    m_loadStarted = true;
    const WorkHistory::Months result = m_history->recordedMonths();
    m_months = result.keys;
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
