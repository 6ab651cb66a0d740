/*
 * Builds the rows of the slacking bill from the app's current figures. open() connects build() to
 * the app's changes and close() disconnects it, so the bill is recomputed only as long as it is
 * shown.
 */
#include "features/home/FishBillViewModel.h"

#include "features/home/HomeViewModel.h"
#include "features/home/SummaryRowBuilder.h"
#include "session/AppProvider.h"
#include "session/TodayMath.h"

FishBillViewModel::FishBillViewModel(QObject *parent) : ScreenViewModel(parent) {}

void FishBillViewModel::open()
{
    m_shown = true;
    // The unique connection keeps a second open() without a close() from running build() twice for
    // each change.
    if (m_app)
        connect(m_app, &AppProvider::changed, this, &FishBillViewModel::build,
                Qt::UniqueConnection);
    build();
    emit opened();
}

void FishBillViewModel::close()
{
    m_shown = false;
    if (m_app)
        disconnect(m_app, &AppProvider::changed, this, &FishBillViewModel::build);
}

void FishBillViewModel::retranslate()
{
    // A closed bill can keep its old texts, because open() rebuilds them before it emits opened().
    if (m_shown)
        build();
    ScreenViewModel::retranslate();
}

void FishBillViewModel::build()
{
    if (!m_app)
        return;
    const TextLookup t = [this](const QString &key) { return text(key); };
    // Missing statistics fall back to the defaults and a missing configuration to a value of 0, so
    // the bill still gets its rows.
    const WorkStatsModel stats = m_app->stats() ? *m_app->stats() : WorkStatsModel::defaultStats();
    const double value =
        m_app->config() ? TodayMath::fishEarnings(*m_app->config(), stats.todayFishDuration) : 0.0;
    m_title = t(QStringLiteral("fishBill"));
    m_okText = t(QStringLiteral("ok"));
    m_rows =
        SummaryRowBuilder::bill(stats.todayFishDuration, value, HomeViewModel::equivalentsOf(value),
                                stats.todayEarnings, t, moneyFormat());
    emit rowsChanged();
}
