#pragma once

#include "support/FakeLogindSession.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

#include <optional>

// logind's manager for tests (org.freedesktop.login1 on the bus the test says is the system
// bus): every process and session id belongs to the one session it holds.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogind(QObject *parent = nullptr);
    ~FakeLogind() override;

    bool start(const QDBusConnection &bus);
    void stop();

    FakeLogindSession session{QStringLiteral("/org/freedesktop/login1/session/_31")};

public slots:
    QDBusObjectPath GetSessionByPID(uint pid);
    QDBusObjectPath GetSession(const QString &id);

private:
    std::optional<QDBusConnection> m_bus;
};
