/*
 * Runs StorageService against real SQLite files in temporary directories: new, older, newer,
 * foreign, damaged, read-only or left behind by a crash. A test usually prepares the file through
 * RawDb or a Python process, calls init(), works through the service and then inspects the file
 * through RawDb again. Services on the same file share a connection, so tests take a new path from
 * freshPath() or a directory of their own. Where a file must stay untouched, its hash is taken
 * before init() and compared afterwards, in some tests with the list of files beside it. Failures
 * are expected as StorageError, with its kind or message checked where the reason matters.
 */
#include "storage/StorageService.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// Lets DayRecord serve as a test data column, as storedTypes_data() uses it. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(DayRecord)

using namespace std::chrono_literals;
using TestSupport::at;

namespace {

// A second, plain connection to the file, for arranging and inspecting it behind the
// service's back.
class RawDb {
public:
    // Each object gets a connection name of its own, because adding a second connection under a
    // used name would replace the first. A failure to open ends the whole run through qFatal, as
    // no check after it would mean anything.
    explicit RawDb(const QString &path)
    {
        static int counter = 0;
        m_name = QStringLiteral("raw-%1").arg(++counter);
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    // Qt wants no QSqlDatabase handle alive when a connection is removed; the temporary one here
    // ends with its statement. The false keeps the lookup from opening the connection again.
    ~RawDb()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    // A failed query and an empty result both give an invalid variant, which reads as 0 or as an
    // empty text. The value is copied out before the query object ends and lets go of its read
    // lock.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // "name TYPE pk" per column, as SQLite reports the table.
    QStringList columns(const QString &table)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2%3%4%5")
                       .arg(q.value(1).toString(), q.value(2).toString(),
                            q.value(5).toInt() ? QStringLiteral(" pk") : QString(),
                            q.value(3).toInt() ? QStringLiteral(" notnull") : QString(),
                            q.value(4).isNull() ? QString() : QStringLiteral(" default"));
        return out;
    }

private:
    // Keeps the name rather than a QSqlDatabase, so that no handle outlives the removal in the
    // destructor.
    QString m_name;
};

// The session table as the current version makes it.
const QStringList kSessionColumns{
    "id INTEGER pk",          "status TEXT",        "start_time TEXT", "date TEXT",
    "boot_id TEXT",           "boot_time INTEGER",  "away_time TEXT",  "away_boot_id TEXT",
    "away_boot_time INTEGER", "interval_id INTEGER"};

// A ledger as an older version left it: its tables, the configuration and two days, then
// `more`, and its version number.
void writeOldLedger(const QString &path, int version, const QStringList &more = {})
{
    // Closed when the function returns, so the service later meets a finished file with no
    // connection of this helper on it.
    RawDb db(path);
    db.exec("CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
            "workHours INTEGER, workStartTime TEXT, workEndTime TEXT)");
    db.exec("CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
            "fishDuration INTEGER, earned REAL)");
    // Version 1 has no session table, version 2 has one without the boot columns and version 3 has
    // them. With another number, such as the 9 used for a newer ledger, no session table is made
    // either.
    if (version == 2)
        db.exec("CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
                "date TEXT)");
    if (version == 3)
        db.exec("CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
                "date TEXT, boot_id TEXT, boot_time INTEGER)");
    db.exec("INSERT INTO config (salary, workDays, workHours, workStartTime, workEndTime) "
            "VALUES (12000.0, 21, 9, '08:30', '17:30')");
    // The days lie in two months and go in newest first, so upgrade tests can check the list of
    // months as well as the rows.
    db.exec("INSERT INTO daily_record VALUES ('2025-03-04', 3600, 600, 31.56)");
    db.exec("INSERT INTO daily_record VALUES ('2025-02-28', 7200, 0, 63.12)");
    // Runs after the tables exist, so the extra statements can insert into them or add tables.
    for (const QString &sql : more)
        db.exec(sql);
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Covers the main database file alone. A change that sits in a -wal or -journal file beside it
// does not show here, which is why some tests compare filesIn() as well.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Runs a Python script with the file's path as its argument: another process writing the
// file as a crash leaves it (python3 is one of the test command's packages).
void runPython(const QString &script, const QString &path)
{
    // The script sees the path as sys.argv[1]. A failed check in here marks the test as failed but
    // returns from this helper only, so the caller still runs on.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
}

// A writer that dies mid-transaction: its changes spill into the file (a one-page cache),
// the journal holding what they replaced.
const char *const kDieMidTransaction = R"py(
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA journal_mode = DELETE")
db.execute("PRAGMA cache_size = 1")
db.execute("BEGIN")
for table in ("daily_record", "notes"):
    try:
        db.execute("UPDATE %s SET %s" % (table, "earned = earned + 1000" if table == "daily_record" else "body = 'lost'"))
    except sqlite3.OperationalError:
        pass
os._exit(0)
)py";

// A writer in WAL mode that commits and dies before folding its log into the file.
const char *const kDieBeforeCheckpoint = R"py(
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA journal_mode = WAL")
db.execute("PRAGMA wal_autocheckpoint = 0")
db.execute("INSERT INTO daily_record VALUES ('2025-03-05', 60, 0, 0.5)")
os._exit(0)
)py";

// Names every ordinary file next to the database, so a new or vanished -wal, -shm or -journal file
// shows up as a difference.
QStringList filesIn(const QString &path)
{
    return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
}

} // namespace

class TestStorageService : public QObject {
    Q_OBJECT
private slots:
    void newFile();
    void upgradeFromVersionOneKeepsRows();
    void operationBeforeInitFails();
    void badFileFailsInit_data();
    void badFileFailsInit();
    void configRoundTrip();
    void loadConfigTypes_data();
    void loadConfigTypes();
    void dailyRecordReplacedAndTruncated();
    void months();
    void monthSummary();
    void instancesShareOneConnection();
    void sessionKeepsOneRow();
    void failedReplaceKeepsOldRow_data();
    void failedReplaceKeepsOldRow();
    void storedTypes_data();
    void storedTypes();
    void upgradeFromVersionTwoKeepsRows();
    void upgradeFromVersionThreeKeepsTheSession();
    void awayRoundTrip();
    void dayAndSessionSavedTogether_data();
    void dayAndSessionSavedTogether();
    void fileThatFailsIsLeftAsItWas_data();
    void fileThatFailsIsLeftAsItWas();
    void newerVersionOpensReadOnly_data();
    void newerVersionOpensReadOnly();
    void readOnlyFileOpensReadOnly();
    void monthDaysInDateOrder();
    void waitingJournalIsBroughtBack_data();
    void waitingJournalIsBroughtBack();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void failedReadKeepsTheOldVersion();
    void deletedFolderIsWrittenAgain();

private:
    // Gives a path in a directory made for this call; the file itself does not exist yet. A new
    // directory also keeps a test away from a connection that an earlier one opened for its own
    // file.
    QString freshPath()
    {
        m_dirs.push_back(std::make_unique<QTemporaryDir>());
        return m_dirs.back()->filePath(QStringLiteral("quillo.db"));
    }
    // Keeps the directories until the test object ends, since a connection may still be open on a
    // file after its test has returned. Holding them by pointer leaves them in place while the
    // vector grows.
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
};

