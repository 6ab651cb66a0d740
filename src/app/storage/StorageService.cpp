#include "storage/StorageService.h"

#include "core/Logging.h"
#include "core/VariantTypes.h"
#include "storage/IntervalStore.h"
#include "storage/LedgerFiles.h"
#include "storage/SqlStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <limits>
#include <memory>

using namespace SqlStatements;

namespace {

const QString kConnectionPrefix = QStringLiteral("quillo-db:");
const QString kCheckPrefix = QStringLiteral("quillo-check:");
const QString kDriver = QStringLiteral("QSQLITE");
const QString kReadOnly = QStringLiteral("QSQLITE_OPEN_READONLY");

// Private copies of files read while their journal could not be brought back in place, one
// per connection, removed with it.
QHash<QString, std::shared_ptr<QTemporaryDir>> &recoveredCopies()
{
    static QHash<QString, std::shared_ptr<QTemporaryDir>> copies;
    return copies;
}

// "yyyy-MM-dd" of the local calendar day.
QString dayKey(const QDateTime &day)
{
    return day.toLocalTime().date().toString(Qt::ISODate);
}

QString monthKey(int year, int month)
{
    return QString::number(year) + u'-' + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// Every text that starts with key sorts in [key, monthEnd(key)): the key with its last
// character raised by one. The range lets SQLite seek on the date key instead of scanning.
QString monthEnd(const QString &key)
{
    QString end = key;
    end.back() = QChar(end.back().unicode() + 1);
    return end;
}

// A column of a day row: NULL reads as zero. Strictly read, a value of another type fails
// the operation; leniently read, it counts as its numeric reading (text as a number or 0).
qint64 integerColumn(const QVariantMap &row, const char *column, const char *op, bool strict)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull())
        return 0;
    if (strict && !VariantTypes::isInteger(v))
        fail(op,
             QStringLiteral("%1 is not an integer: %2").arg(QLatin1String(column), formatValue(v)));
    return v.toLongLong();
}

double numberColumn(const QVariantMap &row, const char *column, const char *op, bool strict)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull())
        return 0.0;
    if (strict && !VariantTypes::isNumber(v))
        fail(op,
             QStringLiteral("%1 is not a number: %2").arg(QLatin1String(column), formatValue(v)));
    return v.toDouble();
}

DayRecord dayRecordOf(const QVariantMap &row, const char *op, bool strict)
{
    DayRecord r;
    r.date = row.value(QStringLiteral("date")).toString();
    r.workDuration = integerColumn(row, "workDuration", op, strict);
    r.fishDuration = integerColumn(row, "fishDuration", op, strict);
    r.earned = numberColumn(row, "earned", op, strict);
    return r;
}

