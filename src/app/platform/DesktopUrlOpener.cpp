/*
 * Opens an address through the desktop portal when a session bus is connected, and otherwise, or
 * when the portal call fails, through an opener program or Qt. Portal requests wait in m_requests
 * under their object path until a Response signal arrives for that path; whoever takes the entry
 * out is the one who carries the request on, which keeps it from being handled twice. The program
 * route runs a child process and takes its exit, its failure to start or a time limit as the
 * answer. Each route reports through the event loop or a later signal, not from within openUrl.
 */
#include "platform/DesktopUrlOpener.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kOpenUriInterface = QStringLiteral("org.freedesktop.portal.OpenURI");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr int kPortalCallTimeoutMs = 10000;

// Hands the answer over on the event loop, never inside openUrl itself.
void answerLater(QObject *receiver, const QPointer<QObject> &context, const UrlOpener::Done &done,
                 bool opened)
{
    // The context is tested when the queued call runs, so a context destroyed in the meantime gets
    // no answer. The call is also dropped if the receiver itself is gone by then.
    QMetaObject::invokeMethod(
        receiver,
        [context, done, opened] {
            if (context && done)
                done(opened);
        },
        Qt::QueuedConnection);
}
} // namespace

// An empty program name means that xdg-open is looked up when it is needed.
DesktopUrlOpener::DesktopUrlOpener(QObject *parent)
    : DesktopUrlOpener(QDBusConnection::sessionBus(), {}, parent)
{}

DesktopUrlOpener::DesktopUrlOpener(const QDBusConnection &bus, const QString &program,
                                   QObject *parent)
    : UrlOpener(parent), m_bus(bus), m_program(program)
{}

void DesktopUrlOpener::openUrl(const QUrl &url, QObject *context, Done done)
{
    const Pending pending{url, context, std::move(done)};
    // Only whole addresses with a scheme: nothing the opener could read as an option.
    if (!url.isValid() || url.scheme().isEmpty()) {
        qCWarning(lcPlatform) << "openUrl failed: not an address";
        answerLater(this, pending.context, pending.done, false);
        return;
    }
    if (m_bus.isConnected())
        openWithPortal(pending);
    else
        openWithProgram(pending);
}

void DesktopUrlOpener::openWithPortal(const Pending &pending)
{
    // The request's path is known before the call (handle_token), so its answer cannot be
    // missed between the reply and the subscription.
    const QString token =
        QStringLiteral("quillo%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_tokens);
    // The portal builds the request path from the caller's unique bus name without its colon and
    // with dots as underscores: ":1.42" becomes "1_42", giving ".../request/1_42/quillo4711_1" for
    // process 4711. The counter gives each request of this opener its own path.
    QString sender = m_bus.baseService();
    sender.remove(0, sender.startsWith(u':') ? 1 : 0).replace(u'.', u'_');
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    // The entry is stored and the signal subscribed before the call is sent, since
    // onPortalResponse ignores a path it does not find in m_requests.
    m_requests.insert(path, pending);
    watchRequest(path, true);

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kOpenUriInterface, QStringLiteral("OpenURI"));
    call << QString() << QString::fromUtf8(pending.url.toEncoded())
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kPortalCallTimeoutMs), this);
    // A successful reply only names the request; the outcome comes later with Response. An error,
    // a timeout after 10 seconds included, hands the address to the program route.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                if (reply.isError()) {
                    // An absent portal service is the ordinary case on some desktops, so it is
                    // passed over without a log line.
                    if (reply.error().type() != QDBusError::ServiceUnknown)
                        qCDebug(lcPlatform).noquote()
                            << "No desktop portal to open addresses:" << reply.error().message();
                    portalFailed(path);
                    return;
                }
                // An older portal may answer on a path of its own choice.
                const QString handle = reply.value().path();
                // The entry may already be gone if Response came before this reply. Otherwise both
                // the subscription and the entry move to the new path, because onPortalResponse
                // looks requests up by the path of the signal.
                if (handle != path && m_requests.contains(path)) {
                    watchRequest(path, false);
                    m_requests.insert(handle, m_requests.take(path));
                    watchRequest(handle, true);
                }
            });
}

