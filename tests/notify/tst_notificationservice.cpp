/*
 * Runs NotificationService against a fake notification server on a private D-Bus and checks what
 * reaches that server: texts, replaced ids and close requests, and also when the off-work reminder
 * is due. The bus lasts for the whole run, while init() and cleanup() give each test its own
 * client and server connections. Time comes from a ManualClock, so tests move the clock and call
 * checkOffWorkReminder() instead of waiting. Messages travel through the event loop, so a test
 * waits for the number of recorded calls to grow before it reads one.
 */
#include "core/ManualClock.h"
#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "storage/PreferenceStore.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {
// The user's own zone while these tests run (main() sets it); a test may change it for a while.
constexpr const char *kTestZone = "Asia/Shanghai";

// Changes the zone of the whole process. tzset() makes the C library read TZ again, so the new
// value takes effect at once. cleanup() sets the test zone back, so a test that switches need not
// undo it.
void useSystemZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

const QString kGoalTitle = QStringLiteral("今日目标达成 🎉");
const QString kReminderBody = QStringLiteral("还有 30 分钟下班，今天已经赚了不少");

// A time in Shanghai, the user's zone here, which reminders are timed in.
QDateTime sh(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    // The zone is named outright, so the value does not depend on the TZ in force.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone("Asia/Shanghai"));
}
QDateTime in(const char *zone, int y, int mo, int d, int h, int mi)
{
    // The offset is the zone's own on that date, so Berlin gets UTC+1 in March before the change
    // and UTC+2 in July.
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(zone));
}
} // namespace

// Hears the server's NotificationClosed on the service's connection.
class ClosedListener : public QObject {
    Q_OBJECT
signals:
    void closed(uint id);
public slots:
    // The signal's second number, the reason for closing, is not passed on, as the tests only need
    // the id.
    void onClosed(uint id, uint) { emit closed(id); }
};

class TestNotificationService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void goalAlertText_data();
    void goalAlertText();
    void alertsReplaceTheirOwnKind();
    void dismissedAlertIsNotReplaced();
    void reminderInstant_data();
    void reminderInstant();
    void reminderFiresDaily();
    void reminderOnTheUserClock_data();
    void reminderOnTheUserClock();
    void alertsInTheCurrentLanguage_data();
    void alertsInTheCurrentLanguage();
    void switchedOff();
    void beforeInit();
    void heldConnection();
    void initFailure_data();
    void initFailure();
    void failuresAreLogged_data();
    void failuresAreLogged();
    void requestPermissionsFollowsServer();

private:
    void startService(NotificationService &service);
    // Looks the connection up by name. Copies of a QDBusConnection share one underlying
    // connection, so the service and a ClosedListener receive their signals over the same one.
    QDBusConnection clientBus() const { return QDBusConnection(m_clientName); }

    PrivateBus m_bus;
    QTemporaryDir m_busDir; // where the missing bus addresses point
    QString m_address;
    // Makes the connection names unique, since connecting under a name in use gives back the
    // existing connection.
    int m_round = 0;
    QString m_clientName;
    QString m_serverName;
    // Created in init() and deleted in cleanup(), so its lists of calls and close requests start
    // empty in each test.
    FakeNotificationServer *m_server = nullptr;
};

// A private bus with no activatable services, so nothing but the fake answers as the server.
void TestNotificationService::initTestCase()
{
    QVERIFY(m_busDir.isValid());
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    m_address = m_bus.address();
}

// Every test gets fresh connections, so no late reply of one test reaches the next.
void TestNotificationService::init()
{
    // QTest calls init() for each data row too, so rows are kept apart just as tests are.
    ++m_round;
    m_clientName = QStringLiteral("client%1").arg(m_round);
    m_serverName = QStringLiteral("server%1").arg(m_round);
    QVERIFY(QDBusConnection::connectToBus(m_address, m_clientName).isConnected());
    const QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, m_serverName);
    QVERIFY(serverBus.isConnected());
    // The fake sits on a connection of its own, as a separate program would, so calls, replies and
    // signals really cross the bus.
    m_server = new FakeNotificationServer(this);
    QVERIFY(m_server->start(serverBus));
}

void TestNotificationService::cleanup()
{
    // Runs after a failed test as well, so a zone set by one row does not reach the next.
    useSystemZone(kTestZone);
    // The server goes first, while the connection it is registered on still exists.
    delete m_server;
    m_server = nullptr;
    QDBusConnection::disconnectFromBus(m_clientName);
    QDBusConnection::disconnectFromBus(m_serverName);
}