std::optional<QString> textColumn(const QVariantMap &row, const char *column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QVariant boundText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

// Replaces the session table's row; the caller holds the transaction.
void writeSession(const QSqlDatabase &db, const char *op, const SessionRecord &session)
{
    run(db, op, QStringLiteral("DELETE FROM session"));
    const auto boundInteger = [](const std::optional<qint64> &v) {
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
    };
    run(db, op,
        QStringLiteral("INSERT INTO session (status, start_time, date, boot_id, boot_time, "
                       "away_time, away_boot_id, away_boot_time, interval_id) VALUES (?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)"),
        {boundText(session.status), boundText(session.startTime), boundText(session.date),
         boundText(session.bootId), boundInteger(session.bootMs), boundText(session.awayTime),
         boundText(session.awayBootId), boundInteger(session.awayBootMs),
         boundInteger(session.intervalId)});
}

// Whether we may change it. A file that nobody may write is meant to stay as it is, even
// for an administrator whom the system would let write it.
bool mayWrite(const QFileInfo &file)
{
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return file.isWritable() && (file.permissions() & writeBits);
}

// At most this many of SQLite's findings are kept: a badly damaged file lists thousands.
constexpr int kCheckLines = 5;

QStringList quickCheckOf(const QSqlDatabase &db, const char *op)
{
    QSqlQuery q = run(db, op, QStringLiteral("PRAGMA quick_check(%1)").arg(kCheckLines));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.isEmpty() ? QStringList{QStringLiteral("no answer")} : found;
}

void openConnection(QSqlDatabase &db, const QString &file, bool readOnly)
{
    db.close();
    db.setDatabaseName(file);
    db.setConnectOptions(readOnly ? kReadOnly : QString());
    if (!db.open())
        fail("init", QStringLiteral("cannot open %1: %2").arg(file, db.lastError().text()),
             StorageError::kindOfSqliteCode(db.lastError().nativeErrorCode()));
}

// What a file holds and whether it is whole, read on a connection that writes nothing.
struct Recognised {
    int version = 0;
    LedgerSchema::Shape shape = LedgerSchema::Shape::Foreign;
};

Recognised recognise(const QSqlDatabase &db, const QString &path)
{
    Recognised r;
    r.version = LedgerSchema::userVersion(db);
    r.shape = LedgerSchema::recognise(db, r.version);
    if (r.shape == LedgerSchema::Shape::Foreign)
        fail("init", QStringLiteral("%1 is not a quillo database: it holds other tables").arg(path),
             StorageError::Kind::Foreign);
    const QStringList damage = quickCheckOf(db, "init");
    if (!damage.isEmpty())
        fail("init",
             QStringLiteral("%1 is damaged: %2").arg(path, damage.join(QStringLiteral("; "))),
             StorageError::Kind::Damaged);
    return r;
}

// One name per file, so every instance opening the same file finds the same connection.
QString connectionNameFor(const QString &path)
{
    const QFileInfo file(path);
    QString dir = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        dir = QDir::cleanPath(file.absolutePath());
    const QFileInfo resolved(dir + u'/' + file.fileName());
    const QString canonical = resolved.canonicalFilePath();
    return kConnectionPrefix + (canonical.isEmpty() ? resolved.absoluteFilePath() : canonical);
}

} // namespace

StorageService::StorageService(QString databasePath) : m_path(std::move(databasePath)) {}

StorageService::~StorageService() = default;

void StorageService::loadDriver()
{
    QSqlDatabase::isDriverAvailable(kDriver);
}

