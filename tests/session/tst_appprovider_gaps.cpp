// Time nobody saw: the app closed or killed, the computer asleep, a day that ended with the
// session still running. Counting goes on as before; the question is put as after an absence,
// and each answer moves exactly the seconds of the gap, once.
#include "session/AppProvider.h"
#include "storage/IntervalStore.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using TestSupport::at;
using Answer = AppProvider::AwayAnswer;
using Reason = AppProvider::AwayReason;

namespace {
constexpr qint64 kRateUnits = 789; // 0.00789 a second, the default configuration

double money(qint64 seconds)
{
    return Money::fromUnits(seconds * kRateUnits);
}

struct Env : EngineFixture {
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            ticker->fire();
        }
    }
    DayRecord row(const QDate &day)
    {
        return db().loadDailyRecord(QDateTime(day, QTime(12, 0))).value_or(DayRecord{});
    }
    // The day's stretches add up to its row.
    bool stretchesAgree(const QDate &day)
    {
        qint64 work = 0, fish = 0, units = 0;
        for (const DayInterval &s : IntervalStore(db()).day(day.toString(Qt::ISODate))) {
            (s.kind == u"working" ? work : fish) += s.seconds;
            units += s.money;
        }
        const DayRecord r = row(day);
        return work == r.workDuration && fish == r.fishDuration &&
               units == Money::toUnits(r.earned);
    }
};

// How the gap came: the test leaves the engine at 09:10 (600 s worked, all saved) and comes
// back `gap` seconds later.
using Gap = std::function<void(Env &, qint64 gap)>;

} // namespace

Q_DECLARE_METATYPE(Gap)

class TestAppProviderGaps : public QObject {
    Q_OBJECT

private slots:
    void closedOrAsleep_data()
    {
        QTest::addColumn<Gap>("how");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<int>("awayMinutes"); // the setting; 0 is off
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<qint64>("fish");

        const Gap quit = [](Env &env, qint64 gap) {
            env.app->saveProgress(); // a clean exit saves at once
            env.clock.advance(gap);
            env.start();
        };
        const Gap kill = [](Env &env, qint64 gap) {
            env.clock.advance(gap); // the last save was the periodic one at 09:10
            env.start();
        };
        const Gap reboot = [](Env &env, qint64 gap) {
            env.clock.reboot(gap);
            env.start();
        };
        // No beat while asleep; the boot clock goes on, and the first beat after waking
        // sees the gap.
        const Gap sleep = [](Env &env, qint64 gap) {
            env.clock.advance(gap);
            env.ticker->fire();
        };
        QTest::newRow("quit, keep")
            << quit << Reason::closed << 10 << 1800LL << Answer::work << true << 2400LL << 0LL;
        QTest::newRow("quit, slacking") << quit << Reason::closed << 10 << 1800LL
                                        << Answer::slacking << true << 600LL << 1800LL;
        QTest::newRow("quit, clock out")
            << quit << Reason::closed << 10 << 1800LL << Answer::clockOut << true << 600LL << 0LL;
        QTest::newRow("killed, slacking") << kill << Reason::closed << 10 << 5400LL
                                          << Answer::slacking << true << 600LL << 5400LL;
        QTest::newRow("rebooted, clock out")
            << reboot << Reason::closed << 10 << 3600LL << Answer::clockOut << true << 600LL << 0LL;
        QTest::newRow("asleep, slacking") << sleep << Reason::asleep << 10 << 1800LL
                                          << Answer::slacking << true << 600LL << 1800LL;
        QTest::newRow("asleep, clock out")
            << sleep << Reason::asleep << 10 << 1800LL << Answer::clockOut << true << 600LL << 0LL;
        // Shorter than the threshold, or the setting off: counted as work, nothing asked.
        QTest::newRow("quit below the threshold")
            << quit << Reason::closed << 10 << 599LL << Answer::work << false << 1199LL << 0LL;
        QTest::newRow("asleep below the threshold")
            << sleep << Reason::asleep << 10 << 599LL << Answer::work << false << 1199LL << 0LL;
        QTest::newRow("quit, setting off")
            << quit << Reason::closed << 0 << 1800LL << Answer::work << false << 2400LL << 0LL;
        QTest::newRow("asleep, setting off")
            << sleep << Reason::asleep << 0 << 1800LL << Answer::work << false << 2400LL << 0LL;
    }

    void closedOrAsleep()
    {
        QFETCH(Gap, how);
        QFETCH(Reason, reason);
        QFETCH(int, awayMinutes);
        QFETCH(qint64, gap);
        QFETCH(Answer, answer);
        QFETCH(bool, asked);
        QFETCH(qint64, work);
        QFETCH(qint64, fish);
        Env env;
        env.start().startWork();
        env.settings->setAwayMinutes(awayMinutes);
        env.tick(600);
        how(env, gap);
        AppProvider &app = *env.app;
        QCOMPARE(app.isAwayAsked(), asked);
        const QDate day(2025, 3, 4);
        if (asked) {
            QCOMPARE(app.awayReason(), reason);
            QCOMPARE(app.awaySince(), at(2025, 3, 4, 9, 10));
            QCOMPARE(app.awayMinutes(), int(gap / 60));
            // Counted meanwhile, and on disk with the question: a crash now asks again.
            QCOMPARE(Money::wholeSeconds(app.stats()->todayWorkDuration), 600 + gap);
            QVERIFY(env.db().loadSession()->awayTime);
            app.answerAway(answer);
            QVERIFY(!app.isAwayAsked());
            QCOMPARE(app.isIdle(), answer == Answer::clockOut);
        } else {
            app.saveProgress();
        }
        QCOMPARE(env.row(day), (DayRecord{"2025-03-04", work, fish, money(work + fish)}));
        QVERIFY(env.stretchesAgree(day));
    }

