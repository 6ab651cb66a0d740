/*
 * Puts a scripted screen saver on the test's bus. The kind fixed at construction picks the service
 * name and object paths, and start(), stop() and setActive() all read them from the same two
 * helpers. The stored connection doubles as the running flag.
 */
#include "support/FakeScreenSaver.h"

#include <QDBusMessage>

FakeScreenSaver::FakeScreenSaver(Kind kind, QObject *parent) : QObject(parent), m_kind(kind) {}

FakeScreenSaver::~FakeScreenSaver()
{
    stop();
}

QString FakeScreenSaver::service() const
{
    return m_kind == Kind::Gnome ? QStringLiteral("org.gnome.ScreenSaver")
                                 : QStringLiteral("org.freedesktop.ScreenSaver");
}

QStringList FakeScreenSaver::paths() const
{
    if (m_kind == Kind::Gnome)
        return {QStringLiteral("/org/gnome/ScreenSaver")};
    return {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};
}

bool FakeScreenSaver::start(const QDBusConnection &bus)
{
    m_bus = bus;
    // Objects go up before the name, so a client that sees the name appear can already call them.
    for (const QString &path : paths()) {
        if (!m_bus->registerObject(path, this, QDBusConnection::ExportAllSlots))
            return false;
    }
    return m_bus->registerService(service());
}

void FakeScreenSaver::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterService(service());
    for (const QString &path : paths())
        m_bus->unregisterObject(path);
    m_bus.reset();
}

void FakeScreenSaver::setActive(bool active)
{
    m_active = active;
    if (!m_bus)
        return;
    for (const QString &path : paths()) {
        // Built by hand because service() doubles as the interface name, which differs between the
        // kinds.
        QDBusMessage signal =
            QDBusMessage::createSignal(path, service(), QStringLiteral("ActiveChanged"));
        signal << active;
        m_bus->send(signal);
    }
}

uint FakeScreenSaver::GetSessionIdleTime()
{
    ++idleTimeCalls;
    // calledFromDBus() is false when the test calls this directly. After an error reply Qt drops
    // the return value.
    if (refuseIdleTime && calledFromDBus())
        sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                       QStringLiteral("GetSessionIdleTime is not offered here"));
    return idleSeconds;
}
