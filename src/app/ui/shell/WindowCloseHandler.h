#pragma once

#include <QObject>
#include <QPointer>

class LocaleProvider;
class PreferenceStore;
class QWindow;
class TrayIcon;
class UserSettings;

// What closing the main window does. With a tray and "close to tray" on, the window hides and
// the app goes on in the tray; the first time, the tray says so (a hidden window could not).
// Otherwise the program ends, saving as Quit does. The window never stays hidden without a
// tray: when the tray goes away, the window comes back.
class WindowCloseHandler : public QObject {
    Q_OBJECT
public:
    struct Deps {
        TrayIcon *tray = nullptr; // none: closing always ends the program
        UserSettings *settings = nullptr;
        PreferenceStore *prefs = nullptr; // whether the user has been told
        LocaleProvider *locale = nullptr;
    };

    WindowCloseHandler(QWindow *window, const Deps &deps, QObject *parent = nullptr);
    ~WindowCloseHandler() override;

    // Closing would now hide the window instead of ending the program.
    [[nodiscard]] bool closesToTray() const;

signals:
    // The window was closed for good: the program should end.
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTrayChanged();

    QPointer<QWindow> m_window;
    Deps m_deps;
};
