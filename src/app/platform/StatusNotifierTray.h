#pragma once

#include "platform/TrayIcon.h"

#include <QDBusConnection>
#include <QString>

class DBusMenu;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class StatusNotifierItem;

// The tray icon on Linux desktops: a StatusNotifierItem with a com.canonical.dbusmenu menu on
// the session bus, registered with org.kde.StatusNotifierWatcher. There is a tray while the
// watcher is on the bus and says a host (the panel that draws the icons) is registered; when
// the watcher or its host comes back, the icon is registered again. Messages go out as desktop
// notifications. Never blocks: every call on the bus is asynchronous.
class StatusNotifierTray : public TrayIcon {
    Q_OBJECT
public:
    // The session bus.
    explicit StatusNotifierTray(QObject *parent = nullptr);
    // The given bus (tests start their own).
    explicit StatusNotifierTray(const QDBusConnection &bus, QObject *parent = nullptr);
    ~StatusNotifierTray() override;

    void start() override;
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    void setToolTip(const QString &title, const QString &body) override;
    void setMenu(const QList<MenuItem> &items) override;
    void showMessage(const QString &title, const QString &body) override;

    // The bus name the item is registered under: org.kde.StatusNotifierItem-<pid>-<n>.
    [[nodiscard]] QString serviceName() const { return m_service; }

private slots:
    void onHostsChanged();

private:
    void checkHost();
    void onHostAnswer(QDBusPendingCallWatcher *call, quint64 round);
    bool exportObjects();
    void registerItem(quint64 round);
    void setAvailable(bool available);

    QDBusConnection m_bus;
    QString m_service;
    StatusNotifierItem *m_item = nullptr;
    DBusMenu *m_menu = nullptr;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_started = false;
    bool m_exported = false;
    bool m_available = false;
    // Each look at the watcher; answers to an older look are dropped.
    quint64 m_round = 0;
};
