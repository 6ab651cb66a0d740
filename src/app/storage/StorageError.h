#pragma once

#include <stdexcept>

#include <QString>

// Every StorageService failure: not initialised, cannot open, a statement failed, a stored
// value of the wrong type, a file that is not ours or is damaged.
//
// How errors travel, everywhere in the app:
// - Thrown only here, at the storage boundary. StorageService catches nothing; a failed
//   write inside a transaction is rolled back before the error leaves.
// - Caught by the one caller that knows what the user should see: the session engine
//   catches at each of its operations. A failed start-up loading stops there, writes
//   nothing and sets loadFailure, which opens the recovery screen; a failed save while the
//   app runs is logged as a warning ("<operation> failed: ...") and shown on the home screen
//   until the next good save, the figures in memory going on meanwhile; a damaged file stops
//   every write and opens the recovery screen. View models catch what an operation could
//   still throw, so nothing escapes into the event loop.
// - Preferences, notifications, telemetry and the update check never throw: they report
//   by return value or log one line and go on with a neutral value.
class StorageError : public std::runtime_error {
public:
    // What the user can do about it differs by kind.
    enum class Kind {
        Other,
        DiskFull,     // no room for the write (SQLITE_FULL)
        Damaged,      // the file's structure is broken (SQLITE_CORRUPT, a failed quick_check)
        NotADatabase, // not an SQLite file at all, or cut short (SQLITE_NOTADB)
        Foreign,      // an SQLite file of another program
        Unreadable,   // cannot be opened or read (permissions, I/O, a folder that is a file)
    };

    explicit StorageError(const QString &message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
    [[nodiscard]] Kind kind() const { return m_kind; }

    // The kind of an SQLite result code as the driver reports it (nativeErrorCode()).
    [[nodiscard]] static Kind kindOfSqliteCode(const QString &code)
    {
        // The primary code is the low byte of an extended one.
        bool ok = false;
        const int value = code.toInt(&ok) & 0xff;
        if (!ok)
            return Kind::Other;
        switch (value) {
        case 13: // SQLITE_FULL
            return Kind::DiskFull;
        case 11: // SQLITE_CORRUPT
            return Kind::Damaged;
        case 26: // SQLITE_NOTADB
            return Kind::NotADatabase;
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
        case 23: // SQLITE_AUTH
            return Kind::Unreadable;
        default:
            return Kind::Other;
        }
    }

private:
    Kind m_kind;
};
