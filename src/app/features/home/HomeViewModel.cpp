/*
 * Keeps one snapshot of everything the home screen shows and rebuilds it whole on every refresh.
 * Changes in the app, settings, ledger and achievements lead to refresh, as does a one-second
 * timer; it computes a new View and hands it to publish, which emits signals only for the groups
 * that differ. While the screen is not live, refresh just marks the snapshot stale once there are
 * figures or a load failure, and setLive catches up later. followSessionBeat decides whether the
 * timer is needed. The compact view's texts bypass the snapshot and are computed when read.
 */
#include "features/home/HomeViewModel.h"

#include "core/Clock.h"
#include "core/DurationFormat.h"
#include "core/MoneyFormat.h"
#include "i18n/TextTable.h"
#include "session/AppProvider.h"
#include "session/SessionActions.h"
#include "session/TodayMath.h"
#include "session/WorkPhase.h"

#include <algorithm>
#include <exception>
#include <utility>

HomeViewModel::HomeViewModel(QObject *parent) : ScreenViewModel(parent)
{
    // The countdown moves every second even while no session runs.
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &HomeViewModel::refresh);
    m_ticker.start();
}

void HomeViewModel::followSessionBeat()
{
    // While a session runs, the app's own beat refreshes the view each second; a second,
    // unsynchronised timer would redraw the screen twice a second.
    const bool sessionBeats = m_app && m_view.ready && !m_app->isIdle();
    // A view that is not live needs no ticks at all. The check for an active timer matters because
    // starting a running QTimer begins its interval again, so frequent refreshes from elsewhere
    // would keep pushing the next tick away.
    if (sessionBeats || !m_live)
        m_ticker.stop();
    else if (!m_ticker.isActive())
        m_ticker.start();
}

HomeViewModel::~HomeViewModel() = default;

void HomeViewModel::setApp(AppProvider *app)
{
    // Setting the same object again changes nothing and emits nothing, so its signals are not
    // connected a second time.
    if (m_app == app)
        return;
    follow(m_app, app, &AppProvider::changed, &HomeViewModel::refresh);
    emit appChanged();
    refresh();
}

void HomeViewModel::setSettings(UserSettings *settings)
{
    if (m_settings == settings)
        return;
    follow(m_settings, settings, &UserSettings::privacyModeChanged, &HomeViewModel::refresh);
    // follow ties only one signal, so the goal's signal is connected separately. This has to come
    // after follow, when m_settings is already the new object, which may be null.
    if (m_settings)
        connect(m_settings, &UserSettings::dailyGoalChanged, this, &HomeViewModel::refresh);
    emit settingsChanged();
    refresh();
}

void HomeViewModel::setLedger(DailyLedger *ledger)
{
    if (m_ledger == ledger)
        return;
    follow(m_ledger, ledger, &DailyLedger::weeklyEarningsChanged, &HomeViewModel::refresh);
    emit ledgerChanged();
    refresh();
}

void HomeViewModel::setAchievements(AchievementTracker *achievements)
{
    if (m_achievements == achievements)
        return;
    follow(m_achievements, achievements, &AchievementTracker::streakChanged,
           &HomeViewModel::refresh);
    emit achievementsChanged();
    refresh();
}

void HomeViewModel::setLive(bool live)
{
    if (m_live == live)
        return;
    // Set before the refresh below, which reads m_live and would otherwise return early and leave
    // the view stale.
    m_live = live;
    emit liveChanged();
    // refresh ends by adjusting the timer itself, so followSessionBeat is called directly only
    // when there is nothing to catch up on.
    if (m_live && m_stale)
        refresh();
    else
        followSessionBeat();
}

TextLookup HomeViewModel::table() const
{
    // The lambda holds this, so the lookup must not outlive the view model. refresh uses it only
    // within its own call.
    return [this](const QString &key) { return text(key); };
}

void HomeViewModel::componentComplete()
{
    // By now the initial properties from QML are set, so this refresh sees them together.
    refresh();
}

