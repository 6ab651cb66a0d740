// The day's stretches on every path the engine writes them: the beat, status changes, a clean
// restart and a kill, midnight, the answers after an absence, clock changes and a new rate.
// After each path a day's stretches add up exactly to its row's seconds and money, and they
// tell the times the session really ran.
#include "core/InstantText.h"
#include "session/StretchMath.h"
#include "storage/IntervalStore.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using TestSupport::at;

namespace {

// Drives the engine on a clock moved by hand, so a path's seconds come out exact, and reads back
// what was stored. A second start() on the same Env stands for a new launch over the same
// database: what was not saved before it has to be worked out again from the last save.
struct Env : EngineFixture {
    // The clock moves before the beat fires, so each beat finds exactly one new second. Firing
    // first would leave the last second uncounted.
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            ticker->fire();
        }
    }
    // The seconds are ticked first, so the engine counts them as usual, and then reported as idle
    // time in milliseconds. The absence thus began that many seconds ago: idleFor(600) ending at
    // 09:15:00 means away since 09:05:00.
    void idleFor(int seconds)
    {
        tick(seconds);
        idle.goIdle(qint64(seconds) * 1000);
    }
    // Reads from the store, not from the engine's running state, so a path has to end with a call
    // that writes: saveProgress, finishWork, an answer or the roll-over.
    QList<DayInterval> stretches(const QDate &day)
    {
        return IntervalStore(db()).day(day.toString(Qt::ISODate));
    }
    // Empty when the day's stretches add up exactly to its row, else what differs.
    QString disagreement(const QDate &day)
    {
        // Noon merely names the day. A missing row counts as zeros, so a day with neither row nor
        // stretches agrees, while stretches without a row are reported.
        const DayRecord row =
            db().loadDailyRecord(QDateTime(day, QTime(12, 0))).value_or(DayRecord{});
        // Sums are kept in whole seconds and integer money units, so the comparison with the row
        // can be exact, without a rounding tolerance.
        qint64 work = 0;
        qint64 fish = 0;
        qint64 money = 0;
        // Any kind other than "working" is added to the slacking side.
        for (const DayInterval &s : stretches(day)) {
            (s.kind == u"working" ? work : fish) += s.seconds;
            money += s.money;
            // One stretch has one rate: 60 s at the old rate and 60 s at a new one cannot share a
            // stretch, as no single rate would then give its money. This runs before the totals,
            // where two opposite errors could cancel out.
            if (s.money != s.seconds * s.rate)
                return QStringLiteral("stretch %1 holds %2 for %3 s")
                    .arg(s.id)
                    .arg(s.money)
                    .arg(s.seconds);
            if (s.endMs < s.startMs)
                return QStringLiteral("stretch %1 ends before it starts").arg(s.id);
        }
        if (work != row.workDuration || fish != row.fishDuration ||
            money != Money::toUnits(row.earned))
            return QStringLiteral("stretches %1/%2/%3, row %4/%5/%6")
                .arg(work)
                .arg(fish)
                .arg(money)
                .arg(row.workDuration)
                .arg(row.fishDuration)
                .arg(Money::toUnits(row.earned));
        return {};
    }
    // "working 09:00-09:10 600", one per stretch, in local time.
    QStringList shape(const QDate &day)
    {
        QStringList out;
        // Times are printed without a date, so a stretch that crosses midnight reads as ending
        // before it starts, as in 23:59:00-00:01:00. The real order is checked on the milliseconds
        // in disagreement().
        for (const DayInterval &s : stretches(day))
            out << QStringLiteral("%1 %2-%3 %4")
                       .arg(s.kind,
                            QDateTime::fromMSecsSinceEpoch(s.startMs).toString(
                                QStringLiteral("HH:mm:ss")),
                            QDateTime::fromMSecsSinceEpoch(s.endMs).toString(
                                QStringLiteral("HH:mm:ss")))
                       .arg(s.seconds);
        return out;
    }
};

