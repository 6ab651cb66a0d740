#include "platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace AppPaths {

QString dataDir()
{
    QString dir = qEnvironmentVariable("QUILLO_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString databasePath()
{
    return dataDir() + QStringLiteral("/quillo.db");
}

QString preferencesPath()
{
    return dataDir() + QStringLiteral("/preferences.ini");
}

} // namespace AppPaths
