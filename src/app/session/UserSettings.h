#pragma once

#include <QDate>
#include <QList>
#include <QObject>

#include <optional>

class AnalyticsService;
class NotificationService;
class PreferenceStore;

// The user's own choices kept in the preference store: privacy mode, notifications, the
// daily earnings goal and closing to the tray. One change signal per property; a setter that
// changes nothing writes, reports and emits nothing.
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

public:
    struct Deps {
        PreferenceStore *prefs = nullptr;
        NotificationService *notifications = nullptr; // told when alerts are switched
        AnalyticsService *analytics = nullptr;        // "privacy_toggle", "notifications_toggle"
    };

    explicit UserSettings(const Deps &deps, QObject *parent = nullptr);

    // Reads the goal and the switches (absent: no goal, privacy off, notifications on, close
    // to the tray on, away after 10 minutes)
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

    void setPrivacyMode(bool on);
    void setNotificationsEnabled(bool on);
    void setCloseToTray(bool on);
    // One of awayChoices(); any other value is ignored.
    void setAwayMinutes(int minutes);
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
    // The user set (or cleared) the goal, whether or not its value changed.
    void dailyGoalSet();

private:
    void track(const QString &name, bool enabled);

    Deps m_deps;
    bool m_privacyMode = false;
    bool m_notificationsEnabled = true;
    std::optional<double> m_dailyGoal;
    bool m_closeToTray = true;
    int m_awayMinutes = kDefaultAwayMinutes;
};
