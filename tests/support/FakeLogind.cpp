/*
 * Puts a login manager on the bus. start() exports the manager, then its session, and claims the
 * service name last, so whoever finds the name can already call both objects.
 */
#include "support/FakeLogind.h"

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
} // namespace

FakeLogind::FakeLogind(QObject *parent) : QObject(parent) {}

FakeLogind::~FakeLogind()
{
    stop();
}

bool FakeLogind::start(const QDBusConnection &bus)
{
    m_bus = bus;
    // A failed step skips the rest; m_bus is already set, so stop() still withdraws what was
    // registered.
    return m_bus->registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
           session.start(bus) && m_bus->registerService(kService);
}

void FakeLogind::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterService(kService);
    m_bus->unregisterObject(kPath);
    session.stop();
    m_bus.reset();
}

QDBusObjectPath FakeLogind::GetSessionByPID(uint)
{
    return QDBusObjectPath(session.path());
}

QDBusObjectPath FakeLogind::GetSession(const QString &)
{
    return QDBusObjectPath(session.path());
}
