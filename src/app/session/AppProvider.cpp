#include "session/AppProvider.h"

#include "core/Clock.h"
#include "core/InstantText.h"
#include "core/Logging.h"
#include "core/Ticker.h"
#include "notify/NotificationService.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"

#include <QDebug>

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
} // namespace

template <typename F> bool AppProvider::guarded(const char *operation, F &&step)
{
    try {
        step();
        return true;
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote()
            << QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), e.message());
        return false;
    }
}

AppProvider::AppProvider(const Deps &deps, QObject *parent)
    : QObject(parent), m_deps(deps), m_storage(deps.databasePath), m_ledger(m_storage)
{
    Q_ASSERT(m_deps.clock && m_deps.ticker && m_deps.settings);
    connect(m_deps.ticker, &Ticker::tick, this, &AppProvider::onTick);
    // Setting the goal again lets it be reached again, also at once.
    connect(m_deps.settings, &UserSettings::dailyGoalSet, this, [this] { m_goalAchieved = false; });
    connect(m_deps.settings, &UserSettings::notificationsEnabledChanged, this,
            &AppProvider::onNotificationsSwitched);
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

void AppProvider::track(const QString &name, const OrderedMap &data)
{
    if (m_deps.analytics)
        m_deps.analytics->track(name, data);
}

void AppProvider::publish()
{
    const double today =
        m_closedDay ? m_closedDay->todayEarnings : (m_stats ? m_stats->todayEarnings : 0.0);
    m_ledger.setToday(today, m_closedDay.has_value());
    emit changed();
}

void AppProvider::setDay(const QDate &day)
{
    m_currentSessionDate = day;
    m_dayEndMs = QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
}

// --- start-up loading ---

void AppProvider::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const char *step = "open";
    try {
        m_storage.init();
        m_readOnly = m_storage.isReadOnly();
        m_newerVersion = m_storage.newerVersion();
        step = "read";
        setDay(now().date());
        m_config = m_storage.loadConfig(&m_configIssues);
        if (!m_configIssues.isEmpty())
            qCWarning(lcSession).noquote()
                << QStringLiteral("The stored configuration cannot be used (%1 values); it is "
                                  "asked for again")
                       .arg(m_configIssues.size());
        m_stats = loadDailyRecord();
        m_loadingSettings = true;
        m_deps.settings->load();
        m_loadingSettings = false;
        m_goalAchieved = false;
        // A session does not run on a configuration that cannot be used; its row stays.
        if (isConfigUsable())
            restoreSession();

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
        m_ledger.refreshWeek(m_currentSessionDate);
    } catch (const StorageError &e) {
        m_loadingSettings = false;
        // The loading stops here and writes nothing; the home screen shows this text.
        m_loadFailure = {qstrcmp(step, "open") == 0 ? DatabaseFailure::Open : DatabaseFailure::Read,
                         m_deps.databasePath, e.message()};
        qCWarning(lcSession).noquote()
            << QStringLiteral("Loading failed: ") + m_loadFailure.logText();
        resetSession(); // a session restored before the failing step does not run on
        publish();
        return;
    }
    m_loaded = true;
    publish();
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
        // save held: when the app stopped after it is not known.
        if (!m_readOnly)
            m_storage.clearSession();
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
    const qint64 gapMs =
        sameBoot ? current.bootMs - *row->bootMs : current.wallMs - start.toMSecsSinceEpoch();
    m_status = restored;
    m_counted = current.bootMs - gapMs;
    m_savedAtBootMs = *m_counted;
    catchUp();
    startTimer();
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
    if (m_closedDay)
        return &*m_closedDay;
    return m_stats ? &*m_stats : nullptr;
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
    return row;
}

bool AppProvider::commit(const char *operation, StorageService::SessionChange session)
{
    if (!m_loaded || m_readOnly || !m_currentSessionDate.isValid())
        return false;
    if (session == StorageService::SessionChange::Replace && !m_counted)
        session = StorageService::SessionChange::Keep;
    // Only figures that moved since the last write: the stored row never goes back.
    const WorkStatsModel *figures = m_unsaved ? dayFigures() : nullptr;
    if (isRunning())
        m_savedAtBootMs = m_deps.clock->bootMs();
    if (!figures && session == StorageService::SessionChange::Keep)
        return true;
    const SessionRecord row =
        session == StorageService::SessionChange::Replace ? sessionRow() : SessionRecord{};
    const bool saved =
        guarded(operation, [&] { m_ledger.save(m_currentSessionDate, figures, session, row); });
    if (saved && figures)
        m_unsaved = false;
    return saved;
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
    m_deps.ticker->start();
}

void AppProvider::stopTimer()
{
    m_deps.ticker->stop();
}

void AppProvider::beginStatus(WorkStatus status)
{
    m_status = status;
    m_counted = m_deps.clock->bootMs();
}

