#pragma once

#include "platform/IdleMonitor.h"

// An idle source driven by the test: it reports what the test tells it to.
class ManualIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    using IdleMonitor::IdleMonitor;
    [[nodiscard]] bool isAvailable() const override { return available; }
    [[nodiscard]] QString sourceName() const override
    {
        return available ? QStringLiteral("manual") : QString();
    }
    void setThreshold(qint64 thresholdMs) override { threshold = thresholdMs; }

    void goIdle(qint64 idleForMs) { emit idle(idleForMs); }
    void comeBack() { emit active(); }
    void lock(bool locked) { emit lockedChanged(locked); }
    // The desktop answered late.
    void setAvailable(bool on)
    {
        available = on;
        emit availableChanged();
    }

    bool available = true;
    qint64 threshold = -1; // -1: never set
};
