// Edits of a day's stretches: each refusal, the split at midnight, the running stretch, undo,
// and the day's row (and today's figures) following every edit exactly.
#include "session/DayEditor.h"
#include "storage/IntervalStore.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QTest>

using TestSupport::at;
using Refusal = DayEditor::Refusal;

Q_DECLARE_METATYPE(DayEditor::Refusal)

namespace {

qint64 ms(int h, int m, int day = 4)
{
    return at(2025, 3, day, h, m).toMSecsSinceEpoch();
}

struct Env : EngineFixture {
    std::unique_ptr<DayEditor> editor;

    AppProvider &run()
    {
        AppProvider &app = start();
        editor = std::make_unique<DayEditor>(DayEditor::Deps{&app, &clock});
        return app;
    }
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            ticker->fire();
        }
    }
    QList<DayInterval> stored(const QDate &day)
    {
        return IntervalStore(db()).day(day.toString(Qt::ISODate));
    }
    DayRecord row(const QDate &day)
    {
        return db()
            .loadDailyRecord(QDateTime(day, QTime(12, 0)))
            .value_or(DayRecord{day.toString(Qt::ISODate)});
    }
    // The row holds exactly what its stretches add up to.
    bool addsUp(const QDate &day)
    {
        qint64 work = 0, fish = 0, money = 0;
        for (const DayInterval &s : stored(day)) {
            (s.kind == u"working" ? work : fish) += s.seconds;
            money += s.money;
        }
        const DayRecord r = row(day);
        return r.workDuration == work && r.fishDuration == fish &&
               Money::toUnits(r.earned) == money;
    }
    // A morning: 09:00-10:00 working, 10:00-10:30 slacking, clocked out; now 12:00.
    void morning()
    {
        clock.set(at(2025, 3, 4, 9, 0));
        run().startWork();
        tick(3600);
        app->startFishing();
        tick(1800);
        app->finishWork();
        clock.set(at(2025, 3, 4, 12, 0));
    }
};

} // namespace

