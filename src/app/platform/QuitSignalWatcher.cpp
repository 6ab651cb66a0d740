/*
 * Carries a Unix signal from its handler to the event loop through a socket pair: the handler
 * writes the signal number to one end, and a notifier on the other end runs drain(), which emits
 * it. The descriptors are file-wide because a handler receives no object, so a second instance
 * finds them taken and stays inactive.
 */
#include "platform/QuitSignalWatcher.h"

#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int s_pipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
    errno = savedErrno;
}
} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject *parent) : QObject(parent)
{
    if (s_pipe[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, s_pipe) != 0)
        return;
    // Non-blocking matters at both ends: a full buffer must not hang the handler, and drain()
    // reads until nothing is left.
    for (int fd : s_pipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::drain);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (!m_notifier)
        return;
    // Default handling returns before the descriptors close, so the handler cannot write to a
    // closed one.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void QuitSignalWatcher::drain()
{
    unsigned char byte = 0;
    int last = 0;
    // Signals that pile up give one emission with the latest: SIGINT (2) then SIGTERM (15) emits
    // 15.
    while (::read(s_pipe[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit quitRequested(last);
}

#else

QuitSignalWatcher::QuitSignalWatcher(QObject *parent) : QObject(parent) {}
QuitSignalWatcher::~QuitSignalWatcher() = default;
void QuitSignalWatcher::drain() {}

#endif
