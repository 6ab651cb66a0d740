#pragma once

#include "core/Money.h"
#include "storage/ConfigIssue.h"
#include "storage/ConfigModel.h"
#include "storage/DayRecord.h"
#include "storage/MonthSummary.h"
#include "storage/SessionRecord.h"
#include "storage/StorageError.h"
#include "storage/StoredDay.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The record database (quillo.db): configuration, the running session, one row per day.
// Synchronous: SQLite on a local file answers in microseconds. Every operation throws
// StorageError on failure (see StorageError.h); all but init() throw when init() has not
// run on this instance. All instances that open the same path share one connection.
class StorageService {
public:
    static constexpr int kSchemaVersion = 4;

    explicit StorageService(QString databasePath);

    // Loads the driver the database is opened with, once for the process; any thread (start-up
    // does it ahead of init()).
    static void loadDriver();

    void init();
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    // Opened read-only: the file (or its folder) may be read but not written. The writing
    // operations then fail; the engine does not call them.
    [[nodiscard]] bool isReadOnly() const;
    [[nodiscard]] int schemaVersion() const;
    // The version of a file written by a newer build (opened read-only), else 0.
    [[nodiscard]] int newerVersion() const;
    [[nodiscard]] QString databasePath() const { return m_path; }

    // The stored configuration (the default without one). A value of the wrong type fails.
    // Values out of bounds (and times that do not read) go to issues when given, the row
    // read as it is; without issues, a number out of bounds fails the operation.
    [[nodiscard]] ConfigModel loadConfig(QList<ConfigIssue> *issues = nullptr);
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
    // The day's row (when given) and the session table, in one transaction: after a crash
    // either both are on disk or neither.
    void saveDayAndSession(const std::optional<DayRecord> &day, SessionChange change,
                           const SessionRecord &session = {});
    // The month's sums; a sum of durations that is not an integer fails the operation.
    [[nodiscard]] std::optional<MonthSummary> loadCurrentMonthSummary(const QDateTime &day);
    // The month's rows, in the order SQLite returns them. Read leniently, as the chart and
    // the week use them: a value of another type counts as its numeric reading.
    [[nodiscard]] QList<DayRecord> loadMonthRecord(int year, int month);
    // "yyyy-MM" keys, newest first.
    [[nodiscard]] QStringList loadRecordedMonths();
    // Every day's row in date order, or only the days of the month "yyyy-MM" when one is
    // given; read leniently, as loadMonthRecord reads. For the export of the ledger.
    [[nodiscard]] QList<DayRecord> loadDaysInOrder(const QString &month = {});
    // The month's rows in date order, for the history screens: each value checked on its
    // own (see StoredDay), never failing on a damaged value.
    [[nodiscard]] QList<StoredDay> loadMonthDays(int year, int month);

private:
    QSqlDatabase database() const; // throws when not initialised

    QString m_path;
    QString m_connectionName;
    bool m_initialized = false;
};
