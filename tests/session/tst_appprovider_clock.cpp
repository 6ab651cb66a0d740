// The session engine against clocks that cannot be trusted: the wall clock set back and
// forward while a session runs, the daylight-saving changes of Europe/Berlin, restarts in
// the same boot and after a reboot, a failing write, a session left from yesterday, a sleep.
// Every case must count exactly the real seconds a session ran: nothing invented, nothing
// lost. The process runs in Europe/Berlin time (set before anything reads the clock).
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cstdlib>
#include <ctime>

using TestSupport::at;

namespace {
constexpr double kRate = 0.00789; // default configuration

double money(qint64 seconds)
{
    return double(seconds * std::llround(kRate * 1e5)) / 1e5;
}

qint64 secs(Duration d)
{
    return Money::wholeSeconds(d);
}

struct Env : EngineFixture {
    // n seconds of a running session, one beat each.
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            ticker->fire();
        }
    }
    qint64 worked() const { return secs(app->stats()->todayWorkDuration); }
    std::optional<DayRecord> row(const QDate &day)
    {
        return db().loadDailyRecord(QDateTime(day, QTime(0, 0)));
    }
    qint64 storedWork(const QDate &day) { return row(day).value_or(DayRecord()).workDuration; }
    // Runs SQL on the file behind the app's back.
    void exec(const QString &sql)
    {
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(dbPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        QSqlDatabase::removeDatabase("raw");
    }
};

// UTC instants, so that the local time of a daylight-saving change is never ambiguous.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}
} // namespace

class TestAppProviderClock : public QObject {
    Q_OBJECT

private slots:
    void wallClockChangesWhileRunning_data()
    {
        QTest::addColumn<qint64>("shift");
        QTest::newRow("set back one hour") << qint64(-3600);
        QTest::newRow("set forward one hour") << qint64(3600);
        QTest::newRow("set forward one day") << qint64(86400);
    }

    // The beat and the catch-up measure on the boot clock: moving the wall clock changes
    // nothing, except that a new calendar day rolls the figures over as midnight does.
    void wallClockChangesWhileRunning()
    {
        QFETCH(qint64, shift);
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(100);
        env.clock.shiftWall(shift);
        env.tick(100);
        env.clock.advance(50); // a sleep
        app.onAppResumed();
        const QDate day(2025, 3, 4);
        if (env.clock.now().date() == day) {
            QCOMPARE(env.worked(), 250);
            QCOMPARE(app.stats()->todayEarnings, money(250));
            app.saveProgress();
        } else {
            // The resume rolls over first, so the sleep after the roll-over is not counted.
            QCOMPARE(app.currentSessionDate(), day.addDays(1));
            QVERIFY(app.isIdle());
            QCOMPARE(env.worked(), 0);
        }
        QCOMPARE(env.storedWork(day), env.clock.now().date() == day ? 250 : 200);
    }

