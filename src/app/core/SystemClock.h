#pragma once

#include "core/Clock.h"

// The platform's clocks. The boot clock and the boot's identity come from a small platform
// file: SystemClock_unix.cpp (CLOCK_BOOTTIME and the kernel's boot id on Linux),
// SystemClock_win.cpp (GetTickCount64 and the boot counter).
class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
    [[nodiscard]] qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    [[nodiscard]] qint64 bootMs() const override;
    [[nodiscard]] QString bootId() const override;
};
