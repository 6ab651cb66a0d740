#include "platform/AppIdentity.h"

#include <QGuiApplication>

void AppIdentity::apply()
{
    QGuiApplication::setOrganizationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
}
