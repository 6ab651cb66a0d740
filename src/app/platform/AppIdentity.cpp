#include "platform/AppIdentity.h"

#include <QGuiApplication>

void AppIdentity::apply(const AppPackageInfo &package)
{
    QGuiApplication::setOrganizationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationName(package.appName.isEmpty() ? QStringLiteral(QUILLO_APP_NAME)
                                                                  : package.appName);
    QGuiApplication::setApplicationVersion(package.version);
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLO_APP_ID));
}
