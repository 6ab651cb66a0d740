#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The app's icon in the desktop's tray (notification or status area): a tooltip, a menu and a
// click that shows the window. Nothing shows, and `available` stays false, while the desktop
// has no tray.
class TrayIcon : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    struct MenuItem {
        QString id;
        QString text;
        bool enabled = true;
        bool separatorBefore = false;
        friend bool operator==(const MenuItem &, const MenuItem &) = default;
    };

    using QObject::QObject;

    // Starts looking for the tray; the icon is put there once one is found, and again when
    // the tray comes back after a restart.
    virtual void start() = 0;
    // The desktop has a tray and the icon is in it.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void setToolTip(const QString &title, const QString &body) = 0;
    virtual void setMenu(const QList<MenuItem> &items) = 0;
    // A short message by the icon (a bubble, or a desktop notification).
    virtual void showMessage(const QString &title, const QString &body) = 0;

signals:
    void availableChanged();
    // A look for the tray has its answer (isAvailable() tells which); the first one
    // settles where a start with --minimized goes.
    void checked();
    // The icon itself was clicked.
    void activated();
    // A menu entry was chosen.
    void menuTriggered(const QString &id);
};
