#pragma once

#include "storage/StorageError.h"

#include <QString>

// Why the record database could not be used: the step that failed, the file, what kind of
// failure it was and SQLite's own words. Screens turn it into a text of the current language;
// the log takes logText().
struct DatabaseFailure {
    // Open: the file could not be opened, recognised or checked. Read: a stored value could
    // not be read. Write: the file turned out damaged while the app ran.
    enum Step { None, Open, Read, Write };

    Step step = None;
    QString path;
    QString detail;
    StorageError::Kind kind = StorageError::Kind::Other;

    [[nodiscard]] bool failed() const { return step != None; }
    [[nodiscard]] QString logText() const
    {
        switch (step) {
        case None:
            break;
        case Open:
            return QStringLiteral("Cannot open the database %1: %2").arg(path, detail);
        case Read:
            return QStringLiteral("Cannot read the database %1: %2").arg(path, detail);
        case Write:
            return QStringLiteral("The database %1 is damaged: %2").arg(path, detail);
        }
        return {};
    }

    friend bool operator==(const DatabaseFailure &, const DatabaseFailure &) = default;
};