void TestStorageService::newFile()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();

    RawDb raw(path);
    QCOMPARE(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(),
             StorageService::kSchemaVersion);
    // Rowid order in sqlite_master is the order of creation. The NOT LIKE drops SQLite's own
    // entries, such as the automatic index behind the text key of daily_record.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                       "sqlite_master WHERE type IN ('table', 'index') AND name "
                                       "NOT LIKE 'sqlite_%' ORDER BY rowid)"))
                 .toString(),
             QStringLiteral("config,daily_record,session,interval,interval_by_day"));
    QCOMPARE(raw.columns(QStringLiteral("config")),
             QStringList({"id INTEGER pk", "salary REAL", "workDays INTEGER", "workHours INTEGER",
                          "workStartTime TEXT", "workEndTime TEXT"}));
    QCOMPARE(raw.columns(QStringLiteral("daily_record")),
             QStringList(
                 {"date TEXT pk", "workDuration INTEGER", "fishDuration INTEGER", "earned REAL"}));
    QCOMPARE(raw.columns(QStringLiteral("session")),
             QStringList({"id INTEGER pk", "status TEXT", "start_time TEXT", "date TEXT",
                          "boot_id TEXT", "boot_time INTEGER", "away_time TEXT",
                          "away_boot_id TEXT", "away_boot_time INTEGER", "interval_id INTEGER"}));
    // Apart from the key, each column here is NOT NULL, unlike the columns of the three tables
    // above.
    QCOMPARE(
        raw.columns(QStringLiteral("interval")),
        QStringList({"id INTEGER pk", "date TEXT notnull", "kind TEXT notnull",
                     "start_ms INTEGER notnull", "start_offset INTEGER notnull",
                     "end_ms INTEGER notnull", "end_offset INTEGER notnull",
                     "seconds INTEGER notnull", "money INTEGER notnull", "rate INTEGER notnull",
                     "source TEXT notnull", "edited INTEGER notnull"}));

    // On empty tables the configuration falls back to the defaults and lists come back empty,
    // while a single row that is missing gives an empty optional.
    QCOMPARE(s.loadConfig(), ConfigModel::defaultConfig());
    QVERIFY(s.loadRecordedMonths().isEmpty());
    QVERIFY(s.loadDaysInOrder(QStringLiteral("2025-03")).isEmpty());
    QVERIFY(!s.loadSession());
    QVERIFY(!s.loadDailyRecord(at(2025, 3, 4)));
    // A month without days is a summary of zeros, not an absent one.
    const auto summary = s.loadCurrentMonthSummary(at(2025, 3, 4));
    QVERIFY(summary);
    QCOMPARE(*summary, (MonthSummary{0, 0, 0.0}));
}

void TestStorageService::upgradeFromVersionOneKeepsRows()
{
    const QString path = freshPath();
    writeOldLedger(path, 1);

    StorageService s(path);
    s.init();

    RawDb raw(path);
    QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), StorageService::kSchemaVersion);
    // The old file had no session table at all, so the upgrade has to create it with the full set
    // of columns.
    QCOMPARE(raw.columns("session"), kSessionColumns);
    const ConfigModel c = s.loadConfig();
    QCOMPARE(c.salary, 12000.0);
    QCOMPARE(c.workDays, 21);
    QCOMPARE(c.workHours, 9);
    QCOMPARE(c.workStartTime, QStringLiteral("08:30"));
    QCOMPARE(c.workEndTime, QStringLiteral("17:30"));
    // Newest month first.
    QCOMPARE(s.loadRecordedMonths(), QStringList({"2025-03", "2025-02"}));
    // The hour plays no part: a day is looked up by its date alone, so 15:00 finds the row of
    // 2025-03-04.
    const auto row = s.loadDailyRecord(at(2025, 3, 4, 15));
    QVERIFY(row);
    QCOMPARE(row->earned, 31.56);
    QVERIFY(!s.loadSession());
}

void TestStorageService::operationBeforeInitFails()
{
    StorageService s(freshPath());
    QVERIFY(!s.isInitialized());
    // Written out instead of using the macro because the message is checked too, to tell this
    // refusal from some other database error.
    try {
        (void)s.loadConfig();
        QFAIL("loadConfig ran before init");
    } catch (const StorageError &e) {
        QVERIFY2(e.message().contains("not initialised"), qPrintable(e.message()));
    }
    // A write, a delete and a read each have to refuse, so no operation opens the file by itself.
    QVERIFY_THROWS_EXCEPTION(StorageError, s.saveDailyRecord(at(2025, 3, 4), 1s, 0s, 1.0));
    QVERIFY_THROWS_EXCEPTION(StorageError, s.clearSession());
    QVERIFY_THROWS_EXCEPTION(StorageError, (void)s.loadRecordedMonths());
}

void TestStorageService::badFileFailsInit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbage bytes") << "garbage";
    QTest::newRow("a directory in its place") << "directory";
}

void TestStorageService::badFileFailsInit()
{
    QFETCH(QString, kind);
    const QString path = freshPath();
    if (kind == u"garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The 36 characters repeated 200 times make 7200 bytes, well past the 100 bytes of an
        // SQLite header, so the file fails for its content and not for being short.
        f.write(QByteArray("this is not a database file at all. ").repeated(200));
    } else {
        // Makes a directory at the very path where the database file would go.
        QVERIFY(QDir().mkpath(path));
    }

    StorageService s(path);
    QVERIFY_THROWS_EXCEPTION(StorageError, s.init());
    QVERIFY(!s.isInitialized());
    QVERIFY_THROWS_EXCEPTION(StorageError, (void)s.loadConfig());
    // A failed open leaves nothing behind for the next instance to pick up.
    StorageService again(path);
    QVERIFY_THROWS_EXCEPTION(StorageError, again.init());
}

