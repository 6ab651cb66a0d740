#pragma once

#include "platform/PolledIdleMonitor.h"

#include <memory>

class SessionLockWatcher;

// Idle time and the screen lock on Windows: the last input (GetLastInputInfo, polled, as
// Windows has no notification for it) and the session's lock and unlock, through the Qt-free
// helpers in win32/.
class WindowsIdleMonitor final : public PolledIdleMonitor {
public:
    explicit WindowsIdleMonitor(QObject *parent = nullptr);
    ~WindowsIdleMonitor() override;

    [[nodiscard]] bool isAvailable() const override { return true; }
    [[nodiscard]] QString sourceName() const override;
    void setThreshold(qint64 thresholdMs) override;

protected:
    void queryIdleTime() override;

private:
    std::unique_ptr<SessionLockWatcher> m_lock;
};
