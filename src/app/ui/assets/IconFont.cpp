#include "ui/assets/IconFont.h"

#include "core/Logging.h"

#include <QFontDatabase>
#include <QStandardPaths>

QString IconFont::installedTrueTypeFile()
{
    return QStandardPaths::locate(
        QStandardPaths::GenericDataLocation,
        QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
}

bool IconFont::preferTrueType()
{
    static bool registered = false;
    static bool tried = false;
    if (tried)
        return registered;
    tried = true;
    const QString path = installedTrueTypeFile();
    if (path.isEmpty())
        return false;
    // The system's fonts are listed first (the toolkit lists them once, on first use): of the
    // files under one name, the one registered last is drawn.
    (void)QFontDatabase::families();
    registered = QFontDatabase::addApplicationFont(path) >= 0;
    if (!registered)
        qCWarning(lcUi).noquote() << QStringLiteral("Icon font not registered: %1").arg(path);
    return registered;
}