// Brings a service to the point where the server has answered and alerts go straight out. The spy
// must exist before init(). wait() counts only signals that come after it is called, which fits
// because the server's answer arrives through the event loop.
void TestNotificationService::startService(NotificationService &service)
{
    QSignalSpy finished(&service, &NotificationService::initFinished);
    service.init();
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(service.isInitialized());
}

void TestNotificationService::goalAlertText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("88.5") << 88.5 << "88.50";
    QTest::newRow("zero") << 0.0 << "0.00";
    // 88.125 is exact in binary, so this is a true tie, and it goes up.
    QTest::newRow("exact tie rounds up") << 88.125 << "88.13";
    // The double nearest to 2.675 is about 2.6749999999999998, so the correct result is 2.67 and
    // not 2.68. Rounding that first multiplies by 100 can lose this difference.
    QTest::newRow("2.675 is below the tie") << 2.675 << "2.67";
    QTest::newRow("1.005 is below the tie") << 1.005 << "1.00";
    QTest::newRow("99.995 is above the tie") << 99.995 << "100.00";
    QTest::newRow("five decimals") << 1234.56789 << "1234.57";
}

void TestNotificationService::goalAlertText()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    ManualClock clock;
    NotificationService service(&clock, clientBus());
    startService(service);

    service.notifyGoalAchieved(amount);
    // The alert is a message to another connection and is recorded only once the event loop has
    // run.
    QTRY_COMPARE(m_server->calls.size(), 1);
    const auto &call = m_server->calls.first();
    QCOMPARE(call.summary, kGoalTitle);
    QCOMPARE(call.body, QStringLiteral("今天已赚 ¥") + shown + QStringLiteral("，超额完成任务！"));
}

// Goal alerts and achievements each keep their own id. Alerts are waited for one by one, so the
// indices used in the checks at the end follow the order of sending: goal, achievement, goal,
// achievement, then two goals.
void TestNotificationService::alertsReplaceTheirOwnKind()
{
    ManualClock clock;
    NotificationService service(&clock, clientBus());
    startService(service);

    service.notifyGoalAchieved(100.0);
    QTRY_COMPARE(m_server->calls.size(), 1);
    service.notifyAchievement(QStringLiteral("早起鸟"), QStringLiteral("九点前开工"));
    QTRY_COMPARE(m_server->calls.size(), 2);
    service.notifyGoalAchieved(120.0);
    QTRY_COMPARE(m_server->calls.size(), 3);
    service.notifyAchievement(QStringLiteral("摸鱼达人"), QStringLiteral("摸鱼一小时"));
    QTRY_COMPARE(m_server->calls.size(), 4);
    // Three goal alerts at once: the first goes out, the newest replaces it once its id is known.
    service.notifyGoalAchieved(1.0);
    // This one is overtaken: while the 1.00 alert is on its way, 3.00 takes the place of 2.00.
    // Three requests make two calls, so the total is 4 + 2 = 6.
    service.notifyGoalAchieved(2.0);
    service.notifyGoalAchieved(3.0);
    QTRY_COMPARE(m_server->calls.size(), 6);

    const auto &calls = m_server->calls;
    for (const auto &call : calls) {
        // These are the argument types of Notify in the desktop notification standard. A call with
        // other types would not match a real server's method.
        QCOMPARE(call.signature, QStringLiteral("susssasa{sv}i"));
        QCOMPARE(call.appName, QStringLiteral("Quillo计时器"));
        // -1 leaves it to the server how long the alert is shown.
        QCOMPARE(call.expireTimeout, -1);
    }
    const uint goalId = calls[0].returnedId;
    const uint achievementId = calls[1].returnedId;
    QVERIFY(goalId != achievementId);
    // A replaced id of 0 asks for a new alert.
    QCOMPARE(calls[0].replacesId, 0u);
    QCOMPARE(calls[1].replacesId, 0u);
    QCOMPARE(calls[1].summary, QStringLiteral("早起鸟"));
    QCOMPARE(calls[1].body, QStringLiteral("九点前开工"));
    QCOMPARE(calls[2].replacesId, goalId);
    QCOMPARE(calls[2].summary, kGoalTitle);
    QCOMPARE(calls[3].replacesId, achievementId);
    QCOMPARE(calls[3].summary, QStringLiteral("摸鱼达人"));
    // A server answers a replacing call with the id that was replaced, so the id from the first
    // goal alert is still right for the last two.
    QCOMPARE(calls[4].replacesId, goalId);
    QVERIFY(calls[4].body.contains(QStringLiteral("¥1.00")));
    QCOMPARE(calls[5].replacesId, goalId);
    QVERIFY(calls[5].body.contains(QStringLiteral("¥3.00")));
}

