#pragma once

#include <QString>

#include <optional>

// The row of the session table: the running status, up to when the day's row holds it, and
// when the user left the desk. Columns that are
// NULL stay unset, so that a reader can tell a missing value from an empty one.
struct SessionRecord {
    qint64 id = 0;                    // assigned by SQLite; not written
    std::optional<QString> status;    // "working" or "slacking"
    std::optional<QString> startTime; // the start_time column
    std::optional<QString> date;      // "yyyy-MM-dd"
    std::optional<QString> bootId;    // the boot in which start_time was taken
    std::optional<qint64> bootMs;     // the boot clock at start_time
    // When the user left the desk, if they did and the question is not answered yet: the wall
    // clock as start_time is written, its boot and that boot's clock.
    std::optional<QString> awayTime;
    std::optional<QString> awayBootId;
    std::optional<qint64> awayBootMs;
    // The day's stretch the running status extends (a stored interval's id).
    std::optional<qint64> intervalId;

    friend bool operator==(const SessionRecord &, const SessionRecord &) = default;
};