using Path = std::function<void(Env &)>;

} // namespace

// Lets QTest carry a Path through a data column. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Path)

class TestAppProviderStretches : public QObject {
    Q_OBJECT

private slots:
    void everyPathAddsUp_data()
    {
        // Column names and types must match the QFETCH lines of everyPathAddsUp, which looks them
        // up by name at run time.
        QTest::addColumn<Path>("path");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("shape");
        const QDate day(2025, 3, 4);
        // Each status change ends one stretch and begins the next at the same instant, so the
        // three touch without a hole: 600 s to 09:10:00, 300 s to 09:15:00, then 45 s.
        QTest::newRow("beat, slacking, back to work")
            << Path([](Env &e) {
                   e.start().startWork();
                   e.tick(600);
                   e.app->startFishing();
                   e.tick(300);
                   e.app->resumeWork();
                   e.tick(45);
                   e.app->saveProgress();
               })
            << day
            << QStringList{"working 09:00:00-09:10:00 600", "slacking 09:10:00-09:15:00 300",
                           "working 09:15:00-09:15:45 45"};
        // The hour between the sessions belongs to no stretch: the first ends at 09:01:40 and the
        // second begins 3600 s later, at 10:01:40.
        QTest::newRow("clocked out, then a second session") << Path([](Env &e) {
            e.start().startWork();
            e.tick(100);
            e.app->finishWork();
            e.clock.advance(3600);
            e.app->startWork();
            e.tick(50);
            e.app->finishWork();
        }) << day << QStringList{"working 09:00:00-09:01:40 100", "working 10:01:40-10:02:30 50"};
        // 100 s before the restart, 20 s closed and 10 s after it make 130 s in one stretch.
        QTest::newRow("clean restart in the same boot") << Path([](Env &e) {
            e.start().startWork();
            e.tick(100);
            e.app->saveProgress();
            e.clock.advance(20);
            e.start(); // the gap counts, in the same stretch
            e.tick(10);
            e.app->saveProgress();
        }) << day << QStringList{"working 09:00:00-09:02:10 130"};
        // The 15 s ticked after the save at 60 are lost with the process, but the new start counts
        // the time since that save: 60 + 15 + 5 = 80.
        QTest::newRow("killed: the last save's stretch goes on") << Path([](Env &e) {
            e.start().startWork();
            e.tick(75); // saved at 60
            e.start();  // killed: nothing saved on the way out
            e.tick(5);
            e.app->saveProgress();
        }) << day << QStringList{"working 09:00:00-09:01:20 80"};
        // 09:01:10 plus 30 s of reboot less 600 s gives 08:51:40, before the last save. The gap is
        // not counted, so the work is 70 + 10 s, and the later stretch is listed first because it
        // starts earlier.
        QTest::newRow("reboot with the clock set back") << Path([](Env &e) {
            e.start().startWork();
            e.tick(70);
            e.app->saveProgress();
            e.clock.reboot(30);
            e.clock.shiftWall(-600);
            // Has to come before the start that warns. QTest also fails the row if the expected
            // message does not arrive, so this checks the warning too.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ahead of the clock"));
            e.start();
            e.tick(10);
            e.app->saveProgress();
        }) << day << QStringList{"working 08:51:40-08:51:50 10", "working 09:00:00-09:01:10 70"};
        // The shifted hour is not work: 60 + 60 s are counted. The stretch is split at the jump,
        // since a single one would claim 09:00:00 to 10:02:00 for 120 s.
        QTest::newRow("wall clock set forward while running") << Path([](Env &e) {
            e.start().startWork();
            e.tick(60);
            e.clock.shiftWall(3600);
            e.tick(60);
            e.app->saveProgress();
        }) << day << QStringList{"working 09:00:00-09:01:00 60", "working 10:01:00-10:02:00 60"};
        QTest::newRow("across midnight, then the roll-over") << Path([](Env &e) {
            // Replaces the 09:00 set by everyPathAddsUp, and has to come before start() so that
            // the session begins at 23:59.
            e.clock.set(at(2025, 3, 4, 23, 59));
            e.start().startWork();
            e.tick(120); // live beats after midnight stay with the day
            e.app->ensureToday();
        }) << day << QStringList{"working 23:59:00-00:01:00 120"};
        // The user left at 09:05:00, and the beats went on counting 600 + 60 s as work until the
        // return. The answer turns those 660 s into slacking from 09:05:00, and work resumes at
        // 09:16:00.
        QTest::newRow("away, counted as slacking") << Path([](Env &e) {
            e.start().startWork();
            e.tick(300);
            e.idleFor(600);
            e.tick(60);
            e.idle.comeBack();
            e.app->answerAway(AppProvider::AwayAnswer::slacking);
            e.tick(30);
            e.app->saveProgress();
        }) << day
                                                   << QStringList{"working 09:00:00-09:05:00 300",
                                                                  "slacking 09:05:00-09:16:00 660",
                                                                  "working 09:16:00-09:16:30 30"};
        // The 600 s already counted are taken back out of both the row and the stretches, leaving
        // the 300 s before the user left.
        QTest::newRow("away, clocked out when left") << Path([](Env &e) {
            e.start().startWork();
            e.tick(300);
            e.idleFor(600);
            e.idle.comeBack();
            e.app->answerAway(AppProvider::AwayAnswer::clockOut);
        }) << day << QStringList{"working 09:00:00-09:05:00 300"};
        // The same cut falls on a slacking stretch here: it shrinks from 700 s to 100 s and ends
        // at 09:03:20, while the work before it stays whole.
        QTest::newRow("away while slacking, clocked out") << Path([](Env &e) {
            e.start().startWork();
            e.tick(100);
            e.app->startFishing();
            e.tick(100);
            e.idleFor(600);
            e.idle.comeBack();
            e.app->answerAway(AppProvider::AwayAnswer::clockOut);
        }) << day << QStringList{"working 09:00:00-09:01:40 100", "slacking 09:01:40-09:03:20 100"};
        // Status and clock run on unbroken, yet the stretch is split at 09:01:00 because the rate
        // changes there.
        QTest::newRow("a new salary mid-session") << Path([](Env &e) {
            e.start().startWork();
            e.tick(60);
            ConfigModel raised;
            raised.salary = 20000;
            QVERIFY(e.app->saveConfig(raised));
            e.tick(60);
            e.app->saveProgress();
        }) << day << QStringList{"working 09:00:00-09:01:00 60", "working 09:01:00-09:02:00 60"};
    }