// Once the user has dismissed an alert its id is gone; the next one starts afresh.
void TestNotificationService::dismissedAlertIsNotReplaced()
{
    ManualClock clock;
    NotificationService service(&clock, clientBus());
    startService(service);
    ClosedListener listener;
    // Must be made on the service's own connection, because the check below relies on both
    // receiving signals in the same order.
    QVERIFY(clientBus().connect(QStringLiteral("org.freedesktop.Notifications"),
                                QStringLiteral("/org/freedesktop/Notifications"),
                                QStringLiteral("org.freedesktop.Notifications"),
                                QStringLiteral("NotificationClosed"), &listener,
                                SLOT(onClosed(uint, uint))));

    service.notifyGoalAchieved(100.0);
    QTRY_COMPARE(m_server->calls.size(), 1);
    QSignalSpy closed(&listener, &ClosedListener::closed);
    m_server->dismiss(m_server->calls[0].returnedId);
    // Signals arrive in order: once the listener hears this one, the service has heard the first.
    m_server->dismiss(0);
    // 0 is not a valid alert id, so a signal carrying it can only be the marker sent above.
    QTRY_VERIFY(closed.contains(QVariantList{0u}));

    service.notifyGoalAchieved(120.0);
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[1].replacesId, 0u);
}

void TestNotificationService::reminderInstant_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QDateTime>("expected"); // invalid: no reminder

    const QByteArray shanghai = "Asia/Shanghai";
    const QDateTime morning = sh(2025, 3, 4, 9, 0);
    // The reminder comes 30 minutes before the end of work: 18:00 gives 17:30, which is still
    // ahead at 09:00.
    QTest::newRow("18:00") << shanghai << morning << "18:00" << sh(2025, 3, 4, 17, 30);
    QTest::newRow("09:15") << shanghai << sh(2025, 3, 4, 6, 0) << "09:15" << sh(2025, 3, 4, 8, 45);
    // 08:45 has passed at 09:00, so the reminder moves to the next day.
    QTest::newRow("09:15 after 08:45") << shanghai << morning << "09:15" << sh(2025, 3, 5, 8, 45);
    QTest::newRow("00:40") << shanghai << sh(2025, 3, 4, 0, 0) << "00:40" << sh(2025, 3, 4, 0, 10);
    // 00:30 less 30 minutes is midnight, which still belongs to the same day; at 09:00 it has
    // passed, so the 5th is next. In the row below, 00:10 would lead back into the previous day
    // and gives no reminder.
    QTest::newRow("00:30") << shanghai << morning << "00:30" << sh(2025, 3, 5, 0, 0);
    QTest::newRow("00:10") << shanghai << morning << "00:10" << QDateTime();
    // From here to the minute 60 row, the text is not hours, colon and minutes between 00:00 and
    // 23:59. Such input gives no reminder, not a corrected time.
    QTest::newRow("no colon") << shanghai << morning << "1800" << QDateTime();
    QTest::newRow("seconds") << shanghai << morning << "18:00:00" << QDateTime();
    QTest::newRow("letters") << shanghai << morning << "ab:cd" << QDateTime();
    QTest::newRow("empty") << shanghai << morning << "" << QDateTime();
    QTest::newRow("signed") << shanghai << morning << "18:-5" << QDateTime();
    QTest::newRow("hour 24") << shanghai << morning << "24:00" << QDateTime();
    QTest::newRow("minute 60") << shanghai << morning << "18:60" << QDateTime();
    QTest::newRow("past it") << shanghai << sh(2025, 3, 4, 17, 45) << "18:00"
                             << sh(2025, 3, 5, 17, 30);
    // The limit is inclusive: at 17:30:00.000 today's reminder is still the next one, and a
    // millisecond later it is tomorrow's.
    QTest::newRow("exactly at it")
        << shanghai << sh(2025, 3, 4, 17, 30) << "18:00" << sh(2025, 3, 4, 17, 30);
    QTest::newRow("1 ms past it") << shanghai << sh(2025, 3, 4, 17, 30, 0, 1) << "18:00"
                                  << sh(2025, 3, 5, 17, 30);
    // The machine's own zone plays no part; Shanghai's date does.
    QTest::newRow("Berlin clock") << shanghai << in("Europe/Berlin", 2025, 3, 4, 9, 0) << "18:00"
                                  << sh(2025, 3, 4, 17, 30);
    // 10:00 UTC is 18:00 in Shanghai, already past 17:30 there.
    QTest::newRow("UTC clock past it")
        << shanghai << in("UTC", 2025, 3, 4, 10, 0) << "18:00" << sh(2025, 3, 5, 17, 30);
    // 20:00 in New York on the 4th is 01:00 UTC and 09:00 in Shanghai on the 5th, so the reminder
    // falls on the 5th, which is today by Shanghai's date.
    QTest::newRow("New York evening") << shanghai << in("America/New_York", 2025, 3, 4, 20, 0)
                                      << "18:00" << sh(2025, 3, 5, 17, 30);
    // The id names no zone, yet the service must still work at eight hours ahead of UTC: 01:00 UTC
    // counts as 09:00, before 17:30.
    QTest::newRow("no zone data") << QByteArray("Nowhere/Atlantis") << in("UTC", 2025, 3, 4, 1, 0)
                                  << "18:00" << sh(2025, 3, 4, 17, 30);
}

