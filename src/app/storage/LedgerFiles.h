#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The ledger as files: the database and the journal files SQLite keeps beside it. What the
// store and the recovery screen do to them as files (never through SQL).
namespace LedgerFiles {

// The files SQLite may keep beside a database, as suffixes of its name.
const QStringList &companions(); // "-journal", "-wal", "-shm"

// A rollback journal or a write-ahead log with content is waiting beside the file: the last
// writer ended mid-transaction, or never folded its log in. Only a connection that may write
// can bring the file to its last committed state.
[[nodiscard]] bool hasPendingJournal(const QString &path);

// When the file (or its write-ahead log) was last written, read before we open it.
[[nodiscard]] std::optional<qint64> lastWritten(const QString &path);

// Makes a new, empty file readable by its owner alone; false when it cannot be made.
bool createPrivate(const QString &path, QString *error = nullptr);

// Copies the database and its journal files (not the shared-memory index) into folder, under
// the same names; false when a copy failed.
bool copyWithJournals(const QString &path, const QString &folder, QString *error = nullptr);

// Renames the database and its journal files to "<name>.<tag>", "<name>.<tag>-wal", ...; never
// deletes. Returns the database's new path, or an empty text when it could not be renamed.
QString setAside(const QString &path, const QString &tag, QString *error = nullptr);

// Puts a copy of backup in place of path (which must not exist), through a temporary file, so
// that a failure leaves no half-written ledger behind.
bool putCopy(const QString &backup, const QString &path, QString *error = nullptr);

} // namespace LedgerFiles