    void everyPathAddsUp()
    {
        QFETCH(Path, path);
        QFETCH(QDate, day);
        QFETCH(QStringList, shape);
        Env env;
        env.clock.set(at(2025, 3, 4, 9, 0));
        path(env);
        // Shape and sums cover different errors: the shape shows kinds, times and seconds but no
        // money, and the sums would accept right totals at wrong times.
        QCOMPARE(env.shape(day), shape);
        const QString error = env.disagreement(day);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Every stretch keeps the rate it was counted at.
        for (const DayInterval &s : env.stretches(day))
            QVERIFY(s.rate > 0);
    }

    // A new salary never rewrites what was counted before it.
    void rateIsKeptAfterASalaryChange()
    {
        Env env;
        env.clock.set(at(2025, 3, 3, 9, 0));
        env.start().startWork();
        env.tick(3600);
        env.app->finishWork();
        // Both copies of the 3rd are taken after finishWork has written the day and before the
        // salary changes, so they hold the old rate.
        const DayRecord before = *env.db().loadDailyRecord(at(2025, 3, 3, 12, 0));
        const QList<DayInterval> stretches = env.stretches(QDate(2025, 3, 3));
        env.clock.set(at(2025, 3, 4, 9, 0));
        ConfigModel raised;
        raised.salary = 50000;
        // Saved before ensureToday, while the engine has not yet been told to roll over from the
        // 3rd. That is the moment when a new rate could reach the old day.
        QVERIFY(env.app->saveConfig(raised));
        env.app->ensureToday();
        env.app->startWork();
        env.tick(10);
        env.app->finishWork();
        QCOMPARE(*env.db().loadDailyRecord(at(2025, 3, 3, 12, 0)), before);
        QCOMPARE(env.stretches(QDate(2025, 3, 3)), stretches);
        const QList<DayInterval> today = env.stretches(QDate(2025, 3, 4));
        QCOMPARE(today.size(), 1);
        QCOMPARE(today.first().rate, Money::toUnits(raised.perSecondEarnings()));
        // Guards the test itself: if both salaries gave the same rate, the comparisons above would
        // pass without proving anything.
        QVERIFY(today.first().rate != stretches.first().rate);
    }

