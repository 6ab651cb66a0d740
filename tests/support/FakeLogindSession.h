#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

// One logind session for tests (org.freedesktop.login1.Session, its LockedHint property), at
// /org/freedesktop/login1/session/<id>; setLockedHint() sends PropertiesChanged as logind does.
class FakeLogindSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)

public:
    explicit FakeLogindSession(QString path, QObject *parent = nullptr);
    ~FakeLogindSession() override;

    bool start(const QDBusConnection &bus);
    void stop();
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] bool lockedHint() const { return m_locked; }
    void setLockedHint(bool locked);

private:
    QString m_path;
    std::optional<QDBusConnection> m_bus;
    bool m_locked = false;
};
