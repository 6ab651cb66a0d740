#pragma once

#include "platform/IdleMonitor.h"

#include <QDBusConnection>

#include <functional>

class QDBusPendingCallWatcher;
class ScreenLockWatcher;

// One idle source and the lock sources behind one monitor. The idle source is chosen once, in
// this order: GNOME's idle monitor when its name is on the session bus, the display's own (the
// Wayland compositor's idle protocol, the X server's screen saver extension), then the
// freedesktop screen saver's idle time when it answers. The desktop is asked asynchronously:
// until it has answered the monitor is not available (availableChanged tells the answer).
class CompositeIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    // The display's idle source for this session, or nullptr when it has none.
    using DisplaySource = std::function<IdleMonitor *(QObject *parent)>;

    CompositeIdleMonitor(const QDBusConnection &sessionBus, const QDBusConnection &systemBus,
                         DisplaySource displaySource, QObject *parent = nullptr);

    // Asks the desktop; the choice follows. Once only.
    void start();
    [[nodiscard]] bool isAvailable() const override;
    [[nodiscard]] QString sourceName() const override;
    void setThreshold(qint64 thresholdMs) override;
    // True once the choice is made (available or not).
    [[nodiscard]] bool isDecided() const { return m_decided; }

signals:
    void decided();

private:
    void onMutterAnswer(QDBusPendingCallWatcher *call);
    void tryDisplay();
    void onScreenSaverAnswer(QDBusPendingCallWatcher *call);
    void choose(IdleMonitor *source);

    QDBusConnection m_session;
    DisplaySource m_displaySource;
    IdleMonitor *m_display = nullptr;
    IdleMonitor *m_source = nullptr;
    ScreenLockWatcher *m_lock = nullptr;
    qint64 m_threshold = 0;
    bool m_started = false;
    bool m_decided = false;
};
