#include "platform/AppPaths.h"

#include "core/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace AppPaths {

namespace {
constexpr QFileDevice::Permissions kOwner =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kGroupAndOthers =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

QString dataDir()
{
    QString dir = qEnvironmentVariable("QUILLO_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    dir = QDir::cleanPath(dir);
    makePrivate(dir);
    return dir;
}

QString databasePath(const QString &dir)
{
    return dir + QStringLiteral("/quillo.db");
}

QString preferencesPath(const QString &dir)
{
    return dir + QStringLiteral("/preferences.ini");
}

bool makePrivate(const QString &dir)
{
    if (!QFileInfo(dir).isDir()) {
        // The folders above it as the system makes them; the data folder itself private.
        const QString parent = QFileInfo(dir).absolutePath();
        if (!QDir().mkpath(parent) ||
            !QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner)) {
            if (!QFileInfo(dir).isDir()) {
                qCWarning(lcPlatform).noquote()
                    << QStringLiteral("Cannot create the data folder %1").arg(dir);
                return false;
            }
        }
    }
#ifdef Q_OS_UNIX
    // Only access is taken away: a file that may not be written stays so. (On Windows the
    // per-user folder's access list already keeps others out.)
    for (const char *name :
         {"quillo.db", "quillo.db-wal", "quillo.db-shm", "quillo.db-journal", "preferences.ini"}) {
        const QString path = dir + u'/' + QLatin1String(name);
        const QFileInfo file(path);
        if (!file.isFile() || file.isSymLink())
            continue;
        // Another user's file (an administrator running the app on someone's folder) keeps
        // the access its owner gave it.
        if (file.ownerId() != uint(geteuid())) {
            if (file.permissions() & kGroupAndOthers)
                qCInfo(lcPlatform).noquote()
                    << QStringLiteral("Left %1 as it is: it belongs to another user").arg(path);
            continue;
        }
        const QFileDevice::Permissions before = file.permissions();
        if (!(before & kGroupAndOthers))
            continue;
        // The owner's bits alone: Qt would read the "user" bits as the owner's too, and they
        // say what the running user may do (everything, for an administrator).
        if (QFile::setPermissions(path, before & kOwner))
            qCInfo(lcPlatform).noquote()
                << QStringLiteral("Made %1 readable by its owner alone").arg(path);
        else
            qCWarning(lcPlatform).noquote()
                << QStringLiteral("Cannot make %1 readable by its owner alone").arg(path);
    }
#endif
    return true;
}

} // namespace AppPaths
