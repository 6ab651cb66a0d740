#pragma once

#include "core/Clock.h"

// Clocks that move only when told to: tests, screenshots and benchmarks. The wall clock and
// the boot clock move together while real time passes; setWall() moves the wall clock alone,
// as a user setting the system clock does; reboot() starts a new boot.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2025, 3, 4), QTime(9, 0)))
        : m_wallMs(start.toMSecsSinceEpoch())
    {}
    [[nodiscard]] QDateTime now() const override
    {
        return QDateTime::fromMSecsSinceEpoch(m_wallMs);
    }
    [[nodiscard]] qint64 nowMs() const override { return m_wallMs; }
    [[nodiscard]] qint64 bootMs() const override { return m_bootMs; }
    [[nodiscard]] QString bootId() const override { return QStringLiteral("boot-%1").arg(m_boot); }

    // Real time passes. A step back only sets the wall clock back.
    void advance(qint64 seconds) { advanceMs(seconds * 1000); }
    void advanceMs(qint64 ms)
    {
        m_wallMs += ms;
        if (ms > 0)
            m_bootMs += ms;
    }
    // The wall clock reads now: a step forward counts as real time passing, a step back as
    // the clock being set back.
    void set(const QDateTime &now) { advanceMs(now.toMSecsSinceEpoch() - m_wallMs); }
    // The user sets the wall clock; no real time passes.
    void setWall(const QDateTime &now) { m_wallMs = now.toMSecsSinceEpoch(); }
    void shiftWall(qint64 seconds) { m_wallMs += seconds * 1000; }
    // The machine is off for a while and starts again: a new boot whose clock starts near 0.
    void reboot(qint64 secondsOff)
    {
        m_wallMs += secondsOff * 1000;
        m_bootMs = 5000;
        ++m_boot;
    }

private:
    qint64 m_wallMs;
    qint64 m_bootMs = 1'000'000;
    int m_boot = 1;
};
