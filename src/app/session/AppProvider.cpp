#include "session/AppProvider.h"

#include "core/Clock.h"
#include "core/Ticker.h"
#include "core/VariantTypes.h"
#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "storage/PreferenceStore.h"
#include "telemetry/AnalyticsService.h"

#include <QDebug>
#include <QJSEngine>
#include <QMetaType>

#include <cmath>

namespace {
AppProvider *s_qmlInstance = nullptr;

const QString kDailyGoal = QStringLiteral("daily_goal");
const QString kPrivacyMode = QStringLiteral("privacy_mode");
const QString kNotificationsEnabled = QStringLiteral("notifications_enabled");

void log(const QString &line)
{
    qDebug().noquote() << line;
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

bool isSet(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

// Money in whole 0.00001 units. The rate and every amount already have 5 decimals, so their
// sums are exact in these units; in doubles a sum can land just below its 5-decimal value,
// and truncating it then would lose 0.00001 a second (about 0.07 yuan in a working day).
qint64 units(double amount)
{
    return std::llround(amount * 100000.0);
}
double fromUnits(qint64 u)
{
    return double(u) / 100000.0;
}

// The month total without today's row. Values of another type pass through so that the
// record conversion reports them.
QVariant monthWithoutToday(const QVariant &total, const QVariant &today, bool money)
{
    if (!isSet(total))
        return money ? QVariant(0.0) : QVariant(qint64(0));
    if (!isSet(today))
        return total;
    if (money) {
        if (!VariantTypes::isNumber(total) || !VariantTypes::isNumber(today))
            return total;
        return fromUnits(units(total.toDouble()) - units(today.toDouble()));
    }
    if (!VariantTypes::isInteger(total) || !VariantTypes::isInteger(today))
        return total;
    return total.toLongLong() - today.toLongLong();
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
        log(QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), e.message()));
        return false;
    }
}

AppProvider::AppProvider(const Deps &deps, QObject *parent)
    : QObject(parent), m_deps(deps), m_storage(deps.databasePath), m_gamification(deps.prefs)
{
    if (!m_deps.notifications)
        m_deps.notifications = NotificationService::instance();
    if (!m_deps.analytics)
        m_deps.analytics = AnalyticsService::instance();
    connect(m_deps.ticker, &Ticker::tick, this, &AppProvider::onTick);
    initializeData();
}

AppProvider::~AppProvider()
{
    // Deliberately no save: closing the application saves nothing.
    if (s_qmlInstance == this)
        s_qmlInstance = nullptr;
}

QDateTime AppProvider::now() const
{
    return m_deps.clock->now();
}

void AppProvider::track(const QString &name, const OrderedMap &data)
{
    if (m_deps.analytics)
        m_deps.analytics->track(name, data);
}

// --- start-up loading ---

void AppProvider::initializeData()
{
    const char *step = "open";
    try {
        m_storage.init();
        step = "read";
        m_currentSessionDate = now().date();
        m_config = m_storage.loadConfig();
        m_stats = loadDailyRecord();
        loadGoal();
        loadPrivacyAndNotifyPrefs();
        restoreSession();

        const auto checkIn = m_gamification.checkIn(now());
        m_streak = checkIn.streak;
        m_newlyUnlocked = checkIn.newlyUnlocked;
        if (m_deps.notifications)
            m_deps.notifications->init();
        notifyUnlocked();

        // The month's whole slacking time: the other days plus today.
        const qint64 minutes = Money::wholeSeconds(m_stats->realMonthlyFishDuration()) / 60;
        m_newlyUnlocked.append(m_gamification.recordFishHours(double(minutes) / 60.0));
        if (!m_newlyUnlocked.isEmpty())
            track(QStringLiteral("achievement_unlocked"),
                  {{QStringLiteral("ids"), m_newlyUnlocked.join(u',')}});
        track(QStringLiteral("checkin"),
              {{QStringLiteral("streak"), m_streak},
               {QStringLiteral("day"),
                dayStart().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}});

        if (m_notificationsEnabled && m_config && m_deps.notifications)
            m_deps.notifications->scheduleOffWorkReminder(m_config->workEndTime);
        log(QStringLiteral("Stats loaded: %1 %2")
                .arg(spanText(m_stats->todayFishDuration), spanText(m_stats->monthlyFishDuration)));
        refreshWeeklyEarnings();
    } catch (const StorageError &e) {
        // The loading stops here and writes nothing; the home screen shows this text.
        m_loadError =
            qstrcmp(step, "open") == 0
                ? tr("Cannot open the database %1: %2").arg(m_deps.databasePath, e.message())
                : tr("Cannot read the database %1: %2").arg(m_deps.databasePath, e.message());
        log(QStringLiteral("Loading failed: ") + m_loadError);
        resetSession(); // a session restored before the failing step does not run on
        emit changed();
        return;
    }
    m_loaded = true;
    emit changed();
}