void TestStorageService::configRoundTrip()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    // Two different configurations are saved in turn, so the checks below show that the second
    // takes the place of the first instead of joining it as another row.
    ConfigModel first;
    first.salary = 8000.5;
    first.workDays = 20;
    s.saveConfig(first);
    ConfigModel second;
    second.salary = 12000.0;
    second.workDays = 21;
    second.workHours = 9;
    second.workStartTime = QStringLiteral("08:30");
    second.workEndTime = QStringLiteral("25:99"); // stored unchanged, not validated here
    s.saveConfig(second);

    QCOMPARE(s.loadConfig(), second);
    RawDb raw(path);
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM config").toInt(), 1);
}

void TestStorageService::loadConfigTypes_data()
{
    // The values are a piece of SQL rather than C++ values, so a row can hold a NULL or a type
    // that saveConfig() could not write.
    QTest::addColumn<QString>("values");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<double>("salary");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("integer salary") << "6000, 22, 8, '09:30', '18:30'" << false << 6000.0 << "09:30"
                                    << "18:30";
    // A missing time has a default to fall back on. The numbers have none: a NULL among them, in
    // the rows below, makes the load fail.
    QTest::newRow("null times use defaults")
        << "6000.5, 22, 8, NULL, NULL" << false << 6000.5 << "09:00"
        << "18:00";
    // The salary and times of a failing row are fillers; the test returns before it fetches them.
    QTest::newRow("null salary") << "NULL, 22, 8, '09:00', '18:00'" << true << 0.0 << ""
                                 << "";
    QTest::newRow("null workDays") << "5000.0, NULL, 8, '09:00', '18:00'" << true << 0.0 << ""
                                   << "";
    QTest::newRow("null workHours") << "5000.0, 22, NULL, '09:00', '18:00'" << true << 0.0 << ""
                                    << "";
    QTest::newRow("text salary") << "'lots', 22, 8, '09:00', '18:00'" << true << 0.0 << ""
                                 << "";
    // An INTEGER column keeps 21.5 as a real, since it cannot become an integer without loss. The
    // load has to refuse it rather than cut it to 21.
    QTest::newRow("fractional workDays") << "5000.0, 21.5, 8, '09:00', '18:00'" << true << 0.0 << ""
                                         << "";
}

void TestStorageService::loadConfigTypes()
{
    QFETCH(QString, values);
    QFETCH(bool, fails);
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    {
        // The insert needs the tables that init() has made, and the extra connection is closed
        // again before the service reads.
        RawDb raw(path);
        raw.exec(QStringLiteral("INSERT INTO config (salary, workDays, workHours, workStartTime, "
                                "workEndTime) VALUES (%1)")
                     .arg(values));
    }
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(StorageError, (void)s.loadConfig());
        return;
    }
    QFETCH(double, salary);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const ConfigModel c = s.loadConfig();
    QCOMPARE(c.salary, salary);
    // Both passing rows use 22 days and 8 hours, so these are not data columns. A new passing row
    // has to keep to them.
    QCOMPARE(c.workDays, 22);
    QCOMPARE(c.workHours, 8);
    QCOMPARE(c.workStartTime, start);
    QCOMPARE(c.workEndTime, end);
}

void TestStorageService::dailyRecordReplacedAndTruncated()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    s.saveDailyRecord(at(2025, 3, 4, 10), 2h, 5min, 10.0);
    // Part seconds are dropped, not rounded: 59 min 59.9 s is stored as 3599 and 10 min 0.999 s as
    // 600. Being on the same date as the call above, it replaces that row.
    s.saveDailyRecord(at(2025, 3, 4, 17, 59), 59min + 59s + 900ms, 10min + 999ms, 31.56);

    const auto row = s.loadDailyRecord(at(2025, 3, 4, 23, 59, 59));
    QVERIFY(row);
    QCOMPARE(*row, (DayRecord{QStringLiteral("2025-03-04"), 3599, 600, 31.56}));
    // Stored with the column types of the schema.
    {
        RawDb raw(path);
        // The four type names are joined in column order, so "textintegerintegerreal" stands for
        // text, integer, integer and real.
        QCOMPARE(raw.scalar("SELECT typeof(date) || typeof(workDuration) || typeof(fishDuration) "
                            "|| typeof(earned) FROM daily_record")
                     .toString(),
                 QStringLiteral("textintegerintegerreal"));
    }
    QVERIFY(!s.loadDailyRecord(at(2025, 3, 5)));
    RawDb raw(path);
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM daily_record").toInt(), 1);
}

