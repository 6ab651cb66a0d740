#include "storage/LedgerSchema.h"

#include "core/InstantText.h"
#include "storage/SqlStatements.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

using namespace SqlStatements;

namespace LedgerSchema {

namespace {

const char *const kCreateConfig = "CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, "
                                  "workDays INTEGER, workHours INTEGER, workStartTime TEXT, "
                                  "workEndTime TEXT)";
const char *const kCreateDailyRecord =
    "CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
    "fishDuration INTEGER, earned REAL)";
const char *const kCreateSessionV2 =
    "CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, date TEXT)";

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
const Columns kSessionColumnsV5 = kSessionColumnsV4 + Columns{"interval_id integer"};
const Columns kIntervalColumns{
    "id integer",           "date text",      "kind text",          "start_ms integer",
    "start_offset integer", "end_ms integer", "end_offset integer", "seconds integer",
    "money integer",        "rate integer",   "source text",        "edited integer"};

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
    if (version == 5) {
        shape.insert(QStringLiteral("session"), kSessionColumnsV5);
        shape.insert(QStringLiteral("interval"), kIntervalColumns);
    }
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

void setVersion(const QSqlDatabase &db, int version)
{
    // PRAGMA takes no bound values; the version is our own constant.
    run(db, "init", QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace

int userVersion(const QSqlDatabase &db)
{
    return scalar(db, "init", QStringLiteral("PRAGMA user_version")).toInt();
}

Shape recognise(const QSqlDatabase &db, int version)
{
    const bool empty =
        scalar(db, "init", QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong() == 0;
    if (version == 0 && empty)
        return Shape::Empty;
    const QMap<QString, Columns> tables = tablesOf(db);
    if (version >= 1 && version <= kVersion)
        return tables == shapeOf(version) ? Shape::Ours : Shape::Foreign;
    if (version > kVersion) {
        const auto holds = [&](const QString &table, const Columns &columns) {
            const Columns found = tables.value(table);
            return std::all_of(columns.cbegin(), columns.cend(),
                               [&](const QString &c) { return found.contains(c); });
        };
        if (tables.contains(QStringLiteral("config")) &&
            tables.contains(QStringLiteral("daily_record")) &&
            holds(QStringLiteral("config"), kConfigColumns) &&
            holds(QStringLiteral("daily_record"), kDailyRecordColumns))
            return Shape::Newer;
    }
    return Shape::Foreign;
}

void upgrade(const QSqlDatabase &db, int from, std::optional<qint64> lastWrittenMs)
{
    if (from >= kVersion)
        return;
    if (from == 0) {
        create(db);
        return;
    }
    if (from < 2)
        addSession(db);
    if (from < 3)
        addSessionBoot(db, from == 2 ? lastWrittenMs : std::nullopt);
    if (from < 4)
        addSessionAway(db);
    if (from < 5)
        addIntervals(db);
}

void create(const QSqlDatabase &db)
{
    run(db, "init", QLatin1String(kCreateConfig));
    run(db, "init", QLatin1String(kCreateDailyRecord));
    run(db, "init", QLatin1String(kCreateSessionV2));
    addSessionBoot(db, std::nullopt);
    addSessionAway(db);
    addIntervals(db);
}

void addSession(const QSqlDatabase &db)
{
    // Version 1 files hold config and daily_record already; their rows stay.
    run(db, "init", QLatin1String(kCreateSessionV2));
    setVersion(db, 2);
}

// boot_id and boot_time: the boot and the boot clock at start_time, so that a restart in the
// same boot measures the gap on that clock instead of the wall clock.
//
// A version-2 session row holds the start of its status, while today's row holds the figures
// of its last save, which may have come later: counting from the start would count the
// seconds in between twice. The row is rewritten to the meaning it has from version 3 on, the
// instant up to which the day's row is complete: the file's last write before this upgrade
// (nothing was saved after it), never before the start, nor before the day's midnight plus
// the seconds its row holds. Without a last write it is left without a start, and the session
// goes on from the moment it is resumed.
void addSessionBoot(const QSqlDatabase &db, std::optional<qint64> lastWrittenMs)
{
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN boot_id TEXT"));
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN boot_time INTEGER"));
    setVersion(db, 3);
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

// away_time, away_boot_id and away_boot_time: when the user left the desk while the session
// ran, on the same clocks, until the question on their return is answered. A running session
// goes on with nobody away.
void addSessionAway(const QSqlDatabase &db)
{
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_time TEXT"));
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_boot_id TEXT"));
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN away_boot_time INTEGER"));
    setVersion(db, 4);
}

// The stretches of each day (interval), and the session's open one (interval_id). Days
// recorded before keep their totals without stretches.
void addIntervals(const QSqlDatabase &db)
{
    run(db, "init",
        QStringLiteral("CREATE TABLE interval (id INTEGER PRIMARY KEY, date TEXT NOT NULL, "
                       "kind TEXT NOT NULL, start_ms INTEGER NOT NULL, start_offset INTEGER NOT "
                       "NULL, end_ms INTEGER NOT NULL, end_offset INTEGER NOT NULL, seconds "
                       "INTEGER NOT NULL, money INTEGER NOT NULL, rate INTEGER NOT NULL, source "
                       "TEXT NOT NULL, edited INTEGER NOT NULL)"));
    run(db, "init", QStringLiteral("CREATE INDEX interval_by_day ON interval (date, start_ms)"));
    run(db, "init", QStringLiteral("ALTER TABLE session ADD COLUMN interval_id INTEGER"));
    setVersion(db, 5);
}

} // namespace LedgerSchema
