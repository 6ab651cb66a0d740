#pragma once

#include <QObject>
#include <QWindow>

class QDBusConnection;
class QGuiApplication;

// Desktop lifecycle for the session engine.
// paused: the window was minimised or hidden, or the machine is about to sleep (save now).
// resumed: the window is back, or the machine woke up (catch up on the missed seconds).
// exiting: the window closes or the process is told to quit (save before the end), once.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);

    void watchWindow(QWindow *window);
    void watchApplication(QGuiApplication *app);
    // logind's PrepareForSleep on the given (system) bus; false when it cannot be watched.
    bool watchSystemSleep(const QDBusConnection &bus);

public slots:
    void onVisibilityChanged(QWindow::Visibility visibility);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onPrepareForSleep(bool sleeping);
    void onExit();

signals:
    void paused();
    void resumed();
    void exiting();

private:
    void toBackground();
    void toForeground();

    bool m_background = false;
    bool m_exited = false;
};
