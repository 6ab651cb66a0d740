#pragma once

#include <QString>

// Why the record database could not be used: the step that failed, the file and SQLite's own
// words. Screens turn it into a text of the current language; the log takes logText().
struct DatabaseFailure {
    enum Step { None, Open, Read };

    Step step = None;
    QString path;
    QString detail;

    [[nodiscard]] bool failed() const { return step != None; }
    [[nodiscard]] QString logText() const
    {
        if (!failed())
            return {};
        return (step == Open ? QStringLiteral("Cannot open the database %1: %2")
                             : QStringLiteral("Cannot read the database %1: %2"))
            .arg(path, detail);
    }

    friend bool operator==(const DatabaseFailure &, const DatabaseFailure &) = default;
};
