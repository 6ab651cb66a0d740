// Leaving the desk while a session runs: the moment is kept with the session on disk, the
// question is put on return, and each answer moves exactly the seconds counted since leaving.
#include "session/AppProvider.h"
#include "storage/PreferenceKeys.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>

using TestSupport::at;
using Answer = AppProvider::AwayAnswer;

namespace {
constexpr qint64 kRateUnits = 789; // 0.00789 a second, the default configuration
constexpr qint64 kThresholdMs = 10 * 60'000;

double money(qint64 seconds)
{
    return Money::fromUnits(seconds * kRateUnits);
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
    // No input for the threshold: the source says so once it has passed.
    void idleFor(int seconds)
    {
        tick(seconds);
        idle.goIdle(qint64(seconds) * 1000);
    }
    DayRecord row(const QDate &day)
    {
        return db().loadDailyRecord(QDateTime(day, QTime(0, 0))).value_or(DayRecord{});
    }
    SessionRecord session() { return db().loadSession().value_or(SessionRecord{}); }
    QDateTime storedAway()
    {
        return QDateTime::fromString(session().awayTime.value_or(QString()), Qt::ISODateWithMs);
    }
};
} // namespace

class TestAppProviderAway : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<bool>("slacking"); // the status when the user left
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<qint64>("fish");
        QTest::addColumn<qint64>("paidSeconds");
        QTest::addColumn<bool>("running");
        // 600 s before leaving at 09:10, 1860 s from leaving to the answer at 09:41.
        QTest::newRow("working, keep") << false << Answer::work << 2460LL << 0LL << 2460LL << true;
        QTest::newRow("working, slacking")
            << false << Answer::slacking << 600LL << 1860LL << 2460LL << true;
        QTest::newRow("working, clock out")
            << false << Answer::clockOut << 600LL << 0LL << 600LL << false;
        // Slacking since 09:05: nothing to move; the clock-out takes the slacking seconds off.
        QTest::newRow("slacking, slacking")
            << true << Answer::slacking << 300LL << 2160LL << 2460LL << true;
        QTest::newRow("slacking, clock out")
            << true << Answer::clockOut << 300LL << 300LL << 600LL << false;
    }

    void answers()
    {
        QFETCH(bool, slacking);
        QFETCH(Answer, answer);
        QFETCH(qint64, work);
        QFETCH(qint64, fish);
        QFETCH(qint64, paidSeconds);
        QFETCH(bool, running);
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        QCOMPARE(env.idle.threshold, kThresholdMs);
        if (slacking) {
            env.tick(300);
            app.startFishing();
            env.tick(300);
        } else {
            env.tick(600);
        }
        env.idleFor(600);
        // On disk with the session, before anyone answers.
        QCOMPARE(env.storedAway(), at(2025, 3, 4, 9, 10));
        QVERIFY(!app.isAwayAsked());
        QSignalSpy put(&app, &AppProvider::awayQuestionPut);
        env.tick(1200);
        env.idle.comeBack();
        QCOMPARE(put.size(), 1);
        QVERIFY(app.isAwayAsked());
        QCOMPARE(app.awayMinutes(), 30);
        QCOMPARE(app.awaySince(), at(2025, 3, 4, 9, 10));
        env.tick(60); // the question waits a minute; counting goes on meanwhile

        app.answerAway(answer);
        QVERIFY(!app.isAwayAsked());
        const QDate day(2025, 3, 4);
        const WorkStatsModel shown = running ? *app.stats() : WorkStatsModel{};
        if (running) {
            QCOMPARE(Money::wholeSeconds(shown.todayWorkDuration), work);
            QCOMPARE(Money::wholeSeconds(shown.todayFishDuration), fish);
            QCOMPARE(shown.todayEarnings, money(paidSeconds));
            QCOMPARE(app.isSlacking(), slacking);
            QVERIFY(!env.session().awayTime);
        } else {
            QVERIFY(app.isIdle());
            QVERIFY(!env.db().loadSession());
            QCOMPARE(env.idle.threshold, 0LL);
        }
        // The answer is on disk at once, in the same figures.
        QCOMPARE(env.row(day), (DayRecord{"2025-03-04", work, fish, money(paidSeconds)}));
        const auto events = env.analytics.named(QStringLiteral("away_answered"));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("answer").toString(),
                 QStringList({"work", "slacking", "clock_out"}).at(int(answer)));
        QCOMPARE(events[0].value("minutes").toInt(), 30);
    }

    void crashBeforeTheAnswer_data()
    {
        QTest::addColumn<bool>("reboot");
        QTest::newRow("same boot") << false;
        QTest::newRow("after a reboot") << true;
    }

    // Killed with the question open: the absence stays work, and the restart asks again
    // about the same moment, with no second lost or counted twice.
    void crashBeforeTheAnswer()
    {
        QFETCH(bool, reboot);
        const qint64 counted = 2415; // up to 09:40:15, the gap of the restart included
        Env env;
        env.start().startWork();
        env.tick(600);
        env.idleFor(600);
        env.tick(1200);
        env.idle.comeBack();
        QVERIFY(env.app->isAwayAsked());
        env.tick(10); // past the last periodic save: these seconds are on no row yet
        if (reboot)
            env.clock.reboot(5);
        else
            env.clock.advance(5);

        AppProvider &app = env.start();
        QVERIFY(app.isWorking());
        QVERIFY(app.isAwayAsked());
        QCOMPARE(app.awaySince(), at(2025, 3, 4, 9, 10));
        QCOMPARE(Money::wholeSeconds(app.stats()->todayWorkDuration), counted);
        QCOMPARE(app.stats()->todayEarnings, money(counted));

        app.answerAway(Answer::slacking);
        QCOMPARE(env.row(QDate(2025, 3, 4)),
                 (DayRecord{"2025-03-04", 600, counted - 600, money(counted)}));
    }

    void acrossMidnight_data()
    {
        QTest::addColumn<bool>("rolledOver"); // the day rolled over before the return
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<qint64>("fish");
        QTest::addColumn<qint64>("paidSeconds");
        // Left at 23:10, back at 00:40: 5400 s counted for the old day since leaving.
        for (bool rolled : {false, true}) {
            const char *when = rolled ? "rolled over" : "same session";
            QTest::addRow("%s, slacking", when)
                << rolled << Answer::slacking << 600LL << 5400LL << 6000LL;
            QTest::addRow("%s, clock out", when)
                << rolled << Answer::clockOut << 600LL << 0LL << 600LL;
            QTest::addRow("%s, keep", when) << rolled << Answer::work << 6000LL << 0LL << 6000LL;
        }
    }

    // The absence belongs to the day it started: its row changes, the new day holds nothing.
    void acrossMidnight()
    {
        QFETCH(bool, rolledOver);
        QFETCH(Answer, answer);
        QFETCH(qint64, work);
        QFETCH(qint64, fish);
        QFETCH(qint64, paidSeconds);
        Env env;
        env.clock.set(at(2025, 3, 4, 23, 0));
        AppProvider &app = env.start();
        app.startWork();
        env.tick(600);
        env.idleFor(600);
        env.tick(4800);
        if (rolledOver) {
            app.onAppResumed(); // the machine woke: the new day begins, the session ended
            QCOMPARE(app.currentSessionDate(), QDate(2025, 3, 5));
            QVERIFY(app.isIdle());
        }
        env.idle.comeBack();
        QVERIFY(app.isAwayAsked());
        QCOMPARE(app.awayMinutes(), 90);
        app.answerAway(answer);
        app.ensureToday();
        app.saveProgress();

        QCOMPARE(env.row(QDate(2025, 3, 4)),
                 (DayRecord{"2025-03-04", work, fish, money(paidSeconds)}));
        QVERIFY(!env.db().loadDailyRecord(at(2025, 3, 5)));
        // The month shown adds the old day as its row now holds it.
        QCOMPARE(Money::wholeSeconds(app.stats()->realMonthlyWorkDuration()), work);
        QCOMPARE(Money::wholeSeconds(app.stats()->realMonthlyFishDuration()), fish);
    }

    void lock_data()
    {
        QTest::addColumn<int>("lockedSeconds");
        QTest::addColumn<bool>("asked");
        // A lock is leaving at once, below the setting's ten minutes too.
        QTest::newRow("five minutes") << 300 << true;
        QTest::newRow("one minute") << 60 << true;
        QTest::newRow("a moment") << 20 << false;
    }

    void lock()
    {
        QFETCH(int, lockedSeconds);
        QFETCH(bool, asked);
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(100);
        env.idle.lock(true);
        QCOMPARE(env.storedAway(), at(2025, 3, 4, 9, 1, 40));
        env.tick(lockedSeconds);
        env.idle.comeBack(); // input at the lock screen is no return
        QVERIFY(!app.isAwayAsked());
        env.idle.lock(false);
        QCOMPARE(app.isAwayAsked(), asked);
        if (!asked) {
            QVERIFY(!env.session().awayTime);
            return;
        }
        app.answerAway(Answer::clockOut);
        QCOMPARE(env.row(QDate(2025, 3, 4)), (DayRecord{"2025-03-04", 100, 0, money(100)}));
    }

    // An idle time that reaches back past the start of the status (the source missed the
    // click) makes the absence start with the status: nothing earlier moves.
    void leavingNoEarlierThanTheStatus()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(300);
        app.startFishing();
        env.tick(100);
        app.resumeWork();
        env.tick(700);
        env.idle.goIdle(3600'000);
        QCOMPARE(app.awaySince(), at(2025, 3, 4, 9, 6, 40));
        env.idle.comeBack();
        app.answerAway(Answer::slacking);
        QCOMPARE(env.row(QDate(2025, 3, 4)), (DayRecord{"2025-03-04", 300, 800, money(1100)}));
    }

    void setting_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("off") << 0;
        QTest::newRow("5 min") << 5;
        QTest::newRow("60 min") << 60;
    }

    // The source watches only while a session runs and the setting is on.
    void setting()
    {
        QFETCH(int, minutes);
        Env env;
        env.prefs->setInt(PreferenceKeys::awayMinutes, minutes);
        AppProvider &app = env.start();
        QCOMPARE(env.settings->awayMinutes(), minutes);
        QCOMPARE(env.idle.threshold, 0LL);
        app.startWork();
        QCOMPARE(env.idle.threshold, minutes * 60'000LL);
        env.idleFor(3600);
        env.tick(60);
        env.idle.lock(true);
        env.idle.lock(false);
        env.idle.comeBack();
        QCOMPARE(app.isAwayAsked(), minutes > 0);
        QCOMPARE(env.session().awayTime.has_value(), minutes > 0);
        app.finishWork();
        QCOMPARE(env.idle.threshold, 0LL);
        QVERIFY(!app.isAwayAsked()); // clocking out by hand withdraws the question
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 3660);
    }
};

QTEST_GUILESS_MAIN(TestAppProviderAway)
#include "tst_appprovider_away.moc"
