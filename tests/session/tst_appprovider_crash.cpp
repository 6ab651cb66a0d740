// Random days of use on a manual clock, with the app killed at random moments (no save on
// the way out) and started again on the same files. After every step the figures in
// memory, and after every day the stored rows, must equal the scripted truth: each second
// of a running session counted once, in the status it was spent in, and the money exactly
// rate x seconds.
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "storage/IntervalStore.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Holds the handler that was active before the tests: initTestCase() stores it, quietHandler()
// forwards to it and cleanupTestCase() puts it back.
QtMessageHandler s_previousHandler = nullptr;

// The engine logs a few lines per step; thousands of steps would drown the report.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only debug messages are dropped; warnings still reach the report. The pointer is null until
    // qInstallMessageHandler() has returned, hence the check.
    if (type != QtDebugMsg && s_previousHandler)
        s_previousHandler(type, context, message);
}

// Expected whole seconds of one day. The expected money is not kept here but derived from the sum
// of both.
struct Truth {
    qint64 work = 0;
    qint64 fish = 0;
};

// Drives the engine and a simple model of it side by side: each step moves the clock, books the
// same seconds in m_truth and then compares the two. All choices come from one seeded generator,
// so a reported seed replays the same run.
class Run {
public:
    explicit Run(quint32 seed) : m_rng(seed), m_seed(seed)
    {
        m_env.clock.set(QDateTime(QDate(2024, 6, 1), QTime(7, 0)));
        m_config.salary = 12345.67;
        m_config.workDays = 21;
        m_config.workHours = 8;
        // The rate as a whole number of 1/100000 units, so that expected amounts are integer
        // products and can be compared exactly.
        m_rateUnits = std::llround(m_config.perSecondEarnings() * 1e5);
    }

    // Returns an empty text, or what went wrong and where.
    QString play(int days)
    {
        // The first start; the app must exist before it can take the configuration that
        // m_rateUnits was computed from.
        restart();
        m_env.app->saveConfig(m_config);
        for (int d = 0; d < days; ++d) {
            const QDate day = QDate(2024, 6, 1).addDays(d);
            // Opens the day between 07:00 and 07:59:59. The night is skipped without spend(), so a
            // session left running the evening before must gain nothing from it.
            m_env.clock.set(QDateTime(day, QTime(7, 0)).addSecs(m_rng.bounded(3600)));
            // Cleared each day, so a failure lists only the steps of the day it happened on.
            m_log.clear();
            QString error = openDay(day);
            for (int step = 0; error.isEmpty() && step < 14 && !lateInDay(); ++step)
                error = randomStep();
            if (error.isEmpty())
                error = closeDay(day);
            if (!error.isEmpty())
                return QStringLiteral("seed %1, %2, after %3: %4")
                    .arg(m_seed)
                    .arg(day.toString(Qt::ISODate), m_log.join(u' '), error);
        }
        // No later save has replaced any earlier day.
        for (auto it = m_truth.cbegin(); it != m_truth.cend(); ++it) {
            const QString error = checkStored(it.key());
            if (!error.isEmpty())
                return QStringLiteral("seed %1, at the end: %2").arg(m_seed).arg(error);
        }
        return {};
    }

private:
    StorageService &db() { return m_env.db(); }

    // The process dies without a save and a new one starts on the same files.
    void restart() { m_env.start(QStringLiteral("en")); }

    bool running() const { return m_env.app->status() != WorkStatus::idle; }
    // No new step begins from 22:00 on. Together with the 23:00 limit in bounded(), this keeps
    // every step inside one calendar day.
    bool lateInDay() const { return m_env.clock.now().time() >= QTime(22, 0); }

    // Seconds that may pass without reaching 23:00.
    int bounded(int from, int to)
    {
        // For example, at 21:50 there are 4200 s left, so a drawn sleep of 5400 s is cut to 4200 s
        // and ends exactly at 23:00.
        const int left =
            int(m_env.clock.now().secsTo(QDateTime(m_env.clock.now().date(), QTime(23, 0))));
        return qMax(0, qMin(from + int(m_rng.bounded(to - from + 1)), left));
    }

    // Time in a running session belongs to the status it was spent in.
    void spend(qint64 seconds)
    {
        // The status is read from the engine at the moment of the call, so this has to run before
        // anything that may change it, such as restart(). Idle time is not booked.
        if (!running())
            return;
        Truth &t = m_truth[m_env.clock.now().date()];
        (m_env.app->status() == WorkStatus::working ? t.work : t.fish) += seconds;
    }

    // The home screen's two buttons: the day first, then the status.
    void focusWork()
    {
        m_env.app->ensureToday();
        if (m_env.app->status() == WorkStatus::idle) {
            m_env.app->startWork();
        } else if (m_env.app->status() == WorkStatus::slacking) {
            m_env.app->resumeWork();
        }
    }

