/*
 * Exports one session object whose lock state can be read as a property or followed through change
 * signals. It claims no service name itself.
 */
#include "support/FakeLogindSession.h"

#include <QDBusMessage>

FakeLogindSession::FakeLogindSession(QString path, QObject *parent)
    : QObject(parent), m_path(std::move(path))
{}

FakeLogindSession::~FakeLogindSession()
{
    stop();
}

bool FakeLogindSession::start(const QDBusConnection &bus)
{
    m_bus = bus;
    return m_bus->registerObject(m_path, this, QDBusConnection::ExportAllProperties);
}

void FakeLogindSession::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterObject(m_path);
    m_bus.reset();
}

void FakeLogindSession::setLockedHint(bool locked)
{
    m_locked = locked;
    // The value is kept even off the bus, so a lock set before start() shows in the first property
    // read.
    if (!m_bus)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(m_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The invalidated list stays empty because the new value travels with the signal.
    signal << QStringLiteral("org.freedesktop.login1.Session")
           << QVariantMap{{QStringLiteral("LockedHint"), locked}} << QStringList();
    m_bus->send(signal);
}
