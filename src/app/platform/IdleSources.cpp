/*
 * Chooses the idle source, partly at build time and partly at run time. On Windows the Windows
 * monitor is returned directly; elsewhere a composite monitor gets both D-Bus connections and a
 * factory for the display server's own source, and is started before it is returned.
 */
#include "platform/IdleSources.h"

#include "platform/CompositeIdleMonitor.h"

#include <QDBusConnection>
#include <QGuiApplication>

#ifdef Q_OS_WIN
#include "core/Logging.h"
#include "platform/WindowsIdleMonitor.h"
#endif
#ifdef QUILLO_HAVE_X11_IDLE
#include "platform/X11IdleMonitor.h"
#endif
#ifdef QUILLO_HAVE_WAYLAND_IDLE
#include "platform/WaylandIdleMonitor.h"
#endif

namespace {
// The display server's own idle source, where the app runs on one that has it.
IdleMonitor *displayIdleMonitor(QObject *parent)
{
    [[maybe_unused]] const QString platform = QGuiApplication::platformName();
#ifdef QUILLO_HAVE_WAYLAND_IDLE
    if (platform == QLatin1String("wayland"))
        return WaylandIdleMonitor::create(parent);
#endif
#ifdef QUILLO_HAVE_X11_IDLE
    if (platform == QLatin1String("xcb"))
        return X11IdleMonitor::create(parent);
#endif
    // Reached when the platform name matches no source built in, such as "offscreen"; null then
    // means the display server offers none.
    Q_UNUSED(parent)
    return nullptr;
}
} // namespace

IdleMonitor *createIdleMonitor(QObject *parent)
{
#ifdef Q_OS_WIN
    auto *windows = new WindowsIdleMonitor(parent);
    qCInfo(lcPlatform).noquote() << "Idle source:" << windows->sourceName();
    return windows;
#endif
    auto *monitor = new CompositeIdleMonitor(
        QDBusConnection::sessionBus(), QDBusConnection::systemBus(), displayIdleMonitor, parent);
    monitor->start();
    return monitor;
}
