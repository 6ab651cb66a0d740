#pragma once

#include "storage/DatabaseFailure.h"

#include "storage/DayInterval.h"
#include "storage/DayRecord.h"
#include "storage/StoredDay.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class StorageError;

class StorageService;

// The recorded past for the history screens and the export, read from the app's one record
// database (the root's StorageService, which the engine writes). Nothing here throws: a
// failure comes back as a user-facing text naming the database file, and is logged once.
class WorkHistory : public QObject {
    Q_OBJECT
public:
    struct Months {
        QStringList keys; // "yyyy-MM", newest first
        DatabaseFailure failure;
    };
    struct MonthDays {
        QList<StoredDay> days; // in date order
        DatabaseFailure failure;
    };
    struct Days {
        QList<DayRecord> days;        // in date order, read leniently
        QList<DayInterval> stretches; // in date order, when asked for
        DatabaseFailure failure;
    };

    // beforeRead runs before every read: the engine saves the running session's figures
    // there, so that today's row holds what the home screen shows.
    explicit WorkHistory(StorageService &storage, std::function<void()> beforeRead = {},
                         QObject *parent = nullptr);

    [[nodiscard]] Months recordedMonths();
    // The days of "yyyy-MM"; a key of another form finds no days.
    [[nodiscard]] MonthDays monthDays(const QString &monthKey);
    // Every recorded day, or only those of the month "yyyy-MM" when one is given.
    [[nodiscard]] Days daysInOrder(const QString &monthKey = {}, bool withStretches = false);

private:
    // Opens the database unless it is open; what failed, if anything.
    DatabaseFailure open();
    DatabaseFailure failed(DatabaseFailure::Step step, const StorageError &e) const;
    // Opens, runs beforeRead, then load; what failed, if anything.
    template <typename F> DatabaseFailure read(F &&load);

    StorageService &m_storage;
    std::function<void()> m_beforeRead;
};
