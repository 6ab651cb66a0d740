/*
 * Sends desktop alerts over D-Bus and times a daily reminder against the wall clock. Nothing is
 * shown until init() has had the server's answer; alerts and an end time that come while it waits
 * are kept, then replayed on success or dropped on failure. The notify methods pass through
 * alert(), show() and sendNotify(), and onNotifyReply() stores the server's id in the slot of that
 * kind, so that the next alert of the kind replaces the one on screen. setEnabled(false) clears
 * this state and raises m_generation, which marks replies still on their way as outdated.
 */
#include "notify/NotificationService.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QRegularExpression>

#include <utility>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

constexpr int kLeadMinutes = 30;
// Long waits are cut into short ones checked against the clock: a monotonic timer stands
// still while the machine sleeps, and the wall clock may be set meanwhile.
constexpr qint64 kMaxTimerStepMs = 60 * 1000;

// The numbers follow the order of the private Alert enum, which this free function cannot name. A
// new kind needs its own case here, or its failures are logged as notifyClockOut.
const char *operationName(int kind)
{
    switch (kind) {
    case 0:
        return "scheduleOffWorkReminder";
    case 1:
        return "notifyGoalAchieved";
    case 2:
        return "notifyAchievement";
    case 3:
        return "notifyAway";
    case 4:
        return "notifyClockIn";
    default:
        return "notifyClockOut";
    }
}

QString describe(const QDBusError &error)
{
    return error.name() + QStringLiteral(": ") + error.message();
}

void logFailure(const QString &line)
{
    qCWarning(lcNotify).noquote() << line;
}

QDBusMessage methodCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
} // namespace

NotificationService::NotificationService(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
    // One shot per step: checkOffWorkReminder() compares the clock and arms the next step itself.
    // That also makes the very coarse timer good enough, since firing early only leads to another
    // wait.
    m_reminderTimer.setSingleShot(true);
    m_reminderTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_reminderTimer, &QTimer::timeout, this, &NotificationService::checkOffWorkReminder);
}

NotificationService::NotificationService(Clock *clock, const QDBusConnection &bus, QObject *parent)
    : NotificationService(clock, parent)
{
    // init() opens the session bus only when m_bus is still empty, so setting it here is what
    // makes the given bus count.
    m_bus = bus;
}

NotificationService::~NotificationService() = default;

void NotificationService::setTimeZoneId(const QByteArray &ianaId)
{
    m_zoneId = ianaId;
}

QTimeZone NotificationService::systemZone()
{
    const QTimeZone system = QTimeZone::systemTimeZone();
    if (system.isValid())
        return system;
    return QTimeZone(QDateTime::currentDateTime().offsetFromUtc());
}

const TextTable &NotificationService::table() const
{
    return m_locale ? m_locale->table() : TextTable::chinese();
}

