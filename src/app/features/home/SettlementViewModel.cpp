#include "features/home/SettlementViewModel.h"

#include "features/home/SummaryRows.h"
#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "ui/theme/AppTheme.h"

#include <QDebug>

#include <exception>

SettlementViewModel::SettlementViewModel(QObject *parent) : QObject(parent) {}

QColor SettlementViewModel::titleColor()
{
    return AppTheme::shown().primary;
}

void SettlementViewModel::open()
{
    if (AnalyticsService *analytics = AnalyticsService::instance())
        analytics->track(QStringLiteral("off_work_dialog"));
    const QPointer<LocaleProvider> locale = m_locale;
    const TextLookup t = [locale](const QString &key) { return locale ? locale->text(key) : key; };
    const WorkStatsModel stats =
        m_app && m_app->stats() ? *m_app->stats() : WorkStatsModel::defaultStats();
    m_title = t(QStringLiteral("dailySummary"));
    m_confirmText = t(QStringLiteral("confirmOffWork"));
    m_continueText = t(QStringLiteral("continueWork"));
    m_rows = SummaryRows::settlement(stats, t);
    emit opened();
}

void SettlementViewModel::confirm()
{
    if (!m_app)
        return;
    // Nothing is shown for a failed clock-out; it must not escape into the event loop.
    try {
        m_app->finishWork();
    } catch (const std::exception &e) {
        qDebug().noquote() << "finishWork failed:" << e.what();
    }
}
