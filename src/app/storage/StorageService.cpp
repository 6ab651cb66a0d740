#include "storage/StorageService.h"

#include "core/InstantText.h"
#include "core/Logging.h"
#include "core/VariantTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace {

const QString kConnectionPrefix = QStringLiteral("quillo-db:");
const QString kDriver = QStringLiteral("QSQLITE");

const char *const kCreateConfig = "CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, "
                                  "workDays INTEGER, workHours INTEGER, workStartTime TEXT, "
                                  "workEndTime TEXT)";
const char *const kCreateDailyRecord =
    "CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
    "fishDuration INTEGER, earned REAL)";
// boot_id and boot_time (schema 3): the boot and the boot clock at start_time, so that a
// restart in the same boot measures the gap on that clock instead of the wall clock.
// away_time, away_boot_id and away_boot_time (schema 4): when the user left the desk while the
// session ran, on the same clocks, until the question on their return is answered.
const char *const kCreateSession =
    "CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, date TEXT, "
    "boot_id TEXT, boot_time INTEGER, away_time TEXT, away_boot_id TEXT, away_boot_time INTEGER)";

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

// SQLite hands back qint64 for INTEGER, double for REAL and text for TEXT; only NULL
// needs evening out, since the driver types it after the declared column.
QVariant normalised(const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    if (VariantTypes::isInteger(v))
        return QVariant(v.toLongLong());
    return v;
}

QString formatValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
            s += QStringLiteral(".0");
        return s;
    }
    return v.toString();
}

// "{date: 2025-03-04, workDuration: 3600, ...}" with the columns in their own order.
QString formatRow(const QStringList &columns, const QVariantMap &row)
{
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString &c : columns)
        parts << c + QStringLiteral(": ") + formatValue(row.value(c));
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString formatRows(const QStringList &columns, const QList<QVariantMap> &rows)
{
    QStringList parts;
    parts.reserve(rows.size());
    for (const QVariantMap &r : rows)
        parts << formatRow(columns, r);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

struct Rows {
    QStringList columns;
    QList<QVariantMap> rows;
};

[[noreturn]] void fail(const char *op, const QString &detail)
{
    throw StorageError(
        QStringLiteral("StorageService.%1 failed: %2").arg(QLatin1String(op), detail));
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

QSqlQuery run(const QSqlDatabase &db, const char *op, const QString &sql,
              std::initializer_list<QVariant> values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(op, q.lastError().text());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(op, q.lastError().text());
    return q;
}

Rows select(const QSqlDatabase &db, const char *op, const QString &sql,
            std::initializer_list<QVariant> values = {})
{
    QSqlQuery q = run(db, op, sql, values);
    Rows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < out.columns.size(); ++i)
            row.insert(out.columns.at(i), normalised(q.value(i)));
        out.rows << row;
    }
    if (q.lastError().isValid())
        fail(op, q.lastError().text());
    return out;
}

// Runs body inside one transaction; rolls back and rethrows on any failure.
template <typename Body> void inTransaction(QSqlDatabase db, const char *op, Body body)
{
    if (!db.transaction())
        fail(op, db.lastError().text());
    try {
        body();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        fail(op, error);
    }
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
                       "away_time, away_boot_id, away_boot_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {boundText(session.status), boundText(session.startTime), boundText(session.date),
         boundText(session.bootId), boundInteger(session.bootMs), boundText(session.awayTime),
         boundText(session.awayBootId), boundInteger(session.awayBootMs)});
}

// Replaces the day's row as a whole with the caller's totals.
void writeDay(const QSqlDatabase &db, const char *op, const DayRecord &day)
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

// Whether we may change it. A file that nobody may write is meant to stay as it is, even
// for an administrator whom the system would let write it.
bool writable(const QFileInfo &file)
{
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return file.isWritable() && (file.permissions() & writeBits);
}

