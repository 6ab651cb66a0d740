#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QSet>

#include <optional>

// org.gnome.Mutter.IdleMonitor for tests, at /org/gnome/Mutter/IdleMonitor/Core: keeps the
// watches as Mutter does (idle watches stay until removed, a user-active watch fires once) and
// fires them when the test says the user went idle or came back.
class FakeMutterIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    explicit FakeMutterIdleMonitor(QObject *parent = nullptr);
    ~FakeMutterIdleMonitor() override;

    // Takes Mutter's name on the given connection; false when it cannot.
    bool start(const QDBusConnection &bus);
    void stop();

    // No input for idleMs: fires every idle watch whose interval has just been reached.
    void goIdle(quint64 idleMs);
    // Input: fires the user-active watches (and forgets them).
    void input();

    QMap<uint, quint64> idleWatches; // id -> interval in ms
    QSet<uint> activeWatches;
    quint64 idleTimeMs = 0;
    int calls = 0; // every method call

public slots:
    quint64 GetIdletime();
    uint AddIdleWatch(quint64 interval);
    uint AddUserActiveWatch();
    void RemoveWatch(uint id);

signals:
    void WatchFired(uint id);

private:
    std::optional<QDBusConnection> m_bus;
    uint m_nextId = 1;
};
