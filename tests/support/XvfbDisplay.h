#pragma once

#include <QProcess>
#include <QString>

// A private X display (Xvfb, which has XTEST and MIT-SCREEN-SAVER) for tests that need a real
// X server; stopped with the object.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server; false (with the reason in error()) when it cannot.
    bool start();
    // ":<n>", for DISPLAY.
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString error() const { return m_error; }

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};
