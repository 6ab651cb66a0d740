#pragma once

#include "core/GivenOrOwn.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QLocale>

#include <memory>
#include <vector>

class AchievementTracker;
class AnalyticsService;
class AppLifecycle;
class AppProvider;
class AppTheme;
class Clock;
class ClockReminders;
class CompactView;
class EnterKeyActivator;
class IdleMonitor;
class KeyTable;
class LaunchState;
class LedgerBackups;
class LedgerRecovery;
class DayEditor;
class LoginStart;
class LocaleProvider;
class Navigator;
class NotificationService;
class PreferenceStore;
class ScreenOrientation;
class QQmlApplicationEngine;
class QQuickWindow;
class QTranslator;
class SentryService;
class SessionActions;
class ShareSheet;
class SnackBar;
class StartupWarmUp;
class StorageService;
class Ticker;
class TrayController;
class TrayIcon;
class WindowCloseHandler;
class WindowCommands;
class WindowsWindow;
class UrlOpener;
class UserSettings;
class WorkHistory;

// The composition root: builds every long-lived object once, wires them, publishes them
// to QML (root/QmlSingletons.h) and loads the main window. Tests and tools pass their own
// clock and ticker, and may pass recording stand-ins for events and alerts.
class AppRoot : public QObject {
    Q_OBJECT
public:
    struct Options {
        Clock *clock = nullptr;                       // default: the system clock
        Ticker *ticker = nullptr;                     // default: a one-second timer
        AnalyticsService *analytics = nullptr;        // default: events to error tracking
        NotificationService *notifications = nullptr; // default: desktop notifications
        UrlOpener *urlOpener = nullptr;               // default: the desktop's opener
        TrayIcon *tray = nullptr;         // default: the desktop's tray (or notification area)
        LoginStart *loginStart = nullptr; // default: XDG autostart, or the Windows Run key
        bool startMinimized = false;      // --minimized: to the tray, else minimised
        ScreenOrientation *orientation = nullptr; // default: the desktop's (does nothing)
        QString dataDir;                          // default: AppPaths::dataDir()
        QString systemLanguage;                   // default: the system's
        ShareSheet *shareSheet = nullptr; // default: saved to Pictures/Quillo and the clipboard
        bool holdLaunchCheck = false; // keep the launch spinner until checkLaunch() (screenshots)
        bool watchSystemSleep = true; // save before the machine sleeps, catch up after (logind)
        IdleMonitor *idle = nullptr;  // default: the source this desktop offers
    };

    AppRoot();
    explicit AppRoot(const Options &options, QObject *parent = nullptr);
    ~AppRoot() override;

    // Loads Main.qml into a new engine and shows the window; false when it failed to load.
    // With startMinimized and a tray, nothing is loaded until the window or the compact view
    // is first opened.
    bool load();
    // Brings the main window to the front, building it first when the run started in the tray.
    void showWindow(const QByteArray &activationToken);
    // Reads the stored launch flag; load() queues it unless the options hold it.
    void checkLaunch();

    [[nodiscard]] AppProvider *appProvider() const { return m_app.get(); }
    [[nodiscard]] UserSettings *settings() const { return m_settings.get(); }
    [[nodiscard]] AchievementTracker *achievements() const { return m_achievements.get(); }
    [[nodiscard]] AnalyticsService *analytics() const { return m_analytics.get(); }
    [[nodiscard]] NotificationService *notifications() const { return m_notifications.get(); }
    [[nodiscard]] LocaleProvider *localeProvider() const { return m_locale.get(); }
    [[nodiscard]] PreferenceStore *preferences() const { return m_prefs.get(); }
    [[nodiscard]] QQmlApplicationEngine *engine() const { return m_engine.get(); }
    [[nodiscard]] Clock *clock() const { return m_clock.get(); }
    [[nodiscard]] LaunchState *launchState() const { return m_launch.get(); }
    [[nodiscard]] AppLifecycle *lifecycle() const { return m_lifecycle.get(); }
    [[nodiscard]] SnackBar *snackBar() const { return m_snackBar.get(); }
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener.get(); }
    [[nodiscard]] TrayIcon *tray() const { return m_tray.get(); }
    [[nodiscard]] LoginStart *loginStart() const { return m_loginStart.get(); }
    [[nodiscard]] WindowCommands *windowCommands() const { return m_commands.get(); }
    [[nodiscard]] CompactView *compactView() const { return m_compact.get(); }
    [[nodiscard]] TrayController *trayController() const { return m_trayController.get(); }
    [[nodiscard]] WindowCloseHandler *closeHandler() const { return m_closeHandler.get(); }
    [[nodiscard]] StorageService *storage() const { return m_storage.get(); }
    [[nodiscard]] WorkHistory *history() const { return m_history.get(); }
    [[nodiscard]] LedgerRecovery *recovery() const { return m_recovery.get(); }
    [[nodiscard]] LedgerBackups *backups() const { return m_backups.get(); }
    [[nodiscard]] DayEditor *dayEditor() const { return m_dayEditor.get(); }
    [[nodiscard]] ClockReminders *reminders() const { return m_reminders.get(); }
    [[nodiscard]] ShareSheet *shareSheet() const { return m_shareSheet.get(); }
    // The main window; none before it is built (see load()) or when it failed to load.
    [[nodiscard]] QQuickWindow *window() const;

    // Connects what the first frame does not wait for: the notification server, the
    // connectivity backend, the system bus and the tray. load() calls it after the first frame.
    void startBackgroundServices();

    // Ends the run whatever closing the window would do: saves the day now, then asks for the
    // end (quitRequested). Tray Quit, Ctrl+Q, a logout and SIGTERM/SIGINT all come here.
    void quit();