void NotificationService::init()
{
    // After a failed attempt both flags are false, so init() may be called again; while a request
    // is out, or after success, another call does nothing.
    if (m_initialized || m_initPending)
        return;
    if (m_connectionHeld) {
        // m_initPending makes alert() and scheduleOffWorkReminder() keep what they are given;
        // m_initHeld tells releaseConnection() that there is an init() to resume.
        m_initPending = true;
        m_initHeld = true;
        return;
    }

    const QTimeZone named = m_zoneId.isEmpty() ? QTimeZone() : QTimeZone(m_zoneId);
    m_zone = named.isValid() ? named : systemZone();

    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    if (!m_bus->isConnected()) {
        const QString reason = m_bus->lastError().isValid() ? describe(m_bus->lastError())
                                                            : QStringLiteral("no session bus");
        logFailure(QStringLiteral("NotificationService init failed: ") + reason);
        // Alerts may have been kept while the connection was held, so this early exit has to clear
        // them as well.
        dropDeferred();
        emit initFinished(false);
        return;
    }

    // Made once, so that a repeated init() does not connect the same signals twice.
    if (!m_serverWatcher) {
        m_serverWatcher = new QDBusServiceWatcher(kService, *m_bus,
                                                  QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &newOwner) {
                    // A new server knows nothing of the old one's ids.
                    for (AlertSlot &slot : m_alerts)
                        slot.shownId = 0;
                    // Only requestPermissions() reads this. Alerts are sent regardless, which lets
                    // D-Bus start a server on demand.
                    m_serverPresent = !newOwner.isEmpty();
                });
        // The slot is looked up by its signature at run time: renaming onNotificationClosed() or
        // changing its parameters breaks this without a compile error.
        m_bus->connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(onNotificationClosed(uint, uint)));
    }

    // Any answer from the server will do; an absent one without a .service file fails at once.
    m_initPending = true;
    auto *watcher =
        new QDBusPendingCallWatcher(m_bus->asyncCall(methodCall("GetServerInformation")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_initPending = false;
        const QDBusPendingReply<QString, QString, QString, QString> reply = *w;
        if (reply.isError()) {
            dropDeferred();
            logFailure(QStringLiteral("NotificationService init failed: ") +
                       describe(reply.error()));
            emit initFinished(false);
            return;
        }
        // Both flags must be settled before the replay below: scheduleOffWorkReminder() would keep
        // the end time again while pending, and ignore it while not initialised.
        m_initialized = true;
        m_serverPresent = true;
        // std::exchange empties each entry as it is taken. m_enabled needs no test here, because
        // setEnabled(false) has emptied the entries and alert() keeps none while switched off.
        for (int kind = 0; kind < AlertCount; ++kind) {
            if (const auto alert = std::exchange(m_deferredAlerts[kind], std::nullopt))
                show(Alert(kind), alert->first, alert->second);
        }
        if (m_deferredEndTime) {
            // Copied out first, since the call below takes a reference and the reset destroys the
            // stored string.
            const QString endTime = *m_deferredEndTime;
            m_deferredEndTime.reset();
            scheduleOffWorkReminder(endTime);
        }
        emit initFinished(true);
    });
}

void NotificationService::releaseConnection()
{
    m_connectionHeld = false;
    if (!m_initHeld)
        return;
    m_initHeld = false;
    // init() returns at once while this is set, so it has to be cleared before the call.
    m_initPending = false;
    init();
}

bool NotificationService::requestPermissions()
{
    // The protocol has no permission step: a server on the bus shows what it is sent.
    return m_initialized && m_serverPresent;
}

// Switching on only lifts the block: a reminder cancelled by switching off has to be scheduled
// again by the caller.
void NotificationService::setEnabled(bool on)
{
    m_enabled = on;
    if (on)
        return;
    dropDeferred();
    cancelReminder();
    ++m_generation;
    for (AlertSlot &slot : m_alerts) {
        // inFlight stays as it is, because the reply is still due and clears it. An alert asked
        // for after switching on again waits in the queue until then.
        slot.queued.reset();
        // A non-zero id comes from an answered Notify, so m_bus is set by the time
        // closeNotification() uses it.
        if (slot.shownId != 0)
            closeNotification(slot.shownId);
        slot.shownId = 0;
    }
}

void NotificationService::scheduleOffWorkReminder(const QString &endTime)
{
    if (m_initPending && m_enabled) {
        m_deferredEndTime = endTime;
        return;
    }
    if (!m_initialized || !m_enabled)
        return;

    // A new end time replaces the old reminder even when it yields none: the old one is wrong.
    cancelReminder();
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(endTime);
    if (!match.hasMatch())
        return;
    int hour = match.captured(1).toInt();
    int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return;
    // For "18:00" the minute becomes -30, then 30 with one hour borrowed, which gives 17:30.
    minute -= kLeadMinutes;
    if (minute < 0) {
        minute += 60;
        hour -= 1;
    }
    // An end time before 00:30 would put the reminder on the previous day: "00:20" becomes hour
    // -1, minute 50, and none is armed.
    if (hour < 0)
        return;

    // The time of day is kept beside the instant because checkOffWorkReminder() works out each
    // following day from it.
    m_reminderTime = QTime(hour, minute);
    m_nextReminder = nextInstanceOf(hour, minute);
    armReminderTimer();
    qCDebug(lcNotify).noquote()
        << QStringLiteral("Off-work reminder scheduled at %1:%2").arg(hour).arg(minute);
}

