#pragma once

#include "platform/IdleMonitor.h"

#include <QDBusConnection>

class QDBusPendingCall;
class QDBusServiceWatcher;

// GNOME's org.gnome.Mutter.IdleMonitor (Wayland and X11): an idle watch at the threshold and,
// once it fires, a user-active watch for the first input. Mutter wakes us; nothing polls.
class MutterIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    static const QString kService;

    explicit MutterIdleMonitor(const QDBusConnection &bus, QObject *parent = nullptr);
    ~MutterIdleMonitor() override;

    [[nodiscard]] bool isAvailable() const override { return true; }
    [[nodiscard]] QString sourceName() const override { return kService; }
    void setThreshold(qint64 thresholdMs) override;

private slots:
    void onWatchFired(uint id);
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

private:
    enum class Watch { Idle, Active };
    void addWatch(Watch which);
    void removeWatches();
    void listen(bool on);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_ownerWatcher = nullptr;
    qint64 m_threshold = 0;
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    bool m_listening = false;
    bool m_idle = false;
    // Bumped whenever the watches are dropped: ids answered for an older round are removed.
    quint64 m_round = 0;
};
