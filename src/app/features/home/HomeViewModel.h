#pragma once

#include "achievements/AchievementTracker.h"
#include "session/AppProvider.h"
#include "session/DailyLedger.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"

#include "features/home/HomeTexts.h"
#include "session/WorkPhase.h"
#include "session/WorkStatus.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/ScreenViewModel.h"

#include <QDateTime>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class Clock;

// Everything the home screen shows, derived from the session engine, the settings, the
// ledger, the achievements, the text table and the clock. Recomputed on every change of any
// of them and, while no session runs, on its own one-second display timer (a running
// session's beat already changes the engine). Holds no data of its own; actions go through
// the engine.
class HomeViewModel : public ScreenViewModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(AppProvider *app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(
        UserSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged REQUIRED)
    Q_PROPERTY(DailyLedger *ledger READ ledger WRITE setLedger NOTIFY ledgerChanged REQUIRED)
    Q_PROPERTY(AchievementTracker *achievements READ achievements WRITE setAchievements NOTIFY
                   achievementsChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    // Whether anyone sees the figures. While not (the window hidden in the tray or
    // minimised), nothing is recomputed or announced; the figures catch up when it is back.
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    // The desktop's compact view, which the screen's button toggles; none on a screen shown
    // without it (a test of the page alone): the button's texts are then empty.
    Q_PROPERTY(CompactView *compactView READ compactView WRITE setCompactView NOTIFY compactChanged)

    // Fixed names of the screen's controls, in the current language.
    Q_PROPERTY(QString setGoalName READ setGoalName NOTIFY changed)
    Q_PROPERTY(QString compactHideText READ compactHideText NOTIFY changed)
    // The compact view's button: show or hide, and the note where the window cannot stay on top.
    Q_PROPERTY(QString compactToggleText READ compactToggleText NOTIFY compactChanged)
    Q_PROPERTY(QString compactNote READ compactNote NOTIFY compactChanged)
    Q_PROPERTY(QString compactToolTip READ compactToolTip NOTIFY compactChanged)

    // Busy until the figures exist; a failed start-up shows a message instead (loadFailed).
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    // The ledger can be read but not written: the figures show, a notice says none is kept.
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY stateChanged)
    Q_PROPERTY(QString readOnlyNotice READ readOnlyNotice NOTIFY stateChanged)

    // Top bar
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY topBarChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY topBarChanged)
    // The status the pill shows; the theme gives its colour. (Named in full for QML's tools.)
    Q_PROPERTY(WorkStatusNs::WorkStatus status READ status NOTIFY topBarChanged)
    Q_PROPERTY(QString shareTooltip READ shareTooltip NOTIFY topBarChanged)
    // The button that opens today's stretches, and the day it opens ("yyyy-MM-dd").
    Q_PROPERTY(QString todayTimesName READ todayTimesName NOTIFY topBarChanged)
    Q_PROPERTY(QString todayDate READ todayDate NOTIFY topBarChanged)

    // Amount block
    Q_PROPERTY(QString amountCaption READ amountCaption NOTIFY amountChanged)
    Q_PROPERTY(QString amountSign READ amountSign NOTIFY amountChanged)
    Q_PROPERTY(QString amountNumber READ amountNumber NOTIFY amountChanged)
    Q_PROPERTY(QString amountAccessibleName READ amountAccessibleName NOTIFY amountChanged)
    Q_PROPERTY(QString wageLine READ wageLine NOTIFY wageLineChanged)

    // Countdown panel
    Q_PROPERTY(QString untilOffWork READ untilOffWork NOTIFY countdownChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY countdownChanged)
    Q_PROPERTY(QString ringLabel READ ringLabel NOTIFY countdownChanged)
    Q_PROPERTY(double ringProgress READ ringProgress NOTIFY ringProgressChanged)
    // The time of day the ring shows; the theme gives its colours.
    Q_PROPERTY(WorkPhaseNs::WorkPhase phase READ phase NOTIFY countdownChanged)
    Q_PROPERTY(QString fishLine READ fishLine NOTIFY fishLineChanged)

    // Goal row
    Q_PROPERTY(QString goalText READ goalText NOTIFY goalChanged)
    Q_PROPERTY(bool goalReached READ goalReached NOTIFY goalChanged)
    Q_PROPERTY(QString goalIcon READ goalIcon NOTIFY goalChanged)
    Q_PROPERTY(bool goalBarVisible READ goalBarVisible NOTIFY goalChanged)
    Q_PROPERTY(double goalBarValue READ goalBarValue NOTIFY goalChanged)

    // Action buttons: the button of the current activity is filled.
    Q_PROPERTY(QString focusWorkText READ focusWorkText NOTIFY actionsChanged)
    Q_PROPERTY(bool focusFilled READ focusFilled NOTIFY actionsChanged)
    Q_PROPERTY(QString startFishText READ startFishText NOTIFY actionsChanged)
    Q_PROPERTY(bool fishFilled READ fishFilled NOTIFY actionsChanged)

    // Ledger
    Q_PROPERTY(QString earnedLabel READ earnedLabel NOTIFY earnedChanged)
    Q_PROPERTY(QString earnedValue READ earnedValue NOTIFY earnedChanged)
    Q_PROPERTY(QString equivalentLabel READ equivalentLabel NOTIFY equivalentChanged)
    Q_PROPERTY(QString equivalentValue READ equivalentValue NOTIFY equivalentChanged)
    Q_PROPERTY(QString weekLabel READ weekLabel NOTIFY weekChanged)
    Q_PROPERTY(QString weekValue READ weekValue NOTIFY weekChanged)

    // Streak line and quick row
    Q_PROPERTY(bool streakVisible READ streakVisible NOTIFY streakChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY streakChanged)
    Q_PROPERTY(QString fishBillText READ fishBillText NOTIFY quickRowChanged)
    Q_PROPERTY(QString goalButtonText READ goalButtonText NOTIFY quickRowChanged)
    Q_PROPERTY(QString clockOutText READ clockOutText NOTIFY quickRowChanged)