void TestStorageService::months()
{
    StorageService s(freshPath());
    s.init();
    // Out of date order on purpose, with the first and last day of March and a December in two
    // years, so that neither the order of writing nor the month number alone gives the right
    // answers.
    s.saveDailyRecord(at(2025, 3, 31), 1h, 0s, 3.0);
    s.saveDailyRecord(at(2025, 2, 28), 1h, 0s, 1.0);
    s.saveDailyRecord(at(2025, 3, 1), 1h, 0s, 2.0);
    s.saveDailyRecord(at(2025, 12, 1), 1h, 0s, 4.0);
    s.saveDailyRecord(at(2024, 12, 31), 1h, 0s, 5.0);

    QCOMPARE(s.loadRecordedMonths(), QStringList({"2025-12", "2025-03", "2025-02", "2024-12"}));
    // The month is padded to two digits, so 3 becomes "2025-03" as the stored dates have it. The
    // result is sorted here, so these checks are about which days belong to a month and not about
    // their order.
    auto dates = [&](int year, int month) {
        QStringList out;
        for (const DayRecord &row : s.loadDaysInOrder(
                 QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'))))
            out << row.date;
        out.sort();
        return out;
    };
    QCOMPARE(dates(2025, 3), QStringList({"2025-03-01", "2025-03-31"}));
    QCOMPARE(dates(2025, 12), QStringList({"2025-12-01"}));
    QCOMPARE(dates(2025, 2), QStringList({"2025-02-28"}));
    QVERIFY(dates(2025, 1).isEmpty());
    // This one is about order: the 1st comes first although the 31st was written before it.
    QCOMPARE(s.loadDaysInOrder(QStringLiteral("2025-03")).first(),
             (DayRecord{QStringLiteral("2025-03-01"), 3600, 0, 2.0}));
}

void TestStorageService::monthSummary()
{
    StorageService s(freshPath());
    s.init();
    s.saveDailyRecord(at(2025, 3, 1), 1h, 10min, 28.39495);
    s.saveDailyRecord(at(2025, 3, 4), 2h, 20min, 56.8);
    // Lies outside March and must not enter the sums, which come to 3 hours, 30 minutes and
    // 85.19495.
    s.saveDailyRecord(at(2025, 2, 28), 8h, 1h, 400.0);

    const auto march = s.loadCurrentMonthSummary(at(2025, 3, 4, 12));
    QVERIFY(march);
    QCOMPARE(march->monthlyWorkDuration, qint64(3 * 3600));
    QCOMPARE(march->monthlyFishDuration, qint64(30 * 60));
    QCOMPARE(march->monthlyEarnings, 28.39495 + 56.8);
}

void TestStorageService::instancesShareOneConnection()
{
    QTemporaryDir dir;
    StorageService a(dir.filePath("quillo.db"));
    // The same file spelled differently. Both services have to end up on it, whatever the text of
    // their paths.
    StorageService b(dir.path() + "/./sub/../quillo.db");
    // The system steps into "sub" before it goes back with "..", so the folder has to exist by the
    // time b opens the file.
    QDir(dir.path()).mkpath("sub");
    a.init();
    b.init();
    a.saveDailyRecord(at(2025, 3, 4), 1h, 0s, 28.39);
    ConfigModel c;
    c.salary = 9000.0;
    b.saveConfig(c);

    // Each service reads what the other one wrote, without being opened again.
    QVERIFY(b.loadDailyRecord(at(2025, 3, 4)));
    QCOMPARE(a.loadConfig().salary, 9000.0);
    QCOMPARE(b.loadRecordedMonths(), QStringList{"2025-03"});
}

void TestStorageService::sessionKeepsOneRow()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    // The fields run id, status, start, date, boot id and boot time, then the same kind of three
    // for being away. The id given is 0, and the row gets a real one from the database, as the
    // check for an id above 0 shows.
    s.saveSession({0, "working", "2025-03-04T09:00:00.000", "2025-03-04", {}, {}, {}, {}, {}});
    s.saveSession({0, "slacking", "2025-03-04T10:15:30.250", "2025-03-04", {}, {}, {}, {}, {}});

    const auto row = s.loadSession();
    QVERIFY(row);
    QCOMPARE(row->status, std::optional(QStringLiteral("slacking")));
    QCOMPARE(row->startTime, std::optional(QStringLiteral("2025-03-04T10:15:30.250")));
    QCOMPARE(row->date, std::optional(QStringLiteral("2025-03-04")));
    QVERIFY(row->id > 0);
    {
        RawDb raw(path);
        QCOMPARE(raw.scalar("SELECT COUNT(*) FROM session").toInt(), 1);
    }
    s.clearSession();
    QVERIFY(!s.loadSession());
}

void TestStorageService::failedReplaceKeepsOldRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("config") << "config";
    QTest::newRow("session") << "session";
}

// Delete and insert go together: when the insert fails the old row must still be there.
void TestStorageService::failedReplaceKeepsOldRow()
{
    // For the chosen table a first row is saved, then inserts are made to fail, then a replacement
    // is tried. The old row has to survive it.
    QFETCH(QString, table);
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    ConfigModel c;
    c.salary = 7000.0;
    s.saveConfig(c);
    s.saveSession({0, "working", "2025-03-04T09:00:00.000", "2025-03-04", {}, {}, {}, {}, {}});
    {
        RawDb raw(path);
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open, with a delete
        // made earlier in it still in effect. The service itself has to roll back to bring the old
        // row up again.
        raw.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(table));
    }

    if (table == u"config") {
        QVERIFY_THROWS_EXCEPTION(StorageError, s.saveConfig(ConfigModel::defaultConfig()));
        QCOMPARE(s.loadConfig().salary, 7000.0);
    } else {
        QVERIFY_THROWS_EXCEPTION(StorageError,
                                 s.saveSession({0, "slacking", {}, {}, {}, {}, {}, {}, {}}));
        QCOMPARE(s.loadSession()->status, std::optional(QStringLiteral("working")));
    }
    // The connection is usable afterwards: no transaction left open.
    s.saveDailyRecord(at(2025, 3, 4), 1s, 0s, 0.00789);
    QVERIFY(s.loadDailyRecord(at(2025, 3, 4)));
}

void TestStorageService::storedTypes_data()
{
    QTest::addColumn<QString>("values");
    // The strict read of one day and the sums of its month can differ in what they refuse, so each
    // has its own flag. The record in the last column is what the lenient read gives in each row,
    // including those where the strict ones fail.
    QTest::addColumn<bool>("dayFails");
    QTest::addColumn<bool>("monthFails");
    QTest::addColumn<DayRecord>("lenient");
    QTest::newRow("integers and a real")
        << "3600, 600, 31.56" << false << false << DayRecord{"2025-03-04", 3600, 600, 31.56};
    // The REAL column turns the integer 31 into 31.0 when it is stored.
    QTest::newRow("integer earnings")
        << "3600, 600, 31" << false << false << DayRecord{"2025-03-04", 3600, 600, 31.0};
    QTest::newRow("nulls read as zero")
        << "NULL, NULL, NULL" << false << false << DayRecord{"2025-03-04", 0, 0, 0.0};
    // 12.5 stays a real in an INTEGER column and both strict reads refuse it. The expected lenient
    // value is made with QVariant's own conversion, so the row does not have to spell out how that
    // rounds.
    QTest::newRow("real duration")
        << "12.5, 600, 1.0" << true << true
        << DayRecord{"2025-03-04", QVariant(12.5).toLongLong(), 600, 1.0};
    // Refused when the day is read by itself, while the sums of the month still load. The lenient
    // read takes the text as 0.0.
    QTest::newRow("text earnings")
        << "60, 0, 'lots'" << true << false << DayRecord{"2025-03-04", 60, 0, 0.0};
}

// Today's row and the month's sums feed the figures and are read strictly; the month's
// rows for the chart and the week are read as they always were.
void TestStorageService::storedTypes()
{
    QFETCH(QString, values);
    QFETCH(bool, dayFails);
    QFETCH(bool, monthFails);
    QFETCH(DayRecord, lenient);
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    {
        RawDb raw(path);
        raw.exec(QStringLiteral("INSERT INTO daily_record VALUES ('2025-03-04', %1)").arg(values));
    }
    if (dayFails) {
        QVERIFY_THROWS_EXCEPTION(StorageError, (void)s.loadDailyRecord(at(2025, 3, 4)));
    } else {
        QCOMPARE(s.loadDailyRecord(at(2025, 3, 4)), std::optional(lenient));
    }
    if (monthFails)
        QVERIFY_THROWS_EXCEPTION(StorageError, (void)s.loadCurrentMonthSummary(at(2025, 3, 4)));
    else
        QVERIFY(s.loadCurrentMonthSummary(at(2025, 3, 4)));
    // Holds in every row of the data, also where both strict reads have thrown: a bad value costs
    // the chart neither the row nor the month.
    QCOMPARE(s.loadDaysInOrder(QStringLiteral("2025-03")), QList<DayRecord>{lenient});
}

