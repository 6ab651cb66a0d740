#include "platform/IdleSources.h"

#include "platform/NoIdleMonitor.h"

IdleMonitor *createIdleMonitor(QObject *parent)
{
    return new NoIdleMonitor(parent);
}
