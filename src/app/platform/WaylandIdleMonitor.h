#pragma once

#include "platform/IdleMonitor.h"

#include <memory>

struct ext_idle_notification_v1;
struct org_kde_kwin_idle_timeout;

// The Wayland compositor's idle notification: ext-idle-notify-v1 where offered, else KDE's
// older org_kde_kwin_idle (wlroots before 0.17, so Debian 12's sway). The compositor says when
// the threshold passes without input and when input resumes; nothing polls.
class WaylandIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    // Only on Qt's Wayland platform. Available once the compositor's offer is read (a queued
    // call): availableChanged then.
    static WaylandIdleMonitor *create(QObject *parent);
    ~WaylandIdleMonitor() override;

    [[nodiscard]] bool isAvailable() const override;
    [[nodiscard]] QString sourceName() const override;
    void setThreshold(qint64 thresholdMs) override;

private:
    explicit WaylandIdleMonitor(QObject *parent);
    void onOffer();
    void watch();
    void unwatch();
    void onIdled();
    void onResumed();

    struct Globals;
    std::unique_ptr<Globals> m_globals;
    ext_idle_notification_v1 *m_notification = nullptr;
    org_kde_kwin_idle_timeout *m_timeout = nullptr;
    qint64 m_threshold = 0;
    bool m_available = false;
    bool m_idle = false;

    friend struct WaylandIdleListeners;
};
