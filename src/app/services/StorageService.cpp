// Placeholder until the record database lands.
#include "services/StorageService.h"

// Takes the path by value and moves it into place; nothing is opened yet.
StorageService::StorageService(QString databasePath) : m_path(std::move(databasePath)) {}
void StorageService::init() { m_initialized = true; }
// Gives the defaults even after saveConfig(), which drops its argument.
ConfigModel StorageService::loadConfig() { return ConfigModel::defaultConfig(); }
void StorageService::saveConfig(const ConfigModel &) {}
// No value means no stored session, also right after saveSession().
std::optional<QVariantMap> StorageService::loadSession() { return std::nullopt; }
void StorageService::saveSession(const QVariantMap &) {}
void StorageService::clearSession() {}
std::optional<QVariantMap> StorageService::loadDailyRecord(const QDateTime &) { return std::nullopt; }
void StorageService::saveDailyRecord(const QDateTime &, Duration, Duration, double) {}
std::optional<QVariantMap> StorageService::loadCurrentMonthSummary(const QDateTime &)
{
    return std::nullopt;
}
QList<QVariantMap> StorageService::loadMonthRecord(int, int) { return {}; }
QStringList StorageService::loadRecordedMonths() { return {}; }
// A default-constructed QSqlDatabase is invalid, so callers must check isValid() before running a
// query on it.
QSqlDatabase StorageService::database() const { return {}; }