    // From idle this passes through startWork() first. The clock does not move in between, so no
    // working second is expected from the detour.
    void startFish()
    {
        m_env.app->ensureToday();
        if (m_env.app->status() == WorkStatus::idle) {
            m_env.app->startWork();
        }
        m_env.app->startFishing();
    }

    QString openDay(const QDate &day)
    {
        // Entered even if nothing will be worked, because checkStored() skips days that have no
        // entry.
        m_truth.insert(day, Truth{});
        // A new day can be noticed in three ways: by a fresh start, by a resume or by the check
        // the buttons make. Each must roll the figures over and end yesterday's session.
        switch (m_rng.bounded(3)) {
        case 0:
            m_log << "restart";
            restart();
            break;
        case 1:
            m_log << "resumed";
            m_env.app->onAppResumed();
            break;
        default:
            m_log << "ensureToday";
            m_env.app->ensureToday();
            break;
        }
        if (m_env.app->currentSessionDate() != day)
            return QStringLiteral("figures still on %1")
                .arg(m_env.app->currentSessionDate().toString());
        if (running())
            return QStringLiteral("a session of yesterday runs on");
        // The roll-over must leave yesterday's row as closeDay() found it. On the first day there
        // is no entry for the day before, and the check passes.
        QString error = checkStored(day.addDays(-1));
        if (error.isEmpty())
            error = checkMemory();
        return error;
    }

    QString randomStep()
    {
        // Out of 100: 35 ticking, 10 sleep, 13 crash, 12 work, 10 fish, 6 save, 7 clock-out, 7
        // goal.
        const quint32 pick = m_rng.bounded(100);
        if (pick < 35) {
            const int n = bounded(1, 900);
            m_log << QStringLiteral("t%1").arg(n);
            for (int i = 0; i < n; ++i) {
                m_env.clock.advance(1);
                // Booked before the beat fires, under the status the second was spent in.
                spend(1);
                m_env.ticker->fire();
            }
        } else if (pick < 45) {
            const int n = bounded(30, 5400);
            m_log << QStringLiteral("sleep%1").arg(n);
            // No beat fires during the sleep, so onAppResumed() has to add the whole span at once.
            spend(n);
            m_env.clock.advance(n);
            m_env.app->onAppResumed();
        } else if (pick < 58) {
            // One crash in three restarts with no time passed, which must add nothing.
            const int n = m_rng.bounded(3) == 0 ? 0 : bounded(1, 3600);
            m_log << QStringLiteral("crash+%1").arg(n);
            spend(n); // a session goes on while the app is not running
            m_env.clock.advance(n);
            restart();
        } else if (pick < 70) {
            m_log << "focusWork";
            focusWork();
        } else if (pick < 80) {
            m_log << "startFish";
            startFish();
        } else if (pick < 86) {
            m_log << "pause";
            // Saves without ending the session; the seconds that follow must add to the saved row.
            m_env.app->saveProgress();
        } else if (pick < 93) {
            m_log << "clockOut";
            m_env.app->finishWork();
        } else {
            const int goal = int(m_rng.bounded(60));
            m_log << QStringLiteral("goal%1").arg(goal);
            // Zero clears the goal. Setting or clearing it must leave all figures as they were.
            m_env.settings->setDailyGoal(goal == 0 ? std::nullopt : std::optional<double>(goal));
        }
        return checkMemory();
    }

    QString closeDay(const QDate &day)
    {
        m_log << "pause";
        // Saved first, since the row may lag behind the figures in memory.
        m_env.app->saveProgress();
        QString error = checkStored(day);
        // Half of the days end with a clock-out, which must not change the row just saved. The
        // others may leave a session running for openDay() to find.
        if (error.isEmpty() && m_rng.bounded(2) == 0) {
            m_log << "clockOut";
            m_env.app->finishWork();
            error = checkStored(day);
        }
        if (error.isEmpty())
            error = checkMemory();
        return error;
    }

    // Multiplies whole units and divides once, so no rounding error builds up: at 789 units per
    // second, 1000 s give 789000 / 1e5 = 7.89.
    double money(qint64 seconds) const { return double(seconds * m_rateUnits) / 1e5; }

