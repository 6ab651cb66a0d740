#pragma once

#include "platform/UrlOpener.h"

#include <QDBusConnection>
#include <QHash>

class QDBusMessage;

// The desktop's opener. Where the session bus offers the desktop portal (OpenURI), the portal
// opens the address and its request answers whether it did. Otherwise the opener program
// (xdg-open on Linux) runs and its exit status is the answer; on Windows, the shell.
class DesktopUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    explicit DesktopUrlOpener(QObject *parent = nullptr);
    // The given bus instead of the session bus; `program` instead of xdg-open found on PATH.
    explicit DesktopUrlOpener(const QDBusConnection &bus, const QString &program = {},
                              QObject *parent = nullptr);

    void openUrl(const QUrl &url, QObject *context, Done done) override;

    // How long the opener program may run before it counts as having opened the address: a
    // browser started in the foreground keeps xdg-open running until it ends.
    static constexpr int kProgramAnswerMs = 10000;

private slots:
    void onPortalResponse(const QDBusMessage &message);

private:
    struct Pending {
        QUrl url;
        QPointer<QObject> context;
        Done done;
    };
    void openWithPortal(const Pending &pending);
    void portalFailed(const QString &path);
    void openWithProgram(const Pending &pending);
    void watchRequest(const QString &path, bool on);

    QDBusConnection m_bus;
    QString m_program;
    QHash<QString, Pending> m_requests; // by the portal request's object path
    int m_tokens = 0;
};