void StorageService::init(const std::function<void()> &readBeforeKeeping)
{
    if (m_initialized)
        return;
    if (m_path.isEmpty())
        fail("init", QStringLiteral("no database path"));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir())
        fail("init", QStringLiteral("the data folder %1 is not a folder").arg(folder),
             StorageError::Kind::Unreadable);
    QDir().mkpath(folder);
    const QString name = connectionNameFor(m_path);

    if (QSqlDatabase::contains(name)) {
        // Opened and migrated by another instance: share it.
        if (QSqlDatabase::database(name, false).isOpen()) {
            m_connectionName = name;
            m_initialized = true;
            try {
                if (readBeforeKeeping)
                    readBeforeKeeping();
            } catch (...) {
                m_initialized = false;
                m_connectionName.clear();
                throw;
            }
            return;
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Read before the upgrade below writes to it.
    const std::optional<qint64> lastWrittenMs = LedgerFiles::lastWritten(m_path);
    if (QFileInfo(m_path).isDir())
        fail("init", QStringLiteral("%1 is a folder").arg(m_path), StorageError::Kind::Unreadable);
    if (!QFileInfo::exists(m_path)) {
        QString error;
        if (!LedgerFiles::createPrivate(m_path, &error))
            fail("init", QStringLiteral("cannot create %1: %2").arg(m_path, error),
                 StorageError::Kind::Unreadable);
    }
    // A file that can be read but not written opens read-only: shown, never changed.
    const QFileInfo file(m_path);
    bool readOnly = !mayWrite(file) || !mayWrite(QFileInfo(file.absolutePath()));
    std::shared_ptr<QTemporaryDir> copy;
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        if (!db.isValid())
            fail("init", QStringLiteral("the SQLite driver is not available"));
        Recognised found;
        if (LedgerFiles::hasPendingJournal(m_path)) {
            // Only a connection that writes can bring the file to its last committed state, and
            // nothing may write to a file before it is known to be ours: a private copy is
            // brought back and recognised instead.
            copy = std::make_shared<QTemporaryDir>();
            QString error;
            if (!copy->isValid() || !LedgerFiles::copyWithJournals(m_path, copy->path(), &error))
                fail("init", QStringLiteral("cannot copy %1 to check it: %2").arg(m_path, error),
                     StorageError::Kind::Unreadable);
            const QString copied = copy->filePath(file.fileName());
            {
                QSqlDatabase check = QSqlDatabase::addDatabase(kDriver, kCheckPrefix + name);
                try {
                    openConnection(check, copied, false);
                    found = recognise(check, m_path);
                } catch (const StorageError &) {
                    check.close();
                    check = QSqlDatabase();
                    QSqlDatabase::removeDatabase(kCheckPrefix + name);
                    throw;
                }
                check.close();
            }
            QSqlDatabase::removeDatabase(kCheckPrefix + name);
            if (found.shape == LedgerSchema::Shape::Newer)
                readOnly = true;
            if (readOnly) {
                // Read from the recovered copy; the file itself stays as it is.
                openConnection(db, copied, true);
            } else {
                // Ours: SQLite brings the file itself back on this connection's first read.
                copy.reset();
                openConnection(db, m_path, false);
                (void)LedgerSchema::userVersion(db);
                qCInfo(lcStorage).noquote()
                    << QStringLiteral("%1 brought back to its last committed state").arg(m_path);
            }
        } else {
            // A read-only connection cannot write even by accident (closing a writer may fold
            // a write-ahead log into the file). SQLite reads the header only on first use, so
            // a damaged file shows up here.
            openConnection(db, m_path, true);
            found = recognise(db, m_path);
            if (found.shape == LedgerSchema::Shape::Newer)
                readOnly = true;
        }
        if (found.shape == LedgerSchema::Shape::Newer) {
            qCWarning(lcStorage).noquote()
                << QStringLiteral("%1 was written by a newer version (%2): nothing will be saved")
                       .arg(m_path)
                       .arg(found.version);
        } else if (readOnly) {
            if (found.shape == LedgerSchema::Shape::Empty)
                fail("init", QStringLiteral("%1 is empty and cannot be written").arg(m_path),
                     StorageError::Kind::Unreadable);
            qCWarning(lcStorage).noquote()
                << QStringLiteral("%1 is read-only: nothing will be saved").arg(m_path);
        }
        // The caller's reads go through this instance like any later one.
        m_connectionName = name;
        m_initialized = true;
        if (readOnly) {
            if (readBeforeKeeping)
                readBeforeKeeping();
        } else {
            if (!db.isOpen() || db.connectOptions() == kReadOnly)
                openConnection(db, m_path, false);
            // The upgrade and the caller's reads in one transaction: a read that fails leaves
            // the file at its old version.
            begin(db, "init");
            try {
                LedgerSchema::upgrade(db, found.version, lastWrittenMs);
                if (readBeforeKeeping)
                    readBeforeKeeping();
            } catch (...) {
                rollback(db);
                throw;
            }
            commit(db, "init");
            // WAL with NORMAL sync: a commit costs no fsync (a rollback journal costs several,
            // tens of ms on a plain disk), and a crashed app still keeps every committed row.
            run(db, "init", QStringLiteral("PRAGMA journal_mode = WAL"));
            run(db, "init", QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
    } catch (...) {
        // Leave no half-open connection behind; a later init() starts afresh.
        m_initialized = false;
        m_connectionName.clear();
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    if (copy)
        recoveredCopies().insert(name, copy);
}

void StorageService::close()
{
    const QString name = m_initialized ? m_connectionName : connectionNameFor(m_path);
    m_initialized = false;
    m_connectionName.clear();
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    recoveredCopies().remove(name);
}

bool StorageService::isReadOnly() const
{
    return m_initialized &&
           QSqlDatabase::database(m_connectionName, false).connectOptions().contains(kReadOnly);
}

int StorageService::schemaVersion() const
{
    return LedgerSchema::userVersion(database());
}

int StorageService::newerVersion() const
{
    if (!m_initialized)
        return 0;
    const int version = schemaVersion();
    return version > kSchemaVersion ? version : 0;
}

QSqlDatabase StorageService::database() const
{
    if (!m_initialized || !QSqlDatabase::contains(m_connectionName))
        throw StorageError(
            QStringLiteral("StorageService: not initialised, call init() first (%1)").arg(m_path));
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase StorageService::writable() const
{
    QSqlDatabase db = database();
    if (QFileInfo::exists(m_path) || db.databaseName() != m_path)
        return db;
    // The folder (or the file) was deleted while the app ran. The connection still reads the
    // deleted file, so every row is written out again before the write goes on.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo(folder).isDir() &&
        !QDir().mkpath(folder)) // the folder above is the system's; ours is made private below
        fail("write", QStringLiteral("cannot make the data folder %1 again").arg(folder),
             StorageError::Kind::Unreadable);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    if (!LedgerFiles::createPrivate(m_path, &error))
        fail("write", QStringLiteral("cannot create %1 again: %2").arg(m_path, error),
             StorageError::Kind::Unreadable);
    run(db, "write", QStringLiteral("VACUUM INTO ?"), {m_path});
    openConnection(db, m_path, false);
    run(db, "write", QStringLiteral("PRAGMA journal_mode = WAL"));
    run(db, "write", QStringLiteral("PRAGMA synchronous = NORMAL"));
    qCWarning(lcStorage).noquote()
        << QStringLiteral("%1 was gone; written again from the open ledger").arg(m_path);
    return db;
}

QStringList StorageService::quickCheck()
{
    return quickCheckOf(database(), "quickCheck");
}

void StorageService::copyTo(const QString &path)
{
    // VACUUM INTO takes the name as a bound value: nothing of it reaches the statement.
    run(database(), "copyTo", QStringLiteral("VACUUM INTO ?"), {path});
}

ConfigModel StorageService::loadConfig(QList<ConfigIssue> *issues)
{
    if (issues)
        issues->clear();
    const Rows r = select(database(), "loadConfig", QStringLiteral("SELECT * FROM config LIMIT 1"));
    if (r.rows.isEmpty())
        return ConfigModel::defaultConfig();
    const QVariantMap &row = r.rows.first();

    auto integer = [&](const char *column) {
        const QVariant v = row.value(QLatin1String(column));
        if (!VariantTypes::isInteger(v))
            fail("loadConfig", QStringLiteral("%1 is not an integer: %2")
                                   .arg(QLatin1String(column), formatValue(v)));
        return v.toLongLong();
    };
    auto text = [&](const char *column, const QString &fallback) {
        const QVariant v = row.value(QLatin1String(column));
        return v.isNull() ? fallback : v.toString();
    };

    const QVariant salary = row.value(QStringLiteral("salary"));
    if (!VariantTypes::isNumber(salary))
        fail("loadConfig", QStringLiteral("salary is not a number: %1").arg(formatValue(salary)));

    // Out of bounds, the figures would be silently zero or negative money. Without a list to
    // take them the loading fails, its message naming the value.
    QList<ConfigIssue> found;
    auto invalid = [&](ConfigIssue::Field field, const QString &name, const QVariant &v,
                       const QString &shown) {
        if (!issues)
            throw StorageError(
                QStringLiteral("the stored %1 is not valid: %2").arg(name, formatValue(v)));
        found << ConfigIssue{field, shown};
    };
    ConfigModel c;
    c.salary = salary.toDouble();
    if (!ConfigModel::isSalaryValid(c.salary))
        invalid(ConfigIssue::Salary, QStringLiteral("monthly salary"), salary,
                QString::number(c.salary, 'g', QLocale::FloatingPointShortest));
    const qint64 days = integer("workDays");
    if (!ConfigModel::isWorkDaysValid(days))
        invalid(ConfigIssue::WorkDays, QStringLiteral("number of working days per month"),
                row.value(QStringLiteral("workDays")), QString::number(days));
    // Hours to the minute: a whole number, or a fraction such as 7.5.
    const QVariant storedHours = row.value(QStringLiteral("workHours"));
    if (!VariantTypes::isNumber(storedHours))
        fail("loadConfig",
             QStringLiteral("workHours is not a number: %1").arg(formatValue(storedHours)));
    const double hours = storedHours.toDouble();
    if (!ConfigModel::isWorkHoursValid(hours))
        invalid(ConfigIssue::WorkHours, QStringLiteral("number of working hours per day"),
                storedHours, QString::number(hours, 'g', QLocale::FloatingPointShortest));

    // A value beyond int stays out of bounds in memory too; the issue keeps the stored one.
    const auto narrow = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? int(v)
                                                                                            : 0;
    };
    c.workDays = narrow(days);
    c.workHours = hours;
    c.workStartTime = text("workStartTime", QStringLiteral("09:00"));
    c.workEndTime = text("workEndTime", QStringLiteral("18:00"));
    // Times are kept as stored; only a caller that takes the issues hears of unreadable ones.
    if (issues) {
        if (!ConfigModel::isTimeValid(c.workStartTime))
            found << ConfigIssue{ConfigIssue::WorkStartTime, c.workStartTime};
        if (!ConfigModel::isTimeValid(c.workEndTime))
            found << ConfigIssue{ConfigIssue::WorkEndTime, c.workEndTime};
        *issues = found;
    }
    return c;
}

bool StorageService::hasStoredConfig()
{
    return !select(database(), "hasStoredConfig", QStringLiteral("SELECT 1 FROM config LIMIT 1"))
                .rows.isEmpty();
}

void StorageService::saveConfig(const ConfigModel &config)
{
    QSqlDatabase db = writable();
    // One transaction: a crash between delete and insert must not lose the configuration.
    inTransaction(db, "saveConfig", [&] {
        run(db, "saveConfig", QStringLiteral("DELETE FROM config"));
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto &[key, value] : config.toMap()) {
            columns << key;
            marks << QStringLiteral("?");
            values << value;
        }
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO config (%1) VALUES (%2)")
                           .arg(columns.join(u','), marks.join(u','))))
            fail("saveConfig", q.lastError().text(),
                 StorageError::kindOfSqliteCode(q.lastError().nativeErrorCode()));
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            fail("saveConfig", q.lastError().text(),
                 StorageError::kindOfSqliteCode(q.lastError().nativeErrorCode()));
    });
}

