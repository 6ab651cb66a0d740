/*
 * Keeps a tray icon registered with the desktop's status notifier watcher and reports whether
 * there is a tray. start() subscribes to changes of the watcher and its hosts, then asks whether a
 * host is registered; a yes leads to exporting the item and menu and registering them, and a later
 * change starts the same check again. The answers come back asynchronously, so each check carries
 * a round number and an answer from an older round is ignored. A check that is not overtaken ends
 * with checked(), while availableChanged() follows only a real change.
 */
#include "platform/StatusNotifierTray.h"

#include "core/Logging.h"
#include "platform/DBusMenu.h"
#include "platform/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
// A call without an answer in this time ends as an error; for the host check and the registration
// that means no tray.
constexpr int kCallTimeoutMs = 5000;

// A bus name no other tray of this process holds.
QString nextServiceName()
{
    // Counts up for each tray, so with process id 4711 the first two names end in -4711-1 and
    // -4711-2.
    static int count = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
}
} // namespace

StatusNotifierTray::StatusNotifierTray(QObject *parent)
    : StatusNotifierTray(QDBusConnection::sessionBus(), parent)
{}

StatusNotifierTray::StatusNotifierTray(const QDBusConnection &bus, QObject *parent)
    : TrayIcon(parent), m_bus(bus), m_service(nextServiceName())
{
    // Done before anything is exported, because Qt can only send custom types over D-Bus once they
    // are registered.
    registerStatusNotifierTypes();
    m_menu = new DBusMenu([this](const QString &id) { emit menuTriggered(id); }, this);
    m_item = new StatusNotifierItem(StatusNotifierItem::Callbacks{[this] {
                                        // After the reply, as the menu does.
                                        QMetaObject::invokeMethod(this, &TrayIcon::activated,
                                                                  Qt::QueuedConnection);
                                    }},
                                    QDBusObjectPath(kMenuPath), this);
}

StatusNotifierTray::~StatusNotifierTray()
{
    // The item and the menu are children of this object and still alive here, so they leave the
    // bus before they are deleted.
    if (m_exported) {
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(kItemPath);
        m_bus.unregisterObject(kMenuPath);
    }
}

void StatusNotifierTray::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_bus.isConnected()) {
        qCDebug(lcPlatform) << "No session bus: no tray";
        // Queued, so that checked() comes after start() has returned, as it does when the bus has
        // to answer first.
        QMetaObject::invokeMethod(this, &TrayIcon::checked, Qt::QueuedConnection);
        return;
    }
    // An owner change covers the watcher appearing, vanishing and being replaced by another
    // process.
    m_watcher = new QDBusServiceWatcher(kWatcherService, m_bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierTray::onHostsChanged);
    // A D-Bus signal is connected by the slot's name, so onHostsChanged must stay declared as a
    // slot.
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(kWatcherService, kWatcherPath, kWatcherInterface, QLatin1String(signal), this,
                      SLOT(onHostsChanged()));
    // Asked only after subscribing, so a host that registers in between is not missed.
    checkHost();
}

void StatusNotifierTray::onHostsChanged()
{
    checkHost();
}

void StatusNotifierTray::checkHost()
{
    // Makes the answers still under way outdated. If two changes start rounds 4 and 5, the answer
    // to 4 is dropped and 5 alone decides.
    const quint64 round = ++m_round;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher *c) { onHostAnswer(c, round); });
}

void StatusNotifierTray::onHostAnswer(QDBusPendingCallWatcher *call, quint64 round)
{
    call->deleteLater();
    if (round != m_round)
        return;
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // An error counts as no host, whatever its cause.
    const bool host = !reply.isError() && reply.value().variant().toBool();
    if (!host) {
        // ServiceUnknown just means that no watcher runs on this desktop, so it is not logged.
        if (reply.isError() && reply.error().type() != QDBusError::ServiceUnknown)
            qCDebug(lcPlatform).noquote() << "No tray host:" << reply.error().message();
        setAvailable(false);
        emit checked();
        return;
    }
    registerItem(round);
}

bool StatusNotifierTray::exportObjects()
{
    // Once published, the objects and the name stay on the bus while hosts come and go; only the
    // registration call is repeated.
    if (m_exported)
        return true;
    const auto options = QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots |
                         QDBusConnection::ExportAllSignals;
    // The name comes last, so that whoever sees it on the bus already finds both objects behind
    // it. The first failure stops the chain.
    m_exported = m_bus.registerObject(kItemPath, m_item, options) &&
                 m_bus.registerObject(kMenuPath, m_menu, options) &&
                 m_bus.registerService(m_service);
    if (!m_exported) {
        qCWarning(lcPlatform).noquote()
            << "tray failed: cannot publish the icon:" << m_bus.lastError().message();
        m_bus.unregisterObject(kItemPath);
        m_bus.unregisterObject(kMenuPath);
    }
    return m_exported;
}

void StatusNotifierTray::registerItem(quint64 round)
{
    if (!exportObjects()) {
        setAvailable(false);
        emit checked();
        return;
    }
    QDBusMessage add =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherInterface,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    add << m_service;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(add, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher *c) {
                c->deleteLater();
                // A newer check may have begun since this registration was sent; its result then
                // counts instead.
                if (round != m_round)
                    return;
                const QDBusPendingReply<> reply = *c;
                if (reply.isError())
                    qCWarning(lcPlatform).noquote()
                        << "tray failed: the watcher refused the icon:" << reply.error().message();
                // The tray counts as available only once the watcher has accepted the item, not
                // when a host was merely found.
                setAvailable(!reply.isError());
                emit checked();
            });
}

void StatusNotifierTray::setAvailable(bool available)
{
    // Starts out false, so a first check that finds no tray emits checked() but not
    // availableChanged().
    if (m_available == available)
        return;
    m_available = available;
    qCDebug(lcPlatform) << (available ? "Tray icon shown" : "No tray");
    emit availableChanged();
}

void StatusNotifierTray::setToolTip(const QString &title, const QString &body)
{
    m_item->setToolTip(title, body);
}

void StatusNotifierTray::setMenu(const QList<MenuItem> &items)
{
    m_menu->setItems(items);
}

void StatusNotifierTray::showMessage(const QString &title, const QString &body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Transient asks the notification server not to keep the message after it has been shown.
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(QUILLO_APP_ID)},
                      {QStringLiteral("transient"), true}};
    // The order and the integer widths must match Notify's signature. The 0 replaces no earlier
    // notification, the empty list offers no actions, and -1 leaves the display time to the
    // server.
    notify << QStringLiteral(QUILLO_APP_NAME) << quint32(0) << QStringLiteral(QUILLO_APP_ID)
           << title << body << QStringList() << hints << qint32(-1);
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *c) {
        c->deleteLater();
        const QDBusPendingReply<quint32> reply = *c;
        if (reply.isError())
            qCDebug(lcPlatform).noquote() << "tray message not shown:" << reply.error().message();
    });
}