// The history screens' read of a month: by date, whatever the order of writing, with every
// value checked on its own.
void TestStorageService::monthDaysInDateOrder()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    s.saveDailyRecord(at(2025, 3, 7), 1h, 0s, 1.0);
    s.saveDailyRecord(at(2025, 3, 1), 1h, 0s, 2.0);
    s.saveDailyRecord(at(2025, 4, 1), 1h, 0s, 3.0);
    s.saveDailyRecord(at(2025, 3, 7), 2h, 0s, 4.0); // replaced: now stored last
    {
        RawDb raw(path);
        // Goes around the service to store values it would not write: a NULL, a fraction in an
        // integer column and a text in a real one.
        raw.exec(QStringLiteral("INSERT INTO daily_record VALUES ('2025-03-04', NULL, 12.5, "
                                "'lots')"));
    }
    // An unusable value turns into an empty optional on its own and leaves its neighbours alone,
    // so 12.5 survives between two gaps. Numbers arrive as doubles here, which is why the fraction
    // is kept. The April row must not appear.
    const QList<StoredDay> expected{
        {QStringLiteral("2025-03-01"), 3600.0, 0.0, 2.0},
        {QStringLiteral("2025-03-04"), std::nullopt, 12.5, std::nullopt},
        {QStringLiteral("2025-03-07"), 7200.0, 0.0, 4.0}};
    QCOMPARE(s.loadMonthDays(2025, 3), expected);
    QVERIFY(s.loadMonthDays(2025, 5).isEmpty());
}

void TestStorageService::upgradeFromVersionTwoKeepsRows()
{
    const QString path = freshPath();
    writeOldLedger(path, 2,
                   {"INSERT INTO session (status, start_time, date) "
                    "VALUES ('slacking', '2025-03-04T10:15:30.250', '2025-03-04')"});
    {
        // Comes after writeOldLedger() has closed its connection, since a later write would set
        // the file's time again. The file has to be open for setFileTime() to work.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(at(2025, 3, 4, 10, 20), QFileDevice::FileModificationTime));
    }

    StorageService s(path);
    // The upgrade writes to the file, so the modification time has to be taken before that; read
    // afterwards it would be the time of this run and not 10:20.
    s.init();

    RawDb raw(path);
    QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), StorageService::kSchemaVersion);
    QCOMPARE(raw.columns("session"), kSessionColumns);
    QCOMPARE(s.loadConfig().salary, 12000.0);
    QCOMPARE(s.loadRecordedMonths(), QStringList({"2025-03", "2025-02"}));
    QCOMPARE(s.loadDailyRecord(at(2025, 3, 4)),
             std::optional(DayRecord{"2025-03-04", 3600, 600, 31.56}));
    const auto session = s.loadSession();
    QVERIFY(session);
    QCOMPARE(session->status, std::optional(QStringLiteral("slacking")));
    // The start of the status becomes the instant up to which the day's row is complete:
    // the file's last write before the upgrade, with its UTC offset.
    QVERIFY(session->startTime);
    QVERIFY(QRegularExpression("[+-]\\d\\d:\\d\\d$").match(*session->startTime).hasMatch());
    // The stored start was 10:15:30.250 without an offset; what comes back is the file time of
    // 10:20. The status and date are carried over unchanged.
    QCOMPARE(QDateTime::fromString(*session->startTime, Qt::ISODateWithMs), at(2025, 3, 4, 10, 20));
    QCOMPARE(session->date, std::optional(QStringLiteral("2025-03-04")));
    // Version 2 recorded no boot values, so they stay empty instead of being made up.
    QVERIFY(!session->bootId && !session->bootMs);
}

// A running session of version 3 goes on with nobody away.
void TestStorageService::upgradeFromVersionThreeKeepsTheSession()
{
    const QString path = freshPath();
    // This start already carries its UTC offset and comes through the upgrade letter for letter,
    // unlike the one of a version 2 session.
    writeOldLedger(path, 3,
                   {"INSERT INTO session (status, start_time, date, boot_id, boot_time) VALUES "
                    "('working', '2025-03-04T10:15:30.250+01:00', '2025-03-04', 'b1', 123456)"});

    StorageService s(path);
    s.init();

    RawDb raw(path);
    QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), StorageService::kSchemaVersion);
    QCOMPARE(raw.columns("session"), kSessionColumns);
    QCOMPARE(s.loadDailyRecord(at(2025, 3, 4)),
             std::optional(DayRecord{"2025-03-04", 3600, 600, 31.56}));
    // The first row in an empty table gets id 1. The away fields are left unset, so comparing the
    // whole record also shows that the upgrade fills in none of them.
    SessionRecord expected;
    expected.id = 1;
    expected.status = QStringLiteral("working");
    expected.startTime = QStringLiteral("2025-03-04T10:15:30.250+01:00");
    expected.date = QStringLiteral("2025-03-04");
    expected.bootId = QStringLiteral("b1");
    expected.bootMs = 123456;
    QCOMPARE(s.loadSession(), std::optional(expected));
}

// The moment the user left travels with the session row, NULL when nobody is away.
void TestStorageService::awayRoundTrip()
{
    StorageService s(freshPath());
    s.init();
    SessionRecord row;
    row.status = QStringLiteral("working");
    row.startTime = QStringLiteral("2025-03-04T10:15:30.250+01:00");
    row.date = QStringLiteral("2025-03-04");
    s.saveSession(row);
    // Optional fields that were not set are read back as absent, not as an empty text or 0.
    QCOMPARE(s.loadSession()->awayTime, std::nullopt);
    QCOMPARE(s.loadSession()->awayBootMs, std::nullopt);
    row.awayTime = QStringLiteral("2025-03-04T10:05:00.000+01:00");
    row.awayBootId = QStringLiteral("b2");
    row.awayBootMs = 99;
    // Without a day record this call changes the session row alone. It replaces the row saved
    // above, so the away values have to appear where there were none.
    s.saveDayAndSession(std::nullopt, StorageService::SessionChange::Replace, row);
    SessionRecord loaded = *s.loadSession();
    // The database has given the row an id, while the record that was saved still has 0; levelled
    // so that the rest can be compared in one go.
    loaded.id = 0;
    QCOMPARE(loaded, row);
}

