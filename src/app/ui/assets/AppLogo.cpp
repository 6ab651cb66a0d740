/*
 * Loads the logo from PNG resources named by pixel size, either one as an image or several
 * together as an icon.
 */
#include "ui/assets/AppLogo.h"

namespace {
QString resource(int size)
{
    return QStringLiteral(":/quillo/logo/logo-%1.png").arg(size);
}
} // namespace

QImage AppLogo::image()
{
    return QImage(resource(128));
}

QIcon AppLogo::icon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(resource(size), QSize(size, size));
    return icon;
}

QIcon AppLogo::windowIcon(const QString &themeName)
{
    return QIcon::fromTheme(themeName, icon());
}
