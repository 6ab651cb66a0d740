/*
 * Asks the desktop's screen saver service over D-Bus how long the session has been idle, without
 * blocking: each query is an asynchronous call whose watcher brings the answer to onAnswer, which
 * hands the base class either an idle time or a failure.
 */
#include "platform/ScreenSaverIdleMonitor.h"

#include "core/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
constexpr int kCallTimeoutMs = 5000;
} // namespace

ScreenSaverIdleMonitor::ScreenSaverIdleMonitor(const QDBusConnection &bus, QObject *parent)
    : PolledIdleMonitor(parent), m_bus(bus)
{}

QString ScreenSaverIdleMonitor::sourceName() const
{
    return QStringLiteral("org.freedesktop.ScreenSaver");
}

QDBusMessage ScreenSaverIdleMonitor::idleTimeCall()
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"));
    // Never start a screen saver just to ask it.
    message.setAutoStartService(false);
    return message;
}

void ScreenSaverIdleMonitor::queryIdleTime()
{
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(idleTimeCall(), kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &ScreenSaverIdleMonitor::onAnswer);
}

void ScreenSaverIdleMonitor::onAnswer(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        // One warning per run of failures: later ones stay quiet until a good answer clears the
        // flag.
        if (!m_warned)
            qCWarning(lcPlatform).noquote()
                << "The screen saver did not tell the idle time:" << reply.error().message();
        m_warned = true;
        queryFailed();
        return;
    }
    m_warned = false;
    // Seconds become milliseconds, so 90 gives 90000. Widened first, since a uint product would
    // wrap from 4294968 seconds on.
    idleTimeAnswered(qint64(reply.value()) * 1000);
}