// The arguments for disconnect must match those for connect exactly, or the subscription stays in
// place.
void DesktopUrlOpener::watchRequest(const QString &path, bool on)
{
    if (on)
        m_bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                      SLOT(onPortalResponse(QDBusMessage)));
    else
        m_bus.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                         SLOT(onPortalResponse(QDBusMessage)));
}

void DesktopUrlOpener::portalFailed(const QString &path)
{
    // If Response has already settled the request, a late error must not open the address again.
    if (!m_requests.contains(path))
        return;
    watchRequest(path, false);
    // Taking the entry out first means that a Response arriving after this finds nothing to
    // answer.
    openWithProgram(m_requests.take(path));
}

void DesktopUrlOpener::onPortalResponse(const QDBusMessage &message)
{
    const QString path = message.path();
    if (!m_requests.contains(path))
        return;
    watchRequest(path, false);
    const Pending pending = m_requests.take(path);
    // 0: done; 1: the user cancelled; 2: it failed.
    const uint response = message.arguments().value(0).toUInt();
    // The log line names only the scheme, not the whole address.
    if (response != 0)
        qCWarning(lcPlatform).noquote()
            << "openUrl failed: the portal answered" << response << "for" << pending.url.scheme();
    // A cancelled or failed request is answered with false and is not tried again with the
    // program.
    answer(pending.context, pending.done, response == 0);
}

void DesktopUrlOpener::openWithProgram(const Pending &pending)
{
#if defined(Q_OS_UNIX)
    const QString program = m_program.isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("xdg-open"))
                                : m_program;
    if (!program.isEmpty()) {
        auto *process = new QProcess(this);
        // The flag is shared by the copies of finish in the three callbacks below, so whichever
        // comes first gives the answer and the rest do nothing.
        auto answered = std::make_shared<bool>(false);
        const auto finish = [pending, answered](bool opened) {
            if (*answered)
                return;
            *answered = true;
            answer(pending.context, pending.done, opened);
        };
        connect(process, &QProcess::finished, this,
                [process, finish, program](int exitCode, QProcess::ExitStatus status) {
                    process->deleteLater();
                    const bool opened = status == QProcess::NormalExit && exitCode == 0;
                    if (!opened)
                        qCWarning(lcPlatform).noquote()
                            << "openUrl failed:" << program << "exited with" << exitCode;
                    finish(opened);
                });
        connect(process, &QProcess::errorOccurred, this,
                [process, finish, program](QProcess::ProcessError error) {
                    // Other errors, such as a crash, are followed by finished, which cleans up and
                    // answers. A process that could not start never emits finished, so both are
                    // done here.
                    if (error != QProcess::FailedToStart)
                        return;
                    qCWarning(lcPlatform).noquote() << "openUrl failed: cannot start" << program;
                    process->deleteLater();
                    finish(false);
                });
        // A program still running after kProgramAnswerMs counts as having opened the address; a
        // bad exit after that is logged but no longer changes the answer. The timer has process as
        // its context, so it does not fire once the process object is deleted.
        QTimer::singleShot(kProgramAnswerMs, process, [finish] { finish(true); });
        // Started last, so that an early failure finds its handlers connected. The address is
        // passed as one argument with no shell in between, so characters such as "&" are not
        // interpreted.
        process->start(program, {QString::fromUtf8(pending.url.toEncoded())});
        return;
    }
#endif
    // No opener program (or Windows, whose shell answers at once): Qt's own way.
    const bool opened = QDesktopServices::openUrl(pending.url);
    if (!opened)
        qCWarning(lcPlatform).noquote()
            << "openUrl failed: no program opens" << pending.url.scheme();
    // Qt returns its result at once, so the answer is queued to keep the callback out of openUrl
    // here too.
    answerLater(this, pending.context, pending.done, opened);
}
