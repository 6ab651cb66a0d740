#pragma once

#include "platform/PolledIdleMonitor.h"

#include <cstdint>

struct xcb_connection_t;

// The X server's idle time (the MIT-SCREEN-SAVER extension's ms_since_user_input), polled.
class X11IdleMonitor : public PolledIdleMonitor {
    Q_OBJECT
public:
    // On Qt's X11 connection; nullptr when the app is not on X11 or the server lacks the
    // extension.
    static X11IdleMonitor *create(QObject *parent);

    [[nodiscard]] bool isAvailable() const override { return true; }
    [[nodiscard]] QString sourceName() const override;

protected:
    void queryIdleTime() override;

private:
    X11IdleMonitor(xcb_connection_t *connection, uint32_t root, QObject *parent);

    xcb_connection_t *m_connection;
    uint32_t m_root;
    bool m_warned = false;
};
