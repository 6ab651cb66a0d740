/*
 * Settles on one idle source through a chain of bus calls, then forwards that source's signals as
 * its own. start leads to onMutterAnswer, tryDisplay and, if needed, onScreenSaverAnswer; each
 * path ends in choose, which keeps the winner and announces the result. A threshold set earlier is
 * stored and handed over at that point. The lock watcher stands apart from the choice and follows
 * the threshold alone.
 */
#include "platform/CompositeIdleMonitor.h"

#include "core/Logging.h"
#include "platform/MutterIdleMonitor.h"
#include "platform/ScreenLockWatcher.h"
#include "platform/ScreenSaverIdleMonitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
constexpr int kCallTimeoutMs = 5000;
} // namespace

CompositeIdleMonitor::CompositeIdleMonitor(const QDBusConnection &sessionBus,
                                           const QDBusConnection &systemBus,
                                           DisplaySource displaySource, QObject *parent)
    : IdleMonitor(parent), m_session(sessionBus), m_displaySource(std::move(displaySource)),
      m_lock(new ScreenLockWatcher(sessionBus, systemBus, this))
{
    // Connected here and not in choose, so lock changes are passed on even where no idle source is
    // found.
    connect(m_lock, &ScreenLockWatcher::lockedChanged, this, &IdleMonitor::lockedChanged);
}

void CompositeIdleMonitor::start()
{
    if (m_started)
        return;
    m_started = true;
    // Made first: a Wayland source learns the compositor's offer from a queued call, which
    // runs before any answer from the bus arrives.
    if (m_displaySource)
        m_display = m_displaySource(this);
    if (!m_session.isConnected()) {
        // With no session bus only the display can serve. The call is queued so that decided is
        // not emitted while start is still running.
        QMetaObject::invokeMethod(this, &CompositeIdleMonitor::tryDisplay, Qt::QueuedConnection);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    message << MutterIdleMonitor::kService;
    auto *call = new QDBusPendingCallWatcher(m_session.asyncCall(message, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &CompositeIdleMonitor::onMutterAnswer);
}

void CompositeIdleMonitor::onMutterAnswer(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    // An error, a timeout after 5 seconds included, counts the same as "no owner" and moves on to
    // the display.
    const QDBusPendingReply<bool> reply = *call;
    if (!reply.isError() && reply.value()) {
        choose(new MutterIdleMonitor(m_session, this));
        return;
    }
    tryDisplay();
}

void CompositeIdleMonitor::tryDisplay()
{
    if (m_display && m_display->isAvailable()) {
        choose(m_display);
        return;
    }
    if (!m_session.isConnected()) {
        choose(nullptr);
        return;
    }
    auto *call = new QDBusPendingCallWatcher(
        m_session.asyncCall(ScreenSaverIdleMonitor::idleTimeCall(), kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            &CompositeIdleMonitor::onScreenSaverAnswer);
}

void CompositeIdleMonitor::onScreenSaverAnswer(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    // Only whether the call succeeded matters here; the idle time it returned is not used.
    choose(reply.isError() ? nullptr : new ScreenSaverIdleMonitor(m_session, this));
}

void CompositeIdleMonitor::choose(IdleMonitor *source)
{
    // A display source that lost is deleted at once; one that won is the same object as source and
    // must survive this step.
    if (m_display && m_display != source) {
        delete m_display;
        m_display = nullptr;
    }
    m_source = source;
    m_decided = true;
    if (m_source) {
        qCInfo(lcPlatform).noquote() << "Idle source:" << m_source->sourceName();
        connect(m_source, &IdleMonitor::idle, this, &IdleMonitor::idle);
        connect(m_source, &IdleMonitor::active, this, &IdleMonitor::active);
        // The signals are connected before the threshold is handed over, so nothing the source
        // emits in response is lost.
        m_source->setThreshold(m_threshold);
    } else {
        qCInfo(lcPlatform) << "Idle source: none on this desktop";
    }
    // availableChanged is emitted only for a usable source, decided in either case, and both after
    // m_source and m_decided are set, so a slot reads the final state.
    if (isAvailable())
        emit availableChanged();
    emit decided();
}

bool CompositeIdleMonitor::isAvailable() const
{
    return m_source && m_source->isAvailable();
}

QString CompositeIdleMonitor::sourceName() const
{
    return m_source ? m_source->sourceName() : QString();
}

void CompositeIdleMonitor::setThreshold(qint64 thresholdMs)
{
    // Negative values become 0, which also stops the lock watcher: -5 is stored as 0, while 60000
    // starts it.
    m_threshold = std::max<qint64>(thresholdMs, 0);
    if (m_source)
        m_source->setThreshold(m_threshold);
    if (m_threshold > 0)
        m_lock->start();
    else
        m_lock->stop();
}
