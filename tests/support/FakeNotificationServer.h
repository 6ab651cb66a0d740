#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// A notification server for tests: records every call it gets and hands out increasing ids,
// or keeps the id it is asked to replace while that alert is still open.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString signature;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint returnedId = 0;
    };

    explicit FakeNotificationServer(QObject *parent = nullptr);
    ~FakeNotificationServer() override;

    // Takes the well-known name on the given connection; false when it is taken.
    bool start(const QDBusConnection &bus);
    void stop();

    QList<Call> calls;
    QList<uint> closeRequests;
    QString failNotifyWith; // an error name: the next Notify calls answer with it

    // The user dismisses an alert.
    void dismiss(uint id);

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);

signals:
    Q_SCRIPTABLE void NotificationClosed(uint id, uint reason);
    void notified();
    void closeRequested();

private:
    std::optional<QDBusConnection> m_bus;
    QList<uint> m_open;
    uint m_lastId = 0;
};
