/*
 * Feeds the polling base class with the time since the last input, and keeps a session lock
 * watcher for as long as a threshold is set.
 */
#include "platform/WindowsIdleMonitor.h"

#include "core/Logging.h"
#include "platform/win32/LastInput.h"
#include "platform/win32/SessionLockWatcher.h"

WindowsIdleMonitor::WindowsIdleMonitor(QObject *parent) : PolledIdleMonitor(parent) {}

// Defined here because unique_ptr needs the complete SessionLockWatcher to delete it.
WindowsIdleMonitor::~WindowsIdleMonitor() = default;

QString WindowsIdleMonitor::sourceName() const
{
    return QStringLiteral("Windows GetLastInputInfo");
}

void WindowsIdleMonitor::setThreshold(qint64 thresholdMs)
{
    PolledIdleMonitor::setThreshold(thresholdMs);
    if (thresholdMs <= 0) {
        m_lock.reset();
        return;
    }
    // Going from 60000 to 120000 keeps the one watcher, as the lock does not depend on the
    // threshold.
    if (m_lock)
        return;
    // The lock is told on the GUI thread, whose message loop Qt runs.
    m_lock =
        std::make_unique<SessionLockWatcher>([this](bool locked) { emit lockedChanged(locked); });
    if (!m_lock->isRegistered())
        qCWarning(lcPlatform) << "Windows does not tell this program when the session locks";
}

void WindowsIdleMonitor::queryIdleTime()
{
    idleTimeAnswered(qint64(LastInput::idleMs()));
}