void TestNotificationService::reminderInstant()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, endTime);
    QFETCH(QDateTime, expected);
    ManualClock clock(now);
    NotificationService service(&clock, clientBus());
    // Set before anything is scheduled, since the zone decides both the date and the time of the
    // reminder.
    service.setTimeZoneId(zone);
    startService(service);
    // Shanghai has no daylight saving, so one offset fits all rows.
    QCOMPARE(service.timeZone().offsetFromUtc(now), 8 * 3600);

    // The message is expected only where a reminder results; announcing it for the other rows
    // would make them fail. Hours and minutes are written without padding, so 08:45 is logged as
    // 8:45 and 00:00 as 0:0.
    if (expected.isValid()) {
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(QStringLiteral("Off-work reminder scheduled at %1:%2")
                                            .arg(expected.time().hour())
                                            .arg(expected.time().minute())));
    }
    service.scheduleOffWorkReminder(endTime);
    const auto next = service.nextReminder();
    QCOMPARE(next.has_value(), expected.isValid());
    if (next) {
        // QDateTime compares instants, and the same instant in another zone would pass. The offset
        // and the clock time are therefore checked as well.
        QCOMPARE(*next, expected);
        QCOMPARE(next->offsetFromUtc(), 8 * 3600);
        QCOMPARE(next->time(), expected.time());
    }
}

// Takes one service through several days: a second early, on time, asked twice, a minute late, an
// hour late, and then rescheduled. nextReminder() shows at each step whether the reminder fired or
// moved on.
void TestNotificationService::reminderFiresDaily()
{
    ManualClock clock(sh(2025, 3, 4, 17, 0));
    NotificationService service(&clock, clientBus());
    startService(service);
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QCOMPARE(service.nextReminder(), sh(2025, 3, 4, 17, 30));

    clock.set(sh(2025, 3, 4, 17, 29, 59));
    service.checkOffWorkReminder();
    // One second early nothing is due, so today's reminder stays armed.
    QCOMPARE(service.nextReminder(), sh(2025, 3, 4, 17, 30));

    clock.set(sh(2025, 3, 4, 17, 30));
    service.checkOffWorkReminder();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].summary, QStringLiteral("Quillo计时器"));
    QCOMPARE(m_server->calls[0].body, kReminderBody);
    QCOMPARE(m_server->calls[0].replacesId, 0u);
    // Showing the reminder moves it on by a day, so the second check at the same instant finds
    // nothing due.
    QCOMPARE(service.nextReminder(), sh(2025, 3, 5, 17, 30));
    service.checkOffWorkReminder(); // same instant again: already shown
    QCOMPARE(service.nextReminder(), sh(2025, 3, 5, 17, 30));

    // The next day's reminder takes the place of yesterday's if that is still open.
    clock.set(sh(2025, 3, 5, 17, 31));
    service.checkOffWorkReminder();
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[1].replacesId, m_server->calls[0].returnedId);
    QCOMPARE(service.nextReminder(), sh(2025, 3, 6, 17, 30));

    // Woken after the end of the day: too late to remind, tomorrow's stays armed.
    clock.set(sh(2025, 3, 6, 18, 30));
    service.checkOffWorkReminder();
    QCOMPARE(service.nextReminder(), sh(2025, 3, 7, 17, 30));

    // A new end time replaces the reminder; one that gives none removes it.
    service.scheduleOffWorkReminder(QStringLiteral("20:00"));
    // The clock still stands at 18:30 on the 6th, so 19:30 of the same day is ahead, and the
    // reminder armed for the 7th gives way to it.
    QCOMPARE(service.nextReminder(), sh(2025, 3, 6, 19, 30));
    service.scheduleOffWorkReminder(QStringLiteral("00:10"));
    QCOMPARE(service.nextReminder(), std::nullopt);

    // Calls on one connection arrive in order. With this alert as the third call, no reminder can
    // have gone out at 18:30.
    service.notifyAchievement(QStringLiteral("last"), QString());
    QTRY_COMPARE(m_server->calls.size(), 3);
    QCOMPARE(m_server->calls[2].summary, QStringLiteral("last"));
}

