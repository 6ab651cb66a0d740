#pragma once

#include <QObject>
#include <QPointer>

class AnalyticsService;
class AppProvider;

// What "focus work" and "start slacking" do, wherever they are pressed: the home screen's
// buttons, the compact view, the keyboard and the tray menu. Each first makes sure the
// figures belong to today; when that fails, no status changes.
class SessionActions : public QObject {
    Q_OBJECT
public:
    SessionActions(AppProvider *app, AnalyticsService *analytics, QObject *parent = nullptr);

    // Idle: starts work ("work_start"); slacking: back to work ("work_resume"); working:
    // nothing.
    Q_INVOKABLE void focusWork();
    // Idle: starts work ("work_start") and switches to slacking at once; working: slacking
    // ("fish_start"); slacking: nothing.
    Q_INVOKABLE void startFishing();

    static void focusWork(AppProvider *app, AnalyticsService *analytics);
    static void startFishing(AppProvider *app, AnalyticsService *analytics);

private:
    QPointer<AppProvider> m_app;
    QPointer<AnalyticsService> m_analytics;
};