class TestDayEditor : public QObject {
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("ends before it starts")
            << ms(11, 0) << ms(10, 45) << Refusal::EndsBeforeStart << false;
        QTest::newRow("no length") << ms(11, 0) << ms(11, 0) << Refusal::EndsBeforeStart << false;
        QTest::newRow("ends in the future")
            << ms(11, 0) << ms(12, 30) << Refusal::EndsInFuture << false;
        QTest::newRow("starts in the future")
            << ms(12, 30) << ms(13, 0) << Refusal::StartsInFuture << true;
        QTest::newRow("overlaps the morning's end")
            << ms(9, 50) << ms(11, 0) << Refusal::Overlaps << true;
        QTest::newRow("overlaps from before")
            << ms(8, 0) << ms(9, 10) << Refusal::Overlaps << false;
        QTest::newRow("covers a stretch") << ms(8, 0) << ms(11, 0) << Refusal::Overlaps << false;
    }

    // A refused edit says why and at which field, and changes nothing.
    void refusals()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(Refusal, refusal);
        QFETCH(bool, atStart);
        Env env;
        env.morning();
        const DayRecord before = env.row(QDate(2025, 3, 4));
        const auto outcome = env.editor->add(QDate(2025, 3, 4), start, end, "working");
        QCOMPARE(outcome.refusal, refusal);
        QCOMPARE(outcome.atStart, atStart);
        if (refusal == Refusal::Overlaps)
            QVERIFY(outcome.other.id != 0);
        QCOMPARE(env.row(QDate(2025, 3, 4)), before);
        QCOMPARE(env.stored(QDate(2025, 3, 4)).size(), 2);
        QVERIFY(!env.editor->canUndo());
    }

    // Each edit is one change of the stretches and the day's row; today's figures follow, and
    // undo puts everything back.
    void editsAndUndo_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<qint64>("fish");
        QTest::newRow("a forgotten morning added") << "add" << qint64(3600 + 1800) << qint64(1800);
        QTest::newRow("the work ends earlier") << "end" << qint64(3000) << qint64(1800);
        QTest::newRow("the work starts earlier") << "start" << qint64(4200) << qint64(1800);
        QTest::newRow("slacking counted as work") << "kind" << qint64(5400) << qint64(0);
        QTest::newRow("slacking deleted") << "delete" << qint64(3600) << qint64(0);
    }

    void editsAndUndo()
    {
        QFETCH(QString, edit);
        QFETCH(qint64, work);
        QFETCH(qint64, fish);
        Env env;
        env.morning();
        const QDate day(2025, 3, 4);
        const DayRecord before = env.row(day);
        const QList<DayInterval> stretches = env.stored(day);
        const DayInterval &working = stretches.at(0);
        const DayInterval &slacking = stretches.at(1);
        DayEditor::Outcome outcome;
        if (edit == u"add")
            outcome = env.editor->add(day, ms(8, 0), ms(8, 30), "working");
        else if (edit == u"end")
            outcome = env.editor->changeTimes(working.id, working.startMs, ms(9, 50));
        else if (edit == u"start")
            outcome = env.editor->changeTimes(working.id, ms(8, 50), working.endMs);
        else if (edit == u"kind")
            outcome = env.editor->changeKind(slacking.id, "working");
        else
            outcome = env.editor->remove(slacking.id);
        QVERIFY(outcome.done());
        const DayRecord after = env.row(day);
        QCOMPARE(after.workDuration, work);
        QCOMPARE(after.fishDuration, fish);
        QVERIFY(env.addsUp(day));
        // Money at the stretches' own rate, to the unit.
        QCOMPARE(Money::toUnits(after.earned), (work + fish) * working.rate);
        // Today's figures (clocked out: the month's) follow at once.
        QCOMPARE(Money::wholeSeconds(env.app->stats()->realMonthlyWorkDuration()), work);
        for (const DayInterval &s : env.stored(day))
            if (s.id != working.id || edit != u"kind")
                QVERIFY(s.edited || s.id == working.id || s.id == slacking.id);
        QVERIFY(env.editor->canUndo());
        QVERIFY(env.editor->undo());
        QCOMPARE(env.row(day), before);
        QCOMPARE(env.stored(day), stretches);
        QCOMPARE(Money::wholeSeconds(env.app->stats()->realMonthlyWorkDuration()), 3600);
    }

    // A stretch across midnight is split there: each part on its own day, each row following.
    void splitAtMidnight()
    {
        Env env;
        env.clock.set(at(2025, 3, 5, 9, 0));
        env.run();
        const auto outcome =
            env.editor->add(QDate(2025, 3, 3), ms(23, 30, 3), ms(0, 45, 4), "working");
        QVERIFY(outcome.done());
        QCOMPARE(env.stored(QDate(2025, 3, 3)).size(), 1);
        QCOMPARE(env.stored(QDate(2025, 3, 4)).size(), 1);
        QCOMPARE(env.row(QDate(2025, 3, 3)).workDuration, 1800);
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 2700);
        QVERIFY(env.addsUp(QDate(2025, 3, 3)));
        QVERIFY(env.addsUp(QDate(2025, 3, 4)));
        QVERIFY(env.editor->undo());
        QVERIFY(env.stored(QDate(2025, 3, 3)).isEmpty());
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 0);
    }

    // Focus work pressed late: the running stretch starts earlier and goes on; the day's
    // figures gain the seconds at its rate. Then a forgotten clock-out: it ends at a past minute.
    void runningStretch()
    {
        Env env;
        env.clock.set(at(2025, 3, 4, 9, 30));
        AppProvider &app = env.run();
        app.startWork();
        env.tick(600); // 09:40
        const qint64 id = env.editor->runningId();
        QVERIFY(id != 0);
        // Not before the morning's other stretch... there is none; not into the future.
        QCOMPARE(env.editor->moveRunningStart(ms(9, 45)).refusal, Refusal::StartsInFuture);
        QVERIFY(env.editor->moveRunningStart(ms(9, 0)).done());
        QVERIFY(app.isWorking());
        QCOMPARE(Money::wholeSeconds(app.stats()->todayWorkDuration), 2400);
        env.tick(60);
        app.saveProgress();
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 2460);
        QVERIFY(env.addsUp(QDate(2025, 3, 4)));
        QVERIFY(env.editor->undo());
        QCOMPARE(Money::wholeSeconds(app.stats()->todayWorkDuration), 660);
        QVERIFY(app.isWorking());

        // Left running through the evening: clocked out at 09:35 after all.
        env.tick(3600);
        QCOMPARE(env.editor->endRunningAt(ms(9, 20)).refusal, Refusal::EndsBeforeStart);
        QVERIFY(app.isWorking());
        QVERIFY(env.editor->endRunningAt(ms(9, 35)).done());
        QVERIFY(app.isIdle());
        QCOMPARE(env.row(QDate(2025, 3, 4)).workDuration, 300);
        QVERIFY(env.addsUp(QDate(2025, 3, 4)));
    }

    // An added stretch counts at the rate of its day; a new salary does not reach it.
    void addedStretchTakesTheDaysRate()
    {
        Env env;
        env.morning();
        const qint64 rate = env.stored(QDate(2025, 3, 4)).first().rate;
        ConfigModel raised;
        raised.salary = 50000;
        QVERIFY(env.app->saveConfig(raised));
        QVERIFY(env.editor->add(QDate(2025, 3, 4), ms(11, 0), ms(11, 10), "working").done());
        QCOMPARE(env.stored(QDate(2025, 3, 4)).last().rate, rate);
        QVERIFY(env.addsUp(QDate(2025, 3, 4)));
    }
};

QTEST_GUILESS_MAIN(TestDayEditor)
#include "tst_dayeditor.moc"