signals:
    // The day is saved and the program should end now, without asking the windows: a window
    // that closes to the tray refuses to close, which would keep the program running.
    void quitRequested();
    // The window, built late for a run that started in the tray, failed to load; the day is
    // saved and the program should end with an error.
    void windowFailed();

private:
    // Qt's own translations for that language, in place of the previous ones.
    void loadQtTranslations(const QLocale &locale);
    // Loads Main.qml and wires the window, not shown; once per run.
    QQuickWindow *buildWindow();
    // buildWindow(), or the end of the run (windowFailed) when it fails.
    QQuickWindow *buildWindowOrEnd();
    // --minimized: stays hidden, unbuilt, when the tray has the icon, otherwise shows minimised.
    void startHidden();
    // The session beats slowly while neither window shows the figures.
    void updateResting();
    // The user is back from an absence: the window comes forward for the question, or, hidden
    // in the tray, a notification says that it waits there.
    void putAwayQuestion();

    bool m_backgroundStarted = false;
    GivenOrOwn<Clock> m_clock;
    GivenOrOwn<Ticker> m_ticker;
    Options m_options;
    // Started first, ended last: see StartupWarmUp.h.
    std::unique_ptr<StartupWarmUp> m_warmUp;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<SentryService> m_sentry;
    GivenOrOwn<AnalyticsService> m_analytics;
    GivenOrOwn<NotificationService> m_notifications;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<UserSettings> m_settings;
    IdleMonitor *m_idle = nullptr; // owned by this root, or the caller's
    // The record database: the engine writes it, the history screens and the export read it.
    std::unique_ptr<StorageService> m_storage;
    std::unique_ptr<LedgerBackups> m_backups;
    std::unique_ptr<AppProvider> m_app;
    std::unique_ptr<LedgerRecovery> m_recovery;
    std::unique_ptr<DayEditor> m_dayEditor;
    // The alarm screen's clock-in and clock-out reminders.
    std::unique_ptr<ClockReminders> m_reminders;
    std::unique_ptr<AchievementTracker> m_achievements;
    std::unique_ptr<LaunchState> m_launch;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<AppTheme> m_theme;
    std::unique_ptr<SnackBar> m_snackBar;
    GivenOrOwn<UrlOpener> m_urlOpener;
    std::unique_ptr<SessionActions> m_actions;
    std::unique_ptr<WindowCommands> m_commands;
    std::unique_ptr<KeyTable> m_keys;
    std::unique_ptr<CompactView> m_compact;
    std::unique_ptr<EnterKeyActivator> m_enterKeys;
    GivenOrOwn<TrayIcon> m_tray;
    GivenOrOwn<LoginStart> m_loginStart;
    std::unique_ptr<TrayController> m_trayController;
    std::unique_ptr<WindowCloseHandler> m_closeHandler;
    // History screens
    std::unique_ptr<WorkHistory> m_history;
    GivenOrOwn<ScreenOrientation> m_orientation;
    GivenOrOwn<ShareSheet> m_shareSheet;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::vector<std::unique_ptr<QTranslator>> m_qtTranslators;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
#ifdef Q_OS_WIN
    std::unique_ptr<WindowsWindow> m_windowsWindow;
#endif
};
