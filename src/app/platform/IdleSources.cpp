#include "platform/IdleSources.h"

#include "platform/CompositeIdleMonitor.h"

#include <QDBusConnection>

IdleMonitor *createIdleMonitor(QObject *parent)
{
    auto *monitor = new CompositeIdleMonitor(QDBusConnection::sessionBus(),
                                             QDBusConnection::systemBus(), {}, parent);
    monitor->start();
    return monitor;
}
