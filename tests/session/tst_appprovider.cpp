/*
 * Runs the session engine against a real database and preference file, with a clock and ticker
 * moved by hand, and compares what it holds in memory with what it stored and what it sent to the
 * recording analytics and notifications. A test seeds rows and preferences first, then calls
 * start(), which loads them into a new engine. A second start() in the same test stands for a
 * crash and restart, since nothing is saved in between on purpose. Beats change the figures in
 * memory, while status changes, pauses and clock-outs bring them to the file, so many tests check
 * both sides.
 */
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets QList<ConfigIssue> be a column type of the test data below.
Q_DECLARE_METATYPE(ConfigIssue)

using TestSupport::at;
using namespace std::chrono_literals;

namespace {
// 5000 yuan over 22 days of 8 hours is 5000 / 633,600 s = 0.0078914..., cut to five decimals.
constexpr double kRate = 0.00789; // default configuration

// The engine fixture with the stored-row helpers these tests read.
struct Env : EngineFixture {
    // n seconds of a running session, one beat each.
    void tick(int n)
    {
        // The clock moves before the beat fires, because a beat counts the time that has passed on
        // the clock; fired first, the last second would stay uncounted.
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            ticker->fire();
        }
    }

    // Empty when the day has no row, which the stored… helpers below cannot tell from a row of
    // zeros.
    std::optional<DayRecord> row(const QDate &day)
    {
        return db().loadDailyRecord(QDateTime(day, QTime(0, 0)));
    }
    // A day without a row reads as a default DayRecord, so comparisons with 0 need no separate
    // case.
    qint64 storedWork(const QDate &day) { return row(day).value_or(DayRecord()).workDuration; }
    qint64 storedFish(const QDate &day) { return row(day).value_or(DayRecord()).fishDuration; }
    double storedEarned(const QDate &day) { return row(day).value_or(DayRecord()).earned; }
    // The stored session row; all fields unset when there is none.
    SessionRecord session() { return db().loadSession().value_or(SessionRecord()); }
    // The instant of a stored session start, which must carry its UTC offset.
    static QDateTime startTime(const SessionRecord &session)
    {
        // Accepts 2025-03-04T09:00:00.000+00:00 but not the same text without the offset. A text
        // that does not match gives an invalid QDateTime, so the comparison with the expected
        // instant fails in the test that made it.
        static const QRegularExpression withOffset(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));
        const QString text = session.startTime.value_or(QString());
        if (!withOffset.match(text).hasMatch())
            return {};
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    // Writes a day through the storage service itself. Used before start(), so that the engine
    // finds the row when it loads.
    void saveRow(const QDate &day, qint64 work, qint64 fish, double earned)
    {
        db().saveDailyRecord(QDateTime(day, QTime(0, 0)), std::chrono::seconds(work),
                             std::chrono::seconds(fish), earned);
    }
};

// Covers the bytes of the file rather than its rows, so a write that leaves the visible figures
// equal can still be noticed. Empty when the file cannot be opened.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

qint64 secs(Duration d)
{
    return Money::wholeSeconds(d);
}

// The rate added once per second, exactly: every amount has 5 decimals.
double tickedMoney(double start, int ticks)
{
    // Counts in units of 0.00001 yuan, since adding a double over and over gathers rounding
    // errors. From 31.56 with 1200 ticks: 3,156,000 + 789 * 1200 = 4,102,800, which is 41.028.
    return double(std::llround(start * 1e5) + std::llround(kRate * 1e5) * ticks) / 1e5;
}
} // namespace

// Each test builds its own Env, so no row, preference or recorded event passes from one test, or
// one data row, to the next.
class TestAppProvider : public QObject {
    Q_OBJECT

private slots:
    // A start with no stored data at all: defaults are in place, the first check-in counts as a
    // streak of one day, and the first achievement is unlocked.
    void firstStart()
    {
        Env env;
        AppProvider &app = env.start();
        QVERIFY(app.isLoaded());
        QVERIFY(!app.loadFailure().failed());
        QCOMPARE(*app.config(), ConfigModel::defaultConfig());
        QCOMPARE(*app.stats(), WorkStatsModel::defaultStats());
        QCOMPARE(app.status(), WorkStatus::idle);
        QVERIFY(!env.settings->dailyGoal());
        QVERIFY(!env.settings->privacyMode());
        QVERIFY(env.settings->notificationsEnabled());
        QCOMPARE(env.achievements->streak(), 1);
        QCOMPARE(env.achievements->newlyUnlocked(), QStringList{"first_use"});
        QCOMPARE(app.currentSessionDate(), QDate(2025, 3, 4));
        // The order matters here and for the indexes below: the unlocked achievement is reported
        // before the check-in.
        QCOMPARE(env.analytics.names(), QStringList({"achievement_unlocked", "checkin"}));
        QCOMPARE(env.analytics.events[0].value("ids"), QVariant("first_use"));
        QCOMPARE(env.analytics.events[1].value("streak"), QVariant(1));
        QCOMPARE(env.analytics.events[1].value("day"), QVariant("2025-03-04 00:00:00.000"));
        // The whole list is compared, so the order is part of the check: notifications are
        // switched on or off before anything is sent, and the reminder for the default end of work
        // comes last.
        QCOMPARE(env.notes.calls,
                 QStringList({"setEnabled(true)", "init()",
                              "notifyAchievement(First Check-in|First time using Quillo Timer)",
                              "scheduleOffWorkReminder(18:00)"}));
        QVERIFY(!env.ticker->isActive());
        // Loading writes no day row.
        QVERIFY(!env.row(QDate(2025, 3, 4)));
    }

    // Alerts at start-up speak the language that the locale resolved, stored choice first.
    void startUpAlertLanguage()
    {
        // The stored "zh" must win over the "en" handed to start(). Only the title, the part
        // before the first '|', is compared.
        Env env;
        env.prefs->setString("language", "zh");
        env.start(QStringLiteral("en"));
        QCOMPARE(env.notes.matching("notifyAchievement").value(0).section('|', 0, 0),
                 QStringLiteral("notifyAchievement(首次打卡"));
    }

