#pragma once

#include "achievements/AchievementTracker.h"
#include "features/sharecard/BattleCardContent.h"
#include "features/sharecard/BattleCardItem.h"
#include "platform/ShareSheet.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"
#include "ui/shell/ScreenViewModel.h"
#include "ui/shell/SnackBar.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CardSharing;

// The share card screen: the card's content, derived from the session engine, the clock
// and the text table on every change of the engine or the language (so it follows a
// running session each second), and the share action, which the button and a long press
// on the card both run.
class BattleCardViewModel : public ScreenViewModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(AppProvider *app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(AchievementTracker *achievements MEMBER m_achievements NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(SentryService *sentry MEMBER m_sentry NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(ShareSheet *shareSheet MEMBER m_shareSheet NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(SnackBar *snackBar MEMBER m_snackBar NOTIFY depsChanged REQUIRED)
    // The card on screen: it shows the content and is what gets captured.
    Q_PROPERTY(BattleCardItem *card READ card WRITE setCard NOTIFY cardChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString shareText READ title NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The card's texts in reading order, and joined: its accessible description.
    Q_PROPERTY(QStringList cardTexts READ cardTexts NOTIFY changed)
    Q_PROPERTY(QString cardDescription READ cardDescription NOTIFY changed)
    // A run is in progress: the button shows a progress indicator.
    Q_PROPERTY(bool sharing READ sharing NOTIFY sharingChanged)

public:
    explicit BattleCardViewModel(QObject *parent = nullptr);
    ~BattleCardViewModel() override;

    [[nodiscard]] AppProvider *app() const { return m_app; }
    void setApp(AppProvider *app);
    [[nodiscard]] BattleCardItem *card() const { return m_card; }
    void setCard(BattleCardItem *card);

    [[nodiscard]] const BattleCardContent &content() const { return m_content; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QStringList cardTexts() const { return m_content.texts(); }
    [[nodiscard]] QString cardDescription() const { return cardTexts().join(QStringLiteral(", ")); }
    [[nodiscard]] bool sharing() const { return m_sharing; }

    // Renders the card to PNG and shares it; does nothing while a run is in progress.
    Q_INVOKABLE void captureAndShare();

    void classBegin() override {}
    void componentComplete() override { refresh(); }

public slots:
    // Reads the clock once and derives the card's content.
    void refresh();

signals:
    void appChanged();
    void depsChanged();
    void cardChanged();
    void sharingChanged();

protected:
    void retranslate() override { refresh(); }

private:
    QPointer<AppProvider> m_app;
    QPointer<AchievementTracker> m_achievements;
    QPointer<AnalyticsService> m_analytics;
    QPointer<SentryService> m_sentry;
    QPointer<ShareSheet> m_shareSheet;
    QPointer<SnackBar> m_snackBar;
    QPointer<BattleCardItem> m_card;
    QPointer<CardSharing> m_run;
    BattleCardContent m_content;
    bool m_sharing = false;
};
