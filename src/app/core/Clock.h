#pragma once

#include <QDateTime>

// The one source of "now". Only SystemClock reads the wall clock; tests use ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date-time, millisecond precision.
    [[nodiscard]] virtual QDateTime now() const = 0;
    [[nodiscard]] qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
};
