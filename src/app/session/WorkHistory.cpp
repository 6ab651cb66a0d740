#include "session/WorkHistory.h"

#include "core/Logging.h"
#include "storage/StorageService.h"

WorkHistory::WorkHistory(StorageService &storage, std::function<void()> beforeRead, QObject *parent)
    : QObject(parent), m_storage(storage), m_beforeRead(std::move(beforeRead))
{}

QString WorkHistory::open()
{
    if (m_storage.isInitialized())
        return {};
    try {
        // A start-up that could not open the file is tried again here.
        m_storage.init();
    } catch (const StorageError &e) {
        const QString error =
            tr("Cannot open the database %1: %2").arg(m_storage.databasePath(), e.message());
        qCWarning(lcStorage).noquote() << QStringLiteral("History failed: ") + error;
        return error;
    }
    return {};
}

WorkHistory::Months WorkHistory::recordedMonths()
{
    Months result;
    result.error = open();
    if (!result.error.isEmpty())
        return result;
    if (m_beforeRead)
        m_beforeRead();
    try {
        result.keys = m_storage.loadRecordedMonths();
    } catch (const StorageError &e) {
        result.error =
            tr("Cannot read the database %1: %2").arg(m_storage.databasePath(), e.message());
        qCWarning(lcStorage).noquote() << QStringLiteral("History failed: ") + result.error;
    }
    return result;
}

WorkHistory::MonthDays WorkHistory::monthDays(const QString &monthKey)
{
    MonthDays result;
    const QStringList parts = monthKey.split(u'-');
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts.value(0).toInt(&yearOk);
    const int month = parts.value(1).toInt(&monthOk);
    if (parts.size() != 2 || !yearOk || !monthOk)
        return result;
    result.error = open();
    if (!result.error.isEmpty())
        return result;
    if (m_beforeRead)
        m_beforeRead();
    try {
        result.days = m_storage.loadMonthDays(year, month);
    } catch (const StorageError &e) {
        result.error =
            tr("Cannot read the database %1: %2").arg(m_storage.databasePath(), e.message());
        qCWarning(lcStorage).noquote() << QStringLiteral("History failed: ") + result.error;
    }
    return result;
}