std::optional<SessionRecord> StorageService::loadSession()
{
    // A version-1 file opened read-only has no session table yet.
    if (isReadOnly() && schemaVersion() < 2)
        return std::nullopt;
    const Rows r =
        select(database(), "loadSession", QStringLiteral("SELECT * FROM session LIMIT 1"));
    if (r.rows.isEmpty())
        return std::nullopt;
    const QVariantMap &row = r.rows.first();
    SessionRecord session;
    session.id = row.value(QStringLiteral("id")).toLongLong();
    session.status = textColumn(row, "status");
    session.startTime = textColumn(row, "start_time");
    session.date = textColumn(row, "date");
    session.bootId = textColumn(row, "boot_id");
    const QVariant bootTime = row.value(QStringLiteral("boot_time"));
    if (VariantTypes::isInteger(bootTime))
        session.bootMs = bootTime.toLongLong();
    // A version-2 or -3 file opened read-only has no away columns.
    session.awayTime = textColumn(row, "away_time");
    session.awayBootId = textColumn(row, "away_boot_id");
    const QVariant awayBootTime = row.value(QStringLiteral("away_boot_time"));
    if (VariantTypes::isInteger(awayBootTime))
        session.awayBootMs = awayBootTime.toLongLong();
    // A file of an earlier version opened read-only has no stretches.
    const QVariant intervalId = row.value(QStringLiteral("interval_id"));
    if (VariantTypes::isInteger(intervalId))
        session.intervalId = intervalId.toLongLong();
    return session;
}

