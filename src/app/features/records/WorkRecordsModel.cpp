#include "features/records/WorkRecordsModel.h"

#include <QLocale>

WorkRecordsModel::WorkRecordsModel(QObject *parent) : QObject(parent) {}

void WorkRecordsModel::setLocale(LocaleProvider *locale)
{
    if (locale == m_locale)
        return;
    if (m_locale)
        disconnect(m_locale, nullptr, this, nullptr);
    m_locale = locale;
    if (m_locale)
        connect(m_locale, &LocaleProvider::changed, this, &WorkRecordsModel::changed);
    emit localeChanged();
    emit changed();
}

QString WorkRecordsModel::text(const char *key) const
{
    return LocaleProvider::textIn(m_locale, QLatin1String(key));
}

QString WorkRecordsModel::loadFailedTitle() const
{
    return m_failure.failed() ? text("loadFailed") : QString();
}

QString WorkRecordsModel::backName() const
{
    return text("back");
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
    if (m_analytics)
        m_analytics->track(QStringLiteral("view_work_records"));
    // After the first frame's worth of events, so that the busy state is what shows first;
    // a screen closed before then never reads.
    QMetaObject::invokeMethod(this, &WorkRecordsModel::load, Qt::QueuedConnection);
}

void WorkRecordsModel::load()
{
    if (m_loadStarted || !m_history)
        return;
    m_loadStarted = true;
    const WorkHistory::Months result = m_history->recordedMonths();
    m_months = result.keys;
    m_failure = result.failure;
    m_loading = false;
    emit changed();
}

void WorkRecordsModel::open(const QString &monthKey)
{
    if (m_navigator)
        m_navigator->push(Pages::WorkSummaryPage, {{QStringLiteral("monthKey"), monthKey}});
}

void WorkRecordsModel::back()
{
    if (m_navigator)
        m_navigator->pop();
}