    // Killed with the question open: asked again about the same gap, moved once.
    void crashBeforeTheAnswer()
    {
        Env env;
        env.start().startWork();
        env.tick(600);
        env.app->saveProgress();
        env.clock.advance(1800);
        QVERIFY(env.start().isAwayAsked());
        env.tick(20);
        env.clock.advance(5);
        AppProvider &app = env.start();
        QVERIFY(app.isAwayAsked());
        QCOMPARE(app.awaySince(), at(2025, 3, 4, 9, 10));
        app.answerAway(Answer::slacking);
        // Everything after 09:10 is slacking: the gap, the 20 s and the 5 s of the second start.
        QCOMPARE(env.row(QDate(2025, 3, 4)), (DayRecord{"2025-03-04", 600, 1825, money(2425)}));
        QVERIFY(!env.start().isAwayAsked());
    }

    void forgottenClockOut_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("overnight"); // else quit at 20:00 and started the next morning
        QTest::addColumn<bool>("crash");     // killed once with the question open
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("work");
        const QDate march4(2025, 3, 4), march31(2025, 3, 31);
        // 09:00 to midnight is 54000 s, to 20:00 39600 s; the configured end 18:00 is 32400 s.
        QTest::newRow("overnight, clock out at the end")
            << march4 << true << false << Answer::clockOut << 32400LL;
        QTest::newRow("overnight, keep until midnight")
            << march4 << true << false << Answer::work << 54000LL;
        QTest::newRow("overnight into April, clock out")
            << march31 << true << false << Answer::clockOut << 32400LL;
        QTest::newRow("quit in the evening, clock out")
            << march4 << false << false << Answer::clockOut << 32400LL;
        QTest::newRow("quit in the evening, keep")
            << march4 << false << false << Answer::work << 39600LL;
        QTest::newRow("overnight, crash, clock out")
            << march31 << true << true << Answer::clockOut << 32400LL;
        QTest::newRow("quit, crash, keep") << march4 << false << true << Answer::work << 39600LL;
    }

    void forgottenClockOut()
    {
        QFETCH(QDate, day);
        QFETCH(bool, overnight);
        QFETCH(bool, crash);
        QFETCH(Answer, answer);
        QFETCH(qint64, work);
        Env env;
        env.clock.setWall(QDateTime(day, QTime(9, 0)));
        env.start().startWork();
        env.settings->setAwayMinutes(0); // asked whatever the away setting
        QSignalSpy put(env.app.get(), &AppProvider::awayQuestionPut);
        if (overnight) {
            env.tick(15 * 3600);    // to midnight
            env.app->ensureToday(); // the roll-over
        } else {
            env.tick(11 * 3600);
            env.app->saveProgress(); // quit at 20:00
            env.clock.advance(12 * 3600);
            env.start();
        }
        AppProvider *app = env.app.get();
        QVERIFY(app->isAwayAsked());
        QCOMPARE(app->awayReason(), Reason::forgotten);
        QCOMPARE(app->awaySince(), QDateTime(day, QTime(18, 0)));
        QCOMPARE(app->awayMinutes(), overnight ? 360 : 120);
        QCOMPARE(app->currentSessionDate(), day.addDays(1));
        QVERIFY(app->isIdle());
        if (overnight)
            QCOMPARE(put.size(), 1);
        if (crash) {
            app = &env.start();
            QVERIFY(app->isAwayAsked());
            QCOMPARE(app->awayReason(), Reason::forgotten);
            QCOMPARE(app->awaySince(), QDateTime(day, QTime(18, 0)));
        }
        app->answerAway(answer);
        QVERIFY(!app->isAwayAsked());
        QCOMPARE(env.row(day), (DayRecord{day.toString(Qt::ISODate), work, 0, money(work)}));
        QVERIFY(env.stretchesAgree(day));
        // The new day is untouched, and nothing is asked again.
        QCOMPARE(env.row(day.addDays(1)).workDuration, 0);
        QVERIFY(!env.start().isAwayAsked());
    }

    // A day that ended before its configured end is not asked about.
    void noQuestionBeforeTheEnd()
    {
        Env env;
        env.start().startWork();
        env.tick(3600);
        env.app->saveProgress(); // quit at 10:00
        env.clock.advance(24 * 3600);
        QVERIFY(!env.start().isAwayAsked());
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 3600);
    }
};

QTEST_GUILESS_MAIN(TestAppProviderGaps)
#include "tst_appprovider_gaps.moc"