void TestNotificationService::reminderOnTheUserClock_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("due");   // end of work 18:00
    QTest::addColumn<QDateTime>("after"); // the next one, once due has fired

    const char *berlin = "Europe/Berlin";
    // No zone id is given to the service in these rows, so the TZ value decides.
    QTest::newRow("Berlin, winter")
        << QByteArray(berlin) << in(berlin, 2025, 3, 4, 9, 0) << in(berlin, 2025, 3, 4, 17, 30)
        << in(berlin, 2025, 3, 5, 17, 30);
    QTest::newRow("Berlin, summer")
        << QByteArray(berlin) << in(berlin, 2025, 7, 1, 9, 0) << in(berlin, 2025, 7, 1, 17, 30)
        << in(berlin, 2025, 7, 2, 17, 30);
    // The clocks go forward in the night: the next reminder is 23 hours later, still at 17:30.
    QTest::newRow("Berlin, into daylight saving")
        << QByteArray(berlin) << in(berlin, 2025, 3, 29, 12, 0) << in(berlin, 2025, 3, 29, 17, 30)
        << in(berlin, 2025, 3, 30, 17, 30);
    // At 20:00 that day's 17:30 is over, so the first reminder is already the next day's.
    QTest::newRow("New York, evening")
        << QByteArray("America/New_York") << in("America/New_York", 2025, 3, 4, 20, 0)
        << in("America/New_York", 2025, 3, 5, 17, 30) << in("America/New_York", 2025, 3, 6, 17, 30);
    // Berlin's rules without a zone database.
    QTest::newRow("POSIX rules") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3")
                                 << in(berlin, 2025, 7, 1, 9, 0) << in(berlin, 2025, 7, 1, 17, 30)
                                 << in(berlin, 2025, 7, 2, 17, 30);
}

// The reminder follows the user's own clock, daylight saving included.
void TestNotificationService::reminderOnTheUserClock()
{
    QFETCH(QByteArray, tz);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, due);
    QFETCH(QDateTime, after);
    // Done before the service is built, so it starts out under this row's zone.
    useSystemZone(tz);
    ManualClock clock(now);
    NotificationService service(&clock, clientBus());
    startService(service);

    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QVERIFY(service.nextReminder());
    // The instant is compared in UTC because the service may express it in a different zone object
    // than the table does, as with the POSIX rules. The clock time is then checked on its own.
    QCOMPARE(service.nextReminder()->toUTC(), due.toUTC());
    QCOMPARE(service.nextReminder()->time(), QTime(17, 30));

    clock.set(due);
    service.checkOffWorkReminder();
    QTRY_COMPARE(m_server->calls.size(), 1);
    // Adding 24 hours to the instant would fail in the row into daylight saving: 17:30 on 29 March
    // is 16:30 UTC, and 16:30 UTC a day later is 18:30 in Berlin.
    QCOMPARE(service.nextReminder()->toUTC(), after.toUTC());
    QCOMPARE(service.nextReminder()->time(), QTime(17, 30));
}

void TestNotificationService::alertsInTheCurrentLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("reminder"); // title, body
    QTest::addColumn<QStringList>("goal");
    QTest::addColumn<QString>("otherGoalBody"); // after switching to the other language

    QTest::newRow("en") << "en"
                        << QStringList{QStringLiteral("Quillo Timer"),
                                       QStringLiteral("30 minutes to the end of work, and today "
                                                      "has already paid off")}
                        << QStringList{QStringLiteral("Today's goal reached 🎉"),
                                       QStringLiteral("Earned ¥88.50 today, goal exceeded!")}
                        << QStringLiteral("今天已赚 ¥1.00，超额完成任务！");
    // Chinese is word for word what it always was.
    QTest::newRow("zh") << "zh" << QStringList{QStringLiteral("Quillo计时器"), kReminderBody}
                        << QStringList{kGoalTitle,
                                       QStringLiteral("今天已赚 ¥88.50，超额完成任务！")}
                        << QStringLiteral("Earned ¥1.00 today, goal exceeded!");
}