public:
    explicit HomeViewModel(QObject *parent = nullptr);
    ~HomeViewModel() override;

    [[nodiscard]] AppProvider *app() const { return m_app; }
    void setApp(AppProvider *app);
    [[nodiscard]] UserSettings *settings() const { return m_settings; }
    void setSettings(UserSettings *settings);
    [[nodiscard]] DailyLedger *ledger() const { return m_ledger; }
    void setLedger(DailyLedger *ledger);
    [[nodiscard]] AchievementTracker *achievements() const { return m_achievements; }
    void setAchievements(AchievementTracker *achievements);
    [[nodiscard]] bool live() const { return m_live; }
    void setLive(bool live);

    [[nodiscard]] TextLookup table() const;

    // Home actions: make sure the day is current, then switch status (SessionActions).
    Q_INVOKABLE void focusWork();
    Q_INVOKABLE void startFishing();
    Q_INVOKABLE void openShareCard();

    // What today's slacking would buy, in the home screen's form.
    [[nodiscard]] static QList<HomeEquivalent> equivalentsOf(double amount);

    void classBegin() override {}
    void componentComplete() override;

    struct View {
        bool ready = false;
        bool readOnly = false;
        QString readOnlyNotice;
        QString todayLabel, statusText, shareTooltip, todayTimesName, todayDate;
        WorkStatus status = WorkStatus::idle;
        // The sign and the number apart, for the large figure; amountText whole ("1.234,56 €").
        QString amountCaption, amountSign, amountNumber, amountText, wageLine;
        QString untilOffWork, headline, ringLabel, fishLine;
        double ringProgress = 0.0;
        WorkPhase phase = WorkPhase::beforeWork;
        QString goalText, goalIcon;
        bool goalReached = false;
        bool goalBarVisible = false;
        double goalBarValue = 0.0;
        QString focusWorkText, startFishText;
        bool focusFilled = false, fishFilled = false;
        QString earnedLabel, earnedValue, equivalentLabel, equivalentValue, weekLabel, weekValue;
        bool streakVisible = false;
        QString streakText, fishBillText, goalButtonText, clockOutText;
        friend bool operator==(const View &, const View &) = default;
    };
    [[nodiscard]] const View &view() const { return m_view; }
    // The display's own one-second timer; it rests while a session's beat refreshes the view,
    // and while the view is not live.
    [[nodiscard]] bool displayTicking() const { return m_ticker.isActive(); }

    [[nodiscard]] bool ready() const { return m_view.ready; }
    [[nodiscard]] bool readOnly() const { return m_view.readOnly; }
    [[nodiscard]] QString readOnlyNotice() const { return m_view.readOnlyNotice; }
    [[nodiscard]] QString todayLabel() const { return m_view.todayLabel; }
    [[nodiscard]] QString statusText() const { return m_view.statusText; }
    [[nodiscard]] WorkStatus status() const { return m_view.status; }
    [[nodiscard]] QString shareTooltip() const { return m_view.shareTooltip; }
    [[nodiscard]] QString todayTimesName() const { return m_view.todayTimesName; }
    [[nodiscard]] QString todayDate() const { return m_view.todayDate; }
    [[nodiscard]] QString amountCaption() const { return m_view.amountCaption; }
    [[nodiscard]] QString amountSign() const { return m_view.amountSign; }
    [[nodiscard]] QString amountNumber() const { return m_view.amountNumber; }
    [[nodiscard]] QString amountAccessibleName() const { return m_view.amountText; }
    [[nodiscard]] QString wageLine() const { return m_view.wageLine; }
    [[nodiscard]] QString untilOffWork() const { return m_view.untilOffWork; }
    [[nodiscard]] QString headline() const { return m_view.headline; }
    [[nodiscard]] QString ringLabel() const { return m_view.ringLabel; }
    [[nodiscard]] double ringProgress() const { return m_view.ringProgress; }
    [[nodiscard]] WorkPhase phase() const { return m_view.phase; }
    [[nodiscard]] QString fishLine() const { return m_view.fishLine; }
    [[nodiscard]] QString goalText() const { return m_view.goalText; }
    [[nodiscard]] bool goalReached() const { return m_view.goalReached; }
    [[nodiscard]] QString goalIcon() const { return m_view.goalIcon; }
    [[nodiscard]] bool goalBarVisible() const { return m_view.goalBarVisible; }
    [[nodiscard]] double goalBarValue() const { return m_view.goalBarValue; }
    [[nodiscard]] QString focusWorkText() const { return m_view.focusWorkText; }
    [[nodiscard]] bool focusFilled() const { return m_view.focusFilled; }
    [[nodiscard]] QString startFishText() const { return m_view.startFishText; }
    [[nodiscard]] bool fishFilled() const { return m_view.fishFilled; }
    [[nodiscard]] QString earnedLabel() const { return m_view.earnedLabel; }
    [[nodiscard]] QString earnedValue() const { return m_view.earnedValue; }
    [[nodiscard]] QString equivalentLabel() const { return m_view.equivalentLabel; }
    [[nodiscard]] QString equivalentValue() const { return m_view.equivalentValue; }
    [[nodiscard]] QString weekLabel() const { return m_view.weekLabel; }
    [[nodiscard]] QString weekValue() const { return m_view.weekValue; }
    [[nodiscard]] bool streakVisible() const { return m_view.streakVisible; }
    [[nodiscard]] QString streakText() const { return m_view.streakText; }
    [[nodiscard]] QString fishBillText() const { return m_view.fishBillText; }
    [[nodiscard]] QString goalButtonText() const { return m_view.goalButtonText; }
    [[nodiscard]] QString clockOutText() const { return m_view.clockOutText; }