    // A ledger of the version before stretches: its days keep their totals without stretches,
    // and a session running at the upgrade goes on in a stretch from its last save, the day's
    // earlier seconds staying as they were.
    void upgradeKeepsDaysWithoutStretches()
    {
        Env env;
        env.clock.set(at(2025, 3, 4, 9, 0));
        {
            // Creates a complete database in the current layout and closes it, so that the block
            // below has just the older differences to make.
            StorageService old(env.dbPath());
            old.init();
            old.close();
        }
        // Back to version 4: no stretches, a session saved at 09:00 holding 1800 s.
        {
            // A connection name of its own keeps this apart from the default connection. The block
            // ends the lives of the database handle and the query before removeDatabase, which
            // warns if the connection is still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
            raw.setDatabaseName(env.dbPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("DROP TABLE interval"));
            QVERIFY(q.exec("CREATE TABLE s4 AS SELECT id, status, start_time, date, boot_id, "
                           "boot_time, away_time, away_boot_id, away_boot_time FROM session"));
            QVERIFY(q.exec("DROP TABLE session"));
            // Spelled out because CREATE TABLE AS SELECT carries over no primary key, and the
            // INSERT below relies on the key to fill in the id it leaves out.
            QVERIFY(q.exec("CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time "
                           "TEXT, date TEXT, boot_id TEXT, boot_time INTEGER, away_time TEXT, "
                           "away_boot_id TEXT, away_boot_time INTEGER)"));
            QVERIFY(q.exec("DROP TABLE s4"));
            QVERIFY(q.exec("INSERT INTO daily_record VALUES ('2025-03-03', 7200, 0, 56.8)"));
            // 14.202 is 1800 s at the default 0.00789 a second.
            QVERIFY(q.exec("INSERT INTO daily_record VALUES ('2025-03-04', 1800, 0, 14.202)"));
            // The boot and away columns stay null, so the wall time 09:00 is all this session has
            // to measure its gap from.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO session (status, start_time, date) VALUES "
                                          "('working', '%1', '2025-03-04')")
                               .arg(InstantText::of(at(2025, 3, 4, 9, 0).toMSecsSinceEpoch()))));
            // Marks the file as version 4, so that the start below upgrades it.
            QVERIFY(q.exec("PRAGMA user_version = 4"));
        }
        QSqlDatabase::removeDatabase("raw");
        env.clock.advance(60);
        AppProvider &app = env.start();
        QVERIFY(app.isWorking());
        env.tick(30);
        app.saveProgress();
        QVERIFY(env.stretches(QDate(2025, 3, 3)).isEmpty());
        // 60 s from the saved 09:00:00 to the start and 30 s of beats. The older 1800 s get no
        // stretch, so on this day the row holds more than its stretches and disagreement() would
        // not come back empty.
        QCOMPARE(env.shape(QDate(2025, 3, 4)), QStringList{"working 09:00:00-09:01:30 90"});
        const DayRecord row = *env.db().loadDailyRecord(at(2025, 3, 4, 12, 0));
        QCOMPARE(row.workDuration, 1800 + 90);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAppProviderStretches)
#include "tst_appprovider_stretches.moc"