// Each alert takes its words from the language current when it goes out.
void TestNotificationService::alertsInTheCurrentLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, reminder);
    QFETCH(QStringList, goal);
    QFETCH(QString, otherGoalBody);
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    // The preferences file is new and empty, so the language passed as the system's name is the
    // one that counts.
    LocaleProvider locale(&prefs, language);
    ManualClock clock(sh(2025, 3, 4, 17, 0));
    NotificationService service(&clock, clientBus());
    // A service given no locale writes Chinese, as the tests that skip this call expect.
    service.setLocale(&locale);
    startService(service);

    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    clock.set(sh(2025, 3, 4, 17, 30));
    service.checkOffWorkReminder();
    QTRY_COMPARE(m_server->calls.size(), 1);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{m_server->calls[0].summary, m_server->calls[0].body}), reminder);
    // The app's name the server shows beside it is in the same language.
    QCOMPARE(m_server->calls[0].appName, reminder.first());

    service.notifyGoalAchieved(88.5);
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE((QStringList{m_server->calls[1].summary, m_server->calls[1].body}), goal);

    // Only the provider is switched; the service is not told. It has to look up the words again
    // for the next alert.
    locale.setLocale(language == u"en" ? QStringLiteral("zh") : QStringLiteral("en"));
    service.notifyGoalAchieved(1.0);
    QTRY_COMPARE(m_server->calls.size(), 3);
    QCOMPARE(m_server->calls[2].body, otherGoalBody);
}

void TestNotificationService::switchedOff()
{
    ManualClock clock(sh(2025, 3, 4, 9, 0));
    NotificationService service(&clock, clientBus());
    startService(service);
    service.notifyGoalAchieved(50.0);
    service.notifyAchievement(QStringLiteral("A"), QStringLiteral("a"));
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    // Two calls, not three: scheduling arms the reminder but sends nothing.
    QTRY_COMPARE(m_server->calls.size(), 2);

    // Shown alerts are closed, the reminder is dropped, and nothing new goes out.
    service.setEnabled(false);
    QVERIFY(!service.isEnabled());
    QCOMPARE(service.nextReminder(), std::nullopt);
    QTRY_COMPARE(m_server->closeRequests.size(), 2);
    // Compared as sets, because the order in which the two alerts are closed does not matter.
    QCOMPARE(QSet<uint>(m_server->closeRequests.begin(), m_server->closeRequests.end()),
             (QSet<uint>{m_server->calls[0].returnedId, m_server->calls[1].returnedId}));
    // None of this may go out, not even when the clock reaches 17:30. The proof follows below,
    // where the next call to arrive is C.
    service.notifyGoalAchieved(60.0);
    service.notifyAchievement(QStringLiteral("B"), QStringLiteral("b"));
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QCOMPARE(service.nextReminder(), std::nullopt);
    clock.set(sh(2025, 3, 4, 17, 30));
    service.checkOffWorkReminder();

    // On again: alerts work, ids start afresh, and no reminder exists until one is scheduled.
    service.setEnabled(true);
    QCOMPARE(service.nextReminder(), std::nullopt);
    service.notifyAchievement(QStringLiteral("C"), QStringLiteral("c"));
    QTRY_COMPARE(m_server->calls.size(), 3);
    QCOMPARE(m_server->calls[2].summary, QStringLiteral("C"));
    QCOMPARE(m_server->calls[2].replacesId, 0u);

    // Switched off while an alert is on its way: it is closed as soon as it has an id.
    service.notifyGoalAchieved(70.0);
    // The event loop has not run since the alert was sent, so its id is not known yet and cannot
    // be closed at this point.
    service.setEnabled(false);
    QTRY_COMPARE(m_server->calls.size(), 4);
    // Two requests from the first switch-off, one for C and one for the alert that was on its way
    // make four.
    QTRY_COMPARE(m_server->closeRequests.size(), 4);
    QVERIFY(m_server->closeRequests.contains(m_server->calls[3].returnedId));
}

