#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <optional>

// org.kde.StatusNotifierWatcher for tests: records the items registered with it and says
// whether a host (a panel) is there, as the test sets it.
class FakeStatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit FakeStatusNotifierWatcher(QObject *parent = nullptr);
    ~FakeStatusNotifierWatcher() override;

    // Takes the watcher's name on the given connection; false when it is taken.
    bool start(const QDBusConnection &bus);
    void stop();

    [[nodiscard]] QStringList registeredItems() const { return items; }
    [[nodiscard]] bool hostRegistered() const { return host; }
    [[nodiscard]] static int protocolVersion() { return 0; }
    // A panel starts or ends; emits the watcher's signal.
    void setHostRegistered(bool on);

    QStringList items;   // as registered
    QStringList senders; // the unique bus name of each registration
    bool host = false;
    QString refuseWith; // an error name: registrations are refused with it

public slots:
    void RegisterStatusNotifierItem(const QString &service);
    void RegisterStatusNotifierHost(const QString &service);

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    std::optional<QDBusConnection> m_bus;
};
