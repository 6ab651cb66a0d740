#pragma once

#include "session/DailyLedger.h"
#include "session/WorkStatsModel.h"
#include "session/WorkStatus.h"
#include "storage/ConfigIssue.h"
#include "storage/ConfigModel.h"
#include "storage/DatabaseFailure.h"
#include "storage/DayInterval.h"
#include "storage/IntervalStore.h"
#include "storage/StorageService.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class AnalyticsService;
class Clock;
class IdleMonitor;
class LedgerBackups;
class NotificationService;
class Ticker;
class UserSettings;

// The session engine: status machine, one-second tick, catch-up, day roll-over, start-up
// loading and clock-out. The record database is the root's, opened here by load(); the engine
// writes the day's row and the session row together, and reads the day's stored figures and
// the week through its DailyLedger. The goal and the switches live in UserSettings;
// achievements follow its checkInDue and goalReached.
// `changed` is the "notify listeners" of the engine's own state (status, figures,
// configuration), once per second while a session runs (at the slower beat while resting).
//
// Time is counted on the clock's boot clock, which the wall clock's changes do not move and
// which counts suspend: each beat adds the whole seconds since the last counted instant, so a
// fraction left over is kept and a gap (a sleep, a stalled loop) is counted, never swallowed.
// A gap never runs past the end of the figures' day. While a session runs, today's row and
// the session row are saved together every 30 s; the session row holds the instant up to
// which the row is complete, as the wall clock reads it at the save, with its UTC offset, its
// boot and that boot's clock, so that a restart in the same boot measures the gap on the boot
// clock and after a reboot in UTC from the last save (a wall-clock change while running is
// never counted). A ledger written by a newer version is read, never written: nothing counts.
class AppProvider : public QObject {
    Q_OBJECT

    // Raw state for views; every shown text is derived in C++ elsewhere.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool isSlacking READ isSlacking NOTIFY changed)
    Q_PROPERTY(QString databasePath READ databasePath CONSTANT)
    // The ledger could be read but not written: figures are shown, nothing is saved.
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY changed)
    // The ledger was written by a newer version (its version, else 0): opened read-only,
    // and no session starts or resumes.
    Q_PROPERTY(int newerVersion READ newerVersion NOTIFY changed)
    // The stored configuration holds values that cannot be used: no session starts until a
    // valid one has been saved.
    Q_PROPERTY(bool configUsable READ isConfigUsable NOTIFY changed)
    // Whether this desktop can tell that the user left (an idle source answers; it may say so
    // only once the desktop has answered it).
    Q_PROPERTY(bool awayDetectionAvailable READ isAwayDetectionAvailable NOTIFY
                   awayDetectionAvailableChanged)
    // The last save failed (the disk is full, the file cannot be written): the figures go on
    // in memory, and the next good save writes them.
    Q_PROPERTY(bool saveFailing READ isSaveFailing NOTIFY saveFailureChanged)
    // The user came back from an absence: the question what it was waits for an answer.
    Q_PROPERTY(bool awayAsked READ isAwayAsked NOTIFY awayChanged)
    Q_PROPERTY(QDateTime awaySince READ awaySince NOTIFY awayChanged)
    Q_PROPERTY(int awayMinutes READ awayMinutes NOTIFY awayChanged)
    Q_PROPERTY(AppProvider::AwayReason awayReason READ awayReason NOTIFY awayChanged)

