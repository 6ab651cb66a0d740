/*
 * Reads recorded months, days and stretches and returns any failure beside the data. The three
 * public methods pass their loading step to read(), which opens the database if needed, runs
 * m_beforeRead and then the step, in that order. A StorageError from opening or loading goes to
 * failed(), which logs it and builds the returned value.
 */
#include "session/WorkHistory.h"

#include "core/Logging.h"
#include "storage/IntervalStore.h"
#include "storage/StorageService.h"

WorkHistory::WorkHistory(StorageService &storage, std::function<void()> beforeRead, QObject *parent)
    : QObject(parent), m_storage(storage), m_beforeRead(std::move(beforeRead))
{}

DatabaseFailure WorkHistory::failed(DatabaseFailure::Step step, const StorageError &e) const
{
    const DatabaseFailure failure{step, m_storage.databasePath(), e.message()};
    qCWarning(lcStorage).noquote() << QStringLiteral("History failed: ") + failure.logText();
    return failure;
}

DatabaseFailure WorkHistory::open()
{
    if (m_storage.isInitialized())
        return {};
    try {
        // A start-up that could not open the file is tried again here.
        m_storage.init();
    } catch (const StorageError &e) {
        return failed(DatabaseFailure::Open, e);
    }
    return {};
}

template <typename F> DatabaseFailure WorkHistory::read(F &&load)
{
    if (DatabaseFailure failure = open(); failure.failed())
        return failure;
    if (m_beforeRead)
        m_beforeRead();
    try {
        load();
    } catch (const StorageError &e) {
        return failed(DatabaseFailure::Read, e);
    }
    return {};
}

WorkHistory::Months WorkHistory::recordedMonths()
{
    Months result;
    // When the load throws, the assignment is skipped and keys stays empty.
    result.failure = read([&] { result.keys = m_storage.loadRecordedMonths(); });
    return result;
}

WorkHistory::MonthDays WorkHistory::monthDays(const QString &monthKey)
{
    MonthDays result;
    const QStringList parts = monthKey.split(u'-');
    bool yearOk = false;
    bool monthOk = false;
    // value() gives an empty string for a missing part, so "2024" fails the conversion instead of
    // indexing out of range. Such a key returns no days and no failure, without touching the
    // database.
    const int year = parts.value(0).toInt(&yearOk);
    const int month = parts.value(1).toInt(&monthOk);
    if (parts.size() != 2 || !yearOk || !monthOk)
        return result;
    result.failure = read([&] { result.days = m_storage.loadMonthDays(year, month); });
    return result;
}

WorkHistory::Days WorkHistory::daysInOrder(const QString &monthKey, bool withStretches)
{
    Days result;
    // Both loads share one read(), so m_beforeRead runs once for the two lists.
    result.failure = read([&] {
        result.days = m_storage.loadDaysInOrder(monthKey);
        if (withStretches)
            result.stretches = IntervalStore(m_storage).inOrder(monthKey);
    });
    return result;
}
