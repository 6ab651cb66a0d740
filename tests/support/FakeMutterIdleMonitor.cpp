/*
 * Plays an idle monitor whose time moves only when told to. Clients register watches over the bus,
 * and goIdle() or input() then decides which of them fire. Both kinds of watch draw ids from one
 * counter, so RemoveWatch() can try both containers without hitting the wrong watch.
 */
#include "support/FakeMutterIdleMonitor.h"

namespace {
const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
} // namespace

FakeMutterIdleMonitor::FakeMutterIdleMonitor(QObject *parent) : QObject(parent) {}

FakeMutterIdleMonitor::~FakeMutterIdleMonitor()
{
    stop();
}

bool FakeMutterIdleMonitor::start(const QDBusConnection &bus)
{
    m_bus = bus;
    return m_bus->registerObject(
               kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           m_bus->registerService(kService);
}

void FakeMutterIdleMonitor::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterService(kService);
    m_bus->unregisterObject(kPath);
    m_bus.reset();
}

void FakeMutterIdleMonitor::goIdle(quint64 idleMs)
{
    const quint64 before = idleTimeMs;
    idleTimeMs = idleMs;
    for (auto it = idleWatches.cbegin(); it != idleWatches.cend(); ++it) {
        // Only intervals crossed by this step fire: from 0, goIdle(5000) fires a 3000 watch but
        // not a 6000 one, and a following goIdle(7000) fires just the 6000 one.
        if (it.value() > before && it.value() <= idleMs)
            emit WatchFired(it.key());
    }
}

void FakeMutterIdleMonitor::input()
{
    idleTimeMs = 0;
    // Emptied before emitting, so a watch added while the signals go out waits for the next input.
    const QSet<uint> fired = std::exchange(activeWatches, {});
    for (uint id : fired)
        emit WatchFired(id);
}

quint64 FakeMutterIdleMonitor::GetIdletime()
{
    ++calls;
    return idleTimeMs;
}

uint FakeMutterIdleMonitor::AddIdleWatch(quint64 interval)
{
    ++calls;
    idleWatches.insert(m_nextId, interval);
    return m_nextId++;
}

uint FakeMutterIdleMonitor::AddUserActiveWatch()
{
    ++calls;
    activeWatches.insert(m_nextId);
    return m_nextId++;
}

void FakeMutterIdleMonitor::RemoveWatch(uint id)
{
    ++calls;
    idleWatches.remove(id);
    activeWatches.remove(id);
}
