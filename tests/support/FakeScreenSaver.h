#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <optional>

// A screen saver service for tests: org.freedesktop.ScreenSaver (GetActive, GetSessionIdleTime
// in seconds) at /org/freedesktop/ScreenSaver and /ScreenSaver, or GNOME's org.gnome.ScreenSaver
// at /org/gnome/ScreenSaver; setActive() sends ActiveChanged as the real one does on lock.
class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    enum class Kind { Freedesktop, Gnome };
    explicit FakeScreenSaver(Kind kind = Kind::Freedesktop, QObject *parent = nullptr);
    ~FakeScreenSaver() override;

    bool start(const QDBusConnection &bus);
    void stop();
    // Locks (true) or unlocks (false), with ActiveChanged on every path.
    void setActive(bool active);

    uint idleSeconds = 0;
    bool refuseIdleTime = false; // answer GetSessionIdleTime with an error, as GNOME does
    int idleTimeCalls = 0;

public slots:
    bool GetActive() const { return m_active; }
    uint GetSessionIdleTime();

private:
    [[nodiscard]] QString service() const;
    [[nodiscard]] QStringList paths() const;

    Kind m_kind;
    std::optional<QDBusConnection> m_bus;
    bool m_active = false;
};
