/*
 * Works on an SQLite database and the side files named after it through file operations alone,
 * opening no connection. Functions that change files report failure by their return value and, if
 * the caller passes a string, a text set through say(). What they create or copy ends up readable
 * and writable by its owner alone. setAside frees the path that putCopy then needs empty.
 */
#include "storage/LedgerFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace LedgerFiles {

namespace {
constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void say(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

const QStringList &companions()
{
    static const QStringList list{QStringLiteral("-journal"), QStringLiteral("-wal"),
                                  QStringLiteral("-shm")};
    return list;
}

bool hasPendingJournal(const QString &path)
{
    // No "-shm" here: it only indexes the log and holds no transactions of its own. An empty
    // journal counts as nothing pending.
    for (const char *suffix : {"-journal", "-wal"}) {
        const QFileInfo file(path + QLatin1String(suffix));
        if (file.isFile() && file.size() > 0)
            return true;
    }
    return false;
}

std::optional<qint64> lastWritten(const QString &path)
{
    // Stays unset when neither file exists; with times 1000 and 4000 the result is 4000.
    std::optional<qint64> latest;
    for (const QString &file : {path, path + QStringLiteral("-wal")}) {
        const QDateTime modified = QFileInfo(file).lastModified();
        if (modified.isValid())
            latest = std::max(latest.value_or(modified.toMSecsSinceEpoch()),
                              modified.toMSecsSinceEpoch());
    }
    return latest;
}

bool createPrivate(const QString &path, QString *error)
{
    QFile file(path);
    // NewOnly makes the open fail on an existing file, so its content is never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivate)) {
        say(error, file.errorString());
        return false;
    }
    return true;
}

bool copyWithJournals(const QString &path, const QString &folder, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        const QString from = path + suffix;
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = QDir(folder).filePath(name + suffix);
        // QFile::copy refuses to overwrite, so an earlier copy has to go first.
        QFile::remove(to);
        QFile source(from);
        if (!source.copy(to)) {
            say(error, QStringLiteral("%1: %2").arg(from, source.errorString()));
            return false;
        }
        QFile::setPermissions(to, kPrivate);
    }
    return true;
}

QString setAside(const QString &path, const QString &tag, QString *error)
{
    // The tag goes before the suffix: "a.db" with tag "old" gives "a.db.old" and "a.db.old-wal",
    // names SQLite still pairs.
    const QString moved = path + u'.' + tag;
    if (!QFile::rename(path, moved)) {
        QFile file(path);
        say(error, QStringLiteral("cannot rename %1: %2").arg(path, file.errorString()));
        return {};
    }
    // The journals belong to the file set aside: left here, SQLite would lay them over the
    // next ledger.
    for (const QString &suffix : companions())
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, moved + suffix);
    return moved;
}

bool putCopy(const QString &backup, const QString &path, QString *error)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QFile source(backup);
    if (!source.copy(part)) {
        say(error, QStringLiteral("%1: %2").arg(backup, source.errorString()));
        return false;
    }
    QFile::setPermissions(part, kPrivate);
    // QFile::rename does not replace an existing file, so a ledger already at path makes this fail
    // and stays untouched.
    if (!QFile::rename(part, path)) {
        say(error, QStringLiteral("cannot rename %1 to %2").arg(part, path));
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace LedgerFiles
