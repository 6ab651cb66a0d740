#include "session/ClockReminders.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "notify/NotificationService.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/ConfigModel.h"

#include <QStringList>

namespace {
// Long waits are cut into short ones checked against the clock: a monotonic timer stands
// still while the machine sleeps, and the wall clock may be set meanwhile.
constexpr qint64 kMaxTimerStepMs = 60 * 1000;

std::optional<QTime> timeOf(const QString &text)
{
    if (!ConfigModel::isTimeValid(text))
        return std::nullopt;
    const QStringList parts = text.split(u':');
    return QTime(parts[0].toInt(), parts[1].toInt());
}

const char *nameOf(ClockReminders::Kind kind)
{
    return kind == ClockReminders::ClockIn ? "Clock-in" : "Clock-out";
}
} // namespace

ClockReminders::ClockReminders(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps)
{
    Q_ASSERT(m_deps.clock && m_deps.app && m_deps.settings && m_deps.notifications);
    m_timer.setSingleShot(true);
    // Not VeryCoarseTimer: it rounds the last short step to whole seconds, often too early.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ClockReminders::check);

    UserSettings *settings = m_deps.settings;
    connect(settings, &UserSettings::clockInReminderChanged, this, &ClockReminders::rearm);
    connect(settings, &UserSettings::clockOutReminderChanged, this, &ClockReminders::rearm);
    connect(settings, &UserSettings::reminderDaysChanged, this, &ClockReminders::rearm);
    connect(settings, &UserSettings::notificationsEnabledChanged, this, &ClockReminders::rearm);
    // The engine says `changed` every second while a session runs: only a new start or end
    // (a saved configuration, a ledger loaded again) moves the reminders.
    connect(m_deps.app, &AppProvider::changed, this, [this] {
        if (configuredTimes() != m_times)
            rearm();
    });
    // The service settles its zone once the server has answered.
    connect(m_deps.notifications, &NotificationService::initFinished, this, &ClockReminders::rearm);
    rearm();
}

std::optional<QDateTime> ClockReminders::next(Kind kind) const
{
    if (!m_next[kind])
        return std::nullopt;
    return m_next[kind]->at;
}

std::optional<ClockReminders::Times> ClockReminders::configuredTimes() const
{
    const AppProvider &app = *m_deps.app;
    if (!app.isLoaded() || !app.isConfigUsable() || !app.config())
        return std::nullopt;
    return Times{app.config()->workStartTime, app.config()->workEndTime};
}

void ClockReminders::rearm()
{
    m_times = configuredTimes();
    m_start = m_times ? timeOf(m_times->first) : std::nullopt;
    m_end = m_times ? timeOf(m_times->second) : std::nullopt;
    for (const Kind kind : {ClockIn, ClockOut})
        m_next[kind] = nextDue(kind, std::nullopt);
    armTimer();
}

QDateTime ClockReminders::zoneNow() const
{
    return m_deps.clock->now().toTimeZone(m_deps.notifications->timeZone());
}

bool ClockReminders::switchedOn(Kind kind) const
{
    const UserSettings &settings = *m_deps.settings;
    return settings.notificationsEnabled() &&
           (kind == ClockIn ? settings.clockInReminder() : settings.clockOutReminder());
}

std::optional<ClockReminders::Due>
ClockReminders::nextDue(Kind kind, const std::optional<QDateTime> &after) const
{
    const std::optional<QTime> time = kind == ClockIn ? m_start : m_end;
    if (!time || !switchedOn(kind) || m_deps.settings->reminderDays().isEmpty())
        return std::nullopt;
    const QTimeZone zone = m_deps.notifications->timeZone();
    const QDateTime now = zoneNow();
    const qint64 lead = kind == ClockIn ? -kLeadMinutes * 60 : 0;
    // Today and the week after it: every chosen day comes round, also after `after`.
    for (int ahead = 0; ahead <= 8; ++ahead) {
        const QDate day = now.date().addDays(ahead);
        if (!m_deps.settings->isReminderDay(day.dayOfWeek()))
            continue;
        const QDateTime at = QDateTime(day, *time, zone).addSecs(lead);
        // The same instant still counts.
        if (at >= now && (!after || at > *after))
            return Due{at, day};
    }
    return std::nullopt;
}

void ClockReminders::check()
{
    const QDateTime now = zoneNow();
    for (const Kind kind : {ClockIn, ClockOut}) {
        if (!m_next[kind] || now < m_next[kind]->at)
            continue;
        const Due due = *m_next[kind];
        m_next[kind] = nextDue(kind, due.at);
        // Woken late (a sleeping machine, a clock set forward): past its use it stays silent.
        const QDateTime event = kind == ClockIn ? due.at.addSecs(kLeadMinutes * 60) : due.at;
        const QDateTime stale = kind == ClockIn ? event : event.addSecs(kClockOutGraceMinutes * 60);
        if (now < stale && wanted(kind, due.day))
            show(kind, due, now);
    }
    armTimer();
}

bool ClockReminders::wanted(Kind kind, const QDate &day) const
{
    // The switches are read again: a change since arming re-arms, but not before it lands.
    if (!switchedOn(kind) || !m_deps.settings->isReminderDay(day.dayOfWeek()))
        return false;
    const AppProvider &app = *m_deps.app;
    if (kind == ClockOut)
        return !app.isIdle();
    if (!app.isIdle())
        return false;
    // Clocked in and out already that day: its figures hold the time.
    const WorkStatsModel *figures = app.todayFigures();
    const bool worked =
        app.currentSessionDate() == day && figures &&
        (figures->todayWorkDuration.count() > 0 || figures->todayFishDuration.count() > 0);
    return !worked;
}

void ClockReminders::show(Kind kind, const Due &due, const QDateTime &now)
{
    qCDebug(lcSession).noquote() << QStringLiteral("%1 reminder shown for %2")
                                        .arg(QLatin1String(nameOf(kind)),
                                             due.day.toString(Qt::ISODate));
    if (kind == ClockOut) {
        m_deps.notifications->notifyClockOut(*m_end);
        return;
    }
    const qint64 leftMs = now.msecsTo(due.at.addSecs(kLeadMinutes * 60));
    // Whole minutes rounded up: at 08:57:30 work starts "in 3 min".
    m_deps.notifications->notifyClockIn(*m_start, int((leftMs + 59'999) / 60'000));
}

void ClockReminders::armTimer()
{
    std::optional<QDateTime> first;
    for (const auto &due : m_next) {
        if (due && (!first || due->at < *first))
            first = due->at;
    }
    if (!first) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(qBound<qint64>(0, zoneNow().msecsTo(*first), kMaxTimerStepMs)));
}
