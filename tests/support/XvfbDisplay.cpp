#include "support/XvfbDisplay.h"

XvfbDisplay::~XvfbDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
}

bool XvfbDisplay::start()
{
    // -displayfd 1: the server picks a free display and prints its number once it listens.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("Xvfb (package xvfb) is needed");
        return false;
    }
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(20000)) {
            m_error = QStringLiteral("Xvfb printed no display number");
            return false;
        }
    }
    const QString number = QString::fromUtf8(m_server.readLine()).trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb printed an empty display number");
        return false;
    }
    m_name = QLatin1Char(':') + number;
    return true;
}
