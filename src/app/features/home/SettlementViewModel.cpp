#include "features/home/SettlementViewModel.h"

#include "core/Logging.h"
#include "features/home/SummaryRows.h"

#include <exception>

SettlementViewModel::SettlementViewModel(QObject *parent) : QObject(parent) {}

void SettlementViewModel::open()
{
    if (m_analytics)
        m_analytics->track(QStringLiteral("off_work_dialog"));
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
        qCWarning(lcUi).noquote() << "finishWork failed:" << e.what();
    }
}
