/*
 * Switches the start at login on and off through RunKey, with one value name for the query, the
 * change and the location text. m_error describes the last setEnabled() and is empty after a
 * success.
 */
#include "platform/WindowsLoginStart.h"

#include "core/Logging.h"
#include "platform/win32/RunKey.h"

#include <QCoreApplication>
#include <QDir>

#include <system_error>

namespace {
std::wstring valueName()
{
    return QStringLiteral(QUILLO_APP_NAME).toStdWString();
}
} // namespace

// An empty program means the running executable. "C:/Apps/a.exe" is stored as "C:\Apps\a.exe".
WindowsLoginStart::WindowsLoginStart(QString program, QObject *parent)
    : LoginStart(parent),
      m_program(QDir::toNativeSeparators(program.isEmpty() ? QCoreApplication::applicationFilePath()
                                                           : program))
{}

bool WindowsLoginStart::isEnabled() const
{
    return RunKey::isEnabled(valueName());
}

QString WindowsLoginStart::location() const
{
    return QStringLiteral(
               "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\") +
           QString::fromStdWString(valueName());
}

bool WindowsLoginStart::setEnabled(bool on)
{
    const long status = on ? RunKey::enable(valueName(), RunKey::command(m_program.toStdWString()))
                           : RunKey::disable(valueName());
    // The status is a Windows error code, with 0 for success, which system_category() turns into
    // text.
    m_error = status == 0 ? QString()
                          : QString::fromStdString(std::system_category().message(int(status)));
    if (status != 0)
        qCWarning(lcPlatform).noquote() << "setStartAtLogin failed:" << location() << m_error;
    // Sent after a failure too, so that listeners read the real state again.
    emit changed();
    return status == 0;
}
