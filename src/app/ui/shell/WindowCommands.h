#pragma once

#include <QObject>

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
    // Saves and ends the program, as closing the window without a tray does.
    Q_INVOKABLE void quit();

signals:
    void shellShownChanged();
    void showRequested();
    // Back to the shell with this tab: pushed screens close first.
    void homeRequested();
    void settingsRequested();
    void clockOutRequested();
    void quitRequested();

private:
    LaunchState *m_launch;
    bool m_clockOutPending = false;
};