// Keeps the order of TodayMath::equivalents, because HomeTexts::equivalentValue shows only the
// first entry.
QList<HomeEquivalent> HomeViewModel::equivalentsOf(double amount)
{
    QList<HomeEquivalent> out;
    for (const auto &e : TodayMath::equivalents(amount))
        out.append({e.key, int(e.count), e.price});
    return out;
}

void HomeViewModel::refresh()
{
    // A hidden view keeps the busy indicator only until the first figures.
    if (!m_live && (m_view.ready || loadFailed())) {
        // Remembers that a change was skipped; setLive refreshes when the view is shown again.
        m_stale = true;
        return;
    }
    m_stale = false;
    const TextLookup t = table();
    View v;
    const Clock *clock = m_app ? m_app->clock() : nullptr;
    const DatabaseFailure failure = m_app ? m_app->loadFailure() : DatabaseFailure();
    // Every dereference of the app, clock, config and stats below relies on this test. If it
    // fails, the new View keeps its defaults apart from the fields set here.
    v.ready = !failure.failed() && m_app && clock && m_app->config() && m_app->stats();
    // The notice under the amount: why nothing is saved, or why nothing can start.
    v.readOnly = v.ready && (m_app->isReadOnly() || !m_app->isConfigUsable() ||
                             m_app->isSaveFailing() || !m_app->isConfigStored());
    // The branches cover the same four conditions as readOnly, so each of them brings a notice.
    // Only one can show: failing saves come first, then a read-only ledger, an unusable
    // configuration and finally one that is not stored.
    if (v.ready && m_app->isSaveFailing())
        v.readOnlyNotice = t(m_app->saveFailure() == StorageError::Kind::DiskFull
                                 ? QStringLiteral("saveFailingDiskFull")
                                 : QStringLiteral("saveFailing"));
    else if (v.ready && m_app->isReadOnly())
        v.readOnlyNotice =
            m_app->newerVersion() > 0
                ? TextTable::fillAll(t(QStringLiteral("newerLedger")), QStringLiteral("{n}"),
                                     QString::number(m_app->newerVersion()))
                : t(QStringLiteral("readOnlyLedger"));
    else if (v.ready && !m_app->isConfigUsable())
        v.readOnlyNotice = t(QStringLiteral("configUnusable"));
    else if (v.ready && !m_app->isConfigStored())
        v.readOnlyNotice = t(QStringLiteral("configExample"));

    if (v.ready) {
        const ConfigModel &config = *m_app->config();
        const WorkStatsModel &s = *m_app->stats();
        const WorkStatus status = m_app->status();
        // Without settings, privacy counts as off.
        const bool privacy = m_settings && m_settings->privacyMode();

        v.todayLabel = HomeTexts::todayLabel(t);
        const QDateTime clockedOut = m_app->clockedOutAt();
        // A valid clock-out time takes the place of the status word, but v.status still carries
        // the real status for the rest of the view.
        v.statusText =
            clockedOut.isValid()
                ? TextTable::fillAll(t(QStringLiteral("clockedOutAt")), QStringLiteral("{time}"),
                                     clockedOut.time().toString(QStringLiteral("HH:mm")))
                : HomeTexts::statusText(status, t);
        v.status = status;
        v.shareTooltip = t(QStringLiteral("shareCard"));
        v.todayTimesName = t(QStringLiteral("dayToday"));
        // The date comes from the session and not from the clock that drives the ring.
        v.todayDate = m_app->currentSessionDate().toString(Qt::ISODate);

        v.amountCaption = t(QStringLiteral("todayEarned"));
        const CurrencyFormat &money = moneyFormat();
        v.amountSign = money.symbol();
        // The sign and the number are also published separately; amountText holds the two joined.
        // In privacy mode the digits are masked in both forms.
        v.amountNumber = privacy ? MoneyFormat::hidden() : money.number(s.todayEarnings, 2);
        v.amountText =
            privacy ? money.symbol() + MoneyFormat::hidden() : money.money(s.todayEarnings, 2);
        // The configured rate: today's earnings over working hours alone count the paid
        // slacking too, and read as a wage ten times the real one after a short session.
        v.wageLine =
            HomeTexts::wageLine(privacy, config.hourlyRate(), s.todayWorkDuration, t, money);

        // The ring follows the time of day only; the headline agrees with the status pill.
        const QDateTime now = clock->now();
        v.untilOffWork = t(QStringLiteral("untilOffWork"));
        // Phase, remaining time and progress all use the same reading of now, so they cannot
        // disagree when a second passes between the calls.
        v.phase = TodayMath::phaseOf(config, now);
        switch (v.phase) {
        case WorkPhase::beforeWork:
            v.ringLabel = QStringLiteral("--:--");
            v.ringProgress = 0.0;
            // Counting already: the day has begun for this user, whatever the clock says.
            v.headline = t(status == WorkStatus::idle ? QStringLiteral("waitingForWork")
                                                      : QStringLiteral("startedEarly"));
            break;
        // The braces are required: without them the jump to the next case would skip the
        // initialisation of remaining, which C++ does not allow.
        case WorkPhase::working: {
            const Duration remaining = TodayMath::remainingToOffWork(config, now);
            v.ringLabel = DurationFormat::clockLabel(remaining);
            // Keeps the ring between empty and full whatever progressOf returns.
            v.ringProgress = std::clamp(TodayMath::progressOf(config, now), 0.0, 1.0);
            v.headline = HomeTexts::remainText(remaining, t);
            break;
        }
        // The ring stays full after hours; the headline alone tells whether the user has stopped
        // or is still counting.
        case WorkPhase::offWork:
            v.ringLabel = QStringLiteral("0:00");
            v.ringProgress = 1.0;
            v.headline = t(status == WorkStatus::idle ? QStringLiteral("alreadyOffWork")
                                                      : QStringLiteral("workingLate"));
            break;
        }
        v.fishLine = HomeTexts::fishLine(s.todayWorkDuration, s.todayFishDuration, t);

        const std::optional<double> goal =
            m_settings ? m_settings->dailyGoal() : std::optional<double>();
        // Used for the bar only; goalText works out its own percentage from the same goal and
        // earnings.
        const int percent = HomeTexts::goalPercent(goal, s.todayEarnings);
        v.goalText = HomeTexts::goalText(goal, s.todayEarnings, t, money);
        v.goalReached = HomeTexts::goalReached(goal, s.todayEarnings);
        v.goalIcon = v.goalReached ? QStringLiteral("check") : QStringLiteral("flag");
        // The bar's length would give away the share of the goal just as the percentage would, so
        // it disappears when amounts are hidden.
        v.goalBarVisible = goal.has_value() && !money.hidden();
        // The text may go past 100 percent but the bar may not: 45 gives 0.45, while 250 is cut to
        // 1.0.
        v.goalBarValue = std::min(percent / 100.0, 1.0);

        // The button of the current activity is solid; the other is tinted.
        v.focusWorkText = t(QStringLiteral("focusWork"));
        // When idle, neither this flag nor fishFilled is set, so both buttons are tinted.
        v.focusFilled = status == WorkStatus::working;
        v.startFishText = t(QStringLiteral("startFish"));
        v.fishFilled = status == WorkStatus::slacking;

        v.earnedLabel = t(QStringLiteral("todayEarnings"));
        v.earnedValue = HomeTexts::money(privacy, s.todayEarnings, money);
        v.equivalentLabel = t(QStringLiteral("fishEquivalent"));
        // Converts the fish time into money at the configured terms, then into items; in privacy
        // mode the list is ignored and the mask is shown.
        v.equivalentValue = HomeTexts::equivalentValue(
            privacy, equivalentsOf(TodayMath::fishEarnings(config, s.todayFishDuration)), t);
        v.weekLabel = t(QStringLiteral("weeklyEarnings"));
        // A missing ledger counts as zero earnings for the week.
        v.weekValue = HomeTexts::money(privacy, m_ledger ? m_ledger->weeklyEarnings() : 0.0, money);

        const int streak = m_achievements ? m_achievements->streak() : 0;
        // No tracker or a streak of zero hides the line; its text is filled in all the same.
        v.streakVisible = streak > 0;
        v.streakText = HomeTexts::streakText(streak, t);
        v.fishBillText = t(QStringLiteral("fishBill"));
        v.goalButtonText = t(QStringLiteral("todayGoalShort"));
        v.clockOutText = t(QStringLiteral("earlyOffWork"));
    }

    // Not ready without a failure means still loading. This looks at v because m_view still holds
    // the previous figures.
    setLoadState(!v.ready && !failure.failed(), failure);
    publish(std::move(v));
    // Must follow publish, since it reads m_view.ready and would otherwise decide from the old
    // snapshot.
    followSessionBeat();
}