void StorageService::saveSession(const SessionRecord &session)
{
    QSqlDatabase db = writable();
    // One transaction: a crash between delete and insert must not lose the running session.
    inTransaction(db, "saveSession", [&] { writeSession(db, "saveSession", session); });
}

void StorageService::saveDayAndSession(const std::optional<DayRecord> &day, SessionChange change,
                                       const SessionRecord &session,
                                       const QList<DayInterval *> &stretches)
{
    QSqlDatabase db = writable();
    QList<qint64> ids;
    for (const DayInterval *stretch : stretches)
        ids << stretch->id;
    try {
        inTransaction(db, "saveDayAndSession", [&] {
            if (day)
                writeDay(db, "saveDayAndSession", *day);
            SessionRecord row = session;
            for (DayInterval *stretch : stretches) {
                IntervalStore::write(db, "saveDayAndSession", *stretch);
                row.intervalId = stretch->id;
            }
            if (change == SessionChange::Replace)
                writeSession(db, "saveDayAndSession", row);
            else if (change == SessionChange::Clear)
                run(db, "saveDayAndSession", QStringLiteral("DELETE FROM session"));
        });
    } catch (...) {
        // Rolled back: a stretch inserted in it is not stored after all.
        for (qsizetype i = 0; i < stretches.size(); ++i)
            stretches[i]->id = ids[i];
        throw;
    }
}

