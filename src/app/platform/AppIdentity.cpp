#include "platform/AppIdentity.h"

#include "platform/AppPackageInfo.h"

#include <QGuiApplication>

void AppIdentity::apply()
{
    // The name is also the window class (X11) that the launcher entry's StartupWMClass names,
    // and part of the data folder's path.
    const AppPackageInfo package = AppPackageInfo::current();
    QGuiApplication::setOrganizationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationName(package.appName.isEmpty() ? QStringLiteral(QUILLO_APP_NAME)
                                                                  : package.appName);
    QGuiApplication::setApplicationVersion(package.version);
    // What window titles and the desktop show: the product's name, written as a name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillo"));
    // Wayland's app id: the launcher entry's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLO_APP_ID));
}
