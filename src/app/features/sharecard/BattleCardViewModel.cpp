#include "features/sharecard/BattleCardViewModel.h"

#include "core/Clock.h"
#include "features/sharecard/CardSharing.h"
#include "i18n/TextTable.h"

BattleCardViewModel::BattleCardViewModel(QObject *parent) : ScreenViewModel(parent) {}

BattleCardViewModel::~BattleCardViewModel()
{
    // A run in progress goes on without its screen.
    if (m_run)
        m_run->detach();
}

void BattleCardViewModel::setApp(AppProvider *app)
{
    if (m_app == app)
        return;
    follow(m_app, app, &AppProvider::changed, &BattleCardViewModel::refresh);
    emit appChanged();
    refresh();
}

void BattleCardViewModel::setCard(BattleCardItem *card)
{
    if (m_card == card)
        return;
    m_card = card;
    if (m_card)
        m_card->setContent(m_content);
    emit cardChanged();
}

QString BattleCardViewModel::title() const
{
    return text(QStringLiteral("shareCard"));
}

QString BattleCardViewModel::hint() const
{
    return text(QStringLiteral("shareCardHint"));
}

void BattleCardViewModel::refresh()
{
    // Not before the engine is set (the screen sets its properties one by one).
    if (!m_app || !m_app->clock())
        return;
    const ConfigModel config = m_app->config().value_or(ConfigModel::defaultConfig());
    BattleCardContent content = BattleCardContent::build(
        config, m_app->stats(), m_app->clock()->now(), textTable(), moneyFormat());
    if (m_card)
        m_card->setContent(content);
    // The language can change the title and hint while the card's texts stay the same.
    m_content = std::move(content);
    emit changed();
}

void BattleCardViewModel::captureAndShare()
{
    if (m_sharing)
        return;
    m_sharing = true;
    emit sharingChanged();

    CardSharing::Deps deps;
    deps.card = m_card;
    deps.sheet = m_shareSheet;
    deps.analytics = m_analytics;
    deps.sentry = m_sentry;
    deps.achievements = m_achievements;
    deps.snackBar = m_snackBar;
    deps.texts = &textTable(); // read once: the run's messages keep this language
    m_run = new CardSharing(deps);
    connect(m_run, &CardSharing::finished, this, [this] {
        m_sharing = false;
        emit sharingChanged();
    });
    m_run->start();
}
