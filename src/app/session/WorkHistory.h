#pragma once

#include "storage/StoredDay.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class StorageService;

// The recorded past for the history screens, read from the app's one record database
// (the engine's StorageService, so no second connection is opened). Nothing here throws:
// a failure comes back as a user-facing text naming the database file, and is logged once.
class WorkHistory : public QObject {
    Q_OBJECT
public:
    struct Months {
        QStringList keys; // "yyyy-MM", newest first
        QString error;    // empty on success
    };
    struct MonthDays {
        QList<StoredDay> days; // in date order
        QString error;
    };

    // beforeRead runs before every read: the engine saves the running session's figures
    // there, so that today's row holds what the home screen shows.
    explicit WorkHistory(StorageService &storage, std::function<void()> beforeRead = {},
                         QObject *parent = nullptr);

    [[nodiscard]] Months recordedMonths();
    // The days of "yyyy-MM"; a key of another form finds no days.
    [[nodiscard]] MonthDays monthDays(const QString &monthKey);

private:
    // Opens the database unless it is open; the error text, or empty.
    QString open();

    StorageService &m_storage;
    std::function<void()> m_beforeRead;
};
