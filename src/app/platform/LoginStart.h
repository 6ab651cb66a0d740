#pragma once

#include <QObject>
#include <QString>

// Starting the program when the user logs in, with --minimized (to the tray, or minimised
// where there is no tray). What is on disk decides: isEnabled() reads it every time, so an
// entry the user removed elsewhere shows as off.
class LoginStart : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool isEnabled() const = 0;
    // Writes or removes the entry; false when that failed, with the reason in errorString().
    virtual bool setEnabled(bool on) = 0;
    [[nodiscard]] virtual QString errorString() const = 0;
    // Where the entry lives, for the user and the log.
    [[nodiscard]] virtual QString location() const = 0;

    // Reads the disk again (the settings screen asks when it shows).
    Q_INVOKABLE void refresh() { emit changed(); }

signals:
    void changed();
};