void TestStorageService::dayAndSessionSavedTogether_data()
{
    // Names the table whose insert is made to fail, or none. Failing either table in turn covers
    // both orders in which the two rows could be written.
    QTest::addColumn<QString>("failing");
    QTest::newRow("nothing fails") << "";
    QTest::newRow("the session row fails") << "session";
    QTest::newRow("the day row fails") << "daily_record";
}

// Either both rows are on disk or neither: a crash between two commits would count the
// span since the session's start a second time.
void TestStorageService::dayAndSessionSavedTogether()
{
    QFETCH(QString, failing);
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    // The state to fall back to: 10 seconds worked, with the session's boot time at 1'010'000 ms.
    s.saveDayAndSession(DayRecord{"2025-03-04", 10, 0, 0.0789},
                        StorageService::SessionChange::Replace,
                        {0,
                         "working",
                         "2025-03-04T09:00:10.000+01:00",
                         "2025-03-04",
                         "boot-1",
                         1'010'000,
                         {},
                         {},
                         {}});
    if (!failing.isEmpty()) {
        // Set up after the first save, so that only the second one runs into the trigger.
        RawDb raw(path);
        raw.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(failing));
    }
    // Thirty seconds on in both records: 40 instead of 10 seconds worked, and 1'040'000 instead of
    // 1'010'000 ms. A mix of old and new would count those 30 seconds twice or lose them.
    const DayRecord later{"2025-03-04", 40, 0, 0.3156};
    const SessionRecord laterSession{
        0,  "working", "2025-03-04T09:00:40.000+01:00", "2025-03-04", "boot-1", 1'040'000, {},
        {}, {}};
    if (failing.isEmpty()) {
        s.saveDayAndSession(later, StorageService::SessionChange::Replace, laterSession);
    } else {
        QVERIFY_THROWS_EXCEPTION(
            StorageError,
            s.saveDayAndSession(later, StorageService::SessionChange::Replace, laterSession));
    }
    // After a failure both checks expect the old numbers, 10 and 1'010'000, whichever of the two
    // tables refused its insert.
    const bool saved = failing.isEmpty();
    QCOMPARE(s.loadDailyRecord(at(2025, 3, 4))->workDuration, saved ? 40 : 10);
    QCOMPARE(s.loadSession()->bootMs, std::optional<qint64>(saved ? 1'040'000 : 1'010'000));
    QCOMPARE(s.loadSession()->bootId, std::optional(QStringLiteral("boot-1")));

    // Clears the session without a day and without a new record. A trigger from above is still in
    // place, but it blocks inserts and not deletes.
    s.saveDayAndSession(std::nullopt, StorageService::SessionChange::Clear);
    QVERIFY(!s.loadSession());
}

void TestStorageService::fileThatFailsIsLeftAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("sql"); // makes the file, for the database kinds
    const QString notes = QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    const QString keep = QStringLiteral("INSERT INTO notes (body) VALUES ('keep me')");
    QTest::newRow("another program's database") << "foreign" << QStringList{notes, keep};
    // The version number alone does not make a file ours.
    for (int version : {1, 2, 7})
        QTest::addRow("another program's database, user_version %d", version)
            << "foreign"
            << QStringList{notes, keep, QStringLiteral("PRAGMA user_version = %1").arg(version)};
    // These two statements give the tables of a version 1 ledger, so the rows below can differ
    // from a real one in a single point each.
    const QString config = QStringLiteral(
        "CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
        "workHours INTEGER, workStartTime TEXT, workEndTime TEXT)");
    const QString days = QStringLiteral("CREATE TABLE daily_record (date TEXT PRIMARY KEY, "
                                        "workDuration INTEGER, fishDuration INTEGER, earned REAL)");
    // One table too many is enough to refuse a file under a version number we know. Under a newer
    // number extra tables are accepted, as newerVersionOpensReadOnly() shows.
    QTest::newRow("our tables and one more, user_version 1")
        << "foreign" << QStringList{config, days, notes, keep, "PRAGMA user_version = 1"};
    QTest::newRow("a day table without earnings, user_version 2")
        << "foreign"
        << QStringList{config,
                       "CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
                       "fishDuration INTEGER)",
                       "CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time "
                       "TEXT, date TEXT)",
                       "PRAGMA user_version = 2"};
    // The right tables do not make a file ours without a version number.
    QTest::newRow("our version-1 tables, user_version 0") << "foreign" << QStringList{config, days};
    // A newer number does not open a file by itself; the day table has to be there as well.
    QTest::newRow("a newer version without our day table")
        << "foreign" << QStringList{config, notes, "PRAGMA user_version = 9"};
    QTest::newRow("garbage bytes") << "garbage" << QStringList();
}

// Nothing is written before the file is known to be ours: not even the switch to WAL.
void TestStorageService::fileThatFailsIsLeftAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, sql);
    const QString path = freshPath();
    if (kind == u"foreign") {
        RawDb other(path);
        for (const QString &statement : sql)
            other.exec(statement);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first 15 characters of SQLite's signature without the zero byte that ends it, then
        // filler up to 4095 bytes. It starts like a database and is none.
        f.write(QByteArray("SQLite format 3").append(QByteArray(4080, '\x5a')));
    }
    const QByteArray before = hashOf(path);
    // The hash does not cover files beside the database, so their names are kept too: a -wal or
    // -shm file left behind would count as a trace.
    const QStringList filesBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);

    StorageService s(path);
    try {
        s.init();
        QFAIL("a file that is not ours was opened");
    } catch (const StorageError &e) {
        // The garbage row has to throw as well, but its wording is left open here.
        if (kind == u"foreign")
            QVERIFY2(e.message().contains("not a quillo database"), qPrintable(e.message()));
    }
    QCOMPARE(hashOf(path), before);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), filesBefore);
    if (kind == u"foreign") {
        RawDb raw(path);
        QCOMPARE(raw.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    }
}

void TestStorageService::newerVersionOpensReadOnly_data()
{
    QTest::addColumn<int>("version");
    // Both numbers have to stay above StorageService::kSchemaVersion. Once that reaches 6, this
    // row is no longer about a newer file and has to move up.
    QTest::newRow("version 6") << 6;
    QTest::newRow("version 9") << 9;
}

