#pragma once

#include "platform/IdleMonitor.h"

// Where no source can tell idle time or the screen lock.
class NoIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    using IdleMonitor::IdleMonitor;
    [[nodiscard]] bool isAvailable() const override { return false; }
    [[nodiscard]] QString sourceName() const override { return {}; }
    void setThreshold(qint64) override {}
};
