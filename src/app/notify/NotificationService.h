#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QTimer>

#include <array>
#include <optional>

class Clock;
class LocaleProvider;
class TextTable;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// Desktop notifications: the off-work reminder, the goal alert, achievement alerts, the
// question after an absence and the alarm screen's clock-in and clock-out reminders (timed in
// session/ClockReminders), shown by the freedesktop notification server on the session bus. The
// reminder is timed here, on the user's own clock (the system's named zone, so daylight saving is
// followed). The texts are taken from the current language when an alert goes out. Never throws and
// never blocks the UI; failures are logged as "<operation> failed: ...". Methods are virtual so
// that tests of callers can record them.
class NotificationService : public QObject {
    Q_OBJECT
public:
    // Uses the session bus, connected on init().
    explicit NotificationService(Clock *clock, QObject *parent = nullptr);
    // Uses the given bus instead (tests run their own).
    NotificationService(Clock *clock, const QDBusConnection &bus, QObject *parent = nullptr);
    ~NotificationService() override;

    // Asks the notification server for its identity without waiting; initFinished() tells the
    // outcome. A reminder scheduled meanwhile is applied once the server has answered.
    virtual void init();
    // Until releaseConnection(), init() only marks itself pending (a reminder waits as it does
    // for the server's answer) and leaves the bus alone: the first frame need not wait for it.
    void holdConnection() { m_connectionHeld = true; }
    void releaseConnection();
    // True when initialised and the notification server is on the bus; never waits.
    virtual bool requestPermissions();
    virtual void setEnabled(bool on);
    virtual void scheduleOffWorkReminder(const QString &endTime);
    virtual void notifyGoalAchieved(double amount);
    virtual void notifyAchievement(const QString &title, const QString &body);
    // The user came back to a hidden window: the question about their absence waits there.
    virtual void notifyAway(int minutes);
    // The alarm screen's reminders: work starts at start, minutesLeft from now; work ended at
    // end and the user is still clocked in.
    virtual void notifyClockIn(const QTime &start, int minutesLeft);
    virtual void notifyClockOut(const QTime &end);

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // The language of the reminder and the goal alert, read when each goes out. Without one
    // they are in Chinese.
    void setLocale(const LocaleProvider *locale) { m_locale = locale; }

    // The zone reminders are timed in, instead of the system's: takes effect on the next
    // init(). When the zone database lacks it, the system's zone stands in.
    void setTimeZoneId(const QByteArray &ianaId);
    // The system's zone by its name; a fixed offset of the current local time when the zone
    // database does not know it.
    [[nodiscard]] static QTimeZone systemZone();
    [[nodiscard]] QTimeZone timeZone() const { return m_zone; }

    // When the off-work reminder shows next, in the scheduling zone; empty when none is armed.
    [[nodiscard]] std::optional<QDateTime> nextReminder() const { return m_nextReminder; }
    // Shows the reminder if its instant has come and arms the next day's. The reminder's timer
    // calls it; tests call it after moving their clock.
    void checkOffWorkReminder();

signals:
    void initFinished(bool ok);

private slots:
    void onNotificationClosed(uint id, uint reason);

private:
    enum Alert {
        OffWorkReminder,
        GoalAlert,
        AchievementAlert,
        AwayAlert,
        ClockInAlert,
        ClockOutAlert,
        AlertCount
    };
    struct AlertSlot {
        quint32 shownId = 0; // the server's id while shown, passed as replaces_id
        bool inFlight = false;
        std::optional<std::pair<QString, QString>> queued; // newest title and body while in flight
    };

    [[nodiscard]] QDateTime zoneNow() const;
    [[nodiscard]] QDateTime nextInstanceOf(int hour, int minute) const;
    void armReminderTimer();
    void cancelReminder();
    void show(Alert kind, const QString &title, const QString &body);
    void sendNotify(Alert kind, const QString &title, const QString &body);
    void onNotifyReply(Alert kind, quint64 generation, QDBusPendingCallWatcher *watcher);
    void closeNotification(quint32 id);
    // Shows the alert when ready, or keeps it while init() is under way.
    void alert(Alert kind, const QString &title, const QString &body);
    void dropDeferred();
    [[nodiscard]] const TextTable &table() const;

protected:
    Clock *m_clock;
    bool m_initialized = false;
    bool m_enabled = true;

private:
    std::optional<QDBusConnection> m_bus;
    QDBusServiceWatcher *m_serverWatcher = nullptr;
    bool m_initPending = false;
    bool m_connectionHeld = false;
    bool m_initHeld = false; // init() came while the connection was held
    bool m_serverPresent = false;
    std::optional<QString> m_deferredEndTime;
    // Alerts asked for while init() waits for the bus or the server: the newest of each kind.
    std::array<std::optional<std::pair<QString, QString>>, AlertCount> m_deferredAlerts;
    const LocaleProvider *m_locale = nullptr;
    QByteArray m_zoneId; // empty: the system's
    QTimeZone m_zone = systemZone();
    std::array<AlertSlot, AlertCount> m_alerts;
    QList<quint32> m_closedEarly; // closed before their Notify reply came in
    quint64 m_generation = 0;     // bumped when switched off: replies of older requests are closed
    QTimer m_reminderTimer;
    std::optional<QTime> m_reminderTime;
    std::optional<QDateTime> m_nextReminder;
};
