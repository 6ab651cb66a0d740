#pragma once

#include <QString>

#include <optional>

// The row of the session table: the running status and when it began. Columns that are
// NULL stay unset, so that a reader can tell a missing value from an empty one.
struct SessionRecord {
    qint64 id = 0;                    // assigned by SQLite; not written
    std::optional<QString> status;    // "working" or "slacking"
    std::optional<QString> startTime; // the start_time column
    std::optional<QString> date;      // "yyyy-MM-dd"

    friend bool operator==(const SessionRecord &, const SessionRecord &) = default;
};