void TestNotificationService::beforeInit()
{
    ManualClock clock(sh(2025, 3, 4, 9, 0));
    NotificationService service(&clock, clientBus());
    // Before init() alerts are dropped, not kept, and no reminder is armed. The first call checked
    // below must therefore show ¥2.00 and not ¥1.00.
    QVERIFY(!service.requestPermissions());
    service.notifyGoalAchieved(1.0);
    service.notifyAchievement(QStringLiteral("A"), QStringLiteral("a"));
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QCOMPARE(service.nextReminder(), std::nullopt);
    // Switching off and on without a connection must leave the later init() unaffected.
    service.setEnabled(false);
    service.setEnabled(true);

    // While the server has not answered yet, alerts and the reminder wait for it: start-up
    // unlocks its achievements in that window. Only the newest alert of a kind is kept.
    QSignalSpy finished(&service, &NotificationService::initFinished);
    service.init();
    QVERIFY(!service.isInitialized());
    service.notifyGoalAchieved(2.0);
    service.notifyAchievement(QStringLiteral("older"), QString());
    service.notifyAchievement(QStringLiteral("first_use"), QStringLiteral("welcome"));
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QCOMPARE(m_server->calls.size(), 0);
    QVERIFY(finished.wait());
    QVERIFY(service.isInitialized());
    QVERIFY(service.requestPermissions());
    // Scheduled while the server had not answered and armed by its answer. It is 09:00, so today's
    // 17:30 is next.
    QCOMPARE(service.nextReminder(), sh(2025, 3, 4, 17, 30));
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[0].body, QStringLiteral("今天已赚 ¥2.00，超额完成任务！"));
    QCOMPARE(m_server->calls[1].summary, QStringLiteral("first_use"));

    // As the third call must be this one, the replaced alert named older was not sent afterwards
    // either.
    service.notifyAchievement(QStringLiteral("later"), QString());
    QTRY_COMPARE(m_server->calls.size(), 3);
    QCOMPARE(m_server->calls[2].summary, QStringLiteral("later"));
}

// Held (the app's start-up, until its first frame): init() touches no bus, and a reminder
// scheduled meanwhile is armed once the connection is released and the server answers.
void TestNotificationService::heldConnection()
{
    const QString noBus = QStringLiteral("heldnobus%1").arg(m_round);
    const QDBusConnection missing = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + m_busDir.filePath(QStringLiteral("missing")), noBus);
    ManualClock clock(sh(2025, 3, 4, 9, 0));
    {
        // Without a bus an unheld init() fails at once; held, nothing happens yet.
        NotificationService service(&clock, missing);
        QSignalSpy finished(&service, &NotificationService::initFinished);
        // Has to come before init(), which otherwise starts connecting at once.
        service.holdConnection();
        service.init();
        QCOMPARE(finished.size(), 0);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^NotificationService init failed")));
        service.releaseConnection();
        // The release carries out the init() that was held back. With no bus it fails inside the
        // call, so the signal is already there and needs no waiting.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
    }
    // Comes after the block, when the service that used this connection is gone.
    QDBusConnection::disconnectFromBus(noBus);

    NotificationService service(&clock, clientBus());
    QSignalSpy finished(&service, &NotificationService::initFinished);
    service.holdConnection();
    service.init();
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    service.notifyAchievement(QStringLiteral("first_use"), QString());
    QCOMPARE(service.nextReminder(), std::nullopt);
    service.releaseConnection();
    QVERIFY(finished.wait());
    QVERIFY(service.isInitialized());
    QCOMPARE(service.nextReminder(), sh(2025, 3, 4, 17, 30));
    QTRY_COMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].summary, QStringLiteral("first_use"));

    // Switched off while waiting: what waited is dropped.
    NotificationService off(&clock, clientBus());
    // This second service shares the connection and the fake server with the first, so the count
    // of calls goes on from 1.
    QSignalSpy offFinished(&off, &NotificationService::initFinished);
    off.holdConnection();
    off.init();
    off.notifyAchievement(QStringLiteral("dropped"), QString());
    off.setEnabled(false);
    // Switching on again does not bring back what was dropped, but the held init() still goes
    // ahead on release.
    off.setEnabled(true);
    off.releaseConnection();
    QVERIFY(offFinished.wait());
    QVERIFY(off.isInitialized());
    QCOMPARE(off.nextReminder(), std::nullopt);
    // Calls on one connection arrive in order, so the next alert shows nothing came before it.
    off.notifyAchievement(QStringLiteral("marker"), QString());
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[1].summary, QStringLiteral("marker"));
}