void StorageService::writeDay(const QSqlDatabase &db, const char *op, const DayRecord &day)
{
    const QStringList columns{QStringLiteral("date"), QStringLiteral("workDuration"),
                              QStringLiteral("fishDuration"), QStringLiteral("earned")};
    const QVariantMap row{{columns[0], day.date},
                          {columns[1], day.workDuration},
                          {columns[2], day.fishDuration},
                          {columns[3], day.earned}};
    qCDebug(lcStorage).noquote() << QStringLiteral("saveDailyRecord ") + day.date +
                                        QStringLiteral(" : ") + formatRow(columns, row);
    run(db, op,
        QStringLiteral("INSERT OR REPLACE INTO daily_record (date, workDuration, fishDuration, "
                       "earned) VALUES (?, ?, ?, ?)"),
        {day.date, day.workDuration, day.fishDuration, day.earned});
}

QSqlDatabase StorageService::connection(bool forWriting) const
{
    return forWriting ? writable() : database();
}

void StorageService::clearSession()
{
    run(writable(), "clearSession", QStringLiteral("DELETE FROM session"));
}

std::optional<DayRecord> StorageService::loadDailyRecord(const QDateTime &day)
{
    const QString key = dayKey(day);
    const Rows r = select(database(), "loadDailyRecord",
                          QStringLiteral("SELECT * FROM daily_record WHERE date = ?"), {key});
    qCDebug(lcStorage).noquote() << QStringLiteral("loadDailyRecord ") + key +
                                        QStringLiteral(" : ") + formatRows(r.columns, r.rows);
    if (r.rows.isEmpty())
        return std::nullopt;
    return dayRecordOf(r.rows.first(), "loadDailyRecord", true);
}

void StorageService::saveDailyRecord(const QDateTime &day, Duration work, Duration fish,
                                     double earned)
{
    writeDay(writable(), "saveDailyRecord",
             {dayKey(day), Money::wholeSeconds(work), Money::wholeSeconds(fish), earned});
}

