#pragma once

#include "platform/PolledIdleMonitor.h"

#include <QDBusConnection>

class QDBusPendingCallWatcher;

// Idle time from org.freedesktop.ScreenSaver's GetSessionIdleTime (whole seconds), which has no
// signal for it: the last choice among the idle sources, polled.
class ScreenSaverIdleMonitor : public PolledIdleMonitor {
    Q_OBJECT
public:
    explicit ScreenSaverIdleMonitor(const QDBusConnection &bus, QObject *parent = nullptr);

    [[nodiscard]] bool isAvailable() const override { return true; }
    [[nodiscard]] QString sourceName() const override;

    // The question itself, also the probe that tells whether the service answers it.
    static QDBusMessage idleTimeCall();

protected:
    void queryIdleTime() override;

private:
    void onAnswer(QDBusPendingCallWatcher *call);

    QDBusConnection m_bus;
    bool m_warned = false;
};