void HomeViewModel::publish(View view)
{
    // The new snapshot is in place before the first signal, so a slot that reads a property
    // already gets the new value, even one whose own signal comes later.
    const View old = std::exchange(m_view, std::move(view));
    // Compares the listed members of both snapshots and is true if at least one differs. A field
    // added to View has to be named in one of the groups below, or its changes reach the screen
    // without a signal.
    const auto differ = [&](auto... fields) { return ((old.*fields != m_view.*fields) || ...); };
    if (differ(&View::ready, &View::readOnly, &View::readOnlyNotice))
        emit stateChanged();
    if (differ(&View::todayLabel, &View::statusText, &View::status, &View::shareTooltip,
               &View::todayTimesName, &View::todayDate))
        emit topBarChanged();
    if (differ(&View::amountCaption, &View::amountSign, &View::amountNumber, &View::amountText))
        emit amountChanged();
    if (differ(&View::wageLine))
        emit wageLineChanged();
    if (differ(&View::untilOffWork, &View::headline, &View::ringLabel, &View::phase))
        emit countdownChanged();
    // Separate from the countdown texts, so a small step of the ring does not make them update
    // too.
    if (differ(&View::ringProgress))
        emit ringProgressChanged();
    if (differ(&View::fishLine))
        emit fishLineChanged();
    if (differ(&View::goalText, &View::goalReached, &View::goalIcon, &View::goalBarVisible,
               &View::goalBarValue))
        emit goalChanged();
    if (differ(&View::focusWorkText, &View::focusFilled, &View::startFishText, &View::fishFilled))
        emit actionsChanged();
    if (differ(&View::earnedLabel, &View::earnedValue))
        emit earnedChanged();
    if (differ(&View::equivalentLabel, &View::equivalentValue))
        emit equivalentChanged();
    if (differ(&View::weekLabel, &View::weekValue))
        emit weekChanged();
    if (differ(&View::streakVisible, &View::streakText))
        emit streakChanged();
    if (differ(&View::fishBillText, &View::goalButtonText, &View::clockOutText))
        emit quickRowChanged();
}

