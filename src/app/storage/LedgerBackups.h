#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class StorageService;

// Daily copies of the ledger in a folder of their own (DATA/backups): quillo-YYYY-MM-DD.db,
// readable by the owner alone. Each is made from the live connection into a ".part" file,
// checked, and only then given its name, so a copy cut short by a crash never passes for a
// backup. The newest kDaily are kept, and before them the newest of each of kWeekly weeks.
class LedgerBackups {
public:
    static constexpr int kDaily = 7;
    static constexpr int kWeekly = 4;

    struct Backup {
        QString path;
        QDate date; // the day it was made
    };
    // What a backup holds, for the user to choose by.
    struct Summary {
        QDate lastDay; // the latest day with a row (invalid without rows)
        qint64 days = 0;
        qint64 workSeconds = 0;
        qint64 fishSeconds = 0;
        double earned = 0.0;
    };

    explicit LedgerBackups(QString folder);

    [[nodiscard]] QString folder() const { return m_folder; }
    // The path today's backup has.
    [[nodiscard]] QString pathFor(const QDate &day) const;

    // Makes the backup of `today` unless it exists: checks the live file, copies it, checks the
    // copy, names it, then prunes. True when it made one. Throws StorageError: Damaged when the
    // live file fails its check (nothing is copied then), another kind when the copy could not
    // be made or checked (the partial copy is removed).
    bool makeDaily(StorageService &storage, const QDate &today);
    // Every complete backup, newest first.
    [[nodiscard]] QList<Backup> list() const;
    // Removes what the keeping rule does not keep; returns the removed paths.
    QStringList prune();
    // Opens a backup read-only and sums it up; none when it cannot be read or fails its check.
    [[nodiscard]] static std::optional<Summary> summarize(const QString &path);

private:
    QString m_folder;
};
