/*
 * Asks the X server for the idle time over Qt's own connection. create() makes a monitor only once
 * the connection, the extension and a screen are found, so queryIdleTime() relies on them. Each
 * query ends in either idleTimeAnswered() or queryFailed().
 */
#include "platform/X11IdleMonitor.h"

#include "core/Logging.h"

#include <QGuiApplication>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

X11IdleMonitor *X11IdleMonitor::create(QObject *parent)
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    // xcb caches this reply and owns it, so it must not be freed here.
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return nullptr;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return nullptr;
    return new X11IdleMonitor(connection, screen->root, parent);
}

X11IdleMonitor::X11IdleMonitor(xcb_connection_t *connection, uint32_t root, QObject *parent)
    : PolledIdleMonitor(parent), m_connection(connection), m_root(root)
{}

QString X11IdleMonitor::sourceName() const
{
    return QStringLiteral("X11 MIT-SCREEN-SAVER");
}

void X11IdleMonitor::queryIdleTime()
{
    // One round trip to the local server, at most every 10 s.
    xcb_generic_error_t *error = nullptr;
    // Waits for the answer. The reply or the error is allocated by xcb and is freed below.
    xcb_screensaver_query_info_reply_t *reply = xcb_screensaver_query_info_reply(
        m_connection, xcb_screensaver_query_info(m_connection, m_root), &error);
    if (!reply) {
        // One warning per run of failures: a success clears m_warned. A broken connection can
        // leave error null, which logs -1.
        if (!m_warned)
            qCWarning(lcPlatform) << "The X server did not tell the idle time, error"
                                  << (error ? int(error->error_code) : -1);
        m_warned = true;
        std::free(error);
        queryFailed();
        return;
    }
    m_warned = false;
    // Copied out before the reply is freed.
    const qint64 idleMs = reply->ms_since_user_input;
    std::free(reply);
    idleTimeAnswered(idleMs);
}
