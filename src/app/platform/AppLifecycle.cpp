#include "platform/AppLifecycle.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickWindow>

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent) {}

void AppLifecycle::watchWindow(QWindow *window)
{
    connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::onVisibilityChanged);
    // By name: the close event's type is not public.
    if (qobject_cast<QQuickWindow *>(window))
        connect(window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(onExit()));
}

void AppLifecycle::watchApplication(QGuiApplication *app)
{
    connect(app, &QGuiApplication::applicationStateChanged, this,
            &AppLifecycle::onApplicationStateChanged);
    connect(app, &QCoreApplication::aboutToQuit, this, &AppLifecycle::onExit);
}

bool AppLifecycle::watchSystemSleep(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    QDBusConnection connection(bus);
    return connection.connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(onPrepareForSleep(bool)));
}

void AppLifecycle::onVisibilityChanged(QWindow::Visibility visibility)
{
    switch (visibility) {
    case QWindow::Minimized:
    case QWindow::Hidden:
        toBackground();
        break;
    case QWindow::Windowed:
    case QWindow::Maximized:
    case QWindow::FullScreen:
        toForeground();
        break;
    case QWindow::AutomaticVisibility:
        break;
    }
}

void AppLifecycle::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Losing focus (inactive) is no reason to save; only hiding or suspension is.
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        toBackground();
    else if (state == Qt::ApplicationActive)
        toForeground();
}

void AppLifecycle::onPrepareForSleep(bool sleeping)
{
    // The session clock keeps running while the window is hidden, so a sleep always
    // saves and a wake always catches up, wherever the window is.
    if (m_exited)
        return;
    if (sleeping)
        emit paused();
    else
        emit resumed();
}

void AppLifecycle::onExit()
{
    if (m_exited)
        return;
    m_exited = true;
    emit exiting();
}

void AppLifecycle::toBackground()
{
    if (m_background || m_exited)
        return;
    m_background = true;
    emit paused();
}

void AppLifecycle::toForeground()
{
    if (!m_background || m_exited)
        return;
    m_background = false;
    emit resumed();
}
