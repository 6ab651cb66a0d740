#pragma once

#include "achievements/GamificationService.h"
#include "session/ConfigModel.h"
#include "session/WorkStatsModel.h"
#include "session/WorkStatus.h"
#include "storage/StorageService.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AnalyticsService;
class Clock;
class LocaleProvider;
class NotificationService;
class PreferenceStore;
class Ticker;
class QQmlEngine;
class QJSEngine;

// The session engine and daily ledger: status machine, one-second tick, catch-up,
// day roll-over, start-up loading, clock-out, goal and preferences.
// One `changed` signal is the "notify listeners" of every field.
class AppProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Raw state for views; every shown text is derived in C++ elsewhere.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool isSlacking READ isSlacking NOTIFY changed)
    Q_PROPERTY(bool privacyMode READ privacyMode NOTIFY changed)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(double weeklyEarnings READ weeklyEarnings NOTIFY changed)
    Q_PROPERTY(QString databasePath READ databasePath CONSTANT)

public:
    struct Deps {
        Clock *clock = nullptr;
        Ticker *ticker = nullptr;
        PreferenceStore *prefs = nullptr;
        QString databasePath;
        LocaleProvider *locale = nullptr;             // language of start-up alerts
        NotificationService *notifications = nullptr; // default: NotificationService::instance()
        AnalyticsService *analytics = nullptr;        // default: AnalyticsService::instance()
    };

    // Runs the start-up loading before returning (local storage only).
    explicit AppProvider(const Deps &deps, QObject *parent = nullptr);
    ~AppProvider() override;

    // --- state ---
    [[nodiscard]] const std::optional<ConfigModel> &config() const { return m_config; }
    [[nodiscard]] const std::optional<WorkStatsModel> &stats() const { return m_stats; }
    [[nodiscard]] WorkStatus status() const { return m_status; }
    [[nodiscard]] bool isIdle() const { return m_status == WorkStatus::idle; }
    [[nodiscard]] bool isWorking() const { return m_status == WorkStatus::working; }
    [[nodiscard]] bool isSlacking() const { return m_status == WorkStatus::slacking; }
    [[nodiscard]] std::optional<double> dailyGoal() const { return m_dailyGoal; }
    [[nodiscard]] int streak() const { return m_streak; }
    [[nodiscard]] QStringList newlyUnlocked() const { return m_newlyUnlocked; }
    [[nodiscard]] bool privacyMode() const { return m_privacyMode; }
    [[nodiscard]] bool notificationsEnabled() const { return m_notificationsEnabled; }
    // Monday up to the day before the figures' day, plus that day's earnings: the live
    // figure, or after a clock-out the day's stored row.
    [[nodiscard]] double weeklyEarnings() const;
    [[nodiscard]] GamificationService &gamification() { return m_gamification; }
    [[nodiscard]] StorageService &storage() { return m_storage; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // Empty unless the start-up loading failed; then a user-facing text with the db path.
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] Clock *clock() const { return m_deps.clock; }
    [[nodiscard]] QString databasePath() const { return m_deps.databasePath; }
    // The calendar day the figures belong to (invalid until loaded).
    [[nodiscard]] QDate currentSessionDate() const { return m_currentSessionDate; }

    // --- operations (screens) ---
    Q_INVOKABLE void startWork();
    Q_INVOKABLE void startFishing();
    Q_INVOKABLE void resumeWork();
    Q_INVOKABLE void ensureToday();
    Q_INVOKABLE void saveProgress();
    Q_INVOKABLE void onAppResumed();
    Q_INVOKABLE void finishWork();
    void setDailyGoal(std::optional<double> goal);
    Q_INVOKABLE void setPrivacyMode(bool on);
    Q_INVOKABLE void setNotificationsEnabled(bool on);
    void saveConfig(const ConfigModel &config);
    void dispose();

    // --- ledger ---
    // Writes the day's figures (never smaller than the stored row) and, while a session
    // runs, marks the session row as complete up to the last counted second.
    void saveCurrentDailyRecord();
    // Adds the whole seconds since the last counted one (a sleep, a restart).
    void catchUp();

    static void setQmlInstance(AppProvider *instance);
    static AppProvider *create(QQmlEngine *, QJSEngine *);

signals:
    void changed();

private:
    void onTick();
    void initializeData();
    [[nodiscard]] WorkStatsModel loadDailyRecord();
    void restoreSession();
    void loadGoal();
    void loadPrivacyAndNotifyPrefs();
    void refreshWeeklyEarnings();
    void notifyUnlocked();
    void startTimer();
    void stopTimer();
    void resetSession();
    void beginStatus(WorkStatus status);
    void persistSession();
    bool writeDayRecord();
    void track(const QString &name, const OrderedMap &data);
    [[nodiscard]] const WorkStatsModel *dayFigures() const;
    [[nodiscard]] bool isRunning() const { return m_status != WorkStatus::idle; }
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QDateTime dayStart() const { return QDateTime(m_currentSessionDate, {0, 0}); }
    // Runs a storage step of an operation; a failure is logged and the figures in memory kept.
    template <typename F> bool guarded(const char *operation, F &&step);

    Deps m_deps;
    StorageService m_storage;
    GamificationService m_gamification;
    std::optional<ConfigModel> m_config;
    std::optional<WorkStatsModel> m_stats;
    WorkStatus m_status = WorkStatus::idle;
    std::optional<QDateTime> m_startTime;
    std::optional<QDateTime> m_lastTick;
    // The instant up to which the stored day row holds every second of the running status:
    // the session row's start, from which a restart catches up.
    std::optional<QDateTime> m_storedUpTo;
    QDate m_currentSessionDate;
    // The day's figures differ from its stored row.
    bool m_unsaved = false;
    // After a clock-out the figures show zero; the day's totals wait here for the next
    // session of the same day and for every save of the day.
    std::optional<WorkStatsModel> m_closedDay;
    std::optional<double> m_dailyGoal;
    bool m_goalAchieved = false;
    int m_streak = 0;
    QStringList m_newlyUnlocked;
    bool m_privacyMode = false;
    bool m_notificationsEnabled = true;
    double m_weekBefore = 0.0;                 // stored earnings of the week before today
    std::optional<double> m_storedTodayEarned; // today's stored earnings, if any
    bool m_loaded = false;
    QString m_loadError;
};
