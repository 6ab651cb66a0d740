#pragma once

#include "storage/DayInterval.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class StorageService;

// The days' stretches, on the store's connection: read for the day view and the export,
// changed by edits and by the answers after an absence. Each change is one transaction with the
// rows of the days it touches. Throws StorageError as the store does.
class IntervalStore {
public:
    explicit IntervalStore(StorageService &storage);

    // Inserts a stretch without an id (which it then gets) or updates the stored one; the
    // caller holds the transaction.
    static void write(const QSqlDatabase &db, const char *op, DayInterval &interval);

    // The day's stretches in the order they started.
    [[nodiscard]] QList<DayInterval> day(const QString &date);
    [[nodiscard]] std::optional<DayInterval> find(qint64 id);
    // Every stretch in date order, or only those of the month "yyyy-MM" when one is given.
    [[nodiscard]] QList<DayInterval> inOrder(const QString &month = {});

    struct Change {
        QList<qint64> removed;
        QList<DayInterval> written; // without an id: inserted
    };
    // Applies the change in one transaction and writes again the row of each day it touches:
    // what the row held beyond its stretches (a day recorded before stretches were kept) stays,
    // and the stretches' seconds and money replace theirs. Returns what was written, with ids.
    QList<DayInterval> apply(Change change);

private:
    StorageService &m_storage;
};
