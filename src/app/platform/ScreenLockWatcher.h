#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// The screen lock as the desktop tells it: ActiveChanged of org.freedesktop.ScreenSaver (KDE,
// and others at /ScreenSaver too) and of org.gnome.ScreenSaver on the session bus, and the
// LockedHint of this process's logind session on the system bus. Any of them counts: the
// screen is locked while one of them says so. Listens only between start() and stop().
class ScreenLockWatcher : public QObject {
    Q_OBJECT
public:
    ScreenLockWatcher(const QDBusConnection &sessionBus, const QDBusConnection &systemBus,
                      QObject *parent = nullptr);

    void start();
    void stop();
    [[nodiscard]] bool isLocked() const { return m_freedesktop || m_gnome || m_logind; }

signals:
    void lockedChanged(bool locked);

private slots:
    void onFreedesktopActiveChanged(bool active);
    void onGnomeActiveChanged(bool active);
    void onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated);

private:
    void connectScreenSavers(bool on);
    void findLogindSession();
    void onLogindSession(QDBusPendingCallWatcher *call, quint64 round);
    void readLockedHint();
    void connectLogind(bool on);
    void set(bool &source, bool locked);

    QDBusConnection m_session;
    QDBusConnection m_system;
    QString m_sessionPath; // logind's object for this session, once known
    bool m_started = false;
    bool m_freedesktop = false;
    bool m_gnome = false;
    bool m_logind = false;
    quint64 m_round = 0; // answers to an earlier start() are dropped
};
