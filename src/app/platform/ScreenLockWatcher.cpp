/*
 * Combines three sources of the screen lock: the freedesktop and GNOME screen saver signals on the
 * session bus, and the LockedHint of this login session from logind on the system bus. start()
 * subscribes to them, first asking logind for the session's object path if it is not known yet.
 * Reports pass through set(), which signals only a change of the combined answer. Replies can
 * arrive after a stop(), so they carry the round they were asked in.
 */
#include "platform/ScreenLockWatcher.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString kFreedesktop = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kGnome = QStringLiteral("org.gnome.ScreenSaver");
const QString kActiveChanged = QStringLiteral("ActiveChanged");
// KDE serves the freedesktop interface at both paths.
const QStringList kFreedesktopPaths{QStringLiteral("/org/freedesktop/ScreenSaver"),
                                    QStringLiteral("/ScreenSaver")};
const QString kGnomePath = QStringLiteral("/org/gnome/ScreenSaver");

// The manager finds the session's object, the session interface owns LockedHint, and the standard
// properties interface reads it and announces changes.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
constexpr int kCallTimeoutMs = 5000;
} // namespace

ScreenLockWatcher::ScreenLockWatcher(const QDBusConnection &sessionBus,
                                     const QDBusConnection &systemBus, QObject *parent)
    : QObject(parent), m_session(sessionBus), m_system(systemBus)
{}

void ScreenLockWatcher::start()
{
    if (m_started)
        return;
    m_started = true;
    ++m_round;
    // The buses are independent: without one, the sources on the other still work.
    if (m_session.isConnected())
        connectScreenSavers(true);
    if (m_system.isConnected()) {
        // The path outlives stop(), so a restart subscribes at once. A lookup that failed left it
        // empty and is tried again here.
        if (m_sessionPath.isEmpty())
            findLogindSession();
        else
            connectLogind(true);
    }
}

// Clears the flags directly and not through set(), so stopping emits no lockedChanged, even while
// the screen is locked.
void ScreenLockWatcher::stop()
{
    if (!m_started)
        return;
    m_started = false;
    ++m_round;
    if (m_session.isConnected())
        connectScreenSavers(false);
    if (!m_sessionPath.isEmpty())
        connectLogind(false);
    // Nothing is known while not listening; the next start begins unlocked.
    m_freedesktop = m_gnome = m_logind = false;
}

// These signals tell changes only and nothing reads the state here, so a lock already in place at
// the start can show only through logind's hint.
void ScreenLockWatcher::connectScreenSavers(bool on)
{
    // Naming the service makes QtDBus take the signal from that name's owner only.
    for (const QString &path : kFreedesktopPaths) {
        if (on)
            m_session.connect(kFreedesktop, path, kFreedesktop, kActiveChanged, this,
                              SLOT(onFreedesktopActiveChanged(bool)));
        else
            m_session.disconnect(kFreedesktop, path, kFreedesktop, kActiveChanged, this,
                                 SLOT(onFreedesktopActiveChanged(bool)));
    }
    if (on)
        m_session.connect(kGnome, kGnomePath, kGnome, kActiveChanged, this,
                          SLOT(onGnomeActiveChanged(bool)));
    else
        m_session.disconnect(kGnome, kGnomePath, kGnome, kActiveChanged, this,
                             SLOT(onGnomeActiveChanged(bool)));
}

void ScreenLockWatcher::findLogindSession()
{
    // The session the desktop started us in; a process started outside it (a user service)
    // still carries XDG_SESSION_ID.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    QDBusMessage message = id.isEmpty()
                               ? QDBusMessage::createMethodCall(kLogind, kLogindPath, kManager,
                                                                QStringLiteral("GetSessionByPID"))
                               : QDBusMessage::createMethodCall(kLogind, kLogindPath, kManager,
                                                                QStringLiteral("GetSession"));
    // D-Bus matches argument types: GetSessionByPID takes an unsigned 32-bit number, while
    // applicationPid() returns a 64-bit one, hence the cast. GetSession takes the id as a string.
    if (id.isEmpty())
        message << uint(QCoreApplication::applicationPid());
    else
        message << id;
    // Where logind is not running the call fails instead of launching it, and the screen savers
    // remain the only sources.
    message.setAutoStartService(false);
    auto *call = new QDBusPendingCallWatcher(m_system.asyncCall(message, kCallTimeoutMs), this);
    const quint64 round = m_round;
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher *call) { onLogindSession(call, round); });
}

void ScreenLockWatcher::onLogindSession(QDBusPendingCallWatcher *call, quint64 round)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        qCDebug(lcPlatform).noquote()
            << "No logind session to follow the lock of:" << reply.error().message();
        return;
    }
    // Stored before the round is checked, because the path stays useful after a stop. If start()
    // makes round 1 and stop() round 2, the reply from round 1 subscribes to nothing, but the next
    // start() finds the path ready.
    m_sessionPath = reply.value().path();
    if (round == m_round && m_started)
        connectLogind(true);
}

void ScreenLockWatcher::connectLogind(bool on)
{
    const QString signal = QStringLiteral("PropertiesChanged");
    // Connected by this text at run time, so a change to the slot's parameter types must be
    // repeated here or the connection fails.
    const char *slot = SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList));
    if (on) {
        // Subscribing comes first, so a change between the two steps is not missed. The read is
        // needed because the signal tells only changes, not a lock already in place.
        m_system.connect(kLogind, m_sessionPath, kProperties, signal, this, slot);
        readLockedHint();
    } else {
        m_system.disconnect(kLogind, m_sessionPath, kProperties, signal, this, slot);
    }
}

void ScreenLockWatcher::readLockedHint()
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(kLogind, m_sessionPath, kProperties, QStringLiteral("Get"));
    message << kSession << kLockedHint;
    auto *call = new QDBusPendingCallWatcher(m_system.asyncCall(message, kCallTimeoutMs), this);
    const quint64 round = m_round;
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                // Get wraps the value in a D-Bus variant, whatever its type, so it is unwrapped
                // before toBool().
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // A failed or outdated reply leaves the flag as it was.
                if (reply.isError() || round != m_round || !m_started)
                    return;
                set(m_logind, reply.value().variant().toBool());
            });
}

void ScreenLockWatcher::onFreedesktopActiveChanged(bool active)
{
    set(m_freedesktop, active);
}

void ScreenLockWatcher::onGnomeActiveChanged(bool active)
{
    set(m_gnome, active);
}

void ScreenLockWatcher::onSessionPropertiesChanged(const QString &interface,
                                                   const QVariantMap &changed,
                                                   const QStringList &invalidated)
{
    // The signal is shared by the interfaces on the session's object, and its first argument names
    // the one that changed.
    if (interface != kSession)
        return;
    // A property in `changed` comes with its new value; one in `invalidated` is only named, so its
    // value has to be fetched.
    if (changed.contains(kLockedHint))
        set(m_logind, changed.value(kLockedHint).toBool());
    else if (invalidated.contains(kLockedHint))
        readLockedHint();
}

// The flag is passed by reference so that the sources share one comparison: isLocked() is asked
// before and after the write, and a repeated report emits nothing.
void ScreenLockWatcher::set(bool &source, bool locked)
{
    // A signal delivered after stop() must not set a flag again, or the next start would not begin
    // unlocked.
    if (!m_started)
        return;
    const bool before = isLocked();
    source = locked;
    if (isLocked() != before)
        emit lockedChanged(isLocked());
}