    QString checkStored(const QDate &day)
    {
        if (!m_truth.contains(day))
            return {};
        const Truth t = m_truth.value(day);
        const auto row = db().loadDailyRecord(QDateTime(day, QTime(0, 0)));
        // A missing row counts as zeros, so a day without any session passes with or without one.
        const qint64 work = row ? row->workDuration : 0;
        const qint64 fish = row ? row->fishDuration : 0;
        const double earned = row ? row->earned : 0.0;
        if (work != t.work || fish != t.fish || earned != money(t.work + t.fish))
            return QStringLiteral("stored %1: %2 s / %3 s / %4, expected %5 s / %6 s / %7")
                .arg(day.toString(Qt::ISODate))
                .arg(work)
                .arg(fish)
                .arg(earned, 0, 'f', 5)
                .arg(t.work)
                .arg(t.fish)
                .arg(money(t.work + t.fish), 0, 'f', 5);
        // The day's stretches add up exactly to its row, whatever kills came between.
        qint64 stretchWork = 0;
        // Every kind other than "working" is added here. Money is summed in whole units, which
        // keeps the comparison with the row exact.
        qint64 stretchFish = 0;
        qint64 stretchMoney = 0;
        for (const DayInterval &s : IntervalStore(db()).day(day.toString(Qt::ISODate))) {
            (s.kind == u"working" ? stretchWork : stretchFish) += s.seconds;
            stretchMoney += s.money;
        }
        if (stretchWork != work || stretchFish != fish || stretchMoney != Money::toUnits(earned))
            return QStringLiteral("stretches of %1: %2 s / %3 s / %4 units, row %5 s / %6 s / %7")
                .arg(day.toString(Qt::ISODate))
                .arg(stretchWork)
                .arg(stretchFish)
                .arg(stretchMoney)
                .arg(work)
                .arg(fish)
                .arg(Money::toUnits(earned));
        return {};
    }

    QString checkMemory()
    {
        const QDate today = m_env.app->currentSessionDate();
        const Truth t = m_truth.value(today);
        const WorkStatsModel &s = *m_env.app->stats();
        const qint64 work = Money::wholeSeconds(s.todayWorkDuration);
        const qint64 fish = Money::wholeSeconds(s.todayFishDuration);
        // A clock-out keeps the day's figures shown: the truth either way.
        if (work != t.work || fish != t.fish || s.todayEarnings != money(t.work + t.fish)) {
            return QStringLiteral("memory: %1 s / %2 s / %3, expected %4 s / %5 s / %6")
                .arg(work)
                .arg(fish)
                .arg(s.todayEarnings, 0, 'f', 5)
                .arg(t.work)
                .arg(t.fish)
                .arg(money(t.work + t.fish), 0, 'f', 5);
        }

        Truth month;
        qint64 week = 0;
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: Wednesday 5 June 2024 gives 1 - 3 =
        // -2 days, so 3 June.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        for (auto it = m_truth.cbegin(); it != m_truth.cend(); ++it) {
            // Month and week are summed separately because a week can reach back into the previous
            // month.
            if (it.key().year() == today.year() && it.key().month() == today.month()) {
                month.work += it->work;
                month.fish += it->fish;
            }
            if (it.key() >= monday && it.key() <= today)
                week += it->work + it->fish;
        }
        if (Money::wholeSeconds(s.realMonthlyWorkDuration()) != month.work ||
            Money::wholeSeconds(s.realMonthlyFishDuration()) != month.fish)
            return QStringLiteral("month: %1 s / %2 s, expected %3 s / %4 s")
                .arg(Money::wholeSeconds(s.realMonthlyWorkDuration()))
                .arg(Money::wholeSeconds(s.realMonthlyFishDuration()))
                .arg(month.work)
                .arg(month.fish);
        // The tolerance is a tenth of one money unit, so a week that is off by a single unit still
        // fails.
        if (qAbs(m_env.app->ledger().weeklyEarnings() - money(week)) > 1e-6)
            return QStringLiteral("week: %1, expected %2")
                .arg(m_env.app->ledger().weeklyEarnings(), 0, 'f', 5)
                .arg(money(week), 0, 'f', 5);
        return {};
    }

    QRandomGenerator m_rng;
    quint32 m_seed;
    EngineFixture m_env;
    ConfigModel m_config;
    qint64 m_rateUnits = 0;
    // One entry per day played, kept until the end of the run for the month and week sums and the
    // final check of all rows.
    QMap<QDate, Truth> m_truth;
    QStringList m_log;
};

} // namespace

class TestAppProviderCrash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { s_previousHandler = qInstallMessageHandler(quietHandler); }
    void cleanupTestCase() { qInstallMessageHandler(s_previousHandler); }

    void randomDays_data()
    {
        QTest::addColumn<quint32>("seed");
        // The values are unsigned literals because QTest checks the type of each value against its
        // column.
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 20250304") << 20250304u;
    }

    // About ten months each: the ends of a month, of February (2024 is a leap year) and
    // of the year all pass.
    void randomDays()
    {
        QFETCH(quint32, seed);
        Run run(seed);
        // From 1 June 2024, the 300th day is 27 March 2025.
        const QString error = run.play(300);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestAppProviderCrash)
#include "tst_appprovider_crash.moc"