std::optional<MonthSummary> StorageService::loadCurrentMonthSummary(const QDateTime &day)
{
    const QDate date = day.toLocalTime().date();
    const QString month = monthKey(date.year(), date.month());
    const Rows r = select(database(), "loadCurrentMonthSummary",
                          QStringLiteral("SELECT SUM(workDuration) as monthlyWorkDuration, "
                                         "SUM(fishDuration) as monthlyFishDuration, "
                                         "SUM(earned) as monthlyEarnings FROM daily_record "
                                         "WHERE date >= ? AND date < ? AND "
                                         "SUBSTR(date, 1, 7) = ?"),
                          {month, monthEnd(month), month});
    qCDebug(lcStorage).noquote() << QStringLiteral("loadCurrentMonthSummary: ") +
                                        formatRows(r.columns, r.rows);
    if (r.rows.isEmpty())
        return std::nullopt;
    // SUM over an INTEGER column stays an integer unless some row holds another type.
    const QVariantMap &sums = r.rows.first();
    MonthSummary summary;
    summary.monthlyWorkDuration =
        integerColumn(sums, "monthlyWorkDuration", "loadCurrentMonthSummary", true);
    summary.monthlyFishDuration =
        integerColumn(sums, "monthlyFishDuration", "loadCurrentMonthSummary", true);
    summary.monthlyEarnings =
        numberColumn(sums, "monthlyEarnings", "loadCurrentMonthSummary", true);
    return summary;
}

QStringList StorageService::loadRecordedMonths()
{
    // Same result as SELECT DISTINCT SUBSTR(date, 1, 7) ... ORDER BY month DESC, but it hops
    // from month to month along the date key (one seek per month) instead of reading and
    // sorting every day.
    const Rows r = select(
        database(), "loadRecordedMonths",
        QStringLiteral("WITH RECURSIVE months(month) AS ("
                       "SELECT SUBSTR(MAX(date), 1, 7) FROM daily_record "
                       "UNION ALL "
                       "SELECT (SELECT SUBSTR(MAX(date), 1, 7) FROM daily_record "
                       "WHERE date < months.month) FROM months WHERE months.month IS NOT NULL) "
                       "SELECT month FROM months WHERE month IS NOT NULL"));
    QStringList months;
    months.reserve(r.rows.size());
    for (const QVariantMap &row : r.rows)
        months << row.value(QStringLiteral("month")).toString();
    return months;
}

QList<DayRecord> StorageService::loadDaysInOrder(const QString &month)
{
    const Rows r =
        month.isEmpty()
            ? select(database(), "loadDaysInOrder",
                     QStringLiteral("SELECT * FROM daily_record ORDER BY date"))
            : select(database(), "loadDaysInOrder",
                     QStringLiteral("SELECT * FROM daily_record WHERE date >= ? AND date < ? AND "
                                    "SUBSTR(date, 1, 7) = ? ORDER BY date"),
                     {month, monthEnd(month), month});
    QList<DayRecord> records;
    records.reserve(r.rows.size());
    for (const QVariantMap &row : r.rows)
        records << dayRecordOf(row, "loadDaysInOrder", false);
    return records;
}

QList<StoredDay> StorageService::loadMonthDays(int year, int month)
{
    const QString key = monthKey(year, month);
    const Rows r = select(database(), "loadMonthDays",
                          QStringLiteral("SELECT date, workDuration, fishDuration, earned "
                                         "FROM daily_record WHERE date >= ? AND date < ? AND "
                                         "SUBSTR(date, 1, 7) = ? ORDER BY date"),
                          {key, monthEnd(key), key});
    qCDebug(lcStorage).noquote()
        << QStringLiteral("loadMonthDays %1 : %2 records").arg(key).arg(r.rows.size());
    const auto number = [](const QVariant &v) -> std::optional<double> {
        if (!VariantTypes::isNumber(v))
            return std::nullopt; // NULL, text, blob
        return v.toDouble();
    };
    QList<StoredDay> days;
    days.reserve(r.rows.size());
    for (const QVariantMap &row : r.rows) {
        StoredDay day;
        day.date = row.value(QStringLiteral("date")).toString();
        day.workDuration = number(row.value(QStringLiteral("workDuration")));
        day.fishDuration = number(row.value(QStringLiteral("fishDuration")));
        day.earned = number(row.value(QStringLiteral("earned")));
        days << day;
    }
    return days;
}