    void daylightSaving_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<QString>("offsetAtStart");
        // 02:40 of the repeated hour, first pass (summer time): 00:40 UTC.
        const QDateTime fallBack = utc(2025, 10, 26, 0, 40);
        // 01:50 winter time, ten minutes before the clocks jump from 02:00 to 03:00.
        const QDateTime springForward = utc(2025, 3, 30, 0, 50);
        for (const auto &[name, start, offset] :
             {std::tuple{"fall-back", fallBack, "+02:00"},
              std::tuple{"spring-forward", springForward, "+01:00"}}) {
            for (const char *interruption : {"none", "same boot", "reboot"})
                QTest::addRow("%s, %s", name, interruption)
                    << start << QString::fromLatin1(interruption) << QString::fromLatin1(offset);
        }
    }

    // A session across the change counts exactly the real seconds, also when the app is
    // killed across it and started again in the same boot or after a reboot.
    void daylightSaving()
    {
        QFETCH(QDateTime, start);
        QFETCH(QString, interruption);
        QFETCH(QString, offsetAtStart);
        Env env;
        env.clock.set(start);
        AppProvider &app = env.start();
        app.startWork();
        QVERIFY(env.db().loadSession()->startTime->endsWith(offsetAtStart));
        env.tick(600);
        if (interruption == u"same boot") {
            env.clock.advance(600);
            env.start();
        } else if (interruption == u"reboot") {
            env.clock.reboot(600);
            env.start();
        } else {
            env.tick(600);
        }
        env.tick(600);
        QCOMPARE(env.worked(), 1800);
        env.app->saveProgress();
        QCOMPARE(env.storedWork(start.toLocalTime().date()), 1800);
        QCOMPARE(env.row(start.toLocalTime().date())->earned, money(1800));
    }

    void restartAfterTheWallClockMoved_data()
    {
        QTest::addColumn<bool>("reboot");
        QTest::addColumn<qint64>("shift");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("negative");
        // Same boot: the boot clock knows the real gap, whatever the wall clock says.
        QTest::newRow("same boot, set back") << false << qint64(-3600) << qint64(300) << false;
        QTest::newRow("same boot, set forward") << false << qint64(3600) << qint64(300) << false;
        // After a reboot only the wall clock is left: a moved clock cannot be told apart from
        // time passing, but a span that runs backwards counts nothing.
        QTest::newRow("reboot") << true << qint64(0) << qint64(300) << false;
        QTest::newRow("reboot, set back") << true << qint64(-3600) << qint64(90) << true;
    }

    void restartAfterTheWallClockMoved()
    {
        QFETCH(bool, reboot);
        QFETCH(qint64, shift);
        QFETCH(qint64, expected);
        QFETCH(bool, negative);
        Env env;
        env.start().startWork();
        env.tick(100); // saved every 30 s: the last save holds 90 s
        if (reboot)
            env.clock.reboot(200);
        else
            env.clock.advance(200);
        env.clock.shiftWall(shift);
        if (negative)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^The session's last save lies \\d+ ms ahead"));
        AppProvider &again = env.start(); // killed: nothing saved on the way out
        QCOMPARE(again.status(), WorkStatus::working);
        QCOMPARE(env.worked(), expected);
        QCOMPARE(again.stats()->todayEarnings, money(expected));
        // Counting goes on from the restart.
        env.tick(5);
        QCOMPARE(env.worked(), expected + 5);
    }

    // After a reboot with the clock set back, the stored instant lies in the future. The
    // saves still come every 30 s on the boot clock, so a kill then loses at most one interval.
    void savesGoOnAfterAClockSetBack_data()
    {
        QTest::addColumn<bool>("cleanExit");
        QTest::newRow("quit, then killed") << true;
        QTest::newRow("killed twice") << false;
    }

    void savesGoOnAfterAClockSetBack()
    {
        QFETCH(bool, cleanExit);
        Env env;
        env.clock.shiftWall(3600); // an hour ahead
        env.start().startWork();
        env.tick(35);
        if (cleanExit)
            env.app->saveProgress();
        env.clock.reboot(10);
        env.clock.shiftWall(-3600); // the right time again
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^The session's last save lies \\d+ ms ahead"));
        env.start();
        const qint64 before = env.storedWork(env.clock.now().date());
        env.tick(65);
        env.start(); // killed: the periodic saves are all that is kept
        const qint64 stored = env.storedWork(env.clock.now().date());
        QVERIFY2(stored >= before + 65 - 30,
                 qPrintable(QStringLiteral("%1 s kept of %2 s").arg(stored - before).arg(65)));
        QVERIFY(stored <= before + 65);
    }

    void wallClockJumpThenReboot_data()
    {
        QTest::addColumn<qint64>("jump");
        QTest::newRow("set forward 50 min") << qint64(3000);
        QTest::newRow("set back 50 min") << qint64(-3000);
    }

    // The wall clock moves while the session runs, then the machine restarts the same day:
    // the gap after the reboot is measured from the last save as the wall clock read it then,
    // so the jump itself is never counted (nor does a jump back swallow the gap).
    void wallClockJumpThenReboot()
    {
        QFETCH(qint64, jump);
        Env env;
        env.clock.set(at(2025, 3, 4, 10, 0));
        env.start().startWork();
        env.tick(100);
        env.clock.shiftWall(jump);
        env.tick(100); // last saved at 180 s
        env.clock.reboot(200);
        AppProvider &app = env.start();
        QCOMPARE(app.status(), WorkStatus::working);
        QCOMPARE(env.worked(), 180 + 20 + 200);
        app.saveProgress();
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 400);
    }

    void versionTwoSessionCountedOnce_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QTime>("start");    // of the status, as version 2 stored it
        QTest::addColumn<qint64>("held");    // the day's row: seconds of that status
        QTest::addColumn<QTime>("modified"); // the file's last write
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("negative");
        // Started 2 h 10 min ago, 2 h saved, last written 10 min ago.
        QTest::newRow("saved after the start")
            << "working" << QTime(6, 50) << qint64(7200) << QTime(8, 50) << qint64(7800) << false;
        QTest::newRow("nothing saved since the start")
            << "slacking" << QTime(8, 40) << qint64(600) << QTime(8, 40) << qint64(1800) << false;
        // A file dated before the seconds its day row holds (copied with an old date): the
        // gap starts at midnight plus those seconds at the earliest.
        QTest::newRow("file older than its seconds")
            << "working" << QTime(0, 30) << qint64(7200) << QTime(1, 0) << qint64(7200 + 7 * 3600)
            << false;
        // Written after now (the clock was set back since): nothing is counted for the gap.
        QTest::newRow("file newer than now")
            << "working" << QTime(8, 0) << qint64(1800) << QTime(9, 30) << qint64(1800) << true;
    }

    // A session row of a version-2 ledger holds the start of its status, and the day's row
    // the figures of its last save: every second counts once after the upgrade, also across
    // a later restart.
    void versionTwoSessionCountedOnce()
    {
        QFETCH(QString, status);
        QFETCH(QTime, start);
        QFETCH(qint64, held);
        QFETCH(QTime, modified);
        QFETCH(qint64, expected);
        QFETCH(bool, negative);
        Env env;
        const QDate day(2025, 3, 4);
        const bool working = status == u"working";
        env.exec("CREATE TABLE config (id INTEGER PRIMARY KEY, salary REAL, workDays INTEGER, "
                 "workHours INTEGER, workStartTime TEXT, workEndTime TEXT)");
        env.exec("CREATE TABLE daily_record (date TEXT PRIMARY KEY, workDuration INTEGER, "
                 "fishDuration INTEGER, earned REAL)");
        env.exec("CREATE TABLE session (id INTEGER PRIMARY KEY, status TEXT, start_time TEXT, "
                 "date TEXT)");
        env.exec(QStringLiteral("INSERT INTO daily_record VALUES ('2025-03-04', %1, %2, %3)")
                     .arg(working ? held : 0)
                     .arg(working ? 0 : held)
                     .arg(money(held)));
        env.exec(QStringLiteral("INSERT INTO session (status, start_time, date) VALUES "
                                "('%1', '2025-03-04T%2.000', '2025-03-04')")
                     .arg(status, start.toString(Qt::ISODate)));
        env.exec("PRAGMA user_version = 2");
        {
            QFile file(env.dbPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime(day, modified), QFileDevice::FileModificationTime));
        }
        if (negative)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^The session's last save lies \\d+ ms ahead"));
        AppProvider &app = env.start(); // 09:00
        QCOMPARE(workStatusName(app.status()), status);
        const auto spent = [&] {
            return secs(working ? app.stats()->todayWorkDuration : app.stats()->todayFishDuration);
        };
        QCOMPARE(spent(), expected);
        QCOMPARE(app.stats()->todayEarnings, money(expected));
        QCOMPARE(env.db().schemaVersion(), StorageService::kSchemaVersion);

        app.saveProgress();
        env.clock.advance(60);
        AppProvider &again = env.start(); // killed after the save
        QCOMPARE(
            secs(working ? again.stats()->todayWorkDuration : again.stats()->todayFishDuration),
            expected + 60);
    }

    // The day's row and the session row are one transaction: when the second write fails
    // the first is not kept, so a restart does not count the span since the old start twice.
    void failingSecondWriteCountsNothingTwice()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(20);
        app.saveProgress();
        env.tick(10);
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON session "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^saveCurrentDailyRecord failed: .*disk full"));
        app.saveProgress();
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 20);
        env.exec("DROP TRIGGER refuse");
        env.clock.advance(5);
        env.start(); // killed
        QCOMPARE(env.worked(), 35);
        env.app->saveProgress();
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 35);
    }

    // No window shows the figures: the beat comes every kRestingBeatMs and counts the same
    // seconds, also across midnight (a resting beat is no gap); the beat that reaches the goal
    // comes on time; shown again, the seconds so far are counted at once and the beat is a
    // second.
    void restingBeat()
    {
        constexpr int beat = AppProvider::kRestingBeatMs / 1000;
        Env env;
        env.clock.set(at(2025, 3, 4, 23, 59));
        AppProvider &app = env.start();
        app.startWork();
        QCOMPARE(env.ticker->interval(), AppProvider::kBeatMs);
        app.setResting(true);
        QCOMPARE(env.ticker->interval(), AppProvider::kRestingBeatMs);
        for (int i = 0; i < 120 / beat; ++i) { // two minutes, one past midnight
            env.clock.advanceMs(env.ticker->interval());
            env.ticker->fire();
        }
        QCOMPARE(env.worked(), 120);
        QCOMPARE(app.stats()->todayEarnings, money(120));
        QCOMPARE(app.currentSessionDate(), QDate(2025, 3, 4));

        // The goal a beat and 3 s away: a full beat, then one 3 s later.
        env.settings->setDailyGoal(money(120 + beat + 3));
        QSignalSpy reached(&app, &AppProvider::goalReached);
        env.clock.advanceMs(env.ticker->interval());
        env.ticker->fire();
        QCOMPARE(env.worked(), 120 + beat);
        QVERIFY2(env.ticker->interval() >= 3000 && env.ticker->interval() < 3100,
                 qPrintable(QString::number(env.ticker->interval())));
        env.clock.advanceMs(env.ticker->interval());
        env.ticker->fire();
        QCOMPARE(reached.size(), 1);
        QCOMPARE(env.worked(), 120 + beat + 3);
        QCOMPARE(env.ticker->interval(), AppProvider::kRestingBeatMs);

        env.clock.advanceMs(4400);
        app.setResting(false);
        QCOMPARE(env.worked(), 120 + beat + 7);
        QCOMPARE(env.ticker->interval(), AppProvider::kBeatMs);
        env.tick(1);
        QCOMPARE(env.worked(), 120 + beat + 8);
        QCOMPARE(app.stats()->todayEarnings, money(120 + beat + 8));
    }

    // The beat that saved came a little late (a busy machine); the save after it still comes
    // a whole interval of counted seconds later, not a beat after that.
    void savesOnTimeAfterALateBeat()
    {
        constexpr qint64 beat = AppProvider::kRestingBeatMs;
        constexpr int beatsPerSave = int(AppProvider::kSaveIntervalMs / beat);
        static_assert(beatsPerSave * beat == AppProvider::kSaveIntervalMs);
        constexpr qint64 savedSeconds = AppProvider::kSaveIntervalMs / 1000;
        Env env;
        env.clock.set(at(2025, 3, 4, 10, 0));
        AppProvider &app = env.start();
        app.startWork();
        app.setResting(true);
        const auto beatAfter = [&](qint64 ms) {
            env.clock.advanceMs(ms);
            env.ticker->fire();
        };
        for (int i = 1; i < beatsPerSave; ++i)
            beatAfter(beat);
        beatAfter(beat + 5); // the saving beat, 5 ms late
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), savedSeconds);
        beatAfter(beat - 5); // on time again
        for (int i = 2; i <= beatsPerSave; ++i)
            beatAfter(beat);
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 2 * savedSeconds);
    }

    // Killed before midnight and started the next morning: the day keeps what its last save
    // held (at most 30 s old); the new day starts empty and idle.
    void sessionFromYesterday()
    {
        Env env;
        env.clock.set(at(2025, 3, 4, 23, 58));
        env.start().startWork();
        env.tick(100); // past midnight: live beats still count for the old day
        env.clock.set(at(2025, 3, 5, 9, 0));
        AppProvider &app = env.start();
        QVERIFY(app.isIdle());
        QVERIFY(!env.db().loadSession());
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 90);
        QCOMPARE(env.row(QDate(2025, 3, 4))->earned, money(90));
        QVERIFY(!env.row(QDate(2025, 3, 5)));
        QCOMPARE(env.worked(), 0);
    }

    void sleepSeenByTheBeatFirst_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("sleep");
        QTest::addColumn<qint64>("expected"); // stored for the start's day
        QTest::newRow("600 s") << at(2025, 3, 4, 9, 0) << qint64(600) << qint64(610);
        // The gap stops at the day's end; the resume then rolls over to the new day.
        QTest::newRow("across midnight")
            << at(2025, 3, 4, 23, 0) << qint64(10 * 3600) << qint64(3600);
    }

    // The one-second beat fires after a wake-up before the wake-up signal: it counts the
    // sleep (up to the day's end) instead of erasing it, and the resume adds nothing more.
    void sleepSeenByTheBeatFirst()
    {
        QFETCH(QDateTime, start);
        QFETCH(qint64, sleep);
        QFETCH(qint64, expected);
        Env env;
        env.clock.set(start);
        AppProvider &app = env.start();
        app.startWork();
        env.tick(10);
        env.clock.advance(sleep);
        env.ticker->fire();
        app.onAppResumed();
        app.saveProgress();
        QCOMPARE(env.storedWork(start.date()), expected);
        QCOMPARE(env.row(start.date())->earned, money(expected));
    }

    // Many restarts a fraction of a second apart: the fraction left over by each catch-up is
    // kept by the beats after it, so the total is the real time, whole seconds, nothing lost.
    void fractionsSurviveRestartsAndBeats()
    {
        Env env;
        env.start().startWork();
        qint64 realMs = 0;
        for (int i = 0; i < 20; ++i) {
            const qint64 beat = 300 + (i * 137) % 700;
            env.clock.advanceMs(beat);
            env.ticker->fire();
            const qint64 down = 200 + (i * 311) % 900;
            env.clock.advanceMs(down);
            realMs += beat + down;
            if (i % 2 == 0)
                env.app->saveProgress(); // a clean exit saves; a kill does not
            env.start();
        }
        QCOMPARE(env.worked(), realMs / 1000);
    }
};

int main(int argc, char **argv)
{
    // Europe/Berlin's rules as a POSIX zone, so that no zone database is needed.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    QCoreApplication app(argc, argv);
    TestAppProviderClock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appprovider_clock.moc"