public slots:
    // Reads the clock once and derives every shown value; the display ticker calls it. While
    // not live, only notes that the view is behind (once the first figures are shown).
    void refresh();

    [[nodiscard]] CompactView *compactView() const { return m_compactView; }
    void setCompactView(CompactView *view);
    [[nodiscard]] QString setGoalName() const { return text(QStringLiteral("setGoal")); }
    [[nodiscard]] QString compactHideText() const
    {
        return text(QStringLiteral("compactViewHide"));
    }
    [[nodiscard]] QString compactToggleText() const;
    [[nodiscard]] QString compactNote() const;
    [[nodiscard]] QString compactToolTip() const;
signals:
    void appChanged();
    void settingsChanged();
    void ledgerChanged();
    void achievementsChanged();
    void analyticsChanged();
    void liveChanged();
    // One signal per part of the screen, emitted only when that part changed: a tick that
    // moves the amount re-evaluates the amount's bindings, not the whole page's.
    void stateChanged();
    void topBarChanged();
    void amountChanged();
    void wageLineChanged();
    void countdownChanged();
    void ringProgressChanged();
    void fishLineChanged();
    void goalChanged();
    void actionsChanged();
    void earnedChanged();
    void equivalentChanged();
    void weekChanged();
    void streakChanged();
    void quickRowChanged();
    void compactChanged();

protected:
    // The failure's texts are the base's; the rest are the view's.
    void retranslate() override
    {
        emit changed();
        emit compactChanged();
        refresh();
    }

private:
    // Takes the new view and announces the parts that differ from the one shown.
    void publish(View view);
    void track(const QString &event) const;
    // Runs the display timer only while no session beat drives the refresh.
    void followSessionBeat();

    QPointer<CompactView> m_compactView;
    QPointer<AppProvider> m_app;
    QPointer<UserSettings> m_settings;
    QPointer<DailyLedger> m_ledger;
    QPointer<AchievementTracker> m_achievements;
    QPointer<AnalyticsService> m_analytics;
    QTimer m_ticker;
    View m_view;
    bool m_live = true;
    bool m_stale = false; // something changed while not live
};
