#pragma once

#include "core/Money.h"
#include "storage/ConfigIssue.h"
#include "storage/ConfigModel.h"
#include "storage/DayInterval.h"
#include "storage/DayRecord.h"
#include "storage/LedgerSchema.h"
#include "storage/MonthSummary.h"
#include "storage/SessionRecord.h"
#include "storage/StorageError.h"
#include "storage/StoredDay.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The record database (quillo.db): configuration, the running session, one row per day.
// Synchronous: SQLite on a local file answers in microseconds. Every operation throws
// StorageError on failure (see StorageError.h); all but init() throw when init() has not
// run on this instance. All instances that open the same path share one connection.
class StorageService {
public:
    static constexpr int kSchemaVersion = LedgerSchema::kVersion;

    explicit StorageService(QString databasePath);
    ~StorageService();

    // Loads the driver the database is opened with, once for the process; any thread (start-up
    // does it ahead of init()).
    static void loadDriver();

    // Opens the file. Nothing is written before it is known to be ours (or new) and whole:
    // a file with a journal waiting is recognised on a private copy, brought to its last
    // committed state first; another program's file, or one that fails its structure check,
    // is left as it was. A file of ours is then brought to the current version, and
    // readBeforeKeeping (the reads its caller needs) runs on the upgraded tables before the
    // upgrade is kept: when it throws, the file stays at its old version.
    void init(const std::function<void()> &readBeforeKeeping = {});
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    // Closes the connection of every instance on this file; init() may then open it again
    // (after the recovery screen has put another file in its place).
    void close();
    // Opened read-only: the file (or its folder) may be read but not written, or a newer
    // version wrote it. The writing operations then fail; the engine does not call them.
    [[nodiscard]] bool isReadOnly() const;
    [[nodiscard]] int schemaVersion() const;
    // The version of a file written by a newer build (opened read-only), else 0.
    [[nodiscard]] int newerVersion() const;
    [[nodiscard]] QString databasePath() const { return m_path; }

    // Replaces the day's row as a whole with these totals; the caller holds the transaction.
    static void writeDay(const QSqlDatabase &db, const char *op, const DayRecord &day);

    // The shared connection for a helper of the store (IntervalStore): throws when not
    // initialised; forWriting first makes a deleted file again (see writable()).
    [[nodiscard]] QSqlDatabase connection(bool forWriting) const;

    // SQLite's check of every page's structure: empty when the file is whole, else what it
    // found (at most a few lines).
    [[nodiscard]] QStringList quickCheck();
    // A compact, consistent copy of the open ledger into path (which must not exist or be
    // empty), made from the live connection.
    void copyTo(const QString &path);

    // The stored configuration (the default without one). A value of the wrong type fails.
    // Values out of bounds (and times that do not read) go to issues when given, the row
    // read as it is; without issues, a number out of bounds fails the operation.
    [[nodiscard]] ConfigModel loadConfig(QList<ConfigIssue> *issues = nullptr);
    // Whether the user ever saved a configuration (loadConfig gives the defaults otherwise).
    [[nodiscard]] bool hasStoredConfig();
    void saveConfig(const ConfigModel &config);

    [[nodiscard]] std::optional<SessionRecord> loadSession();
    // Replaces any stored row; the record's id is not written.
    void saveSession(const SessionRecord &session);
    void clearSession();

    // The day's row, read strictly: a duration that is not an integer, or earnings that are
    // not a number, fail the operation.
    [[nodiscard]] std::optional<DayRecord> loadDailyRecord(const QDateTime &day);
    void saveDailyRecord(const QDateTime &day, Duration work, Duration fish, double earned);
    // What a save does to the session table.
    enum class SessionChange { Keep, Replace, Clear };
    // The day's row (when given), the stretches given (each inserted when it has no id yet,
    // which it then gets, else updated) and the session table, in one transaction: after a
    // crash all are on disk or none. The last stretch is the running status's: its id goes into
    // the session row written with it.
    void saveDayAndSession(const std::optional<DayRecord> &day, SessionChange change,
                           const SessionRecord &session = {},
                           const QList<DayInterval *> &stretches = {});
    // The month's sums; a sum of durations that is not an integer fails the operation.
    [[nodiscard]] std::optional<MonthSummary> loadCurrentMonthSummary(const QDateTime &day);
    // "yyyy-MM" keys, newest first.
    [[nodiscard]] QStringList loadRecordedMonths();
    // Every day's row in date order, or only the days of the month "yyyy-MM" when one is
    // given. Read leniently, as the week and the export use them: a value of another type
    // counts as its numeric reading.
    [[nodiscard]] QList<DayRecord> loadDaysInOrder(const QString &month = {});
    // The month's rows in date order, for the history screens: each value checked on its
    // own (see StoredDay), never failing on a damaged value.
    [[nodiscard]] QList<StoredDay> loadMonthDays(int year, int month);

private:
    // The shared connection, the file brought back first when it was gone (throws when not
    // initialised).
    QSqlDatabase database() const;
    // Before a write: a ledger deleted under the running app (its folder removed) is written
    // again from the open connection, which still holds every row.
    QSqlDatabase writable() const;

    QString m_path;
    QString m_connectionName;
    bool m_initialized = false;
};