// A ledger of a later version is read as far as we know it and never written: no WAL, no
// upgrade, no row.
void TestStorageService::newerVersionOpensReadOnly()
{
    QFETCH(int, version);
    const QString path = freshPath();
    {
        RawDb newer(path);
        // Has a column and, further down, a whole table that this version does not know, so the
        // reads have to cope with a wider layout than their own.
        newer.exec("CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
                   "workHours INTEGER, workStartTime TEXT, workEndTime TEXT, currency TEXT)");
        newer.exec("CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
                   "fishDuration INTEGER, earned REAL, breaks INTEGER)");
        newer.exec("CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
                   "date TEXT)");
        newer.exec("CREATE TABLE tags (name TEXT)");
        newer.exec("INSERT INTO daily_record VALUES ('2025-03-04', 3600, 600, 31.56, 2)");
        newer.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    const QByteArray before = hashOf(path);

    StorageService s(path);
    // Registered before init(), which gives the warning. The test fails if it does not come or if
    // it names another version number.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("was written by a newer version \\(%1\\)").arg(version)));
    s.init();
    QVERIFY(s.isReadOnly());
    QCOMPARE(s.newerVersion(), version);
    QCOMPARE(s.loadDailyRecord(at(2025, 3, 4))->workDuration, 3600);
    // The refused write comes before the hash is compared, so the comparison covers the attempt as
    // well as the opening.
    QVERIFY_THROWS_EXCEPTION(StorageError, s.saveDailyRecord(at(2025, 3, 4), 1s, 0s, 0.0));
    QCOMPARE(hashOf(path), before);
    RawDb raw(path);
    QCOMPARE(raw.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), version);
}

// A file that nobody may write is read and never written, whoever runs the app.
void TestStorageService::readOnlyFileOpensReadOnly()
{
    const QString path = freshPath();
    {
        StorageService writer(path);
        writer.init();
        writer.saveDailyRecord(at(2025, 3, 4), 3600s, 600s, 31.56);
        writer.saveSession(
            {0, "working", "2025-03-04T09:00:00.000+01:00", "2025-03-04", {}, {}, {}, {}, {}});
    }
    // The connection is registered under the file's canonical path. Removing it makes the next
    // service open the file anew, because the system checks permissions on opening and an older
    // handle could go on writing.
    QSqlDatabase::removeDatabase(QStringLiteral("quillo-db:") +
                                 QFileInfo(path).canonicalFilePath());
    // Root may write in spite of these bits, and the service is expected to be read-only for root
    // too.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = hashOf(path);

    StorageService s(path);
    s.init();
    QVERIFY(s.isReadOnly());
    QCOMPARE(s.loadDailyRecord(at(2025, 3, 4))->workDuration, 3600);
    QCOMPARE(s.loadSession()->status, std::optional(QStringLiteral("working")));
    QVERIFY_THROWS_EXCEPTION(StorageError, s.saveDailyRecord(at(2025, 3, 4), 1s, 0s, 0.0));
    QVERIFY_THROWS_EXCEPTION(StorageError, s.clearSession());
    // Compared after both refused writes, so neither the opening nor the attempts may have changed
    // the file.
    QCOMPARE(hashOf(path), before);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestStorageService::waitingJournalIsBroughtBack_data()
{
    QTest::addColumn<QString>("kind");   // ours, newer, foreign
    QTest::addColumn<QString>("writer"); // the script that leaves the journal
    // With a cache of one page, changed pages go to the file before the commit, while the -journal
    // file keeps the old ones. os._exit() skips the clean close that would have rolled this back.
    QTest::newRow("ours, rollback journal") << "ours" << kDieMidTransaction;
    // Automatic checkpoints are off and the process ends without closing, so the committed day for
    // 2025-03-05 exists in the -wal file and not yet in the main one.
    QTest::newRow("ours, write-ahead log") << "ours" << kDieBeforeCheckpoint;
    QTest::newRow("a newer version's, write-ahead log") << "newer" << kDieBeforeCheckpoint;
    QTest::newRow("another program's, rollback journal") << "foreign" << kDieMidTransaction;
}

// A file that a crash left with a journal waiting opens with every committed row; the
// recognition runs on a private copy, so nothing is written to a file that is not ours.
void TestStorageService::waitingJournalIsBroughtBack()
{
    QFETCH(QString, kind);
    QFETCH(QString, writer);
    const QString path = freshPath();
    if (kind == u"foreign") {
        RawDb other(path);
        // The script tries daily_record and notes and passes over a table that is missing, so the
        // same writer works on this file and on ours.
        other.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
        for (int i = 0; i < 400; ++i)
            other.exec(QStringLiteral("INSERT INTO notes (body) VALUES ('note %1')").arg(i));
    } else {
        // Enough days to span many pages; a newer version adds a table of its own.
        QStringList days;
        // The running number is part of the key, so it stays unique when the days run past the end
        // of the year: i = 0 gives '2023-01-01-0' and i = 365 gives '2023-01-01-365'. These sort
        // before the two days of 2025.
        for (int i = 0; i < 400; ++i)
            days << QStringLiteral("INSERT INTO daily_record VALUES ('2023-%1', 60, 0, 0.5)")
                        .arg(QDate(2023, 1, 1)
                                 .addDays(i)
                                 .toString(QStringLiteral("MM-dd-%1"))
                                 .arg(i));
        if (kind == u"newer")
            days << "CREATE TABLE future (id INTEGER PRIMARY KEY)";
        // Any version above ours would do for the newer file; 2 makes the other one go through an
        // upgrade as well as the recovery.
        writeOldLedger(path, kind == u"newer" ? 9 : 2, days);
    }
    // QLatin1String merely points at the temporary bytes. They live to the end of this statement,
    // and the QString parameter is built from them before the call starts.
    runPython(QLatin1String(writer.toLatin1()), path);
    // Makes sure that the crash left something to recover; without it the test could pass on an
    // ordinary file.
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")) ||
            QFileInfo::exists(path + QStringLiteral("-wal")));
    // Taken after the crash, so it may include changes that were never committed. A file that is
    // not ours has to stay just like that, with its journal still waiting for the program it
    // belongs to.
    const QByteArray before = hashOf(path);
    const QStringList filesBefore = filesIn(path);

    StorageService s(path);
    if (kind == u"foreign") {
        try {
            s.init();
            QFAIL("another program's file was opened");
        } catch (const StorageError &e) {
            // Still recognised as another program's file although it cannot be read properly
            // without its journal, and not reported as damaged.
            QCOMPARE(e.kind(), StorageError::Kind::Foreign);
        }
        QCOMPARE(hashOf(path), before);
        QCOMPARE(filesIn(path), filesBefore);
        return;
    }
    if (kind == u"newer")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("written by a newer version"));
    s.init();
    const QList<DayRecord> days = s.loadDaysInOrder();
    // Tells the two scripts apart by their text. The half-done transaction is paired with "ours"
    // and "foreign" in the data, and "foreign" has returned by now.
    if (writer == QLatin1String(kDieMidTransaction)) {
        // Rolled back: every day as it was committed.
        QCOMPARE(days.size(), 402);
        // The lost transaction added 1000 to earned, so a spilled change would show as 1000.5 or
        // 1031.56, while the committed values go no higher than 63.12.
        for (const DayRecord &day : days)
            QVERIFY2(day.earned < 1000, qPrintable(day.date));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    } else {
        // The committed day in the log is there.
        QCOMPARE(days.size(), 403);
        QCOMPARE(days.last().date, QStringLiteral("2025-03-05"));
    }
    // The day from the log was read, and yet the file's bytes and the names beside it are the
    // same: the log was not folded into a file we may not write.
    if (kind == u"newer") {
        QVERIFY(s.isReadOnly());
        QCOMPARE(hashOf(path), before);
        QCOMPARE(filesIn(path), filesBefore);
    } else {
        QCOMPARE(s.schemaVersion(), StorageService::kSchemaVersion);
        QVERIFY(!s.isReadOnly());
    }
}

