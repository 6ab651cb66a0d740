#pragma once

#include "core/Money.h"
#include "session/ConfigModel.h"
#include "storage/StorageError.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The record database (quillo.db): configuration, the running session, one row per day.
// Synchronous: SQLite on a local file answers in microseconds. Every operation throws
// StorageError on failure; all but init() throw when init() has not run on this instance.
// All instances that open the same path share one connection.
class StorageService {
public:
    static constexpr int kSchemaVersion = 2;

    explicit StorageService(QString databasePath);

    void init();
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] QString databasePath() const { return m_path; }

    [[nodiscard]] ConfigModel loadConfig();
    void saveConfig(const ConfigModel &config);

    // Row with "id", "status", "start_time", "date", or nullopt.
    [[nodiscard]] std::optional<QVariantMap> loadSession();
    // row: "status", "start_time", "date". Replaces any stored row.
    void saveSession(const QVariantMap &row);
    void clearSession();

    // Row with "date", "workDuration", "fishDuration", "earned", or nullopt.
    [[nodiscard]] std::optional<QVariantMap> loadDailyRecord(const QDateTime &day);
    void saveDailyRecord(const QDateTime &day, Duration work, Duration fish, double earned);
    // "monthlyWorkDuration", "monthlyFishDuration" (integer seconds), "monthlyEarnings".
    [[nodiscard]] std::optional<QVariantMap> loadCurrentMonthSummary(const QDateTime &day);
    [[nodiscard]] QList<QVariantMap> loadMonthRecord(int year, int month);
    // "yyyy-MM" keys, newest first.
    [[nodiscard]] QStringList loadRecordedMonths();

private:
    QSqlDatabase database() const; // throws when not initialised

    QString m_path;
    QString m_connectionName;
    bool m_initialized = false;
};
