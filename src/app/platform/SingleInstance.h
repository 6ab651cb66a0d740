#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy per data folder, so that two engines never count the same day. The first
// start claims the folder with a lock file in it and listens on a local socket; a later start
// finds the lock held, asks the running copy to show its window and ends. A lock that no live
// process holds (left empty or garbled by a power cut, or by a process that no longer runs) is
// taken over; a lock that is a symbolic link is never followed, and a copy that holds the lock
// but does not answer is reported, not waited for.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,          // this process owns the folder now (also when no lock could be made)
        AlreadyRunning, // another process owns it and was asked to show its window
        LockIsLink,     // the lock file is a symbolic link: refused, never followed
        NotAnswering,   // a live process holds the lock but did not answer
    };

    // How long a later start tries to reach the running copy.
    static constexpr int kReachTimeoutMs = 1500;
    // A lock file younger than this may still be being written by a copy starting now.
    static constexpr int kFreshLockMs = 1000;

    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // activationToken: the desktop's token for bringing a window to the front (Wayland's
    // XDG_ACTIVATION_TOKEN, X11's DESKTOP_STARTUP_ID), handed to the running copy.
    Claim claim(const QByteArray &activationToken = {});

    // The token this process was started with, from the environment.
    [[nodiscard]] static QByteArray startupActivationToken();
    // The local socket of a data folder: one per folder and user.
    [[nodiscard]] static QString serverName(const QString &dataDir);
    [[nodiscard]] QString lockPath() const;

signals:
    // A later start asked for the window; the token may be empty.
    void showRequested(const QByteArray &activationToken);

private:
    void listen();
    void acceptConnections();
    bool askToShow(const QByteArray &activationToken);
    // Takes over a lock that no live process holds; true when this process owns it now.
    bool takeOver(const char *why);

    QString m_dataDir;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