void NotificationService::checkOffWorkReminder()
{
    if (!m_nextReminder || !m_reminderTime)
        return;
    const QDateTime now = zoneNow();
    const QDateTime due = *m_nextReminder;
    if (now < due) {
        armReminderTimer();
        return;
    }
    // Woken long after the instant (a sleeping laptop): past the end of the day it is stale.
    if (now < due.addSecs(kLeadMinutes * 60)) {
        // A reminder due at 17:30 is still shown at 17:59, but no longer at 18:00.
        const TextTable &texts = table();
        show(OffWorkReminder, texts.text(QStringLiteral("appTitle")),
             TextTable::fillAll(texts.text(QStringLiteral("offWorkReminderBody")),
                                QStringLiteral("{n}"), QString::number(kLeadMinutes)));
    }
    QDateTime next = nextInstanceOf(m_reminderTime->hour(), m_reminderTime->minute());
    // nextInstanceOf() counts the present instant as today, so a check at exactly 17:30:00.000
    // gets the same due time back. Without this step the timer would fire again at once and repeat
    // the alert.
    if (next <= due)
        next = QDateTime(due.date().addDays(1), *m_reminderTime, m_zone);
    m_nextReminder = next;
    armReminderTimer();
}

void NotificationService::notifyGoalAchieved(double amount)
{
    const TextTable &texts = table();
    alert(GoalAlert, texts.text(QStringLiteral("goalAlertTitle")),
          TextTable::fillAll(texts.text(QStringLiteral("goalAlertBody")),
                             QStringLiteral("{amount}"),
                             LocaleProvider::moneyFormatIn(m_locale).money(amount, 2)));
}

void NotificationService::notifyAchievement(const QString &title, const QString &body)
{
    alert(AchievementAlert, title, body);
}

void NotificationService::notifyAway(int minutes)
{
    const TextTable &texts = table();
    alert(AwayAlert, texts.text(QStringLiteral("awayTitle")),
          TextTable::fillAll(texts.text(QStringLiteral("awayAlertBody")),
                             QStringLiteral("{minutes}"), QString::number(minutes)));
}

void NotificationService::notifyClockIn(const QTime &start, int minutesLeft)
{
    const TextTable &texts = table();
    const QString body =
        TextTable::fillAll(texts.text(QStringLiteral("clockInAlertBody")), QStringLiteral("{time}"),
                           start.toString(QStringLiteral("HH:mm")));
    alert(ClockInAlert, texts.text(QStringLiteral("clockInAlertTitle")),
          TextTable::fillAll(body, QStringLiteral("{minutes}"), QString::number(minutesLeft)));
}

void NotificationService::notifyClockOut(const QTime &end)
{
    const TextTable &texts = table();
    alert(ClockOutAlert, texts.text(QStringLiteral("clockOutAlertTitle")),
          TextTable::fillAll(texts.text(QStringLiteral("clockOutAlertBody")),
                             QStringLiteral("{time}"), end.toString(QStringLiteral("HH:mm"))));
}

void NotificationService::alert(Alert kind, const QString &title, const QString &body)
{
    if (!m_enabled)
        return;
    // Start-up unlocks achievements before the server has answered; they wait for it.
    if (m_initPending) {
        m_deferredAlerts[kind] = std::make_pair(title, body);
        return;
    }
    // Before init() has been called, or after it has failed, the alert is dropped.
    if (m_initialized)
        show(kind, title, body);
}

void NotificationService::dropDeferred()
{
    m_deferredEndTime.reset();
    for (auto &alert : m_deferredAlerts)
        alert.reset();
}

void NotificationService::onNotificationClosed(uint id, uint)
{
    bool known = false;
    for (AlertSlot &slot : m_alerts) {
        if (slot.shownId == id) {
            slot.shownId = 0;
            known = true;
        }
    }
    // The close may overtake the reply that tells us the id; keep it for that reply.
    if (!known) {
        m_closedEarly.append(id);
        // Ids that no reply will claim land here too, such as those of alerts closed by
        // setEnabled(false), whose slots are already cleared. The cap keeps them from piling up by
        // dropping the oldest.
        if (m_closedEarly.size() > 8)
            m_closedEarly.removeFirst();
    }
}

