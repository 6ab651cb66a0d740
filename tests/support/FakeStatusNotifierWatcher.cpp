/*
 * Acts as the tray watcher on the test's bus. Registrations arriving over D-Bus are either refused
 * or recorded and announced, and host changes become signals. start() keeps the connection, which
 * stop() needs to withdraw the name and the object.
 */
#include "support/FakeStatusNotifierWatcher.h"

#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");
} // namespace

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher(QObject *parent) : QObject(parent) {}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher()
{
    stop();
}

bool FakeStatusNotifierWatcher::start(const QDBusConnection &bus)
{
    m_bus = bus;
    // The name is claimed only once the object is exported, so nobody finds the service without
    // it.
    return m_bus->registerObject(kPath, this,
                                 QDBusConnection::ExportAllSlots |
                                     QDBusConnection::ExportAllSignals |
                                     QDBusConnection::ExportAllProperties) &&
           m_bus->registerService(kService);
}

void FakeStatusNotifierWatcher::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterService(kService);
    m_bus->unregisterObject(kPath);
    m_bus.reset();
}

void FakeStatusNotifierWatcher::setHostRegistered(bool on)
{
    // Repeating the current state emits nothing, so each signal marks a real change.
    if (host == on)
        return;
    host = on;
    if (on)
        emit StatusNotifierHostRegistered();
    else
        emit StatusNotifierHostUnregistered();
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString &service)
{
    if (!refuseWith.isEmpty()) {
        sendErrorReply(refuseWith, QStringLiteral("refused by the test"));
        return;
    }
    items << service;
    // Appended together with items, so equal indexes describe the same registration.
    senders << message().service();
    emit StatusNotifierItemRegistered(service);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierHost(const QString &)
{
    setHostRegistered(true);
}
