/*
 * Makes, lists, thins out and sums up dated copies of the ledger. makeDaily() checks the live
 * file, copies it under a temporary name, checks the copy through a connection of its own, renames
 * it and then calls prune(). The file names are the only index: list() reads the dates back from
 * them, and prune() relies on its newest-first order. Failures in making a copy are thrown, while
 * summarize() answers an unusable file with nullopt.
 */
#include "storage/LedgerBackups.h"

#include "core/Logging.h"
#include "storage/LedgerFiles.h"
#include "storage/SqlStatements.h"
#include "storage/StorageService.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("quillo-");
const QString kSuffix = QStringLiteral(".db");

// A connection of its own for one look at a file, removed after.
class FileConnection {
public:
    explicit FileConnection(const QString &path)
    {
        // Qt's connection names are global, and adding one that exists replaces it; the counter
        // keeps two looks at the same path apart.
        static QAtomicInteger<int> counter;
        m_name = QStringLiteral("quillo-backup:%1:%2").arg(counter.fetchAndAddRelaxed(1)).arg(path);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Read-only, so looking at a backup neither changes it nor creates a missing file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~FileConnection()
    {
        // The temporary handle is gone by the end of this statement; removeDatabase() needs that,
        // as no handle to the connection may still be in use. The false keeps database() from
        // opening it again.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would share the connection name, and the first destructor to run would remove the
    // connection under the other.
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // SQLite's structure check; false when the file cannot even be read.
    [[nodiscard]] bool isWhole() const
    {
        if (!m_open)
            return false;
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next())
            return false;
        // A sound file gives the single row "ok"; otherwise the row describes a problem, and the
        // argument 1 stops at the first.
        return q.value(0).toString() == u"ok";
    }

private:
    QString m_name;
    bool m_open = false;
};

} // namespace

LedgerBackups::LedgerBackups(QString folder) : m_folder(std::move(folder)) {}

QString LedgerBackups::pathFor(const QDate &day) const
{
    return QDir(m_folder).filePath(kPrefix + day.toString(Qt::ISODate) + kSuffix);
}

bool LedgerBackups::makeDaily(StorageService &storage, const QDate &today)
{
    const QString target = pathFor(today);
    // One backup a day: later calls on the same day return here, before the check and without
    // pruning.
    if (QFileInfo::exists(target))
        return false;
    // A damaged file is not copied over the good backups: the check comes first.
    const QStringList damage = storage.quickCheck();
    if (!damage.isEmpty())
        SqlStatements::fail("backup", damage.join(QStringLiteral("; ")),
                            StorageError::Kind::Damaged);
    // mkdir() creates one level only, so the parent folder must already exist.
    if (!QFileInfo(m_folder).isDir() &&
        !QDir().mkdir(m_folder,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        SqlStatements::fail("backup", QStringLiteral("cannot create %1").arg(m_folder),
                            StorageError::Kind::Unreadable);
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part); // a copy cut short by an earlier crash
    QString error;
    if (!LedgerFiles::createPrivate(part, &error))
        SqlStatements::fail("backup", QStringLiteral("cannot create %1: %2").arg(part, error),
                            StorageError::Kind::Unreadable);
    try {
        storage.copyTo(part);
        bool whole = false;
        {
            // The inner scope closes this connection before the file is renamed or removed.
            const FileConnection copy(part);
            whole = copy.isWhole();
        }
        if (!whole)
            SqlStatements::fail("backup", QStringLiteral("the copy %1 fails its check").arg(part));
        // QFile::rename() does not overwrite, so a target that has appeared meanwhile makes this
        // fail and stays as it is.
        if (!QFile::rename(part, target))
            SqlStatements::fail("backup", QStringLiteral("cannot rename %1").arg(part));
    } catch (...) {
        // Reached by a failed copy, check or rename alike; the partial file goes and the same
        // error carries on to the caller.
        QFile::remove(part);
        throw;
    }
    qCInfo(lcStorage).noquote() << QStringLiteral("Backup made: %1").arg(target);
    for (const QString &removed : prune())
        qCInfo(lcStorage).noquote() << QStringLiteral("Backup removed: %1").arg(removed);
    return true;
}

QList<LedgerBackups::Backup> LedgerBackups::list() const
{
    // The anchors keep out ".part" files and anything else in the folder, so prune() never deletes
    // those.
    static const QRegularExpression name(QStringLiteral("^quillo-(\\d{4}-\\d{2}-\\d{2})\\.db$"));
    QList<Backup> found;
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch m = name.match(file.fileName());
        if (!m.hasMatch())
            continue;
        const QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
        // The pattern checks digits only: 2025-02-30 matches it but is no date, and is left out.
        if (date.isValid())
            found.append({file.absoluteFilePath(), date});
    }
    std::sort(found.begin(), found.end(),
              [](const Backup &a, const Backup &b) { return a.date > b.date; });
    return found;
}

// The newest kDaily are passed over without marking their weeks, so a week that they reach into
// can still keep one older backup as its weekly one.
QStringList LedgerBackups::prune()
{
    const QList<Backup> all = list();
    QStringList removed;
    QSet<qint64> weeks;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i < kDaily)
            continue;
        int year = 0;
        // The year comes from the week, not from the date: 2024-12-30 lies in week 1 of 2025 and
        // gets the key 202501, together with the first days of January.
        const int week = all[i].date.weekNumber(&year);
        const qint64 key = qint64(year) * 100 + week;
        // The newest of its week, while fewer than kWeekly weeks are kept.
        if (!weeks.contains(key) && weeks.size() < kWeekly) {
            weeks.insert(key);
            continue;
        }
        // A file that cannot be deleted is left out of the result and is tried again at the next
        // prune.
        if (QFile::remove(all[i].path))
            removed << all[i].path;
    }
    return removed;
}

std::optional<LedgerBackups::Summary> LedgerBackups::summarize(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const FileConnection file(path);
    if (!file.isWhole())
        return std::nullopt;
    QSqlQuery q(file.db());
    if (!q.exec(QStringLiteral("SELECT MAX(date), COUNT(*), SUM(workDuration), "
                               "SUM(fishDuration), SUM(earned) FROM daily_record")) ||
        !q.next())
        return std::nullopt;
    Summary s;
    // The aggregates return one row even for an empty table: MAX and the sums are then NULL, which
    // read as an invalid date and zeros.
    s.lastDay = QDate::fromString(q.value(0).toString(), Qt::ISODate);
    s.days = q.value(1).toLongLong();
    s.workSeconds = q.value(2).toLongLong();
    s.fishSeconds = q.value(3).toLongLong();
    s.earned = q.value(4).toDouble();
    return s;
}
