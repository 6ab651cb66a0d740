#include "session/AppProvider.h"

#include "core/Clock.h"
#include "core/InstantText.h"
#include "core/Logging.h"
#include "core/Money.h"
#include "core/Ticker.h"
#include "notify/NotificationService.h"
#include "platform/IdleMonitor.h"
#include "session/StretchMath.h"
#include "session/TodayMath.h"
#include "session/UserSettings.h"
#include "storage/LedgerBackups.h"
#include "telemetry/AnalyticsService.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>

namespace {
void log(const QString &line)
{
    qCDebug(lcSession).noquote() << line;
}

QString dateString(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// "h:mm:ss.000000", the printed form of a span in log lines.
QString spanText(Duration d)
{
    const qint64 s = Money::wholeSeconds(d);
    return QStringLiteral("%1:%2:%3.000000")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

Duration &statusDuration(WorkStatsModel &stats, WorkStatus status)
{
    return status == WorkStatus::working ? stats.todayWorkDuration : stats.todayFishDuration;
}

QString answerName(AppProvider::AwayAnswer answer)
{
    switch (answer) {
    case AppProvider::AwayAnswer::slacking:
        return QStringLiteral("slacking");
    case AppProvider::AwayAnswer::clockOut:
        return QStringLiteral("clock_out");
    case AppProvider::AwayAnswer::work:
        break;
    }
    return QStringLiteral("work");
}
} // namespace

template <typename F>
bool AppProvider::guarded(const char *operation, F &&step, StorageError *failure)
{
    try {
        step();
        return true;
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote()
            << QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), e.message());
        if (failure)
            *failure = e;
        return false;
    }
}

AppProvider::AppProvider(const Deps &deps, QObject *parent)
    : QObject(parent), m_deps(deps), m_storage(*deps.storage), m_ledger(m_storage),
      m_intervals(m_storage)
{
    Q_ASSERT(m_deps.clock && m_deps.ticker && m_deps.storage && m_deps.settings);
    connect(m_deps.ticker, &Ticker::tick, this, &AppProvider::onTick);
    // Setting the goal again lets it be reached again, also at once.
    connect(m_deps.settings, &UserSettings::dailyGoalSet, this, [this] { m_goalAchieved = false; });
    connect(m_deps.settings, &UserSettings::notificationsEnabledChanged, this,
            &AppProvider::onNotificationsSwitched);
    connect(m_deps.settings, &UserSettings::awayMinutesChanged, this,
            &AppProvider::onAwayMinutesChanged);
    if (m_deps.idle) {
        connect(m_deps.idle, &IdleMonitor::idle, this, &AppProvider::onIdle);
        connect(m_deps.idle, &IdleMonitor::active, this, &AppProvider::onActive);
        connect(m_deps.idle, &IdleMonitor::lockedChanged, this, &AppProvider::onLockedChanged);
        connect(m_deps.idle, &IdleMonitor::availableChanged, this,
                &AppProvider::awayDetectionAvailableChanged);
    }
}

AppProvider::~AppProvider() = default; // deliberately no save: closing saves nothing here

QDateTime AppProvider::now() const
{
    return m_deps.clock->now();
}

AppProvider::Instant AppProvider::instantNow() const
{
    return {m_deps.clock->bootMs(), m_deps.clock->nowMs()};
}

qint64 AppProvider::wallAt(qint64 bootMs) const
{
    // The wall clock as it reads now, less the boot-clock time since then: a change of the
    // wall clock meanwhile moves the instant with it.
    return m_deps.clock->nowMs() - (m_deps.clock->bootMs() - bootMs);
}

qint64 AppProvider::leftWallMs(const Away &away) const
{
    return away.leftWallMs ? *away.leftWallMs : wallAt(away.leftBootMs);
}

void AppProvider::track(const QString &name, const OrderedMap &data)
{
    if (m_deps.analytics)
        m_deps.analytics->track(name, data);
}

void AppProvider::publish()
{
    m_ledger.setToday(m_stats ? m_stats->todayEarnings : 0.0, m_clockedOut);
    updateIdleThreshold();
    emit changed();
}

void AppProvider::setDay(const QDate &day)
{
    m_currentSessionDate = day;
    m_dayEndMs = StretchMath::dayEndMs(day);
}

// --- start-up loading ---

void AppProvider::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    DatabaseFailure::Step step = DatabaseFailure::Open;
    try {
        // The reads run on the upgraded tables before the upgrade is kept: a value that
        // cannot be read leaves the file at its old version.
        m_storage.init([&] {
            step = DatabaseFailure::Read;
            m_readOnly = m_storage.isReadOnly();
            m_newerVersion = m_storage.newerVersion();
            setDay(now().date());
            m_config = m_storage.loadConfig(&m_configIssues);
            m_configStored = m_storage.hasStoredConfig();
            m_stats = loadDailyRecord();
            m_ledger.refreshWeek(m_currentSessionDate);
        });
        if (!m_configIssues.isEmpty())
            qCWarning(lcSession).noquote()
                << QStringLiteral("The stored configuration cannot be used (%1 values); it is "
                                  "asked for again")
                       .arg(m_configIssues.size());
        m_loadingSettings = true;
        m_deps.settings->load();
        m_loadingSettings = false;
        m_goalAchieved = false;
        // A session does not run on a configuration that cannot be used; its row stays.
        if (isConfigUsable())
            restoreSession();
        readClockedOut();

        if (m_deps.notifications)
            m_deps.notifications->init();
        // The month's whole slacking time: the other days plus today.
        emit checkInDue(now(), m_currentSessionDate,
                        Money::wholeSeconds(m_stats->realMonthlyFishDuration()));

        if (m_deps.settings->notificationsEnabled() && m_config && isConfigUsable() &&
            m_deps.notifications)
            m_deps.notifications->scheduleOffWorkReminder(m_config->workEndTime);
        log(QStringLiteral("Stats loaded: %1 %2")
                .arg(spanText(m_stats->todayFishDuration), spanText(m_stats->monthlyFishDuration)));
    } catch (const StorageError &e) {
        m_loadingSettings = false;
        // The loading stops here and writes nothing; the recovery screen shows this.
        m_loadFailure = {step, m_storage.databasePath(), e.message(), e.kind()};
        qCWarning(lcSession).noquote()
            << QStringLiteral("Loading failed: ") + m_loadFailure.logText();
        resetSession(); // a session restored before the failing step does not run on
        publish();
        return;
    }
    m_loaded = true;
    // A forgotten clock-out asked before a crash or a quit is asked again.
    if (const QDate day = m_deps.settings->forgottenClockOutDay(); day.isValid() && !m_away) {
        if (day < m_currentSessionDate && m_config && !m_readOnly)
            askForgottenClockOut(day, StretchMath::dayEndMs(day));
        else
            m_deps.settings->setForgottenClockOutDay({});
    }
    // The time the app was closed, asked about: on disk with the session, so that a crash
    // before the answer asks again.
    if (m_away && m_away->reason == AwayReason::closed && isRunning())
        commit("closedAway", StorageService::SessionChange::Replace);
    publish();
}

