/*
 * Builds the clock-out dialog's texts and rows from the current work statistics, or from default
 * ones when there are none. Opening subscribes the build to the app provider's changes and runs it
 * once before opened() is emitted, so listeners find finished rows; closing unsubscribes it but
 * leaves the last rows in place.
 */
#include "features/home/SettlementViewModel.h"

#include "core/Logging.h"
#include "features/home/SummaryRowBuilder.h"

#include <exception>

SettlementViewModel::SettlementViewModel(QObject *parent) : ScreenViewModel(parent) {}

void SettlementViewModel::open()
{
    m_analytics->track(QStringLiteral("off_work_dialog"));
    m_shown = true;
    // A second open() without a close() must not connect twice, or each change would build the
    // rows twice.
    if (m_app)
        connect(m_app, &AppProvider::changed, this, &SettlementViewModel::build,
                Qt::UniqueConnection);
    build();
    emit opened();
}

void SettlementViewModel::close()
{
    m_shown = false;
    if (m_app)
        disconnect(m_app, &AppProvider::changed, this, &SettlementViewModel::build);
}

void SettlementViewModel::retranslate()
{
    // A closed dialog needs no new texts, since the next open() builds them anyway.
    if (m_shown)
        build();
    ScreenViewModel::retranslate();
}

void SettlementViewModel::build()
{
    if (!m_app)
        return;
    const TextLookup t = [this](const QString &key) { return text(key); };
    const WorkStatsModel stats = m_app->stats() ? *m_app->stats() : WorkStatsModel::defaultStats();
    m_title = t(QStringLiteral("dailySummary"));
    m_confirmText = t(QStringLiteral("confirmOffWork"));
    m_continueText = t(QStringLiteral("continueWork"));
    m_rows = SummaryRowBuilder::settlement(stats, t, moneyFormat());
    emit rowsChanged();
}

void SettlementViewModel::confirm()
{
    // Nothing is shown for a failed clock-out; it must not escape into the event loop.
    try {
        m_app->finishWork();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "finishWork failed:" << e.what();
    }
}