public:
    // What the time away was, as the user answers on return.
    enum class AwayAnswer { work, slacking, clockOut };
    Q_ENUM(AwayAnswer)
    // What the absence was: no input, a locked screen, the app closed, the computer asleep, or
    // a session still running when its day ended (a forgotten clock-out: clockOut then ends the
    // day at its configured end, and slacking is not offered).
    enum class AwayReason { idle, lock, closed, asleep, forgotten };
    Q_ENUM(AwayReason)

    struct Deps {
        Clock *clock = nullptr;
        Ticker *ticker = nullptr;
        StorageService *storage = nullptr; // the record database, shared with the history
        UserSettings *settings = nullptr;
        NotificationService *notifications = nullptr; // start-up and off-work reminder
        AnalyticsService *analytics = nullptr;
        IdleMonitor *idle = nullptr;      // when the user leaves and returns; none: never asked
        LedgerBackups *backups = nullptr; // a copy of the ledger once a day; none: no copies
    };

    // While a session runs, today's row and the session row are saved this often.
    static constexpr qint64 kSaveIntervalMs = 30'000;
    // A lock counts as leaving at once, whatever the setting; one shorter than this is not
    // worth a question.
    static constexpr qint64 kShortestLockMs = 60'000;
    // The beat: every second, and slower while no window shows the figures (setResting).
    static constexpr int kBeatMs = 1'000;
    // Two beats to a save. Each beat wakes two threads (the beat, the tray's tooltip on the
    // bus): at 15 s a day in the tray costs under 10 ms of CPU a minute.
    static constexpr int kRestingBeatMs = 15'000;
    // A wall clock that moved this much more than the boot clock was set: the running stretch
    // ends and a new one begins at the clock's new reading.
    static constexpr qint64 kClockSlackMs = 2'000;

    explicit AppProvider(const Deps &deps, QObject *parent = nullptr);
    ~AppProvider() override;

    // The start-up loading (local storage only); runs once, after the listeners are wired.
    void load();
    // Stops the session and lets go of the ledger, so that the recovery screen can move it.
    void close();
    // Loads the ledger again as at a start: the recovery screen has put a backup or a new file
    // in its place.
    void reopen();

    // --- state ---
    [[nodiscard]] const std::optional<ConfigModel> &config() const { return m_config; }
    // What the loaded configuration holds that cannot be used; empty once a valid one is saved.
    [[nodiscard]] const QList<ConfigIssue> &configIssues() const { return m_configIssues; }
    [[nodiscard]] bool isConfigUsable() const { return m_configIssues.isEmpty(); }
    // False until the user saves a configuration: the figures use the example one.
    [[nodiscard]] bool isConfigStored() const { return m_configStored; }
    [[nodiscard]] const std::optional<WorkStatsModel> &stats() const { return m_stats; }
    // Today's own figures as they stand: the live ones, or the day's after a clock-out.
    [[nodiscard]] const WorkStatsModel *todayFigures() const { return dayFigures(); }
    [[nodiscard]] WorkStatus status() const { return m_status; }
    // When today's last stretch ended, while nothing runs; invalid before the first.
    [[nodiscard]] QDateTime clockedOutAt() const;
    [[nodiscard]] bool isIdle() const { return m_status == WorkStatus::idle; }
    [[nodiscard]] bool isWorking() const { return m_status == WorkStatus::working; }
    [[nodiscard]] bool isSlacking() const { return m_status == WorkStatus::slacking; }
    [[nodiscard]] DailyLedger &ledger() { return m_ledger; }
    [[nodiscard]] IntervalStore &intervals() { return m_intervals; }
    // The running status's stretch as counted so far (none while idle).
    [[nodiscard]] std::optional<DayInterval> openStretch() const;
    [[nodiscard]] const DailyLedger &ledger() const { return m_ledger; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    [[nodiscard]] int newerVersion() const { return m_newerVersion; }
    // What made the ledger unusable, if anything did: the start-up loading failed, or the file
    // turned out damaged while the app ran (then nothing more is written). The recovery
    // screen shows it.
    [[nodiscard]] const DatabaseFailure &loadFailure() const { return m_loadFailure; }
    [[nodiscard]] bool isSaveFailing() const { return m_saveFailure.has_value(); }
    // Why the last save failed, while it does.
    [[nodiscard]] std::optional<StorageError::Kind> saveFailure() const { return m_saveFailure; }
    [[nodiscard]] Clock *clock() const { return m_deps.clock; }
    [[nodiscard]] QString databasePath() const { return m_storage.databasePath(); }
    // The calendar day the figures belong to (invalid until loaded).
    [[nodiscard]] QDate currentSessionDate() const { return m_currentSessionDate; }
    [[nodiscard]] bool isAwayDetectionAvailable() const;
    [[nodiscard]] bool isAwayAsked() const { return m_away && m_away->returnedBootMs; }
    // When the user left, on the wall clock as it reads now (invalid when nobody is away).
    [[nodiscard]] QDateTime awaySince() const;
    // Whole minutes from leaving to the return (a forgotten clock-out: to the last second
    // counted that day).
    [[nodiscard]] int awayMinutes() const;
    // A forgotten clock-out: the day's last counted instant (invalid otherwise).
    [[nodiscard]] QDateTime awayUntil() const;
    [[nodiscard]] AwayReason awayReason() const
    {
        return m_away ? m_away->reason : AwayReason::idle;
    }

    // No window shows the figures (the window is in the tray or minimised): the session
    // beats every kRestingBeatMs instead of every second, and on time for the daily goal.
    // Each beat counts the whole seconds since the last, so the figures, the saves and a
    // restart are the same; only the listeners (the tray's tooltip) hear less often. Ending
    // the rest counts up to now at once.
    void setResting(bool resting);
    [[nodiscard]] bool isResting() const { return m_resting; }

    // --- operations (screens) ---
    Q_INVOKABLE void startWork();
    Q_INVOKABLE void startFishing();
    Q_INVOKABLE void resumeWork();
    Q_INVOKABLE void ensureToday();
    Q_INVOKABLE void saveProgress();
    Q_INVOKABLE void onAppResumed();
    Q_INVOKABLE void finishWork();
    // Settles the absence asked about, each answer in one transaction on the day's row and
    // the session row: work keeps the figures; slacking moves the working seconds since
    // leaving to slacking (the money stays); clockOut takes the seconds since leaving off the
    // day and its money and clocks out. An absence whose day has rolled over changes that
    // day's stored row.
    Q_INVOKABLE void answerAway(AppProvider::AwayAnswer answer);
    // Replaces the stored configuration; true only when the row was written (then it is the
    // one in effect). Nothing changes when it was not.
    bool saveConfig(const ConfigModel &config);
    // Today's figures and running stretch read again after a change of the day's stretches
    // (an edit); the caller saved before the change. Throws StorageError.
    void reloadToday();
    // The running stretch starts at startMs instead (an edit): the seconds it gains or loses
    // count at its rate, in the day's figures too. False when no session runs.
    bool moveRunningStart(qint64 startMs);
    void dispose();

    // --- ledger ---
    // Writes the day's figures (never smaller than the stored row) and, while a session
    // runs, the session row as complete up to the last counted second, in one transaction.
    void saveCurrentDailyRecord();
    // Adds the whole seconds since the last counted one (a sleep, a restart).
    void catchUp();

signals:
    void changed();
    // The start-up loading reached the day's check-in: now, the figures' day and the
    // month's whole slacking time so far.
    void checkInDue(const QDateTime &now, const QDate &day, qint64 monthFishSeconds);
    // Today's earnings reached the daily goal (once until the goal is set again).
    void goalReached(double earnings);
    void awayChanged();
    void awayDetectionAvailableChanged();
    void saveFailureChanged();
    // The file turned out damaged while the app ran; nothing more is written to it.
    void ledgerUnusable();
    // The user is back and the question is put (also again after a restart).
    void awayQuestionPut();

private:
    // A moment on both clocks: the boot clock, and the wall clock in UTC milliseconds.
    struct Instant {
        qint64 bootMs = 0;
        qint64 wallMs = 0;
    };

    // Who left, when and what was counted since, until the answer.
    struct Away {
        qint64 leftBootMs = 0;  // on this boot's clock
        QDate day;              // the day the absence belongs to
        qint64 workSeconds = 0; // counted since leaving on that day, per status
        qint64 fishSeconds = 0;
        bool byLock = false;
        AwayReason reason = AwayReason::idle;
        std::optional<qint64> returnedBootMs; // set once the question is put
        std::optional<qint64> untilWallMs; // a forgotten clock-out: the day's last counted instant
        // The wall-clock instant itself where it is known exactly (a forgotten clock-out's
        // configured end, the last save before the app was closed). Read back from the boot
        // clock it could come out a millisecond off (two clocks read one after the other),
        // enough to show 17:59 or to move a second across the cut.
        std::optional<qint64> leftWallMs;
    };

    void onTick();
    void onIdle(qint64 idleForMs);
    void onActive();
    void onLockedChanged(bool locked);
    void onAwayMinutesChanged();
    // Notes that the user left at leftBootMs (the first moment stands until the answer).
    void markAway(qint64 leftBootMs, bool byLock);
    // The user is back: asks when the absence was long enough, else forgets it.
    void markReturned(qint64 bootNow);
    void forgetAway(const char *operation);
    // The beats stopped for at least the away threshold (the computer slept, the app was
    // frozen): the time since the last count is an absence asked about.
    void noteSleep(qint64 bootNow);
    // Puts the question whether day's session, still running when the day ended at untilWallMs,
    // should have ended at the configured end; kept in the preferences until answered.
    void askForgottenClockOut(const QDate &day, qint64 untilWallMs);
    // The configured end of day on the wall clock, UTC milliseconds (none without a config).
    [[nodiscard]] std::optional<qint64> configuredEndMs(const QDate &day) const;
    // The whole seconds counted in the running status from leftBootMs up to the last count.
    [[nodiscard]] qint64 countedSince(qint64 leftBootMs) const;
    // Applies an answer to a day whose session has ended: its stored row, one transaction.
    void answerOnStoredDay(const Away &away, AwayAnswer answer);
    // What a day's stretches after leaving become (slacking), or that they come off (clock
    // out), with the day's row in one transaction; false when it failed.
    bool reshapeDay(const QDate &day, qint64 leftMs, AwayAnswer answer);
    // The monitor watches while a session runs or an absence is not over (0: not at all).
    void updateIdleThreshold();
    [[nodiscard]] WorkStatsModel loadDailyRecord();
    void restoreSession();
    void onNotificationsSwitched();
    void startTimer();
    void stopTimer();
    // The time to the next beat: a second, or while resting the slower beat, shortened so
    // that the beat which reaches the daily goal is not late.
    [[nodiscard]] int beatIntervalMs() const;
    void resetSession();
    void beginStatus(WorkStatus status);
    // Counts the whole seconds from the last counted instant up to bootNow; returns them.
    qint64 countUpTo(qint64 bootNow);
    // The stretch's end offset, read for its end (the beats leave it behind).
    static void settleEnd(DayInterval &stretch);
    // Writes the day's figures if they moved, and changes the session row, in one transaction;
    // false (and a warning naming operation) when it failed.
    bool commit(const char *operation, StorageService::SessionChange session);
    [[nodiscard]] StorageService::SessionChange sessionChange() const;
    [[nodiscard]] SessionRecord sessionRow() const;
    void setDay(const QDate &day);
    // A new stretch of the running status from the counted instant.
    void openNewStretch();
    void readClockedOut();
    void track(const QString &name, const OrderedMap &data);
    // Hands today's earnings to the ledger's week, then notifies listeners.
    void publish();
    [[nodiscard]] const WorkStatsModel *dayFigures() const;
    [[nodiscard]] bool isRunning() const { return m_status != WorkStatus::idle; }
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] Instant instantNow() const;
    // The wall-clock instant, as the wall clock reads now, of a moment on the boot clock.
    [[nodiscard]] qint64 wallAt(qint64 bootMs) const;
    // When the user left, on the wall clock.
    [[nodiscard]] qint64 leftWallMs(const Away &away) const;
    // Runs a storage step of an operation; a failure is logged (and handed to failure when
    // given) and the figures in memory kept.
    template <typename F>
    bool guarded(const char *operation, F &&step, StorageError *failure = nullptr);
    // A save went through (no failure) or failed: the notice of failing saves follows; a
    // damaged file stops every write.
    void noteSave(const StorageError *failure);
    // After the day's first good save: its backup, once.
    void backUp();

    Deps m_deps;
    StorageService &m_storage;
    DailyLedger m_ledger;
    IntervalStore m_intervals;
    // The running status's stretch, and those ended since the last save (written with it).
    std::optional<DayInterval> m_open;
    QList<DayInterval> m_unwritten;
    std::optional<ConfigModel> m_config;
    QList<ConfigIssue> m_configIssues;
    bool m_configStored = false;
    std::optional<WorkStatsModel> m_stats;
    WorkStatus m_status = WorkStatus::idle;
    // The running status's seconds are counted up to here, on the boot clock; its wall-clock
    // instant is read when needed (wallAt), so that it follows changes of the wall clock.
    std::optional<qint64> m_counted;
    // The boot clock at the last save of a running session, for the periodic save.
    qint64 m_savedAtBootMs = 0;
    QDate m_currentSessionDate;
    qint64 m_dayEndMs = 0; // local midnight after m_currentSessionDate, UTC milliseconds
    // The day's figures differ from its stored row.
    bool m_unsaved = false;
    // Today was clocked out in this run: its figures are the day's totals.
    bool m_clockedOut = false;
    // The end of today's last stretch while nothing runs (wall ms).
    std::optional<qint64> m_clockedOutMs;
    bool m_goalAchieved = false;
    bool m_loadingSettings = false;
    bool m_loadStarted = false;
    bool m_loaded = false;
    bool m_readOnly = false;
    int m_newerVersion = 0;
    DatabaseFailure m_loadFailure;
    std::optional<StorageError::Kind> m_saveFailure;
    QDate m_backedUp; // the day whose backup was made (or tried) in this run
    std::optional<Away> m_away;
    // When the running status began, or the session was resumed: nobody left before it.
    qint64 m_statusBeganBootMs = 0;
    bool m_screenLocked = false;
    qint64 m_idleThresholdMs = -1; // as last handed to the monitor
    bool m_resting = false;
};
