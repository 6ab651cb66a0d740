#pragma once

#include <QObject>

#include <functional>

class LaunchState;

// What the keyboard and the tray ask of the main window: show it, clock out (the home tab's
// settlement dialog), open the settings tab, quit. The window's QML and the composition root
// carry them out. Until the shell shows (first launch: the configuration screen), clocking
// out and the settings tab only show the window.
class WindowCommands : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shellShown READ shellShown NOTIFY shellShownChanged)

public:
    explicit WindowCommands(LaunchState *launch, QObject *parent = nullptr);

    [[nodiscard]] bool shellShown() const;

    Q_INVOKABLE void showWindow();
    // Shows the window, closes any pushed screen, selects the home tab and opens the
    // settlement dialog there (the home page takes the request with takeClockOut()).
    Q_INVOKABLE void clockOut();
    // True once for each clockOut() that the home page has not yet taken.
    Q_INVOKABLE bool takeClockOut();
    // Shows the window, closes any pushed screen and selects the settings tab.
    Q_INVOKABLE void openSettings();
    // Saves and ends the program, as closing the window without a tray does. A session that
    // runs goes on counting while the program is closed.
    Q_INVOKABLE void quit();
    // Ctrl+Q: with a session running, asks first (quitQuestionRequested); else quits.
    Q_INVOKABLE void askQuit();
    // The tray's Quit: asks only the first time a session runs, so that the user learns what
    // quitting does to the day; else quits.
    void quitFromTray();
    // Clocks out (as the settlement's confirm does) and quits.
    Q_INVOKABLE void clockOutAndQuit();

    // What quitting needs to know and do, from the composition root.
    struct QuitHooks {
        std::function<bool()> sessionRunning;
        std::function<void()> clockOut;
        // True once: the first quit with a session running (then remembered).
        std::function<bool()> firstQuitWhileRunning;
    };
    void setQuitHooks(QuitHooks hooks) { m_quit = std::move(hooks); }

signals:
    void shellShownChanged();
    void showRequested();
    // Back to the shell with this tab: pushed screens close first.
    void homeRequested();
    void settingsRequested();
    void clockOutRequested();
    void quitRequested();
    void quitQuestionRequested();

private:
    LaunchState *m_launch;
    bool m_clockOutPending = false;
    QuitHooks m_quit;
};