void TestNotificationService::initFailure_data()
{
    QTest::addColumn<bool>("busUp");
    QTest::newRow("no server on the bus") << true;
    QTest::newRow("no bus") << false;
}

void TestNotificationService::initFailure()
{
    QFETCH(bool, busUp);
    // Both rows are without a server: in one the bus is up but nobody answers on it, in the other
    // there is no bus at all.
    m_server->stop();
    const QString noBus = QStringLiteral("nobus%1").arg(m_round);
    // Connecting to a socket path that does not exist still returns an object; it just reports
    // that it is not connected.
    const QDBusConnection bus =
        busUp ? clientBus()
              : QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                  m_busDir.filePath(QStringLiteral("missing")),
                                              noBus);
    QCOMPARE(bus.isConnected(), busUp);

    ManualClock clock;
    NotificationService service(&clock, bus);
    QSignalSpy finished(&service, &NotificationService::initFinished);
    // Registered before init(), which can log within the call. The pattern asks for some reason
    // after the colon but leaves its wording open.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^NotificationService init failed: \\S+")));
    service.init();
    // Polls the count because without a bus the signal has come during init() already, and wait()
    // would look for another one.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!service.isInitialized());
    QVERIFY(!service.requestPermissions());
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    QCOMPARE(service.nextReminder(), std::nullopt);
    // These calls only have to return, as there is no server to receive anything.
    service.notifyGoalAchieved(1.0);
    service.setEnabled(false);
    // Closes only the connection opened here; the client connection is left to cleanup().
    if (!busUp)
        QDBusConnection::disconnectFromBus(noBus);
}

void TestNotificationService::failuresAreLogged_data()
{
    QTest::addColumn<QString>("operation");
    // The name is also the start of the expected warning. A reminder is sent from
    // checkOffWorkReminder() but logged under scheduleOffWorkReminder, the call that asked for it.
    QTest::newRow("goal") << "notifyGoalAchieved";
    QTest::newRow("achievement") << "notifyAchievement";
    QTest::newRow("reminder") << "scheduleOffWorkReminder";
}

// A refused alert is logged, and the next one of its kind starts afresh.
void TestNotificationService::failuresAreLogged()
{
    QFETCH(QString, operation);
    ManualClock clock(sh(2025, 3, 4, 17, 0));
    NotificationService service(&clock, clientBus());
    startService(service);
    service.scheduleOffWorkReminder(QStringLiteral("18:00"));
    // Causes one alert of the row's kind. For the reminder it moves the clock to the next due
    // time, so a second run fires on the following day.
    const auto trigger = [&] {
        if (operation == QLatin1String("notifyGoalAchieved")) {
            service.notifyGoalAchieved(10.0);
        } else if (operation == QLatin1String("notifyAchievement")) {
            service.notifyAchievement(QStringLiteral("A"), QStringLiteral("a"));
        } else {
            // Holds a value here because the reminder was scheduled above and is armed again each
            // time it fires.
            clock.set(*service.nextReminder());
            service.checkOffWorkReminder();
        }
    };

    m_server->failNotifyWith = QStringLiteral("org.example.Error.Broken");
    QTest::ignoreMessage(
        QtWarningMsg,
        qPrintable(operation + QStringLiteral(" failed: org.example.Error.Broken: refused by "
                                              "the test")));
    trigger();
    // The fake records a refused call too, so the refusal counts as the first call.
    QTRY_COMPARE(m_server->calls.size(), 1);
    m_server->failNotifyWith.clear();
    trigger();
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[1].replacesId, 0u);
    QVERIFY(m_server->calls[1].returnedId != 0);
}

// Follows a server that leaves the bus and comes back while the service runs. The service hears of
// both over the bus, so the two later checks wait for the answer to change.
void TestNotificationService::requestPermissionsFollowsServer()
{
    ManualClock clock;
    NotificationService service(&clock, clientBus());
    startService(service);
    QVERIFY(service.requestPermissions());
    m_server->stop();
    QTRY_VERIFY(!service.requestPermissions());
    // Finds the connection from init() by its name; stopping the server did not close it.
    QVERIFY(m_server->start(QDBusConnection(m_serverName)));
    QTRY_VERIFY(service.requestPermissions());
}

// Written out in place of a QTest main macro so that the zone is set before the application object
// and any time value exist. The application supplies the event loop that D-Bus messages need.
int main(int argc, char **argv)
{
    useSystemZone(kTestZone);
    QCoreApplication app(argc, argv);
    TestNotificationService test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notificationservice.moc"