    // Each status operation from a state it does not start from changes and writes nothing.
    void noOpTransitions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("operation");
        QTest::newRow("start while working") << "working"
                                             << "startWork";
        QTest::newRow("start while slacking") << "slacking"
                                              << "startWork";
        QTest::newRow("fish while idle") << "idle"
                                         << "startFishing";
        QTest::newRow("fish while slacking") << "slacking"
                                             << "startFishing";
        QTest::newRow("resume while idle") << "idle"
                                           << "resumeWork";
        QTest::newRow("resume while working") << "working"
                                              << "resumeWork";
    }

    // The starting state is reached by real operations, with 5 beats in each, so there are figures
    // and a stored session that a wrong transition could disturb.
    void noOpTransitions()
    {
        QFETCH(QString, from);
        QFETCH(QString, operation);
        Env env;
        AppProvider &app = env.start();
        if (from != u"idle") {
            app.startWork();
            env.tick(5);
        }
        if (from == u"slacking") {
            app.startFishing();
            env.tick(5);
        }
        const WorkStatus status = app.status();
        const WorkStatsModel stats = *app.stats();
        const auto session = env.db().loadSession();
        const auto day = env.row(QDate(2025, 3, 4));
        const qsizetype events = env.analytics.events.size();
        // One second passes without a beat. An operation that wrongly counted time, saved the day
        // or began a new stretch would now leave a different figure or start time behind.
        env.clock.advance(1);
        // Called by name through the meta-object, so the rows can name the operation; each name
        // must be that of an invokable method taking no arguments.
        QMetaObject::invokeMethod(&app, operation.toLatin1().constData());
        QCOMPARE(app.status(), status);
        QCOMPARE(*app.stats(), stats);
        QCOMPARE(env.db().loadSession(), session);
        QCOMPARE(env.row(QDate(2025, 3, 4)), day);
        QCOMPARE(env.analytics.events.size(), events);
        // A refused operation must neither start the ticker while idle nor stop it during a
        // session.
        QCOMPARE(env.ticker->isActive(), from != u"idle");
    }

    // Follows one session through work, slacking and work again. At each switch the elapsed
    // stretch goes to the day's row, and the session row is rewritten with the new status and the
    // instant of the switch.
    void statusChanges()
    {
        Env env;
        AppProvider &app = env.start();
        env.analytics.events.clear();
        app.startWork();
        QCOMPARE(app.status(), WorkStatus::working);
        QVERIFY(env.ticker->isActive());
        QCOMPARE(env.analytics.names(), QStringList{"timer_start"});
        QCOMPARE(env.analytics.events[0].value("type"), QVariant("work"));
        SessionRecord session = env.session();
        QCOMPARE(session.status.value_or(QString()), QStringLiteral("working"));
        QCOMPARE(env.startTime(session), at(2025, 3, 4, 9, 0, 0));
        QCOMPARE(session.date.value_or(QString()), QStringLiteral("2025-03-04"));

        env.tick(10);
        app.startFishing();
        QCOMPARE(app.status(), WorkStatus::slacking);
        QVERIFY(env.ticker->isActive());
        QCOMPARE(env.analytics.names().last(), QStringLiteral("timer_switch"));
        QCOMPARE(env.analytics.events.last().value("type"), QVariant("fishing"));
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 10); // saved before the switch
        session = env.session();
        QCOMPARE(session.status.value_or(QString()), QStringLiteral("slacking"));
        // The start is that of the current stretch, not of the session: ten beats after 9:00:00.
        // The three slacking seconds that follow move it on to 9:00:13.
        QCOMPARE(env.startTime(session), at(2025, 3, 4, 9, 0, 10));

        env.tick(3);
        app.resumeWork();
        QCOMPARE(app.status(), WorkStatus::working);
        QCOMPARE(env.storedFish(QDate(2025, 3, 4)), 3); // saved on the way back too
        session = env.session();
        QCOMPARE(session.status.value_or(QString()), QStringLiteral("working"));
        QCOMPARE(env.startTime(session), at(2025, 3, 4, 9, 0, 13));
        QCOMPARE(env.analytics.events.size(), 2); // the screen sends "work_resume" itself
    }

    // A running session's beat moves the figures only: the settings' properties stay quiet,
    // so nothing bound to them is evaluated again every second.
    void tickLeavesSettingsQuiet()
    {
        Env env;
        AppProvider &app = env.start();
        env.settings->setDailyGoal(100.0);
        env.settings->setPrivacyMode(true);
        app.startWork();
        QSignalSpy privacy(env.settings.get(), &UserSettings::privacyModeChanged);
        QSignalSpy notifications(env.settings.get(), &UserSettings::notificationsEnabledChanged);
        QSignalSpy goal(env.settings.get(), &UserSettings::dailyGoalChanged);
        // Shows that the ten beats really reached the engine; without it the zero counts below
        // would also hold if nothing had run.
        QSignalSpy engine(&app, &AppProvider::changed);
        env.tick(10);
        QCOMPARE(engine.size(), 10);
        QCOMPARE(privacy.size(), 0);
        QCOMPARE(notifications.size(), 0);
        QCOMPARE(goal.size(), 0);
    }

    void tick_data()
    {
        QTest::addColumn<bool>("slacking");
        QTest::newRow("working") << false;
        QTest::newRow("slacking") << true;
    }

    void tick()
    {
        QFETCH(bool, slacking);
        Env env;
        // An earlier day of the same month, so the month's fields have something to hold apart
        // from today.
        env.saveRow(QDate(2025, 3, 2), 3600, 600, 30.0);
        AppProvider &app = env.start();
        app.startWork();
        if (slacking)
            app.startFishing();
        QSignalSpy changed(&app, &AppProvider::changed);
        // Few enough beats that no periodic save falls among them, which the checks of the stored
        // row at the end rely on.
        env.tick(10);
        QCOMPARE(changed.size(), 10);
        const WorkStatsModel &s = *app.stats();
        // Slacking earns at the same rate as working: 10 * 0.00789 in both rows.
        QCOMPARE(s.todayEarnings, 0.0789);
        QCOMPARE(secs(s.todayWorkDuration), slacking ? 0 : 10);
        QCOMPARE(secs(s.todayFishDuration), slacking ? 10 : 0);
        // The month fields hold the other days; the month's totals add today.
        QCOMPARE(secs(s.monthlyWorkDuration), 3600);
        QCOMPARE(secs(s.monthlyFishDuration), 600);
        QCOMPARE(s.monthlyEarnings, 30.0);
        QCOMPARE(secs(s.realMonthlyWorkDuration()), slacking ? 3600 : 3610);
        QCOMPARE(secs(s.realMonthlyFishDuration()), slacking ? 610 : 600);
        QCOMPARE(s.realMonthlyEarnings(), 30.0789);
        // The tick touches no storage: the row is still the one written at the start.
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 0);
        QCOMPARE(env.storedFish(QDate(2025, 3, 4)), 0);
        QCOMPARE(env.storedEarned(QDate(2025, 3, 4)), 0.0);
    }

    void goal_data()
    {
        QTest::addColumn<bool>("unlockedBefore");
        QTest::newRow("first goal ever") << false;
        QTest::newRow("goal reached before") << true;
    }

    void goal()
    {
        QFETCH(bool, unlockedBefore);
        Env env;
        // With goal_first already unlocked, reaching the goal is still an event but no longer an
        // achievement, and so brings no alert.
        if (unlockedBefore)
            env.prefs->setStringList("achievements_unlocked", {"first_use", "goal_first"});
        AppProvider &app = env.start();
        env.settings->setDailyGoal(1.0);
        QCOMPARE(env.prefs->getDouble("daily_goal"), 1.0);
        app.startWork();
        env.analytics.events.clear();
        env.tick(126); // 126 * 0.00789 = 0.99414
        QVERIFY(app.stats()->todayEarnings < 1.0);
        QVERIFY(env.analytics.named("goal_achieved").isEmpty());
        // The 127th beat takes the day to 1.00203 and over the goal.
        env.tick(1);
        QVERIFY(app.stats()->todayEarnings >= 1.0);
        // The amount stays above the goal for 20 more beats, and the event must still have been
        // sent once.
        env.tick(20);
        const auto events = env.analytics.named("goal_achieved");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("earnings").toDouble(), tickedMoney(0.0, 127));
        // The alert belongs to the first unlocking, while the analytics event belongs to each goal
        // reached.
        QCOMPARE(env.notes.matching("notifyGoalAchieved").size(), unlockedBefore ? 0 : 1);
        QCOMPARE(env.achievements->newlyUnlocked().contains("goal_first"), !unlockedBefore);

        // Setting a goal again lets the check fire again, at once if already reached.
        env.settings->setDailyGoal(0.5);
        // Today's money is already above 0.5, so the first beat after the change sends the second
        // event. The achievement is unlocked by now, so no further alert follows.
        env.tick(1);
        QCOMPARE(env.analytics.named("goal_achieved").size(), 2);
        QCOMPARE(env.notes.matching("notifyGoalAchieved").size(), unlockedBefore ? 0 : 1);

        // Clearing the goal removes the key instead of storing a zero, and the next beat has
        // nothing to compare with.
        env.settings->setDailyGoal(std::nullopt);
        QVERIFY(!env.prefs->contains("daily_goal"));
        env.tick(1);
        QCOMPARE(env.analytics.named("goal_achieved").size(), 2);
        // The goal survives a restart.
        env.settings->setDailyGoal(50.0);
        env.start();
        QCOMPARE(env.settings->dailyGoal(), 50.0);
    }

    // Each setter writes its preference at once, without waiting for a save. The restart below
    // then reads the values back from there.
    void preferences()
    {
        Env env;
        env.start();
        env.analytics.events.clear();
        env.notes.calls.clear();
        env.settings->setPrivacyMode(true);
        QVERIFY(env.settings->privacyMode());
        QCOMPARE(env.prefs->getBool("privacy_mode"), true);
        env.settings->setNotificationsEnabled(false);
        QVERIFY(!env.settings->notificationsEnabled());
        QCOMPARE(env.prefs->getBool("notifications_enabled"), false);
        QCOMPARE(env.notes.calls, QStringList{"setEnabled(false)"});
        QCOMPARE(env.analytics.names(), QStringList({"privacy_toggle", "notifications_toggle"}));
        QCOMPARE(env.analytics.events[0].value("enabled"), QVariant(true));
        QCOMPARE(env.analytics.events[1].value("enabled"), QVariant(false));

        env.notes.calls.clear();
        // With notifications stored as off, the start passes that on to the service and schedules
        // no reminder.
        env.start();
        QVERIFY(env.settings->privacyMode());
        QVERIFY(!env.settings->notificationsEnabled());
        QVERIFY(env.notes.calls.contains("setEnabled(false)"));
        QVERIFY(env.notes.matching("scheduleOffWorkReminder").isEmpty());

        env.notes.calls.clear();
        // Switching them on again must schedule the reminder right away; otherwise it would be
        // missing until the next start.
        env.settings->setNotificationsEnabled(true);
        QCOMPARE(env.notes.calls,
                 QStringList({"setEnabled(true)", "scheduleOffWorkReminder(18:00)"}));
        QCOMPARE(env.prefs->getBool("notifications_enabled"), true);
    }

    void saveConfigChangesRate_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("earned");    // one second at 5000/22/8, one at the new rate
        QTest::addColumn<QString>("fileType"); // as the file holds the hours
        // 12000 / 633,600 = 0.018939..., cut to 0.01893; with the first second's 0.00789 that
        // makes 0.02682. Rounding the rate instead would give 0.02683.
        QTest::newRow("whole hours") << 8.0 << 0.02682 << "integer";
        // 12000 / (22 * 450 min * 60) = 0.020202..., truncated to 0.0202
        QTest::newRow("7.5 hours") << 7.5 << 0.02809 << "real";
    }

    void saveConfigChangesRate()
    {
        QFETCH(double, hours);
        QFETCH(double, earned);
        QFETCH(QString, fileType);
        Env env;
        AppProvider &app = env.start();
        // The engine works with a default configuration before one is saved, and this flag tells
        // the two cases apart.
        QVERIFY(!app.isConfigStored());
        app.startWork();
        env.tick(1);
        ConfigModel c;
        c.salary = 12000.0;
        c.workHours = hours;
        // Saved in the middle of a session: the second already earned keeps its old value, and the
        // new rate applies from the next one.
        app.saveConfig(c);
        QVERIFY(app.isConfigStored());
        env.tick(1);
        QCOMPARE(app.stats()->todayEarnings, earned);
        QCOMPARE(env.db().loadConfig(), c);
        QSqlQuery q(env.db().connection(false));
        // typeof() gives SQLite's storage class of the value, which shows what a comparison of
        // numbers would hide: 8 hours are held as an integer, 7.5 as a real.
        QVERIFY(q.exec(QStringLiteral("SELECT typeof(workHours) FROM config")) && q.next());
        QCOMPARE(q.value(0).toString(), fileType);
    }

    void catchUpAfterSleep()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(3);
        // Ten minutes pass without a beat, as when the computer sleeps.
        env.clock.advance(600);
        QSignalSpy changed(&app, &AppProvider::changed);
        app.onAppResumed();
        // The 600 seconds are added in one step with one signal, not by replaying 600 beats.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(secs(app.stats()->todayWorkDuration), 603);
        QCOMPARE(app.stats()->todayEarnings, tickedMoney(0.0, 603));
        QCOMPARE(env.session().status.value_or(QString()), QStringLiteral("working"));
        // A crash now: the restart counts the same seconds, not twice.
        const WorkStatsModel before = *app.stats();
        // The new engine rebuilds the total from the file at the same clock reading, so it must
        // arrive at the same 603 seconds. The old figures were copied first, because start()
        // replaces the engine.
        AppProvider &again = env.start();
        QCOMPARE(again.status(), WorkStatus::working);
        QCOMPARE(secs(again.stats()->todayWorkDuration), 603);
        QCOMPARE(again.stats()->todayEarnings, before.todayEarnings);
    }

    // An hour backwards counts as no time: nothing is taken from the 5 seconds, and the next two
    // beats count from the new reading instead of waiting for the clock to catch up.
    void clockSetBack()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(5);
        env.clock.advance(-3600);
        app.onAppResumed();
        QCOMPARE(secs(app.stats()->todayWorkDuration), 5);
        env.tick(2);
        QCOMPARE(secs(app.stats()->todayWorkDuration), 7);
    }

    void restoreSession_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<bool>("rowKept");
        QTest::newRow("today slacking 20 min") << "2025-03-04"
                                               << "slacking"
                                               << "2025-03-04T08:40:00.000"
                                               << "slacking" << true;
        QTest::newRow("today working, microseconds") << "2025-03-04"
                                                     << "working"
                                                     << "2025-03-04T08:40:00.000250"
                                                     << "working" << true;
        // A session of another day is dropped together with its row. Those of today that cannot be
        // read leave the engine idle too, but keep their row.
        QTest::newRow("yesterday") << "2025-03-03"
                                   << "working"
                                   << "2025-03-03T17:00:00.000"
                                   << "idle" << false;
        QTest::newRow("unknown status") << "2025-03-04"
                                        << "napping"
                                        << "2025-03-04T08:40:00.000"
                                        << "idle" << true;
        QTest::newRow("bad start") << "2025-03-04"
                                   << "working"
                                   << "not a time"
                                   << "idle" << true;
    }

    void restoreSession()
    {
        QFETCH(QString, date);
        QFETCH(QString, status);
        QFETCH(QString, start);
        QFETCH(QString, expectedStatus);
        QFETCH(bool, rowKept);
        Env env;
        env.saveRow(QDate(2025, 3, 4), 3600, 600, 31.56);
        // Only status, start and date are filled in, and the start carries no UTC offset; a
        // session in this form must still be restored.
        env.db().saveSession({0, status, start, date, {}, {}, {}, {}, {}});
        // The time closed is not asked about here (see tst_appprovider_gaps).
        env.prefs->setInt(PreferenceKeys::awayMinutes, 0);
        AppProvider &app = env.start();
        QCOMPARE(workStatusName(app.status()), expectedStatus);
        QCOMPARE(env.ticker->isActive(), expectedStatus != u"idle");
        QCOMPARE(env.db().loadSession().has_value(), rowKept);
        const WorkStatsModel &s = *app.stats();
        // From 8:40 to the clock's 9:00 is 20 minutes, 1200 seconds, which go to the figure of the
        // restored status. They earn 9.468 on top of the stored 31.56.
        const qint64 extra = expectedStatus == u"idle" ? 0 : 1200;
        QCOMPARE(secs(s.todayWorkDuration), 3600 + (expectedStatus == u"working" ? extra : 0));
        QCOMPARE(secs(s.todayFishDuration), 600 + (expectedStatus == u"slacking" ? extra : 0));
        QCOMPARE(s.todayEarnings, tickedMoney(31.56, int(extra)));
        // Nothing is written by the restore itself.
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 3600);
    }

    // Every second of the day is counted once however the restarts fall.
    void restartCountsEachSecondOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("fish");
        // W start, F fish, R resume, P pause, O clock out, tN N beats, sN sleep N s then
        // resume, gN N s with the app gone, X crash and start again.
        QTest::newRow("pause then crash") << "W t100 P t50 X" << 150 << 0;
        QTest::newRow("pause twice then crash later") << "W t100 P t50 P t10 g30 X" << 190 << 0;
        // Work is 10 + 5 seconds and slacking 20: the crash adds nothing, as no time passes
        // between the last beat and the restart.
        QTest::newRow("slack, resume, crash") << "W t10 F t20 R t5 X" << 15 << 20;
        // The 40 seconds with the app gone go to the status that was running, so slacking is 20 +
        // 40 + 5 = 65.
        QTest::newRow("crash while slacking") << "W t10 F t20 g40 X t5" << 10 << 65;
        QTest::newRow("crash twice") << "W t10 X t10 X t10 g5 X" << 35 << 0;
        QTest::newRow("sleep then crash") << "W t10 s600 X" << 610 << 0;
        // The restart after the clock-out finds no session to resume, and the new one goes on from
        // the 10 seconds in the day's row.
        QTest::newRow("clock out, crash, start again") << "W t10 O X W t5 P" << 15 << 0;
        QTest::newRow("clock out, start again, crash") << "W t10 F t4 O W t5 X" << 15 << 4;
    }

    void restartCountsEachSecondOnce()
    {
        QFETCH(QString, script);
        QFETCH(int, work);
        QFETCH(int, fish);
        Env env;
        env.start();
        for (const QString &step : script.split(' ')) {
            // The letter is the operation and the rest its number; a letter alone gives 0, which
            // those operations do not use.
            const int n = step.mid(1).toInt();
            // The operations go through env.app, not a reference kept from the first start,
            // because X replaces the engine.
            switch (step.at(0).unicode()) {
            case 'W':
                env.app->startWork();
                break;
            case 'F':
                env.app->startFishing();
                break;
            case 'R':
                env.app->resumeWork();
                break;
            case 'P':
                env.app->saveProgress();
                break;
            case 'O':
                env.app->finishWork();
                break;
            case 't':
                env.tick(n);
                break;
            case 's':
                env.clock.advance(n);
                env.app->onAppResumed();
                break;
            case 'g':
                // The clock moves without telling the engine. The X that follows has to find these
                // seconds by itself.
                env.clock.advance(n);
                break;
            case 'X':
                env.start();
                break;
            }
        }
        // The checks read the stored row, so the last beats have to be written first.
        env.app->saveProgress();
        const QDate today(2025, 3, 4);
        QCOMPARE(env.storedWork(today), work);
        QCOMPARE(env.storedFish(today), fish);
        QCOMPARE(env.storedEarned(today), tickedMoney(0.0, work + fish));
    }

    void dayRollOver()
    {
        Env env;
        env.clock.set(at(2025, 3, 4, 22, 0));
        AppProvider &app = env.start();
        app.startWork();
        // From 22:00 this is 7500 seconds, ending at 0:05 on 5 March. Beats alone do not change
        // the day.
        env.tick(2 * 3600 + 5 * 60); // past midnight: still the old day
        QCOMPARE(app.currentSessionDate(), QDate(2025, 3, 4));
        QCOMPARE(secs(app.stats()->todayWorkDuration), 7500);
        // Closes the old day: its figures are saved under its own date, the session ends, and
        // today's figures start again from zero.
        app.ensureToday();
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 7500);
        QCOMPARE(env.storedEarned(QDate(2025, 3, 4)), tickedMoney(0.0, 7500));
        QVERIFY(!env.db().loadSession());
        QCOMPARE(app.status(), WorkStatus::idle);
        QVERIFY(!env.ticker->isActive());
        QCOMPARE(app.currentSessionDate(), QDate(2025, 3, 5));
        QCOMPARE(secs(app.stats()->todayWorkDuration), 0);
        QCOMPARE(app.stats()->todayEarnings, 0.0);
        // The month still holds the day before.
        QCOMPARE(secs(app.stats()->realMonthlyWorkDuration()), 7500);
        // 4 and 5 March 2025 are a Tuesday and a Wednesday of the same week, so the week keeps the
        // old day's money too.
        QCOMPARE(app.ledger().weeklyEarnings(), tickedMoney(0.0, 7500));
        app.startWork();
        QCOMPARE(env.session().date.value_or(QString()), QStringLiteral("2025-03-05"));
        env.tick(10);
        app.saveProgress();
        // The new session is stored under the new date, and the old day's row must keep its 7500
        // seconds.
        QCOMPARE(env.storedWork(QDate(2025, 3, 5)), 10);
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 7500);
    }

    void clockOut()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        // One second short of an hour, so that the minutes in the event show whether they are cut
        // or rounded: 3599 s must give 59.
        env.tick(59 * 60 + 59);
        app.startFishing();
        env.tick(120);
        env.analytics.events.clear();
        app.finishWork();
        const QDate today(2025, 3, 4);
        // Read from the file, then compared with the event, the live figures, the month and the
        // week, which all have to agree with the stored amount.
        const double dayMoney = env.storedEarned(today);
        QCOMPARE(env.storedWork(today), 3599);
        QCOMPARE(env.storedFish(today), 120);
        QCOMPARE(env.analytics.names(), QStringList{"timer_end"});
        QCOMPARE(env.analytics.events[0].value("work_minutes").toInt(), 59);
        QCOMPARE(env.analytics.events[0].value("fish_minutes").toInt(), 2);
        QCOMPARE(env.analytics.events[0].value("earnings").toDouble(), dayMoney);
        QVERIFY(!env.db().loadSession());
        QCOMPARE(app.status(), WorkStatus::idle);
        QVERIFY(!env.ticker->isActive());
        // Today's figures stay the day's, with the time it ended.
        QCOMPARE(secs(app.stats()->todayWorkDuration), 3599);
        QCOMPARE(app.stats()->todayEarnings, dayMoney);
        // The instant of the clock-out is kept while idle; starting again makes it invalid.
        QCOMPARE(app.clockedOutAt(), env.clock.now());
        // The month and the week keep the day.
        QCOMPARE(secs(app.stats()->realMonthlyWorkDuration()), 3599);
        QCOMPARE(app.stats()->realMonthlyEarnings(), dayMoney);
        QCOMPARE(app.ledger().weeklyEarnings(), dayMoney);

        // A pause while idle, a second settlement, a change of day: the row stays whole.
        app.saveProgress();
        // Clocking out while idle must not add the day a second time or overwrite its row with
        // zeros.
        app.finishWork();
        QCOMPARE(env.storedWork(today), 3599);
        QCOMPARE(env.storedEarned(today), dayMoney);

        // A new session of the same day goes on from the day's figures.
        app.startWork();
        QVERIFY(!app.clockedOutAt().isValid());
        QCOMPARE(secs(app.stats()->todayWorkDuration), 3599);
        env.tick(10);
        app.finishWork();
        QCOMPARE(env.storedWork(today), 3609);
        QCOMPARE(env.storedFish(today), 120);
        // The new session's 10 seconds are added to the stored amount instead of replacing it.
        QCOMPARE(env.storedEarned(today), tickedMoney(dayMoney, 10));

        // The change of day while idle has no session to settle, and so leaves yesterday's row
        // alone.
        env.clock.set(at(2025, 3, 5, 8, 0));
        app.ensureToday();
        QCOMPARE(env.storedWork(today), 3609);
    }

    // Today's figures from its row; the month's fields from the month's other days.
    void loadFigures_data()
    {
        QTest::addColumn<bool>("todayRow");
        QTest::addColumn<qint64>("todayWork");
        QTest::addColumn<qint64>("monthWork");
        QTest::addColumn<double>("todayEarned");
        QTest::addColumn<double>("monthEarned");
        QTest::newRow("today has a row") << true << 3600LL << 32400LL << 31.56 << 284.04;
        QTest::newRow("no row yet") << false << 0LL << 36000LL << 0.0 << 315.6;
    }

    // The same hour of work is stored either for today or for 2 March. Only the split between
    // today and the other days changes; the month's totals at the end are the same for both rows.
    void loadFigures()
    {
        QFETCH(bool, todayRow);
        QFETCH(qint64, todayWork);
        QFETCH(qint64, monthWork);
        QFETCH(double, todayEarned);
        QFETCH(double, monthEarned);
        Env env;
        // The month's other days: 9 h working, 90 min slacking, 284.04 yuan; plus the
        // day after March and a day of February, which do not count.
        env.saveRow(QDate(2025, 3, 1), 5 * 3600, 3000, 150.0);
        env.saveRow(QDate(2025, 3, 3), 4 * 3600, 2400, 134.04);
        env.saveRow(QDate(2025, 2, 28), 8 * 3600, 0, 99.0);
        if (todayRow)
            env.saveRow(QDate(2025, 3, 4), 3600, 600, 31.56);
        else
            env.saveRow(QDate(2025, 3, 2), 3600, 600, 31.56);
        AppProvider &app = env.start();
        const WorkStatsModel &s = *app.stats();
        QCOMPARE(secs(s.todayWorkDuration), todayWork);
        QCOMPARE(secs(s.todayFishDuration), todayRow ? 600 : 0);
        QCOMPARE(s.todayEarnings, todayEarned);
        QCOMPARE(secs(s.monthlyWorkDuration), monthWork);
        // The other days hold 3000 + 2400 = 5400 seconds, and the 600 of 2 March make it 6000 when
        // today has no row.
        QCOMPARE(secs(s.monthlyFishDuration), todayRow ? 5400 : 6000);
        QCOMPARE(s.monthlyEarnings, monthEarned);
        QCOMPARE(secs(s.realMonthlyWorkDuration()), 36000);
        QCOMPARE(s.realMonthlyEarnings(), 315.6);
    }

    // The month's whole slacking time counts, today's row included or not.
    void fishHoursAtStart_data()
    {
        QTest::addColumn<qint64>("todayFish");
        QTest::addColumn<qint64>("otherFish");
        QTest::addColumn<bool>("unlocked");
        // The limit is 36,000 seconds: 3600 + 32,400 reaches it, while 3599 + 32,400 misses it by
        // one. A value of -1 stands for a day without a row.
        QTest::newRow("10 h with today") << 3600LL << 9 * 3600LL << true;
        QTest::newRow("9:59:59 with today") << 3599LL << 9 * 3600LL << false;
        QTest::newRow("10 h on a day without a row") << -1LL << 10 * 3600LL << true;
        QTest::newRow("today alone 10 h") << 10 * 3600LL << 0LL << true;
    }

    void fishHoursAtStart()
    {
        QFETCH(qint64, todayFish);
        QFETCH(qint64, otherFish);
        QFETCH(bool, unlocked);
        Env env;
        if (todayFish >= 0)
            env.saveRow(QDate(2025, 3, 4), 0, todayFish, 1.0);
        if (otherFish > 0)
            env.saveRow(QDate(2025, 3, 2), 0, otherFish, 1.0);
        env.start();
        QCOMPARE(env.achievements->newlyUnlocked().contains("fish_10h"), unlocked);
        // The ids of all achievements unlocked at the start travel in one event, the first one
        // sent, so the list is searched for this one.
        QCOMPARE(env.analytics.events[0].value("ids").toString().contains("fish_10h"), unlocked);
        // No alert for this one.
        QVERIFY(!env.notes.matching("notifyAchievement(10h").size());
    }

    void weeklyEarnings_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<double>("expected"); // before the session's ten beats
        // The week starts on Monday: 10 + 20 + 5 for 3 to 5 March. For 2 April it is 31 March and
        // 1 April, 10 + 20, as today has no row. Rows dated after today are left out.
        QTest::newRow("Wednesday") << QDate(2025, 3, 5) << 35.0;
        QTest::newRow("across a month start") << QDate(2025, 4, 2) << 30.0;
        QTest::newRow("Monday") << QDate(2025, 3, 3) << 10.0;
    }

    void weeklyEarnings()
    {
        QFETCH(QDate, today);
        QFETCH(double, expected);
        Env env;
        env.saveRow(QDate(2025, 3, 2), 0, 0, 99.0); // the Sunday before
        env.saveRow(QDate(2025, 3, 3), 0, 0, 10.0);
        env.saveRow(QDate(2025, 3, 4), 0, 0, 20.0);
        env.saveRow(QDate(2025, 3, 5), 0, 0, 5.0);
        env.saveRow(QDate(2025, 3, 30), 0, 0, 99.0);
        env.saveRow(QDate(2025, 3, 31), 0, 0, 10.0);
        env.saveRow(QDate(2025, 4, 1), 0, 0, 20.0);
        env.saveRow(QDate(2025, 4, 3), 0, 0, 99.0); // tomorrow
        env.clock.set(QDateTime(today, QTime(9, 0)));
        // Today's stored money is already part of the expected sum, so below it is taken out
        // before the live amount goes in. For the Wednesday: 35 - 5 + 5.0789 = 35.0789.
        const double storedBefore = env.storedEarned(today);
        AppProvider &app = env.start();
        QCOMPARE(app.ledger().weeklyEarnings(), expected);
        app.startWork();
        env.tick(10);
        const double live = tickedMoney(storedBefore, 10);
        QCOMPARE(app.stats()->todayEarnings, live);
        QCOMPARE(app.ledger().weeklyEarnings(), expected - storedBefore + live);
        // After a clock-out the stored row stands for today.
        app.finishWork();
        // The live amount is now in the file. The week must count it from there once, not add a
        // live figure to it.
        QCOMPARE(env.storedEarned(today), live);
        QCOMPARE(app.ledger().weeklyEarnings(), expected - storedBefore + live);
    }

    void streakAtStart_data()
    {
        QTest::addColumn<QString>("lastDate");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("streak");
        // The stored streak is 4. A check-in on the next calendar day makes it 5, one on the same
        // day leaves it at 4, and a skipped day starts again at 1; month ends and leap years must
        // not look like gaps.
        QTest::newRow("end of February") << "2025-02-28" << at(2025, 3, 1, 9) << 5;
        QTest::newRow("end of a leap February") << "2024-02-29" << at(2024, 3, 1, 9) << 5;
        QTest::newRow("end of year") << "2024-12-31" << at(2025, 1, 1, 0, 0, 1) << 5;
        QTest::newRow("end of April") << "2025-04-30" << at(2025, 5, 1, 9) << 5;
        QTest::newRow("skipped 1 March") << "2025-02-28" << at(2025, 3, 2, 9) << 1;
        QTest::newRow("same day") << "2025-03-01" << at(2025, 3, 1, 18) << 4;
    }

    void streakAtStart()
    {
        QFETCH(QString, lastDate);
        QFETCH(QDateTime, now);
        QFETCH(int, streak);
        Env env;
        env.prefs->setString("streak_last_date", lastDate);
        env.prefs->setInt("streak_count", 4);
        // Marked as unlocked already, so these two are not announced again at the start.
        env.prefs->setStringList("achievements_unlocked", {"first_use", "streak_3"});
        env.clock.set(now);
        env.start();
        QCOMPARE(env.achievements->streak(), streak);
        const auto checkin = env.analytics.named("checkin");
        QCOMPARE(checkin.size(), 1);
        QCOMPARE(checkin[0].value("streak"), QVariant(streak));
        QCOMPARE(checkin[0].value("day").toString(),
                 now.date().toString("yyyy-MM-dd") + " 00:00:00.000");
    }

    // A failed loading is shown, stops there and leaves the file alone.
    void loadFailure_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cannot open") << "directory";
        QTest::newRow("duration of the wrong type") << "real duration";
        QTest::newRow("earnings of the wrong type") << "text earnings";
    }

    void loadFailure()
    {
        QFETCH(QString, damage);
        Env env;
        QStringList before;
        if (damage == u"directory") {
            // A directory in the place of the database file cannot be opened as one.
            QVERIFY(QDir().mkpath(env.dbPath()));
        } else {
            // Going through the storage service first creates the file with its tables, so the raw
            // insert below has somewhere to go.
            env.saveRow(QDate(2025, 3, 3), 60, 0, 1.0);
            env.db().saveSession(
                {0, "working", "2025-03-04T08:00:00.000", "2025-03-04", {}, {}, {}, {}, {}});
            // A connection of its own gets past the typed methods of the storage service. SQLite
            // accepts the values below whatever type the column declares.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(env.dbPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.prepare("INSERT INTO daily_record VALUES (?, ?, ?, ?)"));
            q.addBindValue("2025-03-04");
            q.addBindValue(damage == u"real duration" ? QVariant(12.5) : QVariant(60));
            q.addBindValue(0);
            q.addBindValue(damage == u"text earnings" ? QVariant("lots") : QVariant(1.0));
            QVERIFY(q.exec());
            q.finish();
            raw.close();
        }
        // Lists the cells of all three tables as text, to compare the file before and after.
        // database("raw") opens the connection closed above again.
        auto dump = [&] {
            QStringList rows;
            if (damage == u"directory")
                return rows;
            QSqlQuery q(QSqlDatabase::database("raw"));
            for (const char *table : {"config", "daily_record", "session"}) {
                q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.record().count(); ++i)
                        cells << q.value(i).toString();
                    rows << cells.join('|');
                }
            }
            return rows;
        };
        before = dump();
        AppProvider &app = env.start();
        QVERIFY(!app.isLoaded());
        QCOMPARE(app.loadFailure().path, env.dbPath());
        // There are no figures at all after a failed load, so callers have to check the pointer.
        QVERIFY(!app.stats());
        QVERIFY(env.analytics.events.isEmpty()); // the loading stopped before the check-in
        // None of the operations may act on an engine that did not load: a save now would replace
        // rows that could not be read.
        app.startWork();
        app.ensureToday();
        app.saveProgress();
        app.finishWork();
        app.saveConfig(ConfigModel{});
        QCOMPARE(app.status(), WorkStatus::idle);
        QVERIFY(!env.ticker->isActive());
        QCOMPARE(dump(), before);
        // Frees the connection name for the next data row.
        QSqlDatabase::removeDatabase("raw");
    }

    void storedConfigOutOfBounds_data()
    {
        // The text is placed in an SQL VALUES list as it stands, in the order salary, days, hours,
        // start and end.
        QTest::addColumn<QString>("values");
        QTest::addColumn<QList<ConfigIssue>>("issues"); // empty: usable
        using I = ConfigIssue;
        QTest::newRow("within bounds") << "12000.0, 21, 9, '09:00', '18:00'" << QList<I>{};
        QTest::newRow("the bounds themselves")
            << "1000000000.0, 31, 24, '00:00', '23:59'" << QList<I>{};
        QTest::newRow("salary 1e308")
            << "1e308, 22, 8, '09:00', '18:00'" << QList<I>{{I::Salary, "1e+308"}};
        QTest::newRow("negative salary")
            << "-22000.0, 22, 8, '09:00', '18:00'" << QList<I>{{I::Salary, "-22000"}};
        QTest::newRow("zero salary")
            << "0.0, 22, 8, '09:00', '18:00'" << QList<I>{{I::Salary, "0"}};
        // Beyond 32 bits, where a cut value would read as 0; the issue must name the full number.
        QTest::newRow("2^32 working days")
            << "5000.0, 4294967296, 8, '09:00', '18:00'" << QList<I>{{I::WorkDays, "4294967296"}};
        QTest::newRow("no working days")
            << "5000.0, 0, 8, '09:00', '18:00'" << QList<I>{{I::WorkDays, "0"}};
        QTest::newRow("25 working hours")
            << "5000.0, 22, 25, '09:00', '18:00'" << QList<I>{{I::WorkHours, "25"}};
        // Each field that cannot be used gives an issue of its own, in the order of the fields,
        // with the stored text. 24:00 is not a time of day; 23:59 is the last one.
        QTest::newRow("unreadable times")
            << "5000.0, 22, 8, '9h', '24:00'"
            << QList<I>{{I::WorkStartTime, "9h"}, {I::WorkEndTime, "24:00"}};
        QTest::newRow("everything at once") << "0.0, 0, 0, '', ''"
                                            << QList<I>{{I::Salary, "0"},
                                                        {I::WorkDays, "0"},
                                                        {I::WorkHours, "0"},
                                                        {I::WorkStartTime, ""},
                                                        {I::WorkEndTime, ""}};
    }

    // A stored configuration that cannot be used no longer stops the start-up loading: the
    // figures load, the values are named, no session starts until a valid configuration is
    // written, and that save replaces the configuration row alone.
    void storedConfigOutOfBounds()
    {
        QFETCH(QString, values);
        QFETCH(QList<ConfigIssue>, issues);
        Env env;
        env.saveRow(QDate(2025, 3, 4), 3600, 600, 31.56);
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(env.dbPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO config (salary, workDays, workHours, "
                                          "workStartTime, workEndTime) VALUES (%1)")
                               .arg(values)));
        }
        // Done after the block, since Qt warns when a connection is removed while a database or
        // query object still uses it.
        QSqlDatabase::removeDatabase("raw");
        // Expected only for the unusable rows: Qt Test fails a test whose announced message does
        // not come.
        if (!issues.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^The stored configuration cannot be used"));
        AppProvider &app = env.start();
        QVERIFY(app.isLoaded());
        QVERIFY(!app.loadFailure().failed());
        QCOMPARE(app.configIssues(), issues);
        QCOMPARE(app.isConfigUsable(), issues.isEmpty());
        QCOMPARE(secs(app.stats()->todayWorkDuration), 3600);
        app.startWork();
        QCOMPARE(app.isWorking(), issues.isEmpty());
        // Usable rows end here; the rest is about getting out of the unusable state.
        if (issues.isEmpty())
            return;
        QVERIFY(!env.ticker->isActive());
        // The refused start must leave no session row, or the next start would restore a session
        // that never ran.
        QVERIFY(!env.session().status);

        ConfigModel valid;
        valid.salary = 6000.0;
        // One valid save is enough to allow a session again, without a restart. The day's row is
        // read below to show that it was left as it was.
        QVERIFY(app.saveConfig(valid));
        QVERIFY(app.isConfigUsable());
        QCOMPARE(env.db().loadConfig(), valid);
        QCOMPARE(env.storedWork(QDate(2025, 3, 4)), 3600);
        app.startWork();
        QVERIFY(app.isWorking());
    }

    // A ledger that can be read but not written: the figures show, a session runs and is
    // counted in memory, and the file is never written.
    void readOnlyLedger()
    {
        Env env;
        env.saveRow(QDate(2025, 3, 4), 3600, 600, 31.56);
        // Dated the day before, so on a writable file the start would delete this row. Here the
        // file must stay as it is.
        env.db().saveSession(
            {0, "working", "2025-03-04T08:50:00.000+00:00", "2025-03-03", {}, {}, {}, {}, {}});
        // File permissions are checked when a file is opened, so a connection still open from the
        // seeding could go on writing. Both the probe and the named Qt connection have to go
        // before the permissions change.
        env.probe.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("quillo-db:") +
                                     QFileInfo(env.dbPath()).canonicalFilePath());
        QVERIFY(QFile::setPermissions(env.dbPath(), QFile::ReadOwner | QFile::ReadGroup));
        const QByteArray before = hashOf(env.dbPath());

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("is read-only: nothing will be saved$"));
        AppProvider &app = env.start();
        QVERIFY(app.isLoaded());
        QVERIFY(app.isReadOnly());
        QCOMPARE(secs(app.stats()->todayWorkDuration), 3600);
        // Unlike with a ledger of a newer version, a session may start here. The long run of
        // beats, the switch, the pause, the clock-out and the change of day each give the engine
        // an occasion to write.
        app.startWork();
        env.tick(45);
        app.startFishing();
        env.tick(5);
        app.saveProgress();
        app.saveConfig(ConfigModel{});
        app.finishWork();
        env.clock.set(at(2025, 3, 5, 9, 0));
        app.ensureToday();
        QCOMPARE(hashOf(env.dbPath()), before);
        QFile::setPermissions(env.dbPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A ledger of a later version: its figures show, its running session is not resumed,
    // no session starts, and nothing the app does writes to the file.
    void newerLedgerIsNeverWritten()
    {
        Env env;
        env.saveRow(QDate(2025, 3, 4), 3600, 600, 31.56);
        // A session of today with its boot readings, so the date gives no reason to drop it: if
        // the engine stays idle, it is because of the version.
        env.db().saveSession({0,
                              "working",
                              "2025-03-04T08:50:00.000+00:00",
                              "2025-03-04",
                              "boot-1",
                              400'000,
                              {},
                              {},
                              {}});
        env.probe.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("quillo-db:") +
                                     QFileInfo(env.dbPath()).canonicalFilePath());
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(env.dbPath());
            QVERIFY(raw.open());
            // user_version is a number in the SQLite file header that is free for applications to
            // use; the storage reads it as the version of the ledger.
            QVERIFY(QSqlQuery(raw).exec("PRAGMA user_version = 9"));
        }
        QSqlDatabase::removeDatabase("raw");
        // Taken after the version was changed, as that itself rewrites the file.
        const QByteArray before = hashOf(env.dbPath());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("newer version \\(9\\)"));
        AppProvider &app = env.start();
        QVERIFY(app.isLoaded());
        QVERIFY(app.isReadOnly());
        QCOMPARE(app.newerVersion(), 9);
        QVERIFY(app.isIdle());
        QCOMPARE(secs(app.stats()->todayWorkDuration), 3600);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^startWork refused: "));
        app.startWork();
        QVERIFY(app.isIdle());
        QVERIFY(!env.ticker->isActive());
        // Beats without a session must do nothing, even when the ticker is fired by hand.
        env.tick(5);
        app.saveProgress();
        app.saveConfig(ConfigModel{});
        app.finishWork();
        env.clock.set(at(2025, 3, 5, 9, 0));
        app.ensureToday();
        QCOMPARE(hashOf(env.dbPath()), before);
    }

    // A storage failure during a session is logged; the figures go on in memory.
    void storageFailureKeepsFigures()
    {
        Env env;
        AppProvider &app = env.start();
        app.startWork();
        env.tick(10);
        {
            // Drops the table under the running engine from a second connection, so that the next
            // save of the day fails while the engine believes its storage is in order.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "breaker");
            raw.setDatabaseName(env.dbPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("DROP TABLE daily_record"));
            q.finish();
            raw.close();
        }
        QSqlDatabase::removeDatabase("breaker");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^startFishing failed: .*"));
        app.startFishing();
        // The switch takes place although the save before it failed, so the next 5 seconds count
        // as slacking.
        QCOMPARE(app.status(), WorkStatus::slacking);
        env.tick(5);
        app.saveProgress();
        app.finishWork();
        QCOMPARE(app.status(), WorkStatus::idle);
        app.startWork();
        // The clock-out could not store these seconds, so the new session must go on from the
        // figures in memory; reading them from the file would lose the day.
        QCOMPARE(secs(app.stats()->todayWorkDuration), 10);
        QCOMPARE(secs(app.stats()->todayFishDuration), 5);
    }
};

QTEST_GUILESS_MAIN(TestAppProvider)
#include "tst_appprovider.moc"