WorkStatsModel AppProvider::loadDailyRecord()
{
    if (!m_currentSessionDate.isValid())
        return WorkStatsModel::defaultStats();
    const QDateTime day = dayStart();
    const std::optional<QVariantMap> row = m_storage.loadDailyRecord(day);
    const std::optional<QVariantMap> summary = m_storage.loadCurrentMonthSummary(day);
    m_storedTodayEarned.reset();

    // The month fields hold the month's other days; today's figures are added on display.
    QVariantMap map = row.value_or(QVariantMap{});
    const QVariantMap sums = summary.value_or(QVariantMap{});
    map.insert(QStringLiteral("monthlyWorkDuration"),
               monthWithoutToday(sums.value(QStringLiteral("monthlyWorkDuration")),
                                 map.value(QStringLiteral("workDuration")), false));
    map.insert(QStringLiteral("monthlyFishDuration"),
               monthWithoutToday(sums.value(QStringLiteral("monthlyFishDuration")),
                                 map.value(QStringLiteral("fishDuration")), false));
    map.insert(QStringLiteral("monthlyEarnings"),
               monthWithoutToday(sums.value(QStringLiteral("monthlyEarnings")),
                                 map.value(QStringLiteral("earned")), true));
    log(QStringLiteral("loadDailyRecord: ") + QDebug::toString(map));

    QString error;
    std::optional<WorkStatsModel> stats = WorkStatsModel::fromJson(map, &error);
    if (!stats)
        throw StorageError(
            QStringLiteral("daily_record %1: %2").arg(dateString(m_currentSessionDate), error));
    if (row)
        m_storedTodayEarned = stats->todayEarnings;
    m_unsaved = false;
    return *stats;
}

void AppProvider::restoreSession()
{
    const std::optional<QVariantMap> row = m_storage.loadSession();
    if (!row)
        return;
    const QVariant status = row->value(QStringLiteral("status"));
    const QVariant start = row->value(QStringLiteral("start_time"));
    const QVariant date = row->value(QStringLiteral("date"));
    if (!isSet(status) || !isSet(start) || !isSet(date))
        return;
    if (date.toString() != dateString(m_currentSessionDate)) {
        // A session of an earlier day is never resumed.
        m_storage.clearSession();
        return;
    }
    WorkStatus restored = WorkStatus::idle;
    if (status.toString() == u"working")
        restored = WorkStatus::working;
    else if (status.toString() == u"slacking")
        restored = WorkStatus::slacking;
    if (restored == WorkStatus::idle)
        return;
    const QDateTime startTime = QDateTime::fromString(start.toString(), Qt::ISODateWithMs);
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
            .arg(workStatusPrinted(m_status), start.toString()));
}

void AppProvider::loadGoal()
{
    m_dailyGoal = m_deps.prefs->getDouble(kDailyGoal);
    m_goalAchieved = false;
}

void AppProvider::loadPrivacyAndNotifyPrefs()
{
    m_privacyMode = m_deps.prefs->getBool(kPrivacyMode).value_or(false);
    m_notificationsEnabled = m_deps.prefs->getBool(kNotificationsEnabled).value_or(true);
    if (m_deps.notifications)
        m_deps.notifications->setEnabled(m_notificationsEnabled);
}

