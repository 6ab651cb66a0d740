/*
 * Follows the user with two D-Bus watches that take turns: setThreshold() adds an idle watch, its
 * firing adds a user-active watch, and that one's firing reports the input. The idle watch stays
 * registered in between, so the next idle period needs no new one. Watch ids arrive in
 * asynchronous replies, and m_round tells a late reply whether its watch is still wanted.
 */
#include "platform/MutterIdleMonitor.h"

#include "core/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

const QString MutterIdleMonitor::kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");

namespace {
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr int kCallTimeoutMs = 5000;

QDBusMessage mutterCall(const QString &method, const QVariantList &args = {})
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(MutterIdleMonitor::kService, kPath, kInterface, method);
    message.setArguments(args);
    return message;
}
} // namespace

MutterIdleMonitor::MutterIdleMonitor(const QDBusConnection &bus, QObject *parent)
    : IdleMonitor(parent), m_bus(bus)
{}

MutterIdleMonitor::~MutterIdleMonitor()
{
    removeWatches();
}

void MutterIdleMonitor::setThreshold(qint64 thresholdMs)
{
    thresholdMs = std::max<qint64>(thresholdMs, 0);
    if (thresholdMs == m_threshold)
        return;
    m_threshold = thresholdMs;
    // Starts a new round, so a reply still on its way for the old threshold cannot become the
    // current watch.
    removeWatches();
    // Subscribed before the watch is requested, since a signal sent without a subscription would
    // be lost.
    listen(m_threshold > 0);
    if (m_threshold > 0)
        addWatch(Watch::Idle);
}

void MutterIdleMonitor::listen(bool on)
{
    if (on == m_listening)
        return;
    m_listening = on;
    // The service name makes QtDBus take the signal from Mutter's connection only.
    if (on) {
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                      SLOT(onWatchFired(uint)));
        // Mutter restarted (the shell was reloaded): its watches went with it.
        m_ownerWatcher = new QDBusServiceWatcher(kService, m_bus,
                                                 QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_ownerWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                &MutterIdleMonitor::onOwnerChanged);
    } else {
        m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                         SLOT(onWatchFired(uint)));
        delete m_ownerWatcher;
        m_ownerWatcher = nullptr;
    }
}

void MutterIdleMonitor::addWatch(Watch which)
{
    const QDBusMessage message = which == Watch::Idle
                                     ? mutterCall(QStringLiteral("AddIdleWatch"),
                                                  {QVariant::fromValue(quint64(m_threshold))})
                                     : mutterCall(QStringLiteral("AddUserActiveWatch"));
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kCallTimeoutMs), this);
    const quint64 round = m_round;
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, which, round](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    qCWarning(lcPlatform).noquote()
                        << "GNOME's idle monitor refused a watch:" << reply.error().message();
                    return;
                }
                // The watches were dropped while this call was out, yet Mutter has created one.
                // With 60000 set in round 1 and 120000 in round 2, the reply carrying round 1 has
                // its id removed; otherwise that watch would go on firing unheeded.
                if (round != m_round) {
                    m_bus.asyncCall(mutterCall(QStringLiteral("RemoveWatch"), {reply.value()}));
                    return;
                }
                (which == Watch::Idle ? m_idleWatch : m_activeWatch) = reply.value();
            });
}

void MutterIdleMonitor::removeWatches()
{
    ++m_round;
    m_idle = false;
    // Covers only ids already answered. A call still out has no id yet; its reply finds the round
    // changed and removes the watch itself.
    for (uint *id : {&m_idleWatch, &m_activeWatch}) {
        if (*id != 0)
            m_bus.asyncCall(mutterCall(QStringLiteral("RemoveWatch"), {*id}));
        *id = 0;
    }
}

void MutterIdleMonitor::onWatchFired(uint id)
{
    // Zero marks "no watch" in both members, so it would match one that is unset.
    if (id == 0)
        return;
    if (id == m_idleWatch) {
        // Already idle: the input in between came before our active watch was in place.
        if (m_idle)
            return;
        m_idle = true;
        // The user-active watch fires once, at the next input after it is added.
        addWatch(Watch::Active);
        // The watch fires on reaching the threshold, so that is the idle time: 60000 gives
        // idle(60000).
        emit idle(m_threshold);
    } else if (id == m_activeWatch) {
        // This watch is spent, so its id is forgotten without a RemoveWatch call. The idle watch
        // stays and begins the next cycle.
        m_activeWatch = 0;
        m_idle = false;
        emit active();
    }
}

void MutterIdleMonitor::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    // The old ids mean nothing to a new Mutter; start over with fresh watches.
    const bool wasIdle = m_idle;
    m_idleWatch = 0;
    m_activeWatch = 0;
    ++m_round;
    // With no new owner there is nobody to ask yet; the next owner change brings the watches back.
    // m_idle is left as it is, so that later call still knows an idle period is open and adds the
    // active watch that ends it.
    if (newOwner.isEmpty() || m_threshold <= 0)
        return;
    addWatch(Watch::Idle);
    if (wasIdle)
        addWatch(Watch::Active);
}
