/*
 * Turns the compositor's idle and resume events into idle() and active(). The globals arrive after
 * construction; onOffer() derives the availability from them, while setThreshold() stores the
 * wanted time. Both then rebuild the watch with unwatch() followed by watch(), so at most one of
 * m_notification and m_timeout is set. The listeners pass their events to onIdled() and
 * onResumed(), where m_idle lets only real changes through.
 */
#include "platform/WaylandIdleMonitor.h"

#include "core/Logging.h"
#include "platform/WaylandGlobal.h"

#include <QGuiApplication>

#include "wayland-ext-idle-notify-v1-client-protocol.h"
#include "wayland-idle-client-protocol.h"

#include <algorithm>
#include <limits>

using SeatGlobal = WaylandGlobal<&wl_seat_interface, 1>;
using ExtIdleGlobal = WaylandGlobal<&ext_idle_notifier_v1_interface, 1>;
using KdeIdleGlobal = WaylandGlobal<&org_kde_kwin_idle_interface, 1>;

struct WaylandIdleMonitor::Globals {
    SeatGlobal seat;
    ExtIdleGlobal ext;
    KdeIdleGlobal kde;
};

// The compositor's events, handed to the monitor (on the GUI thread, where Qt dispatches).
struct WaylandIdleListeners {
    static void idled(void *data, ext_idle_notification_v1 *)
    {
        static_cast<WaylandIdleMonitor *>(data)->onIdled();
    }
    static void resumed(void *data, ext_idle_notification_v1 *)
    {
        static_cast<WaylandIdleMonitor *>(data)->onResumed();
    }
    static void kdeIdle(void *data, org_kde_kwin_idle_timeout *)
    {
        static_cast<WaylandIdleMonitor *>(data)->onIdled();
    }
    static void kdeResumed(void *data, org_kde_kwin_idle_timeout *)
    {
        static_cast<WaylandIdleMonitor *>(data)->onResumed();
    }
    // libwayland keeps the pointer to a listener rather than a copy, so both tables need static
    // storage. Their entries must stay in the protocol's event order, idle before resumed.
    static constexpr ext_idle_notification_v1_listener ext{&idled, &resumed};
    static constexpr org_kde_kwin_idle_timeout_listener kde{&kdeIdle, &kdeResumed};
};

WaylandIdleMonitor *WaylandIdleMonitor::create(QObject *parent)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    return new WaylandIdleMonitor(parent);
}

WaylandIdleMonitor::WaylandIdleMonitor(QObject *parent)
    : IdleMonitor(parent), m_globals(std::make_unique<Globals>())
{
    // Connecting here misses nothing, because the globals become active from a queued call after
    // this constructor.
    for (QWaylandClientExtension *global : std::initializer_list<QWaylandClientExtension *>{
             &m_globals->seat, &m_globals->ext, &m_globals->kde})
        connect(global, &QWaylandClientExtension::activeChanged, this,
                &WaylandIdleMonitor::onOffer);
}

WaylandIdleMonitor::~WaylandIdleMonitor()
{
    // This body runs before m_globals is destroyed, so the watch goes while the seat and notifier
    // proxies still exist, and no later event can reach this object.
    unwatch();
}

bool WaylandIdleMonitor::isAvailable() const
{
    return m_available;
}

QString WaylandIdleMonitor::sourceName() const
{
    if (!m_available)
        return {};
    // ext comes first here as in watch().
    return m_globals->ext.isActive() ? QStringLiteral("Wayland ext-idle-notify-v1")
                                     : QStringLiteral("Wayland org_kde_kwin_idle");
}

void WaylandIdleMonitor::onOffer()
{
    // Either protocol will do, but both requests name a seat. The seat alone gives false, seat and
    // ext give true, and kde arriving after that changes nothing.
    const bool available =
        m_globals->seat.isActive() && (m_globals->ext.isActive() || m_globals->kde.isActive());
    if (available == m_available)
        return;
    m_available = available;
    // A threshold set before the offer was only stored; its watch starts now. When the offer has
    // gone, unwatch() clears the old watch and watch() returns at once.
    if (m_threshold > 0) {
        unwatch();
        watch();
    }
    emit availableChanged();
}

void WaylandIdleMonitor::setThreshold(qint64 thresholdMs)
{
    // The protocols take the time as unsigned 32-bit milliseconds: -5 becomes 0, which means no
    // watch, and 5000000000 becomes 4294967295.
    thresholdMs = std::clamp<qint64>(thresholdMs, 0, std::numeric_limits<uint32_t>::max());
    if (thresholdMs == m_threshold)
        return;
    m_threshold = thresholdMs;
    unwatch();
    watch();
}

void WaylandIdleMonitor::watch()
{
    if (m_threshold <= 0 || !m_available)
        return;
    // The two requests take the seat and the time in opposite order.
    auto *seat = m_globals->seat.object<wl_seat>();
    if (m_globals->ext.isActive()) {
        m_notification = ext_idle_notifier_v1_get_idle_notification(
            m_globals->ext.object<ext_idle_notifier_v1>(), uint32_t(m_threshold), seat);
        ext_idle_notification_v1_add_listener(m_notification, &WaylandIdleListeners::ext, this);
    } else {
        m_timeout = org_kde_kwin_idle_get_idle_timeout(m_globals->kde.object<org_kde_kwin_idle>(),
                                                       seat, uint32_t(m_threshold));
        org_kde_kwin_idle_timeout_add_listener(m_timeout, &WaylandIdleListeners::kde, this);
    }
}

void WaylandIdleMonitor::unwatch()
{
    // A dropped watch sends no active(); the next one starts from the not-idle state. Clearing the
    // pointers below makes a repeated call harmless.
    m_idle = false;
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    if (m_timeout)
        org_kde_kwin_idle_timeout_release(m_timeout);
    m_notification = nullptr;
    m_timeout = nullptr;
}

void WaylandIdleMonitor::onIdled()
{
    if (m_idle)
        return;
    m_idle = true;
    emit idle(m_threshold);
}

void WaylandIdleMonitor::onResumed()
{
    // A resume with no idle() before it is not reported, so active() always follows an idle().
    if (!m_idle)
        return;
    m_idle = false;
    emit active();
}