void AppProvider::notifyUnlocked()
{
    if (!m_deps.notifications)
        return;
    for (const QString &id : std::as_const(m_newlyUnlocked)) {
        const AchievementDef &def = GamificationService::achievementById(id);
        const QString title = m_deps.locale ? m_deps.locale->text(def.titleKey) : def.titleKey;
        const QString body = m_deps.locale ? m_deps.locale->text(def.descKey) : def.descKey;
        m_deps.notifications->notifyAchievement(title, body);
    }
}

// --- ledger ---

const WorkStatsModel *AppProvider::dayFigures() const
{
    if (m_closedDay)
        return &*m_closedDay;
    return m_stats ? &*m_stats : nullptr;
}

double AppProvider::weeklyEarnings() const
{
    double today = 0.0;
    if (m_closedDay)
        today = m_storedTodayEarned.value_or(m_closedDay->todayEarnings);
    else if (m_stats)
        today = m_stats->todayEarnings;
    return m_weekBefore + today;
}

void AppProvider::refreshWeeklyEarnings()
{
    if (!m_stats || !m_currentSessionDate.isValid())
        return;
    // The week of the day the figures belong to, which lags behind the calendar between
    // midnight and the next roll-over, like the figures themselves.
    const QDate today = m_currentSessionDate;
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    qint64 before = 0;
    std::optional<double> storedToday;
    QDate month(monday.year(), monday.month(), 1);
    const QDate lastMonth(today.year(), today.month(), 1);
    for (; month <= lastMonth; month = month.addMonths(1)) {
        const QList<QVariantMap> rows = m_storage.loadMonthRecord(month.year(), month.month());
        for (const QVariantMap &row : rows) {
            const QDate date = QDate::fromString(row.value(QStringLiteral("date")).toString(),
                                                 QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid() || date < monday || date > today)
                continue;
            const double earned = row.value(QStringLiteral("earned")).toDouble();
            if (date == today)
                storedToday = earned;
            else
                before += units(earned);
        }
    }
    m_weekBefore = fromUnits(before);
    m_storedTodayEarned = storedToday;
}

