#pragma once

#include <stdexcept>

#include <QString>

// Every StorageService failure: not initialised, cannot open, a statement failed, a stored
// value of the wrong type.
//
// How errors travel, everywhere in the app:
// - Thrown only here, at the storage boundary. StorageService catches nothing; a failed
//   write inside a transaction is rolled back before the error leaves.
// - Caught by the one caller that knows what the user should see: the session engine
//   catches at each of its operations. A failed start-up loading stops there, writes
//   nothing and sets loadFailure, which the home screen shows with the database path; a
//   failed save while the app runs is logged as a warning ("<operation> failed: ...") and
//   the figures in memory go on, to be written by the next save. View models catch what
//   an operation could still throw, so nothing escapes into the event loop.
// - Preferences, notifications, telemetry and the update check never throw: they report
//   by return value or log one line and go on with a neutral value.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString &message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};
