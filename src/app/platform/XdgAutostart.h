#pragma once

#include "platform/LoginStart.h"

#include <QString>

// Start at login on Linux desktops: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/<app id>.desktop (~/.config when the variable is unset or not
// absolute), whose Exec runs this program with --minimized. An entry the desktop switched off
// (Hidden=true, X-GNOME-Autostart-enabled=false) reads as off; switching on writes it anew.
class XdgAutostart : public LoginStart {
    Q_OBJECT
public:
    // configHome: the XDG configuration folder (default: as above); program: the executable
    // (default: this process's).
    explicit XdgAutostart(QString configHome = {}, QString program = {}, QObject *parent = nullptr);

    [[nodiscard]] bool isEnabled() const override;
    bool setEnabled(bool on) override;
    [[nodiscard]] QString errorString() const override { return m_error; }
    [[nodiscard]] QString location() const override { return filePath(); }

    [[nodiscard]] QString filePath() const;
    // The entry's text for program.
    [[nodiscard]] static QByteArray entry(const QString &program);
    // One argument of an Exec line: quoted and escaped when it holds a reserved character,
    // then escaped as a desktop-entry string value.
    [[nodiscard]] static QString execArgument(const QString &argument);
    [[nodiscard]] static QString defaultConfigHome();

private:
    QString m_configHome;
    QString m_program;
    QString m_error;
};