void TestStorageService::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    // The kind travels as an int, so that the enum needs no metatype of its own.
    QTest::addColumn<int>("kind");
    QTest::newRow("bytes flipped in a data page") << "flip" << int(StorageError::Kind::Damaged);
    QTest::newRow("cut short") << "cut" << int(StorageError::Kind::Damaged);
    QTest::newRow("garbage") << "garbage" << int(StorageError::Kind::NotADatabase);
}

// A file whose pages are broken is refused at the start with its kind, and left as it is.
void TestStorageService::damagedFileIsRefused()
{
    QFETCH(QString, damage);
    QFETCH(int, kind);
    const QString path = freshPath();
    {
        StorageService s(path);
        s.init();
        s.close();
    }
    // The many rows make the file long enough to have data pages behind the first one and in the
    // half that gets cut off.
    TestSupport::fillDays(path, QDate(2020, 1, 1), 1500, [](int i) { return i * 0.01; });
    {
        RawDb raw(path);
        // Moves every row from the log into the main file and then leaves WAL mode. Otherwise
        // intact copies of pages in the log could hide the damage done to the main file.
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        raw.exec("PRAGMA journal_mode = DELETE");
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (damage == u"flip") {
        // With SQLite's usual page size of 4096 bytes this is the start of the second page. The
        // header in the first page stays whole, so the file still looks like a database and the
        // damage shows only when its pages are checked.
        QVERIFY(file.seek(4096));
        file.write("\x0d\xff", 2);
    } else if (damage == u"cut") {
        // The header at the front survives and still speaks of the full number of pages, which is
        // why this counts as damaged and not as something other than a database.
        QVERIFY(file.resize(file.size() / 2));
    } else {
        QVERIFY(file.resize(0));
        // No trace of a header is left, hence the other kind.
        file.write(QByteArray(8192, '\x5a'));
    }
    // Brings the buffered bytes to the file before the hash is taken and the service opens it.
    file.close();
    const QByteArray before = hashOf(path);

    StorageService s(path);
    try {
        s.init();
        QFAIL("a damaged file was opened");
    } catch (const StorageError &e) {
        QCOMPARE(int(e.kind()), kind);
    }
    QCOMPARE(hashOf(path), before);
    QVERIFY(!s.isInitialized());
}

// The start-up's reads run on the upgraded tables before the upgrade is kept: one that fails
// leaves the file at its old version, in its old journal mode.
void TestStorageService::failedReadKeepsTheOldVersion()
{
    const QString path = freshPath();
    writeOldLedger(path, 3);
    StorageService s(path);
    try {
        // The callback runs inside init(), after the tables were changed and before the change is
        // committed, so it already sees the current version. Throwing from it has to undo the
        // whole upgrade. A failed QCOMPARE would leave just the lambda, and the QFAIL below would
        // then report it.
        s.init([&] {
            QCOMPARE(s.schemaVersion(), StorageService::kSchemaVersion);
            throw StorageError(QStringLiteral("a value that cannot be read"));
        });
        QFAIL("the reads' failure was swallowed");
    } catch (const StorageError &e) {
        // The error of the callback comes out as it was thrown, not wrapped in a message about the
        // upgrade.
        QCOMPARE(e.message(), QStringLiteral("a value that cannot be read"));
    }
    RawDb raw(path);
    QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), 3);
    // The switch to WAL lasts in the file and cannot be made inside a transaction, so a rollback
    // would not take it back. It has to wait until the reads have succeeded.
    QCOMPARE(raw.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    // The six columns of version 3; the upgraded table has ten.
    QCOMPARE(raw.columns("session").size(), 6);
}

// The data folder deleted while the app runs: the next write makes it again, with every row
// the open connection still holds.
void TestStorageService::deletedFolderIsWrittenAgain()
{
    const QString path = freshPath();
    StorageService s(path);
    s.init();
    s.saveDailyRecord(at(2025, 3, 3, 12, 0), 1h, 0h, 10.0);
    // On Unix an open file lives on without its name, so the connection can still read the first
    // day after this.
    QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was gone; written again"));
    // One ordinary save has to notice the loss, make the folder again, write the old rows and add
    // its own. The caller sees no error, just the warning expected above.
    s.saveDailyRecord(at(2025, 3, 4, 12, 0), 2h, 0h, 20.0);
    QVERIFY(QFileInfo::exists(path));
    // The new file must not be readable for the group or for others, whatever the default mode of
    // new files would allow.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());
    RawDb raw(path);
    // The day saved before the folder was deleted and the one saved after it: 10 + 20 gives the 30
    // checked next.
    QCOMPARE(raw.scalar("SELECT COUNT(*) FROM daily_record").toInt(), 2);
    QCOMPARE(raw.scalar("SELECT SUM(earned) FROM daily_record").toDouble(), 30.0);
}

// Provides a main() with a core application, which the SQL driver plugin and QProcess can use
// without a display. The moc output is included for the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestStorageService)
#include "tst_storageservice.moc"