void HomeViewModel::track(const QString &event) const
{
    m_analytics->track(event);
}

// Does not refresh the view itself: when the app reports the change, the connection made in setApp
// does.
void HomeViewModel::focusWork()
{
    SessionActions::focusWork(m_app, m_analytics);
}

void HomeViewModel::startFishing()
{
    SessionActions::startFishing(m_app, m_analytics);
}

// Only records the event; nothing in the view's state changes.
void HomeViewModel::openShareCard()
{
    track(QStringLiteral("share_card_open"));
}

void HomeViewModel::setCompactView(CompactView *view)
{
    if (view == m_compactView)
        return;
    // Passes shownChanged on as compactChanged. The snapshot is not involved, so no refresh is
    // needed, and the emit below covers the change of the object itself.
    follow(m_compactView, view, &CompactView::shownChanged, &HomeViewModel::compactChanged);
    emit compactChanged();
}

QString HomeViewModel::compactToggleText() const
{
    // Without a compact view the text is empty.
    return m_compactView ? text(m_compactView->toggleTextKey()) : QString();
}

QString HomeViewModel::compactNote() const
{
    const QString key = m_compactView ? m_compactView->noteKey() : QString();
    // An empty key means there is no note, and the text table is not asked for it.
    return key.isEmpty() ? QString() : text(key);
}

QString HomeViewModel::compactToolTip() const
{
    const QString note = compactNote();
    // The note goes on a second line under the toggle text; without one, no line break is left
    // behind.
    return note.isEmpty() ? compactToggleText() : compactToggleText() + u'\n' + note;
}
