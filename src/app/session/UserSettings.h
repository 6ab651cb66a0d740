#pragma once

#include <QDate>
#include <QList>
#include <QObject>

#include <optional>

class AnalyticsService;
class LocaleProvider;
class NotificationService;
class PreferenceStore;

// The user's own choices kept in the preference store: privacy mode, notifications, the
// daily earnings goal, closing to the tray and the alarm screen's reminders. One change signal
// per property; a setter that changes nothing writes, reports and emits nothing.
class UserSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool privacyMode READ privacyMode WRITE setPrivacyMode NOTIFY privacyModeChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled
                   NOTIFY notificationsEnabledChanged)
    Q_PROPERTY(bool hasDailyGoal READ hasDailyGoal NOTIFY dailyGoalChanged)
    // Closing the window keeps the app in the desktop's tray (only where there is one).
    Q_PROPERTY(bool closeToTray READ closeToTray WRITE setCloseToTray NOTIFY closeToTrayChanged)
    // Minutes without input after which the user counts as away (0: off).
    Q_PROPERTY(int awayMinutes READ awayMinutes WRITE setAwayMinutes NOTIFY awayMinutesChanged)
    // The alarm screen's reminders, and the days of the week they ring on (1 = Monday).
    Q_PROPERTY(bool clockInReminder READ clockInReminder WRITE setClockInReminder NOTIFY
                   clockInReminderChanged)
    Q_PROPERTY(bool clockOutReminder READ clockOutReminder WRITE setClockOutReminder NOTIFY
                   clockOutReminderChanged)
    Q_PROPERTY(
        QList<int> reminderDays READ reminderDays WRITE setReminderDays NOTIFY reminderDaysChanged)

public:
    struct Deps {
        PreferenceStore *prefs = nullptr;
        NotificationService *notifications = nullptr; // told when alerts are switched
        AnalyticsService *analytics = nullptr;        // "privacy_toggle", "notifications_toggle"
    };

    explicit UserSettings(const Deps &deps, QObject *parent = nullptr);

    // Reads the goal and the switches (absent: no goal, privacy off, notifications on, close
    // to the tray on, away after 10 minutes, both reminders off on Monday to Friday)
    // and hands the notification switch to the notification service.
    void load();

    [[nodiscard]] bool privacyMode() const { return m_privacyMode; }
    [[nodiscard]] bool notificationsEnabled() const { return m_notificationsEnabled; }
    [[nodiscard]] std::optional<double> dailyGoal() const { return m_dailyGoal; }
    [[nodiscard]] bool hasDailyGoal() const { return m_dailyGoal.has_value(); }
    [[nodiscard]] bool closeToTray() const { return m_closeToTray; }
    [[nodiscard]] int awayMinutes() const { return m_awayMinutes; }
    // The choices offered, off first.
    [[nodiscard]] static QList<int> awayChoices() { return {0, 5, 10, 15, 30, 60}; }
    static constexpr int kDefaultAwayMinutes = 10;
    [[nodiscard]] bool clockInReminder() const { return m_clockInReminder; }
    [[nodiscard]] bool clockOutReminder() const { return m_clockOutReminder; }
    // Ascending, each day once.
    [[nodiscard]] QList<int> reminderDays() const { return m_reminderDays; }
    [[nodiscard]] bool isReminderDay(int isoDay) const { return m_reminderDays.contains(isoDay); }

    void setPrivacyMode(bool on);
    // From now on privacy mode hides every amount that locale writes.
    void hideAmountsIn(LocaleProvider *locale);
    void setNotificationsEnabled(bool on);
    void setCloseToTray(bool on);
    // One of awayChoices(); any other value is ignored.
    void setAwayMinutes(int minutes);
    void setClockInReminder(bool on);
    void setClockOutReminder(bool on);
    // Days outside 1 to 7 are dropped; the order does not matter.
    void setReminderDays(const QList<int> &days);
    // The day whose forgotten clock-out is asked about until answered (none: invalid).
    [[nodiscard]] QDate forgottenClockOutDay() const;
    void setForgottenClockOutDay(const QDate &day);
    // Stores the goal, or removes it when unset. Every call, also one that keeps the goal,
    // lets the goal be reached (and announced) again: see dailyGoalSet.
    void setDailyGoal(std::optional<double> goal);

signals:
    void privacyModeChanged();
    void notificationsEnabledChanged();
    void dailyGoalChanged();
    void closeToTrayChanged();
    void awayMinutesChanged();
    void clockInReminderChanged();
    void clockOutReminderChanged();
    void reminderDaysChanged();
    // The user set (or cleared) the goal, whether or not its value changed.
    void dailyGoalSet();

private:
    void track(const QString &name, bool enabled);
    // Logs a preference that could not be stored (the setting still holds for this run).
    void noteWritten(bool written, const char *operation) const;

    Deps m_deps;
    bool m_privacyMode = false;
    bool m_notificationsEnabled = true;
    std::optional<double> m_dailyGoal;
    bool m_closeToTray = true;
    int m_awayMinutes = kDefaultAwayMinutes;
    bool m_clockInReminder = false;
    bool m_clockOutReminder = false;
    QList<int> m_reminderDays{1, 2, 3, 4, 5};
};