bool AppProvider::writeDayRecord()
{
    const WorkStatsModel *day = dayFigures();
    if (!m_currentSessionDate.isValid() || !day)
        return false;
    // Only figures that moved since the last write: the stored row never goes back.
    if (m_unsaved) {
        m_storage.saveDailyRecord(dayStart(), day->todayWorkDuration, day->todayFishDuration,
                                  day->todayEarnings);
        m_unsaved = false;
        m_storedTodayEarned = day->todayEarnings;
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
    guarded("saveCurrentDailyRecord", [&] { refreshWeeklyEarnings(); });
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
    m_storage.saveSession({{QStringLiteral("status"), workStatusName(m_status)},
                           {QStringLiteral("start_time"), isoText(from)},
                           {QStringLiteral("date"), dateString(m_currentSessionDate)}});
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
    emit changed();
}

void AppProvider::startFishing()
{
    if (!m_loaded || m_status != WorkStatus::working)
        return;
    guarded("startFishing", [&] {
        writeDayRecord();
        refreshWeeklyEarnings();
    });
    beginStatus(WorkStatus::slacking);
    guarded("startFishing", [&] { persistSession(); });
    track(QStringLiteral("timer_switch"), {{QStringLiteral("type"), QStringLiteral("fishing")}});
    emit changed();
}

void AppProvider::resumeWork()
{
    if (!m_loaded || m_status != WorkStatus::slacking)
        return;
    // Saved here too: otherwise the slacking seconds since the switch would be in neither row.
    guarded("resumeWork", [&] {
        writeDayRecord();
        refreshWeeklyEarnings();
    });
    beginStatus(WorkStatus::working);
    guarded("resumeWork", [&] { persistSession(); });
    emit changed();
}

void AppProvider::onTick()
{
    if (!m_config || !m_stats || !isRunning())
        return;
    const double rate = m_config->getPerSecondEarnings();
    m_stats->todayEarnings = fromUnits(units(m_stats->todayEarnings) + units(rate));
    statusDuration(*m_stats, m_status) += std::chrono::seconds(1);
    m_lastTick = now();
    m_unsaved = true;

    if (!m_goalAchieved && m_dailyGoal && m_stats->todayEarnings >= *m_dailyGoal) {
        m_goalAchieved = true;
        const QStringList unlocked = m_gamification.recordGoalAchieved();
        m_newlyUnlocked.append(unlocked);
        if (!unlocked.isEmpty() && m_deps.notifications)
            m_deps.notifications->notifyGoalAchieved(m_stats->todayEarnings);
        track(QStringLiteral("goal_achieved"),
              {{QStringLiteral("earnings"), m_stats->todayEarnings}});
    }
    emit changed();
}

void AppProvider::catchUp()
{
    if (!m_config || !m_stats || !m_startTime || !isRunning())
        return;
    const QDateTime base = m_lastTick.value_or(*m_startTime);
    const qint64 n = (now().toMSecsSinceEpoch() - base.toMSecsSinceEpoch()) / 1000;
    if (n <= 0)
        return; // includes a clock set back
    const double rate = m_config->getPerSecondEarnings();
    m_stats->todayEarnings = fromUnits(units(m_stats->todayEarnings) + n * units(rate));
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
    m_storedTodayEarned.reset();
    m_unsaved = false;
    // The new day's stored figures (normally none) and the month's other days.
    guarded("ensureToday", [&] {
        m_stats = loadDailyRecord();
        refreshWeeklyEarnings();
    });
    emit changed();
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
        emit changed();
    }
}

void AppProvider::finishWork()
{
    if (!m_loaded)
        return;
    stopTimer();
    guarded("finishWork", [&] {
        writeDayRecord();
        refreshWeeklyEarnings();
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
        zero.monthlyEarnings =
            fromUnits(units(m_closedDay->monthlyEarnings) + units(m_closedDay->todayEarnings));
    }
    m_stats = zero;
    resetSession();
    emit changed();
}

// --- goal and preferences ---

void AppProvider::setDailyGoal(std::optional<double> goal)
{
    m_dailyGoal = goal;
    m_goalAchieved = false;
    if (goal)
        m_deps.prefs->setDouble(kDailyGoal, *goal);
    else
        m_deps.prefs->remove(kDailyGoal);
    emit changed();
}

void AppProvider::setPrivacyMode(bool on)
{
    m_privacyMode = on;
    m_deps.prefs->setBool(kPrivacyMode, on);
    track(QStringLiteral("privacy_toggle"), {{QStringLiteral("enabled"), on}});
    emit changed();
}

void AppProvider::setNotificationsEnabled(bool on)
{
    m_notificationsEnabled = on;
    if (m_deps.notifications) {
        m_deps.notifications->setEnabled(on);
        if (on && m_config)
            m_deps.notifications->scheduleOffWorkReminder(m_config->workEndTime);
    }
    m_deps.prefs->setBool(kNotificationsEnabled, on);
    track(QStringLiteral("notifications_toggle"), {{QStringLiteral("enabled"), on}});
    emit changed();
}

void AppProvider::saveConfig(const ConfigModel &config)
{
    m_config = config;
    // After a failed loading the file is left as it is.
    if (m_loaded)
        guarded("saveConfig", [&] { m_storage.saveConfig(config); });
    emit changed();
}

void AppProvider::dispose()
{
    stopTimer();
    disconnect(m_deps.ticker, nullptr, this, nullptr);
    disconnect(this, &AppProvider::changed, nullptr, nullptr);
}

void AppProvider::setQmlInstance(AppProvider *instance)
{
    s_qmlInstance = instance;
}

AppProvider *AppProvider::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(s_qmlInstance, QJSEngine::CppOwnership);
    return s_qmlInstance;
}