int userVersion(const QSqlDatabase &db)
{
    QSqlQuery q = run(db, "init", QStringLiteral("PRAGMA user_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

// A table's columns as "name type", lower case, in their order.
using Columns = QStringList;

const Columns kConfigColumns{"id integer",        "salary real",        "workdays integer",
                             "workhours integer", "workstarttime text", "workendtime text"};
const Columns kDailyRecordColumns{"date text", "workduration integer", "fishduration integer",
                                  "earned real"};
const Columns kSessionColumnsV2{"id integer", "status text", "start_time text", "date text"};
const Columns kSessionColumnsV3 = kSessionColumnsV2 + Columns{"boot_id text", "boot_time integer"};
const Columns kSessionColumnsV4 =
    kSessionColumnsV3 + Columns{"away_time text", "away_boot_id text", "away_boot_time integer"};

// The tables each of our versions holds.
QMap<QString, Columns> shapeOf(int version)
{
    QMap<QString, Columns> shape{{QStringLiteral("config"), kConfigColumns},
                                 {QStringLiteral("daily_record"), kDailyRecordColumns}};
    if (version == 2)
        shape.insert(QStringLiteral("session"), kSessionColumnsV2);
    else if (version == 3)
        shape.insert(QStringLiteral("session"), kSessionColumnsV3);
    else if (version == 4)
        shape.insert(QStringLiteral("session"), kSessionColumnsV4);
    return shape;
}

// The file's own tables (SQLite's internal ones aside) with their columns.
QMap<QString, Columns> tablesOf(const QSqlDatabase &db)
{
    QMap<QString, Columns> tables;
    QSqlQuery names = run(db, "init",
                          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    while (names.next()) {
        const QString name = names.value(0).toString();
        QSqlQuery columns =
            run(db, "init", QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {name});
        Columns list;
        while (columns.next())
            list << (columns.value(0).toString() + u' ' + columns.value(1).toString()).toLower();
        tables.insert(name.toLower(), list);
    }
    return tables;
}

// What the file holds, read before anything is written to it.
enum class Schema { Empty, Ours, Newer, Foreign };

// Ours: exactly the tables of the version it names (1 to 4). Newer: a later version that
// still holds our configuration and day tables as we know them; it is read, never written.
// Anything else is another program's file, whatever its user_version says.
Schema recognise(const QSqlDatabase &db, int version)
{
    QSqlQuery q = run(db, "init", QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    const bool empty = q.next() && q.value(0).toLongLong() == 0;
    if (version == 0 && empty)
        return Schema::Empty;
    const QMap<QString, Columns> tables = tablesOf(db);
    if (version >= 1 && version <= StorageService::kSchemaVersion)
        return tables == shapeOf(version) ? Schema::Ours : Schema::Foreign;
    if (version > StorageService::kSchemaVersion) {
        const auto holds = [&](const QString &table, const Columns &columns) {
            const Columns found = tables.value(table);
            return std::all_of(columns.cbegin(), columns.cend(),
                               [&](const QString &c) { return found.contains(c); });
        };
        if (tables.contains(QStringLiteral("config")) &&
            tables.contains(QStringLiteral("daily_record")) &&
            holds(QStringLiteral("config"), kConfigColumns) &&
            holds(QStringLiteral("daily_record"), kDailyRecordColumns))
            return Schema::Newer;
    }
    return Schema::Foreign;
}

// A version-2 session row holds the start of its status, while today's row holds the
// figures of its last save, which may have come later: counting from the start would count
// the seconds in between twice. The row is rewritten to the meaning it has from version 3
// on, the instant up to which the day's row is complete: the file's last write before this
// upgrade (nothing was saved after it), never before the start, nor before the day's
// midnight plus the seconds its row holds. Without a last write it is left without a start,
// and the session goes on from the moment it is resumed.
void upgradeSessionRow(const QSqlDatabase &db, std::optional<qint64> lastWrittenMs)
{
    const Rows r =
        select(db, "init", QStringLiteral("SELECT id, start_time, date FROM session LIMIT 1"));
    if (r.rows.isEmpty())
        return;
    const QVariantMap &row = r.rows.first();
    const QDateTime start = QDateTime::fromString(
        row.value(QStringLiteral("start_time")).toString(), Qt::ISODateWithMs);
    if (!start.isValid())
        return; // never resumed: left as it was
    QVariant base(QMetaType(QMetaType::QString));
    if (lastWrittenMs) {
        qint64 ms = std::max(start.toMSecsSinceEpoch(), *lastWrittenMs);
        const QString date = row.value(QStringLiteral("date")).toString();
        const QDate day = QDate::fromString(date, Qt::ISODate);
        const Rows held = select(
            db, "init",
            QStringLiteral("SELECT workDuration, fishDuration FROM daily_record WHERE date = ?"),
            {date});
        if (day.isValid() && !held.rows.isEmpty()) {
            const QVariantMap &h = held.rows.first();
            const qint64 seconds = h.value(QStringLiteral("workDuration")).toLongLong() +
                                   h.value(QStringLiteral("fishDuration")).toLongLong();
            ms = std::max(ms, QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch() + seconds * 1000);
        }
        base = InstantText::of(ms);
    }
    run(db, "init", QStringLiteral("UPDATE session SET start_time = ? WHERE id = ?"),
        {base, row.value(QStringLiteral("id"))});
}

// The schema is created or upgraded under the caller's transaction.
void migrate(const QSqlDatabase &db, int version, std::optional<qint64> lastWrittenMs)
{
    if (version == 0) {
        run(db, "init", QLatin1String(kCreateConfig));
        run(db, "init", QLatin1String(kCreateDailyRecord));
        run(db, "init", QLatin1String(kCreateSession));
    } else if (version == 1) {
        // Version 1 files hold config and daily_record already; their rows stay.
        run(db, "init", QLatin1String(kCreateSession));
    } else if (version == 2 || version == 3) {
        if (version == 2) {
            // The running session, if any, keeps its row; it has no boot yet.
            run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN boot_id TEXT"));
            run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN boot_time INTEGER"));
            upgradeSessionRow(db, lastWrittenMs);
        }
        // A running session goes on with nobody away.
        run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_time TEXT"));
        run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_boot_id TEXT"));
        run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_boot_time INTEGER"));
    } else {
        return; // current
    }
    // PRAGMA takes no bound values; the version is our own constant.
    run(db, "init", QStringLiteral("PRAGMA user_version = %1").arg(StorageService::kSchemaVersion));
}

// When the file (or its write-ahead log) was last written, read before we open it.
std::optional<qint64> lastWritten(const QString &path)
{
    std::optional<qint64> latest;
    for (const QString &file : {path, path + QStringLiteral("-wal")}) {
        const QDateTime modified = QFileInfo(file).lastModified();
        if (modified.isValid())
            latest = std::max(latest.value_or(modified.toMSecsSinceEpoch()),
                              modified.toMSecsSinceEpoch());
    }
    return latest;
}

// A new file is made by us, readable by its owner alone; SQLite gives its journal and
// write-ahead log the same mode.
void createPrivate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail("init", QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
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

void StorageService::loadDriver()
{
    QSqlDatabase::isDriverAvailable(kDriver);
}

void StorageService::init()
{
    if (m_initialized)
        return;
    if (m_path.isEmpty())
        fail("init", QStringLiteral("no database path"));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QString name = connectionNameFor(m_path);

    if (QSqlDatabase::contains(name)) {
        // Opened and migrated by another instance: share it.
        if (QSqlDatabase::database(name, false).isOpen()) {
            m_connectionName = name;
            m_initialized = true;
            return;
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Read before the upgrade below writes to it.
    const std::optional<qint64> lastWrittenMs = lastWritten(m_path);
    if (!QFileInfo::exists(m_path))
        createPrivate(m_path);
    // A file that can be read but not written opens read-only: shown, never changed.
    const QFileInfo file(m_path);
    bool readOnly = !writable(file) || !writable(QFileInfo(file.absolutePath()));
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        if (!db.isValid())
            fail("init", QStringLiteral("the SQLite driver is not available"));
        db.setDatabaseName(m_path);
        // Nothing is written before the file is known to be ours (or new): a file that fails
        // to load, or a newer version's, is left exactly as it was. A read-only connection
        // cannot write even by accident (closing a writer may fold a write-ahead log into the
        // file). SQLite reads the header only on first use, so a damaged file shows up here.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            fail("init", QStringLiteral("cannot open %1: %2").arg(m_path, db.lastError().text()));
        const int version = userVersion(db);
        const Schema schema = recognise(db, version);
        if (schema == Schema::Foreign)
            fail("init",
                 QStringLiteral("%1 is not a quillo database: it holds other tables").arg(m_path));
        if (schema == Schema::Newer) {
            readOnly = true;
            qCWarning(lcStorage).noquote()
                << QStringLiteral("%1 was written by a newer version (%2): nothing will be saved")
                       .arg(m_path)
                       .arg(version);
        } else if (readOnly) {
            if (schema == Schema::Empty)
                fail("init", QStringLiteral("%1 is empty and cannot be written").arg(m_path));
            qCWarning(lcStorage).noquote()
                << QStringLiteral("%1 is read-only: nothing will be saved").arg(m_path);
        }
        if (!readOnly) {
            db.close();
            db.setConnectOptions(QString());
            if (!db.open())
                fail("init",
                     QStringLiteral("cannot open %1: %2").arg(m_path, db.lastError().text()));
            // WAL with NORMAL sync: a commit costs no fsync (a rollback journal costs several,
            // tens of ms on a plain disk), and a crashed app still keeps every committed row.
            run(db, "init", QStringLiteral("PRAGMA journal_mode = WAL"));
            run(db, "init", QStringLiteral("PRAGMA synchronous = NORMAL"));
            inTransaction(db, "init", [&] { migrate(db, version, lastWrittenMs); });
        }
    } catch (const StorageError &) {
        // Leave no half-open connection behind; a later init() starts afresh.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    m_connectionName = name;
    m_initialized = true;
}

bool StorageService::isReadOnly() const
{
    return m_initialized && QSqlDatabase::database(m_connectionName, false)
                                .connectOptions()
                                .contains(QLatin1String("QSQLITE_OPEN_READONLY"));
}

int StorageService::schemaVersion() const
{
    return userVersion(database());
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
    if (!m_initialized)
        throw StorageError(
            QStringLiteral("StorageService: not initialised, call init() first (%1)").arg(m_path));
    return QSqlDatabase::database(m_connectionName, false);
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
    const qint64 hours = integer("workHours");
    if (!ConfigModel::isWorkHoursValid(hours))
        invalid(ConfigIssue::WorkHours, QStringLiteral("number of working hours per day"),
                row.value(QStringLiteral("workHours")), QString::number(hours));

    // A value beyond int stays out of bounds in memory too; the issue keeps the stored one.
    const auto narrow = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? int(v)
                                                                                            : 0;
    };
    c.workDays = narrow(days);
    c.workHours = narrow(hours);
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

void StorageService::saveConfig(const ConfigModel &config)
{
    QSqlDatabase db = database();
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
            fail("saveConfig", q.lastError().text());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            fail("saveConfig", q.lastError().text());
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
    return session;
}

void StorageService::saveSession(const SessionRecord &session)
{
    QSqlDatabase db = database();
    // One transaction: a crash between delete and insert must not lose the running session.
    inTransaction(db, "saveSession", [&] { writeSession(db, "saveSession", session); });
}

void StorageService::saveDayAndSession(const std::optional<DayRecord> &day, SessionChange change,
                                       const SessionRecord &session)
{
    QSqlDatabase db = database();
    inTransaction(db, "saveDayAndSession", [&] {
        if (day)
            writeDay(db, "saveDayAndSession", *day);
        if (change == SessionChange::Replace)
            writeSession(db, "saveDayAndSession", session);
        else if (change == SessionChange::Clear)
            run(db, "saveDayAndSession", QStringLiteral("DELETE FROM session"));
    });
}

void StorageService::clearSession()
{
    run(database(), "clearSession", QStringLiteral("DELETE FROM session"));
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
    writeDay(database(), "saveDailyRecord",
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

QList<DayRecord> StorageService::loadMonthRecord(int year, int month)
{
    const QString key = monthKey(year, month);
    const Rows r =
        select(database(), "loadMonthRecord",
               QStringLiteral("SELECT * FROM daily_record WHERE date >= ? AND date < ? AND "
                              "SUBSTR(date, 1, 7) = ?"),
               {key, monthEnd(key), key});
    qCDebug(lcStorage).noquote()
        << QStringLiteral("loadMonthRecord %1 : %2 records").arg(key).arg(r.rows.size());
    QList<DayRecord> records;
    records.reserve(r.rows.size());
    for (const QVariantMap &row : r.rows)
        records << dayRecordOf(row, "loadMonthRecord", false);
    return records;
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
