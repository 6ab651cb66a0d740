#pragma once

#include <QDateTime>
#include <QString>

// The one source of time. Only SystemClock reads the platform's clocks; tests use ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // The wall clock: local date-time, millisecond precision. Users may set it at any time.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Milliseconds on a clock that only moves forward, keeps counting while the machine
    // sleeps and ignores changes to the wall clock. Comparable within one boot only.
    [[nodiscard]] virtual qint64 bootMs() const = 0;
    // Identifies the current boot of the machine; empty when the platform cannot tell.
    [[nodiscard]] virtual QString bootId() const = 0;
    // The wall clock as UTC milliseconds: no local-time lookup (a file read on Linux).
    [[nodiscard]] virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
};
