#include "session/AppProvider.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "core/Ticker.h"
#include "notify/NotificationService.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"

#include <QDebug>

namespace {
void log(const QString &line)
{
    qCDebug(lcSession).noquote() << line;
}

QString dateString(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Local ISO 8601 without zone, with milliseconds: the stored form of the session start.
QString isoText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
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

// --- start-up loading ---

void AppProvider::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const char *step = "open";
    try {
        m_storage.init();
        step = "read";
        m_currentSessionDate = now().date();
        m_config = m_storage.loadConfig();
        m_stats = loadDailyRecord();
        m_loadingSettings = true;
        m_deps.settings->load();
        m_loadingSettings = false;
        m_goalAchieved = false;
        restoreSession();

        if (m_deps.notifications)
            m_deps.notifications->init();
        // The month's whole slacking time: the other days plus today.
        emit checkInDue(now(), m_currentSessionDate,
                        Money::wholeSeconds(m_stats->realMonthlyFishDuration()));

        if (m_deps.settings->notificationsEnabled() && m_config && m_deps.notifications)
            m_deps.notifications->scheduleOffWorkReminder(m_config->workEndTime);
        log(QStringLiteral("Stats loaded: %1 %2")
                .arg(spanText(m_stats->todayFishDuration), spanText(m_stats->monthlyFishDuration)));
        m_ledger.refreshWeek(m_currentSessionDate);
    } catch (const StorageError &e) {
        m_loadingSettings = false;
        // The loading stops here and writes nothing; the home screen shows this text.
        m_loadError =
            qstrcmp(step, "open") == 0
                ? tr("Cannot open the database %1: %2").arg(m_deps.databasePath, e.message())
                : tr("Cannot read the database %1: %2").arg(m_deps.databasePath, e.message());
        qCWarning(lcSession).noquote() << QStringLiteral("Loading failed: ") + m_loadError;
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
    const std::optional<SessionRecord> row = m_storage.loadSession();
    if (!row)
        return;
    if (!row->status || !row->startTime || !row->date)
        return;
    if (*row->date != dateString(m_currentSessionDate)) {
        // A session of an earlier day is never resumed.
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
    const QDateTime startTime = QDateTime::fromString(*row->startTime, Qt::ISODateWithMs);
    if (!startTime.isValid())
        return;

    // The stored start is the instant up to which today's row is complete, so catching up
    // from it adds exactly the seconds the row does not hold yet.
    m_status = restored;
    m_startTime = startTime;
    m_lastTick.reset();
    m_storedUpTo = startTime;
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

bool AppProvider::writeDayRecord()
{
    const WorkStatsModel *day = dayFigures();
    if (!m_currentSessionDate.isValid() || !day)
        return false;
    // Only figures that moved since the last write: the stored row never goes back.
    if (m_unsaved) {
        m_ledger.saveDay(m_currentSessionDate, *day);
        m_unsaved = false;
    }
    return true;
}

void AppProvider::saveCurrentDailyRecord()
{
    if (!m_loaded)
        return;
    const bool saved = guarded("saveCurrentDailyRecord", [&] { writeDayRecord(); });
    if (saved && isRunning())
        m_storedUpTo = m_lastTick ? m_lastTick : m_startTime;
    if (isRunning())
        guarded("saveCurrentDailyRecord", [&] { persistSession(); });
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

void AppProvider::persistSession()
{
    if (!m_startTime || !m_currentSessionDate.isValid() || !isRunning())
        return;
    const QDateTime from = m_storedUpTo.value_or(*m_startTime);
    SessionRecord row;
    row.status = workStatusName(m_status);
    row.startTime = isoText(from);
    row.date = dateString(m_currentSessionDate);
    m_storage.saveSession(row);
}

void AppProvider::beginStatus(WorkStatus status)
{
    m_status = status;
    m_startTime = now();
    m_lastTick.reset();
    // The caller has just saved the day, so the stored row is complete up to here.
    m_storedUpTo = m_startTime;
}

void AppProvider::startWork()
{
    if (!m_loaded || m_status != WorkStatus::idle)
        return;
    if (m_closedDay) {
        // A new session of a clocked-out day goes on from the day's totals.
        m_stats = *m_closedDay;
        m_closedDay.reset();
    }
    guarded("startWork", [&] { writeDayRecord(); });
    beginStatus(WorkStatus::working);
    startTimer();
    guarded("startWork", [&] { persistSession(); });
    track(QStringLiteral("timer_start"), {{QStringLiteral("type"), QStringLiteral("work")}});
    publish();
}

void AppProvider::startFishing()
{
    if (!m_loaded || m_status != WorkStatus::working)
        return;
    guarded("startFishing", [&] {
        writeDayRecord();
        m_ledger.refreshWeek(m_currentSessionDate);
    });
    beginStatus(WorkStatus::slacking);
    guarded("startFishing", [&] { persistSession(); });
    track(QStringLiteral("timer_switch"), {{QStringLiteral("type"), QStringLiteral("fishing")}});
    publish();
}

void AppProvider::resumeWork()
{
    if (!m_loaded || m_status != WorkStatus::slacking)
        return;
    // Saved here too: otherwise the slacking seconds since the switch would be in neither row.
    guarded("resumeWork", [&] {
        writeDayRecord();
        m_ledger.refreshWeek(m_currentSessionDate);
    });
    beginStatus(WorkStatus::working);
    guarded("resumeWork", [&] { persistSession(); });
    publish();
}

void AppProvider::onTick()
{
    if (!m_config || !m_stats || !isRunning())
        return;
    const double rate = m_config->perSecondEarnings();
    m_stats->todayEarnings =
        Money::fromUnits(Money::toUnits(m_stats->todayEarnings) + Money::toUnits(rate));
    statusDuration(*m_stats, m_status) += std::chrono::seconds(1);
    m_lastTick = now();
    m_unsaved = true;

    const std::optional<double> goal = m_deps.settings->dailyGoal();
    if (!m_goalAchieved && goal && m_stats->todayEarnings >= *goal) {
        m_goalAchieved = true;
        emit goalReached(m_stats->todayEarnings);
        track(QStringLiteral("goal_achieved"),
              {{QStringLiteral("earnings"), m_stats->todayEarnings}});
    }
    publish();
}

void AppProvider::catchUp()
{
    if (!m_config || !m_stats || !m_startTime || !isRunning())
        return;
    const QDateTime base = m_lastTick.value_or(*m_startTime);
    const qint64 n = (now().toMSecsSinceEpoch() - base.toMSecsSinceEpoch()) / 1000;
    if (n <= 0)
        return; // includes a clock set back
    const double rate = m_config->perSecondEarnings();
    m_stats->todayEarnings =
        Money::fromUnits(Money::toUnits(m_stats->todayEarnings) + n * Money::toUnits(rate));
    statusDuration(*m_stats, m_status) += std::chrono::seconds(n);
    // The fraction of a second left over stays for the next count.
    m_lastTick = base.addSecs(n);
    m_unsaved = true;
    log(QStringLiteral("Catch up %1 seconds, status=%2").arg(n).arg(workStatusPrinted(m_status)));
}

void AppProvider::resetSession()
{
    stopTimer();
    m_status = WorkStatus::idle;
    m_startTime.reset();
    m_lastTick.reset();
    m_storedUpTo.reset();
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
    // Everything counted so far, after midnight included, belongs to the old day.
    guarded("ensureToday", [&] { writeDayRecord(); });
    guarded("ensureToday", [&] { m_storage.clearSession(); });
    resetSession();
    m_closedDay.reset();
    m_currentSessionDate = today;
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
    saveCurrentDailyRecord();
}

void AppProvider::onAppResumed()
{
    if (!m_loaded)
        return;
    ensureToday();
    if (isRunning() && m_startTime) {
        catchUp();
        guarded("onAppResumed", [&] { persistSession(); });
        publish();
    }
}

void AppProvider::finishWork()
{
    if (!m_loaded)
        return;
    stopTimer();
    guarded("finishWork", [&] {
        writeDayRecord();
        m_ledger.refreshWeek(m_currentSessionDate);
    });
    const WorkStatsModel shown = m_stats.value_or(WorkStatsModel::defaultStats());
    track(QStringLiteral("timer_end"),
          {{QStringLiteral("work_minutes"), Money::wholeSeconds(shown.todayWorkDuration) / 60},
           {QStringLiteral("fish_minutes"), Money::wholeSeconds(shown.todayFishDuration) / 60},
           {QStringLiteral("earnings"), shown.todayEarnings}});
    guarded("finishWork", [&] { m_storage.clearSession(); });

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

void AppProvider::saveConfig(const ConfigModel &config)
{
    m_config = config;
    // After a failed loading the file is left as it is.
    if (m_loaded)
        guarded("saveConfig", [&] { m_storage.saveConfig(config); });
    publish();
}

void AppProvider::dispose()
{
    stopTimer();
    disconnect(m_deps.ticker, nullptr, this, nullptr);
    disconnect(this, &AppProvider::changed, nullptr, nullptr);
}
