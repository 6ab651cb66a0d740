#pragma once

#include <QWaylandClientExtensionTemplate>

#include <wayland-client-protocol.h>

// One global object the compositor offers (a protocol's entry point, or the seat), bound on
// Qt's own Wayland connection when the compositor announces it; isActive() tells whether it
// is there. Qt reads the compositor's offer from a queued call after construction.
template <const wl_interface *Interface, int Version>
class WaylandGlobal : public QWaylandClientExtensionTemplate<WaylandGlobal<Interface, Version>> {
public:
    WaylandGlobal() : QWaylandClientExtensionTemplate<WaylandGlobal<Interface, Version>>(Version) {}
    ~WaylandGlobal() override
    {
        if (m_proxy)
            wl_proxy_destroy(m_proxy);
    }

    static const wl_interface *interface() { return Interface; }
    void init(wl_registry *registry, int id, int version)
    {
        m_proxy = static_cast<wl_proxy *>(
            wl_registry_bind(registry, uint32_t(id), Interface, uint32_t(version)));
    }
    template <typename T> [[nodiscard]] T *object() const { return reinterpret_cast<T *>(m_proxy); }

private:
    wl_proxy *m_proxy = nullptr;
};