void AppProvider::startWork()
{
    if (!m_loaded || m_status != WorkStatus::idle || !isConfigUsable())
        return;
    if (m_newerVersion > 0) {
        // Nothing could be saved, and the newer file's figures are not ours to add to.
        qCWarning(lcSession).noquote()
            << QStringLiteral("startWork refused: %1 was written by a newer version (%2)")
                   .arg(m_deps.databasePath)
                   .arg(m_newerVersion);
        return;
    }
    if (m_closedDay) {
        // A new session of a clocked-out day goes on from the day's totals.
        m_stats = *m_closedDay;
        m_closedDay.reset();
    }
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

void AppProvider::onTick()
{
    if (!m_config || !m_stats || !isRunning())
        return;
    const qint64 bootNow = m_deps.clock->bootMs();
    if (countUpTo(bootNow) == 0)
        return; // an early beat: nothing to count yet

    const std::optional<double> goal = m_deps.settings->dailyGoal();
    if (!m_goalAchieved && goal && m_stats->todayEarnings >= *goal) {
        m_goalAchieved = true;
        emit goalReached(m_stats->todayEarnings);
        track(QStringLiteral("goal_achieved"),
              {{QStringLiteral("earnings"), m_stats->todayEarnings}});
    }
    // A crash loses at most this much.
    if (bootNow - m_savedAtBootMs >= kSaveIntervalMs)
        commit("periodicSave", StorageService::SessionChange::Replace);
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
        return 0;
    }
    const qint64 n = spanMs / 1000;
    if (n == 0)
        return 0;
    qint64 counted = n;
    if (n > 1) {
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
    if (counted > 0) {
        const double rate = m_config->perSecondEarnings();
        m_stats->todayEarnings = Money::fromUnits(Money::toUnits(m_stats->todayEarnings) +
                                                  counted * Money::toUnits(rate));
        statusDuration(*m_stats, m_status) += std::chrono::seconds(counted);
        m_unsaved = true;
    }
    return counted;
}

void AppProvider::catchUp()
{
    if (!m_config || !m_stats || !m_counted || !isRunning())
        return;
    const qint64 n = countUpTo(m_deps.clock->bootMs());
    if (n > 0)
        log(QStringLiteral("Catch up %1 seconds, status=%2")
                .arg(n)
                .arg(workStatusPrinted(m_status)));
}

void AppProvider::resetSession()
{
    stopTimer();
    m_status = WorkStatus::idle;
    m_counted.reset();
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
    // Everything counted so far, after midnight included, belongs to the old day; the day's
    // row and the end of its session are written together.
    commit("ensureToday", StorageService::SessionChange::Clear);
    resetSession();
    m_closedDay.reset();
    setDay(today);
    m_stats = WorkStatsModel::defaultStats();
    m_unsaved = false;
    // The new day's stored figures (normally none) and the month's other days.
    guarded("ensureToday", [&] {
        m_stats = loadDailyRecord();
        m_ledger.refreshWeek(m_currentSessionDate);
    });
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
    stopTimer();
    commit("finishWork", StorageService::SessionChange::Clear);
    guarded("finishWork", [&] { m_ledger.refreshWeek(m_currentSessionDate); });
    const WorkStatsModel shown = m_stats.value_or(WorkStatsModel::defaultStats());
    track(QStringLiteral("timer_end"),
          {{QStringLiteral("work_minutes"), Money::wholeSeconds(shown.todayWorkDuration) / 60},
           {QStringLiteral("fish_minutes"), Money::wholeSeconds(shown.todayFishDuration) / 60},
           {QStringLiteral("earnings"), shown.todayEarnings}});

    if (!m_closedDay && m_stats)
        m_closedDay = *m_stats;
    // Today shows zero; the month keeps the day's totals so its figures stay whole.
    WorkStatsModel zero = WorkStatsModel::defaultStats();
    if (m_closedDay) {
        zero.monthlyWorkDuration = m_closedDay->realMonthlyWorkDuration();
        zero.monthlyFishDuration = m_closedDay->realMonthlyFishDuration();
        zero.monthlyEarnings = Money::fromUnits(Money::toUnits(m_closedDay->monthlyEarnings) +
                                                Money::toUnits(m_closedDay->todayEarnings));
    }
    m_stats = zero;
    resetSession();
    publish();
}

bool AppProvider::saveConfig(const ConfigModel &config)
{
    // After a failed loading the file is left as it is; a read-only one too.
    if (!m_loaded || m_readOnly)
        return false;
    if (!guarded("saveConfig", [&] { m_storage.saveConfig(config); }))
        return false;
    m_config = config;
    m_configIssues.clear();
    publish();
    return true;
}

void AppProvider::dispose()
{
    stopTimer();
    disconnect(m_deps.ticker, nullptr, this, nullptr);
    disconnect(this, &AppProvider::changed, nullptr, nullptr);
}
