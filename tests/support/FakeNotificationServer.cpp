/*
 * Acts as a notification server that records what clients send and answers as a desktop would.
 * m_open holds the ids now showing: Notify() adds to it, while dismiss() and CloseNotification()
 * take ids out and report the closing with different reasons. Setting failNotifyWith makes
 * Notify() refuse with that error name.
 */
#include "support/FakeNotificationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

FakeNotificationServer::FakeNotificationServer(QObject *parent) : QObject(parent) {}

FakeNotificationServer::~FakeNotificationServer()
{
    stop();
}

bool FakeNotificationServer::start(const QDBusConnection &bus)
{
    m_bus = bus;
    return m_bus->registerObject(kPath, this,
                                 QDBusConnection::ExportAllSlots |
                                     QDBusConnection::ExportScriptableSignals) &&
           m_bus->registerService(kService);
}

void FakeNotificationServer::stop()
{
    if (!m_bus)
        return;
    m_bus->unregisterService(kService);
    m_bus->unregisterObject(kPath);
    m_bus.reset();
}

void FakeNotificationServer::dismiss(uint id)
{
    m_open.removeAll(id);
    // Reason 2 means dismissed by the user; CloseNotification() sends 3, closed by a call.
    emit NotificationClosed(id, 2);
}

uint FakeNotificationServer::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                    const QString &summary, const QString &body,
                                    const QStringList &actions, const QVariantMap &hints,
                                    int expireTimeout)
{
    // The signature is taken from the incoming message, so it shows the argument types the client
    // really sent.
    Call call{message().signature(), appName, replacesId, appIcon, summary, body, actions, hints,
              expireTimeout,         0};
    if (!failNotifyWith.isEmpty()) {
        // The error is the reply, so the 0 returned below does not reach the client.
        sendErrorReply(failNotifyWith, QStringLiteral("refused by the test"));
    } else {
        // An open id is reused, otherwise the next one is taken: the first call gets 1, replacing
        // 1 while it is open gets 1 again, and replacing it after it closed gets 2.
        call.returnedId = m_open.contains(replacesId) ? replacesId : ++m_lastId;
        if (!m_open.contains(call.returnedId))
            m_open.append(call.returnedId);
    }
    // Refused calls are recorded too, with returnedId 0, and before notified() so a directly
    // connected slot finds them.
    calls.append(call);
    emit notified();
    return call.returnedId;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    closeRequests.append(id);
    if (m_open.removeAll(id) > 0)
        emit NotificationClosed(id, 3);
    else
        sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.NotFound"),
                       QStringLiteral("no such notification"));
    emit closeRequested();
}

QStringList FakeNotificationServer::GetCapabilities()
{
    return {QStringLiteral("body")};
}

QString FakeNotificationServer::GetServerInformation(QString &vendor, QString &version,
                                                     QString &specVersion)
{
    // Qt sends the return value first, then these reference parameters in order.
    vendor = QStringLiteral("Quillo tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}
