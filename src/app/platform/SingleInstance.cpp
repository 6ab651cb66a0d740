#include "platform/SingleInstance.h"

#include "core/Logging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
const QByteArray kShowCommand = "show";
const QByteArray kAcknowledge = "ok\n";
constexpr int kMaxLineLength = 4096;
} // namespace

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent), m_dataDir(dataDir),
      m_lock(QDir(dataDir).filePath(QStringLiteral("quillo.lock")))
{
    // The lock lives as long as the process; only a dead owner makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // Still holding the lock, the socket of this name is ours: it goes before the lock does, so
    // a clean exit leaves nothing behind in the socket folder.
    if (m_server) {
        m_server->close();
        m_server.reset();
        QLocalServer::removeServer(serverName(m_dataDir));
    }
}

QString SingleInstance::serverName(const QString &dataDir)
{
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir::cleanPath(dataDir) : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("quillo-") + QString::fromLatin1(hash.left(24));
}

QByteArray SingleInstance::startupActivationToken()
{
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty())
        token = qgetenv("DESKTOP_STARTUP_ID");
    return token;
}

QString SingleInstance::lockPath() const
{
    return QDir(m_dataDir).filePath(QStringLiteral("quillo.lock"));
}

SingleInstance::Claim SingleInstance::claim(const QByteArray &activationToken)
{
    QDir().mkpath(m_dataDir);
    if (QFileInfo(lockPath()).isSymLink()) {
        // Whatever it points at is not ours to take or to empty.
        qCWarning(lcPlatform).noquote()
            << "Single instance: the lock file is a symbolic link, not followed:" << lockPath();
        return Claim::LockIsLink;
    }
    if (m_lock.tryLock(0)) {
        listen();
        return Claim::First;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // No lock can be made here (a read-only folder): run unguarded rather than not at all.
        qCWarning(lcPlatform).noquote() << "Single instance: cannot create" << lockPath();
        return Claim::First;
    }
    qint64 pid = 0;
    if (!m_lock.getLockInfo(&pid, nullptr, nullptr)) {
        // Empty or garbled (a power cut mid-write). A copy that has just made the file writes
        // its details at once: give it a moment before judging.
        const QDeadlineTimer grace(kFreshLockMs);
        while (!grace.hasExpired() &&
               QFileInfo(lockPath()).lastModified().msecsTo(QDateTime::currentDateTime()) <
                   kFreshLockMs) {
            QThread::msleep(50);
            if (m_lock.getLockInfo(&pid, nullptr, nullptr))
                break;
        }
        if (pid <= 0 && takeOver("unreadable"))
            return Claim::First;
    }
#ifdef Q_OS_WIN
    // Windows lets only the foreground process hand on the right to come to the front.
    if (pid > 0)
        AllowSetForegroundWindow(DWORD(pid));
#endif
    if (askToShow(activationToken))
        return Claim::AlreadyRunning;
    // Its process id may belong to another program now (after a restart): the file lock tells.
    if (takeOver("held by no process"))
        return Claim::First;
    qCWarning(lcPlatform).noquote()
        << "Single instance: another copy holds" << m_dataDir << "but did not answer";
    return Claim::NotAnswering;
}

bool SingleInstance::takeOver(const char *why)
{
    // Removed only when no process holds the file's lock; then claimed as at a first start.
    if (!m_lock.removeStaleLockFile() || !m_lock.tryLock(0))
        return false;
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("Single instance: took over the lock (%1):").arg(QLatin1String(why))
        << lockPath();
    listen();
    return true;
}

void SingleInstance::listen()
{
    const QString name = serverName(m_dataDir);
    // Holding the lock, any socket of that name was left by a dead owner.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qCWarning(lcPlatform).noquote()
            << "Single instance: cannot listen:" << m_server->errorString();
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLineLength)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxLineLength).trimmed();
            const qsizetype space = line.indexOf(' ');
            const QByteArray command = space < 0 ? line : line.left(space);
            if (command != kShowCommand) {
                socket->abort();
                return;
            }
            socket->write(kAcknowledge);
            socket->disconnectFromServer();
            emit showRequested(space < 0 ? QByteArray() : line.mid(space + 1));
        });
    }
}

bool SingleInstance::askToShow(const QByteArray &activationToken)
{
    QByteArray message = kShowCommand;
    // A token is one word without control characters; anything else is not sent.
    const bool tokenFits = !activationToken.isEmpty() && activationToken.size() < 1024 &&
                           std::all_of(activationToken.begin(), activationToken.end(),
                                       [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x7f; });
    if (tokenFits)
        message += ' ' + activationToken;
    message += '\n';

    // The running copy may be between taking the lock and listening: try again briefly.
    const QDeadlineTimer deadline(kReachTimeoutMs);
    const QString name = serverName(m_dataDir);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(int(deadline.remainingTime()))) {
            QThread::msleep(50);
            continue;
        }
        // Delivered once; the answer only confirms it.
        socket.write(message);
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
        while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        return socket.readLine() == kAcknowledge;
    }
    return false;
}