QDateTime NotificationService::zoneNow() const
{
    return m_clock->now().toTimeZone(m_zone);
}

// At 16:00, 17:30 yields today; at 17:31 it yields tomorrow. Tomorrow is built from the date and
// time in m_zone, not by adding 24 hours, so the wall time holds across a daylight saving change.
QDateTime NotificationService::nextInstanceOf(int hour, int minute) const
{
    const QDateTime now = zoneNow();
    const QDateTime today(now.date(), QTime(hour, minute), m_zone);
    // The same instant still counts as today.
    return today < now ? QDateTime(now.date().addDays(1), QTime(hour, minute), m_zone) : today;
}

void NotificationService::armReminderTimer()
{
    if (!m_nextReminder) {
        m_reminderTimer.stop();
        return;
    }
    // A reminder three hours off waits 60000 ms and is then checked again; one already past gives
    // 0 and fires on the next turn of the event loop. The upper bound also keeps the value within
    // int.
    const qint64 wait = qBound<qint64>(0, zoneNow().msecsTo(*m_nextReminder), kMaxTimerStepMs);
    m_reminderTimer.start(int(wait));
}

void NotificationService::cancelReminder()
{
    m_reminderTimer.stop();
    m_reminderTime.reset();
    m_nextReminder.reset();
}

void NotificationService::show(Alert kind, const QString &title, const QString &body)
{
    AlertSlot &slot = m_alerts[kind];
    // Until the server has told the first id, a second Notify would open a second alert.
    if (slot.inFlight) {
        // Overwrites what was queued: if A is in flight when B and C arrive, C follows A and B is
        // never sent.
        slot.queued = std::make_pair(title, body);
        return;
    }
    sendNotify(kind, title, body);
}

void NotificationService::sendNotify(Alert kind, const QString &title, const QString &body)
{
    AlertSlot &slot = m_alerts[kind];
    // An id of 0 in this call asks for a new alert, another id replaces that alert in place; the
    // closing -1 leaves the display time to the server.
    QDBusMessage message = methodCall(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // Typed exactly as susssasa{sv}i: servers reject a plain int where they expect a uint.
    // The app's name in the language current when it goes out, as the title and body are.
    message << table().text(QStringLiteral("appTitle")) << quint32(slot.shownId) << QString()
            << title << body << QStringList() << hints << qint32(-1);
    // onNotifyReply() clears this on errors too; otherwise later alerts of this kind would queue
    // for ever.
    slot.inFlight = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(message), this);
    // Captured by value, so that the reply is judged by the state at sending: sent under 0 and
    // answered after switching off, it meets 1.
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, kind, generation](QDBusPendingCallWatcher *w) {
                onNotifyReply(kind, generation, w);
            });
}

void NotificationService::onNotifyReply(Alert kind, quint64 generation,
                                        QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    AlertSlot &slot = m_alerts[kind];
    slot.inFlight = false;
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        // The slot keeps the id it had, and a queued alert is still tried below.
        logFailure(QString::fromLatin1(operationName(kind)) + QStringLiteral(" failed: ") +
                   describe(reply.error()));
    } else if (generation != m_generation) {
        // Switched off while the alert was on its way.
        closeNotification(reply.value());
    } else if (!m_closedEarly.removeOne(reply.value())) {
        // Reached only if no early close was noted for this id; removeOne() also takes a matching
        // id off the list.
        slot.shownId = reply.value();
    }
    if (slot.queued) {
        // This copies the pair, since sendNotify() takes references and the reset destroys the
        // stored one.
        const auto [title, body] = *slot.queued;
        slot.queued.reset();
        sendNotify(kind, title, body);
    }
}

void NotificationService::closeNotification(quint32 id)
{
    // Fire and forget: an alert the user has already dismissed answers with an error.
    QDBusMessage message = methodCall(QStringLiteral("CloseNotification"));
    message << id;
    m_bus->send(message);
}