void AppProvider::close()
{
    stopTimer();
    m_storage.close();
}

void AppProvider::reopen()
{
    // Nothing of the file given up is kept: the new one (a backup, or a new ledger) is loaded
    // as at a start, its running session resumed from its own last save.
    close();
    m_status = WorkStatus::idle;
    m_counted.reset();
    m_away.reset();
    m_clockedOut = false;
    m_clockedOutMs.reset();
    m_config.reset();
    m_configIssues.clear();
    m_configStored = false;
    m_stats.reset();
    m_unsaved = false;
    m_readOnly = false;
    m_newerVersion = 0;
    m_loadFailure = {};
    m_saveFailure.reset();
    m_loaded = false;
    m_loadStarted = false;
    load();
    emit awayChanged();
    emit saveFailureChanged();
}

WorkStatsModel AppProvider::loadDailyRecord()
{
    if (!m_currentSessionDate.isValid())
        return WorkStatsModel::defaultStats();
    WorkStatsModel stats = m_ledger.loadDay(m_currentSessionDate);
    m_unsaved = false;
    return stats;
}

void AppProvider::restoreSession()
{
    // A newer version's session is its own business: nothing here pretends to count it.
    if (m_newerVersion > 0)
        return;
    const std::optional<SessionRecord> row = m_storage.loadSession();
    if (!row)
        return;
    if (!row->status || !row->date)
        return;
    if (*row->date != dateString(m_currentSessionDate)) {
        // A session of an earlier day is never resumed. That day's row keeps what its last
        // save held: when the app stopped after it is not known. Saved after the day's
        // configured end, it asks whether the day should have ended there.
        if (!m_readOnly) {
            m_storage.clearSession();
            const QDate day = QDate::fromString(*row->date, Qt::ISODate);
            const QDateTime saved = row->startTime
                                        ? QDateTime::fromString(*row->startTime, Qt::ISODateWithMs)
                                        : QDateTime();
            const std::optional<qint64> end = configuredEndMs(day);
            if (saved.isValid() && end && saved.toMSecsSinceEpoch() > *end &&
                *row->status != u"idle")
                askForgottenClockOut(day, saved.toMSecsSinceEpoch());
        }
        return;
    }
    WorkStatus restored = WorkStatus::idle;
    if (*row->status == u"working")
        restored = WorkStatus::working;
    else if (*row->status == u"slacking")
        restored = WorkStatus::slacking;
    if (restored == WorkStatus::idle)
        return;
    const Instant current = instantNow();
    if (!row->startTime) {
        // When the day's row was last complete is not known (an upgraded session whose file
        // showed no time of its last write): the session goes on from now.
        m_status = restored;
        m_counted = current.bootMs;
        m_savedAtBootMs = current.bootMs;
        m_statusBeganBootMs = current.bootMs;
        openNewStretch();
        startTimer();
        log(QStringLiteral("Restored session: status=%1 from now")
                .arg(workStatusPrinted(m_status)));
        return;
    }
    // With an offset the instant is exact; a stored value without one reads as local time.
    const QDateTime start = QDateTime::fromString(*row->startTime, Qt::ISODateWithMs);
    if (!start.isValid())
        return;

    // The stored start is the instant up to which today's row is complete, so catching up
    // from it adds exactly the seconds the row does not hold yet. In the same boot the boot
    // clock measures the gap, whatever the wall clock did meanwhile; after a reboot only the
    // wall clock can, in UTC, from the wall clock's reading at the last save.
    const QString boot = m_deps.clock->bootId();
    const bool sameBoot = row->bootMs && row->bootId && !boot.isEmpty() && *row->bootId == boot;
    qint64 gapMs =
        sameBoot ? current.bootMs - *row->bootMs : current.wallMs - start.toMSecsSinceEpoch();
    if (gapMs < 0) {
        // The stored instant lies ahead of the clock (it was set back since, or the file's time
        // was ahead): the gap cannot be told, so counting goes on from the restart and
        // nothing is invented.
        qCWarning(lcSession).noquote()
            << QStringLiteral("The session's last save lies %1 ms ahead of the clock; counting "
                              "goes on from now")
                   .arg(-gapMs);
        gapMs = 0;
    }
    m_status = restored;
    m_counted = current.bootMs - gapMs;
    m_savedAtBootMs = *m_counted;
    m_statusBeganBootMs = *m_counted;
    // The stretch it extends, or a new one from the last save (a file of an earlier version).
    if (row->intervalId) {
        const std::optional<DayInterval> stored = m_intervals.find(*row->intervalId);
        if (stored && stored->date == *row->date && stored->kind == *row->status)
            m_open = stored;
    }
    if (!m_open)
        openNewStretch();
    // The user had left and not answered yet (a crash, a kill): the time stayed work, and the
    // question is put again now that someone started the app.
    const QDateTime left =
        row->awayTime ? QDateTime::fromString(*row->awayTime, Qt::ISODateWithMs) : QDateTime();
    if (left.isValid() && m_deps.settings->awayMinutes() > 0) {
        const bool awaySameBoot =
            row->awayBootMs && row->awayBootId && !boot.isEmpty() && *row->awayBootId == boot;
        Away away;
        away.leftBootMs = awaySameBoot
                              ? *row->awayBootMs
                              : current.bootMs - (current.wallMs - left.toMSecsSinceEpoch());
        away.day = m_currentSessionDate;
        // Judged long enough to keep when it was stored; only a moment's lock is not asked.
        away.byLock = true;
        (m_status == WorkStatus::working ? away.workSeconds : away.fishSeconds) =
            countedSince(away.leftBootMs);
        m_away = away;
    }
    // Closed (or killed) for at least the away threshold: the time since the last save is an
    // absence asked about. Counting goes on meanwhile, as it does without the question.
    const qint64 thresholdMs = qint64(m_deps.settings->awayMinutes()) * 60'000;
    if (!m_away && thresholdMs > 0 && gapMs >= thresholdMs) {
        Away away;
        away.leftBootMs = *m_counted;
        // The wall clock at the last save, from the one reading of both clocks: read back from
        // the boot clock later it could be a millisecond off and move a second across the cut.
        away.leftWallMs = current.wallMs - gapMs;
        away.day = m_currentSessionDate;
        away.byLock = true; // long enough already
        away.reason = AwayReason::closed;
        m_away = away;
        log(QStringLiteral("Closed for %1 min").arg(gapMs / 60'000));
    }
    catchUp();
    startTimer();
    if (m_away)
        markReturned(current.bootMs);
    log(QStringLiteral("Restored session: status=%1 start=%2")
            .arg(workStatusPrinted(m_status), *row->startTime));
}

void AppProvider::onNotificationsSwitched()
{
    // Switching on again brings back the off-work reminder; loading the stored switch does not.
    if (m_loadingSettings || !m_deps.settings->notificationsEnabled())
        return;
    if (m_config && m_deps.notifications)
        m_deps.notifications->scheduleOffWorkReminder(m_config->workEndTime);
}

// --- ledger ---

const WorkStatsModel *AppProvider::dayFigures() const
{
    return m_stats ? &*m_stats : nullptr;
}

QDateTime AppProvider::clockedOutAt() const
{
    if (isRunning() || !m_clockedOutMs)
        return {};
    return QDateTime::fromMSecsSinceEpoch(*m_clockedOutMs);
}

void AppProvider::readClockedOut()
{
    // Where the day's last stretch ended: the clock-out a restart or an edit still shows.
    m_clockedOutMs.reset();
    if (isRunning() || !m_currentSessionDate.isValid())
        return;
    for (const DayInterval &stretch : m_intervals.day(dateString(m_currentSessionDate)))
        m_clockedOutMs = std::max(m_clockedOutMs.value_or(stretch.endMs), stretch.endMs);
}

StorageService::SessionChange AppProvider::sessionChange() const
{
    // An idle save leaves the session table as it is.
    return isRunning() && m_counted ? StorageService::SessionChange::Replace
                                    : StorageService::SessionChange::Keep;
}

SessionRecord AppProvider::sessionRow() const
{
    SessionRecord row;
    row.status = workStatusName(m_status);
    // The instant up to which the day's row is complete, on both clocks, read at this save.
    row.startTime = InstantText::of(wallAt(*m_counted));
    row.date = dateString(m_currentSessionDate);
    const QString boot = m_deps.clock->bootId();
    if (!boot.isEmpty())
        row.bootId = boot;
    row.bootMs = *m_counted;
    if (m_away && m_away->day == m_currentSessionDate) {
        row.awayTime = InstantText::of(wallAt(m_away->leftBootMs));
        if (!boot.isEmpty())
            row.awayBootId = boot;
        row.awayBootMs = m_away->leftBootMs;
    }
    return row;
}

bool AppProvider::commit(const char *operation, StorageService::SessionChange session)
{
    if (!m_loaded || m_readOnly || !m_currentSessionDate.isValid() || m_loadFailure.failed())
        return false;
    if (session == StorageService::SessionChange::Replace && !m_counted)
        session = StorageService::SessionChange::Keep;
    // Only figures that moved since the last write: the stored row never goes back.
    const WorkStatsModel *figures = m_unsaved ? dayFigures() : nullptr;
    // The counted instant, not the moment of writing: the beat a whole interval later then
    // saves, however long this beat took to reach here.
    if (isRunning())
        m_savedAtBootMs = m_counted ? *m_counted : m_deps.clock->bootMs();
    if (!figures && session == StorageService::SessionChange::Keep)
        return true;
    const SessionRecord row =
        session == StorageService::SessionChange::Replace ? sessionRow() : SessionRecord{};
    std::optional<DayRecord> day;
    if (figures)
        day = DayRecord{dateString(m_currentSessionDate),
                        Money::wholeSeconds(figures->todayWorkDuration),
                        Money::wholeSeconds(figures->todayFishDuration), figures->todayEarnings};
    // The stretches that ended since the last save, then the running one.
    QList<DayInterval *> stretches;
    for (DayInterval &closed : m_unwritten)
        stretches << &closed;
    if (m_open && (m_open->seconds > 0 || m_open->id != 0)) {
        settleEnd(*m_open);
        stretches << &*m_open;
    }
    StorageError failure(QString{});
    const bool saved = guarded(
        operation, [&] { m_storage.saveDayAndSession(day, session, row, stretches); }, &failure);
    noteSave(saved ? nullptr : &failure);
    if (saved)
        m_unwritten.clear();
    if (saved && figures) {
        m_ledger.todayStored(figures->todayEarnings);
        m_unsaved = false;
    }
    if (saved)
        backUp();
    return saved;
}

void AppProvider::backUp()
{
    if (!m_deps.backups || m_backedUp == m_currentSessionDate)
        return;
    // Tried once a day: a copy that failed is not tried again at every save.
    m_backedUp = m_currentSessionDate;
    StorageError failure(QString{});
    if (!guarded(
            "backup", [&] { m_deps.backups->makeDaily(m_storage, m_currentSessionDate); },
            &failure) &&
        failure.kind() == StorageError::Kind::Damaged)
        noteSave(&failure);
}

void AppProvider::noteSave(const StorageError *failure)
{
    if (!failure) {
        if (m_saveFailure) {
            m_saveFailure.reset();
            log(QStringLiteral("Saving works again"));
            emit saveFailureChanged();
            emit changed();
        }
        return;
    }
    const StorageError::Kind kind = failure->kind();
    if (kind == StorageError::Kind::Damaged || kind == StorageError::Kind::NotADatabase) {
        // Nothing more is written into a damaged file: the recovery screen takes over.
        stopTimer();
        m_loadFailure = {DatabaseFailure::Write, m_storage.databasePath(), failure->message(),
                         kind};
        qCWarning(lcSession).noquote() << m_loadFailure.logText();
        emit ledgerUnusable();
        publish();
        return;
    }
    // The figures stay in memory meanwhile; the next good save writes them.
    if (m_saveFailure != kind) {
        m_saveFailure = kind;
        emit saveFailureChanged();
        emit changed();
    }
}

void AppProvider::saveCurrentDailyRecord()
{
    if (!m_loaded)
        return;
    commit("saveCurrentDailyRecord", sessionChange());
    guarded("saveCurrentDailyRecord", [&] { m_ledger.refreshWeek(m_currentSessionDate); });
}

// --- session engine ---

void AppProvider::startTimer()
{
    m_deps.ticker->stop();
    m_deps.ticker->setInterval(beatIntervalMs());
    m_deps.ticker->start();
}

int AppProvider::beatIntervalMs() const
{
    if (!m_resting)
        return kBeatMs;
    // A timer may fire a millisecond early; a beat a little late still counts the second.
    constexpr qint64 margin = 20;
    qint64 ms = kRestingBeatMs;
    const std::optional<double> goal = m_deps.settings->dailyGoal();
    if (!m_goalAchieved && goal && m_config && m_stats && m_counted && isRunning()) {
        const qint64 perSecond = Money::toUnits(m_config->perSecondEarnings());
        const qint64 missing = Money::toUnits(*goal) - Money::toUnits(m_stats->todayEarnings);
        if (perSecond > 0 && missing > 0) {
            const qint64 seconds = (missing + perSecond - 1) / perSecond;
            const qint64 due = *m_counted + seconds * 1000 + margin - m_deps.clock->bootMs();
            ms = std::clamp<qint64>(due, margin, ms);
        }
    }
    return int(ms);
}

void AppProvider::setResting(bool resting)
{
    if (m_resting == resting)
        return;
    // Counted with the resting span still allowed, so that nothing of it is taken for a gap.
    if (!resting)
        onTick();
    m_resting = resting;
    if (m_deps.ticker->isActive())
        m_deps.ticker->setInterval(beatIntervalMs());
}

void AppProvider::stopTimer()
{
    m_deps.ticker->stop();
}

void AppProvider::beginStatus(WorkStatus status)
{
    // The stretch of the status that ends is written with the next save.
    if (m_open && (m_open->seconds > 0 || m_open->id != 0)) {
        settleEnd(*m_open);
        m_unwritten << *m_open;
    }
    m_open.reset();
    m_status = status;
    m_counted = m_deps.clock->bootMs();
    m_statusBeganBootMs = *m_counted;
    openNewStretch();
}

void AppProvider::openNewStretch()
{
    const qint64 at = wallAt(*m_counted);
    DayInterval stretch;
    stretch.date = dateString(m_currentSessionDate);
    stretch.kind = workStatusName(m_status);
    stretch.startMs = at;
    stretch.startOffset = StretchMath::offsetAt(at);
    stretch.endMs = at;
    stretch.endOffset = stretch.startOffset;
    stretch.rate = m_config ? Money::toUnits(m_config->perSecondEarnings()) : 0;
    stretch.source = QStringLiteral("timer");
    m_open = stretch;
}

void AppProvider::reloadToday()
{
    // The day's row and its running stretch as the last change left them on disk.
    m_stats = m_ledger.loadDay(m_currentSessionDate);
    m_unsaved = false;
    readClockedOut();
    if (m_open && m_open->id != 0)
        m_open = m_intervals.find(m_open->id);
    m_ledger.refreshWeek(m_currentSessionDate);
}

bool AppProvider::moveRunningStart(qint64 startMs)
{
    if (!m_loaded || !isRunning() || !m_open || !m_stats || m_readOnly)
        return false;
    countUpTo(m_deps.clock->bootMs());
    const qint64 seconds =
        std::max<qint64>(0, m_open->seconds + (m_open->startMs - startMs) / 1000);
    const qint64 gained = seconds - m_open->seconds;
    m_open->startMs = startMs;
    m_open->startOffset = StretchMath::offsetAt(startMs);
    m_open->seconds = seconds;
    m_open->money = StretchMath::moneyOf(*m_open);
    m_open->edited = true;
    statusDuration(*m_stats, m_status) += std::chrono::seconds(gained);
    m_stats->todayEarnings =
        Money::fromUnits(Money::toUnits(m_stats->todayEarnings) + gained * m_open->rate);
    m_unsaved = true;
    commit("moveRunningStart", StorageService::SessionChange::Replace);
    publish();
    return true;
}

void AppProvider::startWork()
{
    if (!m_loaded || m_status != WorkStatus::idle || !isConfigUsable())
        return;
    if (m_newerVersion > 0) {
        // Nothing could be saved, and the newer file's figures are not ours to add to.
        qCWarning(lcSession).noquote()
            << QStringLiteral("startWork refused: %1 was written by a newer version (%2)")
                   .arg(m_storage.databasePath())
                   .arg(m_newerVersion);
        return;
    }
    // A new session of a clocked-out day goes on from the day's totals, which it shows.
    m_clockedOut = false;
    m_clockedOutMs.reset();
    beginStatus(WorkStatus::working);
    startTimer();
    // The day gets its row from the first action on, zero seconds included.
    m_unsaved = true;
    commit("startWork", StorageService::SessionChange::Replace);
    track(QStringLiteral("timer_start"), {{QStringLiteral("type"), QStringLiteral("work")}});
    publish();
}

void AppProvider::startFishing()
{
    if (!m_loaded || m_status != WorkStatus::working)
        return;
    // Whole seconds not counted yet (a late beat) still belong to the status ending here.
    countUpTo(m_deps.clock->bootMs());
    beginStatus(WorkStatus::slacking);
    commit("startFishing", StorageService::SessionChange::Replace);
    guarded("startFishing", [&] { m_ledger.refreshWeek(m_currentSessionDate); });
    track(QStringLiteral("timer_switch"), {{QStringLiteral("type"), QStringLiteral("fishing")}});
    publish();
}

void AppProvider::resumeWork()
{
    if (!m_loaded || m_status != WorkStatus::slacking)
        return;
    countUpTo(m_deps.clock->bootMs());
    // Saved here too: otherwise the slacking seconds since the switch would be in neither row.
    beginStatus(WorkStatus::working);
    commit("resumeWork", StorageService::SessionChange::Replace);
    guarded("resumeWork", [&] { m_ledger.refreshWeek(m_currentSessionDate); });
    publish();
}

void AppProvider::settleEnd(DayInterval &stretch)
{
    stretch.endOffset = StretchMath::offsetAt(stretch.endMs);
}

std::optional<DayInterval> AppProvider::openStretch() const
{
    std::optional<DayInterval> open = m_open;
    if (open)
        settleEnd(*open);
    return open;
}

void AppProvider::onTick()
{
    if (!m_config || !m_stats || !isRunning())
        return;
    const qint64 bootNow = m_deps.clock->bootMs();
    noteSleep(bootNow);
    if (countUpTo(bootNow) == 0)
        return; // an early beat: nothing to count yet
    if (m_away && m_away->reason == AwayReason::asleep && !m_away->returnedBootMs) {
        commit("asleep", StorageService::SessionChange::Replace);
        markReturned(bootNow);
    }

    const std::optional<double> goal = m_deps.settings->dailyGoal();
    if (!m_goalAchieved && goal && m_stats->todayEarnings >= *goal) {
        m_goalAchieved = true;
        emit goalReached(m_stats->todayEarnings);
        track(QStringLiteral("goal_achieved"),
              {{QStringLiteral("earnings"), m_stats->todayEarnings}});
    }
    // A crash loses at most this much.
    if (m_counted &&
        (*m_counted - m_savedAtBootMs >= kSaveIntervalMs || m_savedAtBootMs > *m_counted))
        commit("periodicSave", StorageService::SessionChange::Replace);
    if (m_resting)
        m_deps.ticker->setInterval(beatIntervalMs());
    publish();
}

qint64 AppProvider::countUpTo(qint64 bootNow)
{
    if (!m_config || !m_stats || !m_counted || !isRunning())
        return 0;
    const qint64 spanMs = bootNow - *m_counted;
    if (spanMs < 0) {
        // Only a span measured on the wall clock (after a reboot) can be negative: the clock
        // was set back. Nothing is counted; counting goes on from now.
        qCWarning(lcSession).noquote()
            << QStringLiteral("Negative span of %1 ms not counted, status=%2")
                   .arg(-spanMs)
                   .arg(workStatusPrinted(m_status));
        m_counted = m_deps.clock->bootMs();
        // The boot clock decides when to save, whatever the stored instant said.
        m_savedAtBootMs = std::min(m_savedAtBootMs, *m_counted);
        return 0;
    }
    const qint64 n = spanMs / 1000;
    if (n == 0)
        return 0;
    qint64 counted = n;
    // The most seconds one beat brings: the resting beat's, a late one's fraction included.
    const qint64 beatSeconds = m_resting ? kRestingBeatMs / 1000 + 1 : 1;
    if (n > beatSeconds) {
        // A gap (more than one beat at once) is cut at the end of the figures' day, as the
        // roll-over cuts the day; live beats after midnight still count until the roll-over.
        const qint64 rest = std::max<qint64>(0, (m_dayEndMs - wallAt(*m_counted)) / 1000);
        if (rest < n) {
            counted = rest;
            log(QStringLiteral("Catch up cut at the end of %1: %2 of %3 seconds counted")
                    .arg(dateString(m_currentSessionDate))
                    .arg(counted)
                    .arg(n));
        }
    }
    // The fraction of a second left over stays for the next count.
    *m_counted += n * 1000;
    if (m_open) {
        // The running stretch reaches the counted instant; a gap cut at the day's end ends it
        // there. (Live beats after midnight still belong to the day until the roll-over.)
        const qint64 reached = counted < n ? m_dayEndMs : wallAt(*m_counted);
        if (reached < m_open->endMs || reached > m_open->endMs + n * 1000 + kClockSlackMs) {
            // The wall clock was set since the last count: the stretch so far keeps the times
            // it had, and a new one goes on from the clock's new reading.
            if (m_open->seconds > 0 || m_open->id != 0) {
                settleEnd(*m_open);
                m_unwritten << *m_open;
            }
            const DayInterval ended = *m_open;
            openNewStretch();
            m_open->kind = ended.kind;
            m_open->rate = ended.rate;
            m_open->startMs = reached - counted * 1000;
            m_open->startOffset = StretchMath::offsetAt(m_open->startMs);
        }
        // Its end's offset is read when it is written or shown (settleEnd): a local-time
        // lookup every second costs more than the rest of the beat.
        m_open->endMs = std::max(m_open->startMs, reached);
        m_open->seconds += counted;
        m_open->money += counted * m_open->rate;
    }
    if (counted > 0) {
        const double rate = m_config->perSecondEarnings();
        m_stats->todayEarnings = Money::fromUnits(Money::toUnits(m_stats->todayEarnings) +
                                                  counted * Money::toUnits(rate));
        statusDuration(*m_stats, m_status) += std::chrono::seconds(counted);
        m_unsaved = true;
        if (m_away && m_away->day == m_currentSessionDate)
            (m_status == WorkStatus::working ? m_away->workSeconds : m_away->fishSeconds) +=
                counted;
    }
    return counted;
}

void AppProvider::catchUp()
{
    if (!m_config || !m_stats || !m_counted || !isRunning())
        return;
    const qint64 bootNow = m_deps.clock->bootMs();
    if (m_loaded)
        noteSleep(bootNow);
    const qint64 n = countUpTo(bootNow);
    if (n > 0)
        log(QStringLiteral("Catch up %1 seconds, status=%2")
                .arg(n)
                .arg(workStatusPrinted(m_status)));
    if (m_away && m_away->reason == AwayReason::asleep && !m_away->returnedBootMs) {
        commit("asleep", StorageService::SessionChange::Replace);
        markReturned(bootNow);
    }
}

void AppProvider::noteSleep(qint64 bootNow)
{
    const qint64 thresholdMs = qint64(m_deps.settings->awayMinutes()) * 60'000;
    if (!m_loaded || m_away || !isRunning() || !m_counted || thresholdMs <= 0 ||
        bootNow - *m_counted < thresholdMs)
        return;
    Away away;
    away.leftBootMs = *m_counted;
    away.day = m_currentSessionDate;
    away.byLock = true; // long enough already
    away.reason = AwayReason::asleep;
    m_away = away;
    log(QStringLiteral("No beat for %1 min: asleep since %2")
            .arg((bootNow - *m_counted) / 60'000)
            .arg(InstantText::of(wallAt(*m_counted))));
}

std::optional<qint64> AppProvider::configuredEndMs(const QDate &day) const
{
    if (!m_config)
        return std::nullopt;
    // Read as the home screen's countdown reads it.
    const std::optional<QDateTime> end =
        day.isValid()
            ? TodayMath::parseTimeToday(m_config->workEndTime, QDateTime(day, QTime(12, 0)))
            : std::nullopt;
    return end ? std::optional(end->toMSecsSinceEpoch()) : std::nullopt;
}

void AppProvider::askForgottenClockOut(const QDate &day, qint64 untilWallMs)
{
    const std::optional<qint64> end = configuredEndMs(day);
    if (!end || untilWallMs <= *end || m_away)
        return;
    const Instant current = instantNow();
    Away away;
    // The instant the day would end on this boot's clock: an answer to clock out cuts there.
    away.leftBootMs = current.bootMs - (current.wallMs - *end);
    away.leftWallMs = *end;
    away.day = day;
    away.byLock = true;
    away.reason = AwayReason::forgotten;
    away.untilWallMs = untilWallMs;
    away.returnedBootMs = current.bootMs;
    m_away = away;
    m_deps.settings->setForgottenClockOutDay(day);
    log(QStringLiteral("Not clocked out on %1: asked").arg(dateString(day)));
    emit awayChanged();
    emit awayQuestionPut();
}

void AppProvider::resetSession()
{
    stopTimer();
    m_status = WorkStatus::idle;
    m_counted.reset();
    m_open.reset();
    m_unwritten.clear();
}

void AppProvider::ensureToday()
{
    if (!m_loaded)
        return;
    const QDate today = now().date();
    log(QStringLiteral("ensureToday _currentSessionDate:%1 today:%2")
            .arg(dateString(m_currentSessionDate), dateString(today)));
    if (m_currentSessionDate == today)
        return;
    // A session still running when its day ended, with no absence of that day to ask about.
    const QDate ended = m_currentSessionDate;
    const bool forgotten = isRunning() && !(m_away && m_away->day == ended);
    // Everything counted so far, after midnight included, belongs to the old day; the day's
    // row and the end of its session are written together.
    commit("ensureToday", StorageService::SessionChange::Clear);
    const qint64 endedAtMs = m_counted ? wallAt(*m_counted) : m_dayEndMs;
    resetSession();
    m_clockedOut = false;
    m_clockedOutMs.reset(); // the new day's own, read below
    setDay(today);
    m_stats = WorkStatsModel::defaultStats();
    m_unsaved = false;
    // The new day's stored figures (normally none) and the month's other days.
    guarded("ensureToday", [&] {
        m_stats = loadDailyRecord();
        m_ledger.refreshWeek(m_currentSessionDate);
        readClockedOut();
    });
    if (forgotten && !m_readOnly)
        askForgottenClockOut(ended, std::min(endedAtMs, StretchMath::dayEndMs(ended)));
    publish();
}

void AppProvider::saveProgress()
{
    if (!m_loaded)
        return;
    ensureToday();
    const qint64 counted = countUpTo(m_deps.clock->bootMs());
    saveCurrentDailyRecord();
    if (counted > 0)
        publish();
}

void AppProvider::onAppResumed()
{
    if (!m_loaded)
        return;
    ensureToday();
    if (isRunning() && m_counted) {
        catchUp();
        commit("onAppResumed", StorageService::SessionChange::Replace);
        publish();
    }
}

void AppProvider::finishWork()
{
    if (!m_loaded)
        return;
    countUpTo(m_deps.clock->bootMs());
    // Clocking out by hand while the question waits ends the day now: the time away stays
    // as it was counted.
    if (m_away && m_away->day == m_currentSessionDate)
        forgetAway("finishWork");
    stopTimer();
    commit("finishWork", StorageService::SessionChange::Clear);
    guarded("finishWork", [&] { m_ledger.refreshWeek(m_currentSessionDate); });
    const WorkStatsModel shown = m_stats.value_or(WorkStatsModel::defaultStats());
    track(QStringLiteral("timer_end"),
          {{QStringLiteral("work_minutes"), Money::wholeSeconds(shown.todayWorkDuration) / 60},
           {QStringLiteral("fish_minutes"), Money::wholeSeconds(shown.todayFishDuration) / 60},
           {QStringLiteral("earnings"), shown.todayEarnings}});

    // The day's totals stay shown, with the time it ended.
    m_clockedOut = true;
    resetSession();
    guarded("finishWork", [&] { readClockedOut(); });
    if (!m_clockedOutMs) // confirmed with nothing counted today: the day ends now all the same
        m_clockedOutMs = m_deps.clock->nowMs();
    publish();
}

// --- away from the desk ---

bool AppProvider::isAwayDetectionAvailable() const
{
    return m_deps.idle && m_deps.idle->isAvailable();
}

QDateTime AppProvider::awaySince() const
{
    return m_away ? QDateTime::fromMSecsSinceEpoch(leftWallMs(*m_away)) : QDateTime();
}

QDateTime AppProvider::awayUntil() const
{
    return m_away && m_away->untilWallMs ? QDateTime::fromMSecsSinceEpoch(*m_away->untilWallMs)
                                         : QDateTime();
}

int AppProvider::awayMinutes() const
{
    if (!m_away)
        return 0;
    if (m_away->untilWallMs)
        return int(std::max<qint64>(0, *m_away->untilWallMs - leftWallMs(*m_away)) / 60'000);
    const qint64 until = m_away->returnedBootMs.value_or(m_deps.clock->bootMs());
    return int(std::max<qint64>(0, until - m_away->leftBootMs) / 60'000);
}

void AppProvider::updateIdleThreshold()
{
    if (!m_deps.idle)
        return;
    // Nothing wakes up for an idle user when there is nothing to watch.
    const int minutes = m_deps.settings->awayMinutes();
    const bool watch =
        m_loaded && minutes > 0 && (isRunning() || (m_away && !m_away->returnedBootMs));
    const qint64 threshold = watch ? qint64(minutes) * 60'000 : 0;
    if (threshold == m_idleThresholdMs)
        return;
    m_idleThresholdMs = threshold;
    m_deps.idle->setThreshold(threshold);
}

qint64 AppProvider::countedSince(qint64 leftBootMs) const
{
    return m_counted ? std::max<qint64>(0, (*m_counted - leftBootMs) / 1000) : 0;
}

void AppProvider::onIdle(qint64 idleForMs)
{
    markAway(m_deps.clock->bootMs() - std::max<qint64>(0, idleForMs), false);
}

void AppProvider::onActive()
{
    // Input at the lock screen is not a return; the unlock is.
    if (!m_screenLocked)
        markReturned(m_deps.clock->bootMs());
}

void AppProvider::onLockedChanged(bool locked)
{
    m_screenLocked = locked;
    if (locked)
        markAway(m_deps.clock->bootMs(), true);
    else
        markReturned(m_deps.clock->bootMs());
}

void AppProvider::markAway(qint64 leftBootMs, bool byLock)
{
    if (!m_loaded || m_away || !isRunning() || !m_counted || m_deps.settings->awayMinutes() <= 0)
        return;
    // Everything up to now is counted first, so that what came after leaving is known.
    countUpTo(m_deps.clock->bootMs());
    // Input started this status: an idle time reaching further back (a source that does not
    // see every input) does not make the status older than it is.
    leftBootMs = std::max(leftBootMs, m_statusBeganBootMs);
    Away away;
    away.leftBootMs = leftBootMs;
    away.day = m_currentSessionDate;
    away.byLock = byLock;
    (m_status == WorkStatus::working ? away.workSeconds : away.fishSeconds) =
        countedSince(leftBootMs);
    m_away = away;
    log(QStringLiteral("Away since %1 (%2)")
            .arg(InstantText::of(wallAt(leftBootMs)),
                 byLock ? QStringLiteral("lock") : QStringLiteral("idle")));
    // On disk with the session, so that a restart still knows it.
    commit("away", StorageService::SessionChange::Replace);
    emit awayChanged();
    updateIdleThreshold();
}

void AppProvider::markReturned(qint64 bootNow)
{
    if (!m_away || m_away->returnedBootMs)
        return;
    const qint64 goneMs = bootNow - m_away->leftBootMs;
    const qint64 enough =
        m_away->byLock ? kShortestLockMs : qint64(m_deps.settings->awayMinutes()) * 60'000;
    if (m_deps.settings->awayMinutes() <= 0 || goneMs < enough) {
        forgetAway("return");
        if (isRunning())
            commit("return", StorageService::SessionChange::Replace);
        updateIdleThreshold();
        return;
    }
    m_away->returnedBootMs = bootNow;
    log(QStringLiteral("Back after %1 min").arg(goneMs / 60'000));
    emit awayChanged();
    emit awayQuestionPut();
    updateIdleThreshold();
}

void AppProvider::forgetAway(const char *operation)
{
    if (!m_away)
        return;
    log(QStringLiteral("Away forgotten (%1)").arg(QLatin1String(operation)));
    m_away.reset();
    emit awayChanged();
}

void AppProvider::onAwayMinutesChanged()
{
    // Switched off: an absence not over yet is forgotten; a question already put stays.
    if (m_deps.settings->awayMinutes() <= 0 && m_away && !m_away->returnedBootMs) {
        forgetAway("switched off");
        if (isRunning())
            commit("awaySwitchedOff", StorageService::SessionChange::Replace);
    }
    updateIdleThreshold();
}

void AppProvider::answerAway(AwayAnswer answer)
{
    if (!m_loaded || !isAwayAsked())
        return;
    // Up to the answer: the seconds since leaving are all counted before any move.
    countUpTo(m_deps.clock->bootMs());
    const Away away = *m_away;
    const int minutes = awayMinutes();
    m_away.reset();
    if (away.reason == AwayReason::forgotten) {
        // Applied again after a crash before this line, the answer changes nothing more.
        if (answer != AwayAnswer::work)
            answerOnStoredDay(away, AwayAnswer::clockOut);
        m_deps.settings->setForgottenClockOutDay({});
        log(QStringLiteral("Forgotten clock-out answered: %1").arg(answerName(answer)));
        emit awayChanged();
        publish();
        return;
    }
    log(QStringLiteral("Away answered: %1 after %2 min").arg(answerName(answer)).arg(minutes));
    if (away.day != m_currentSessionDate || !isRunning() || !m_stats || !m_config) {
        answerOnStoredDay(away, answer);
    } else if (answer == AwayAnswer::work) {
        commit("awayKept", StorageService::SessionChange::Replace);
    } else if (!commit("awayAnswer", StorageService::SessionChange::Replace)) {
        // The move works on what is stored: without the last seconds on disk it would lose them.
        qCWarning(lcSession).noquote()
            << QStringLiteral("Away answer not applied: the day could not be saved");
    } else if (reshapeDay(away.day, leftWallMs(away), answer)) {
        guarded("awayAnswer", [&] { reloadToday(); });
        // The running stretch was cut where the user left: the status goes on in a new one from
        // now (slacking), or the day ends there (clock out).
        m_open.reset();
        if (answer == AwayAnswer::slacking) {
            openNewStretch();
            commit("awaySlacking", StorageService::SessionChange::Replace);
        } else {
            finishWork();
        }
    }
    track(QStringLiteral("away_answered"),
          {{QStringLiteral("answer"), answerName(answer)}, {QStringLiteral("minutes"), minutes}});
    emit awayChanged();
    publish();
}

void AppProvider::answerOnStoredDay(const Away &away, AwayAnswer answer)
{
    // The day's session has ended (a roll-over): nothing of the new day is the absence's, so
    // only that day's stretches and row change.
    if (answer == AwayAnswer::work || m_readOnly || !m_config)
        return;
    if (!reshapeDay(away.day, leftWallMs(away), answer))
        return;
    // The month's other days changed: the figures shown add them again.
    guarded("awayStoredDay", [&] {
        if (m_stats && away.day.month() == m_currentSessionDate.month() &&
            away.day.year() == m_currentSessionDate.year()) {
            const WorkStatsModel stored = m_ledger.loadDay(m_currentSessionDate);
            m_stats->monthlyWorkDuration = stored.monthlyWorkDuration;
            m_stats->monthlyFishDuration = stored.monthlyFishDuration;
            m_stats->monthlyEarnings = stored.monthlyEarnings;
        }
        m_ledger.refreshWeek(m_currentSessionDate);
    });
}

bool AppProvider::reshapeDay(const QDate &day, qint64 leftMs, AwayAnswer answer)
{
    // The one way seconds of a day move after an absence, for today as for a stored day: the
    // stretches after leaving become slacking, or come off, with the day's row.
    StorageError failure(QString{});
    const bool done = guarded(
        "awayAnswer",
        [&] {
            const std::optional<QString> kind = answer == AwayAnswer::slacking
                                                    ? std::optional(QStringLiteral("slacking"))
                                                    : std::nullopt;
            m_intervals.apply(StretchMath::after(m_intervals.day(dateString(day)), leftMs, kind,
                                                 QStringLiteral("away")));
        },
        &failure);
    noteSave(done ? nullptr : &failure);
    return done;
}

bool AppProvider::saveConfig(const ConfigModel &config)
{
    // After a failed loading the file is left as it is; a read-only one too.
    if (!m_loaded || m_readOnly)
        return false;
    if (!guarded("saveConfig", [&] { m_storage.saveConfig(config); }))
        return false;
    if (isRunning() && m_counted) {
        // The seconds so far keep the old rate; a new stretch counts at the new one.
        countUpTo(m_deps.clock->bootMs());
        m_config = config;
        beginStatus(m_status);
        commit("saveConfig", StorageService::SessionChange::Replace);
    }
    m_config = config;
    m_configIssues.clear();
    m_configStored = true;
    publish();
    return true;
}

void AppProvider::dispose()
{
    stopTimer();
    disconnect(m_deps.ticker, nullptr, this, nullptr);
    disconnect(this, &AppProvider::changed, nullptr, nullptr);
}
