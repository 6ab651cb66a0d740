// The alarm screen's reminders, from the stored switches and days and the engine's
// configuration and status to the notification server on a private bus.
#include "notify/NotificationService.h"
#include "session/ClockReminders.h"
#include "support/EngineFixture.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

namespace {
// The user's zone here; reminders are timed in it, and the engine's days are its days.
constexpr const char *kTestZone = "Asia/Shanghai";

// 2025-03-04 is a Tuesday.
QDateTime at(int day, int h, int mi, int s = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(h, mi, s), QTimeZone(kTestZone));
}

// "135": Monday, Wednesday and Friday.
QList<int> daysOf(const QString &digits)
{
    QList<int> days;
    for (const QChar digit : digits)
        days.append(digit.digitValue());
    return days;
}
} // namespace

class TestClockReminders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ringsOnlyWhenWanted_data();
    void ringsOnlyWhenWanted();
    void wokenLate_data();
    void wokenLate();
    void rearmsOnChanges();
    void inTheCurrentLanguage_data();
    void inTheCurrentLanguage();

private:
    // The engine at now with these stored reminders, its alerts on the private bus, and the
    // reminders built on it as the root builds them.
    bool start(const QDateTime &now, bool clockIn, bool clockOut, const QString &days = "12345",
               const QString &language = QStringLiteral("en"));
    // An alert of the test's own on the service's connection: the server hears it after
    // everything the service sent before.
    void sendMarker();
    [[nodiscard]] static ClockReminders::Kind kindOf(const QString &name)
    {
        return name == u"in" ? ClockReminders::ClockIn : ClockReminders::ClockOut;
    }

    PrivateBus m_bus;
    int m_round = 0;
    QString m_clientName;
    QString m_serverName;
    FakeNotificationServer *m_server = nullptr;
    std::unique_ptr<EngineFixture> m_f;
    std::unique_ptr<NotificationService> m_service;
    std::unique_ptr<ClockReminders> m_reminders;
};

void TestClockReminders::initTestCase()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
}

// Every test gets fresh connections, so no late reply of one test reaches the next.
void TestClockReminders::init()
{
    ++m_round;
    m_clientName = QStringLiteral("client%1").arg(m_round);
    m_serverName = QStringLiteral("server%1").arg(m_round);
    QVERIFY(QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected());
    const QDBusConnection serverBus = QDBusConnection::connectToBus(m_bus.address(), m_serverName);
    QVERIFY(serverBus.isConnected());
    m_server = new FakeNotificationServer(this);
    QVERIFY(m_server->start(serverBus));
}

void TestClockReminders::cleanup()
{
    m_reminders.reset();
    m_f.reset();
    m_service.reset();
    delete m_server;
    m_server = nullptr;
    QDBusConnection::disconnectFromBus(m_clientName);
    QDBusConnection::disconnectFromBus(m_serverName);
}

bool TestClockReminders::start(const QDateTime &now, bool clockIn, bool clockOut,
                               const QString &days, const QString &language)
{
    m_f = std::make_unique<EngineFixture>();
    m_f->clock.set(now);
    m_service = std::make_unique<NotificationService>(&m_f->clock, QDBusConnection(m_clientName));
    QSignalSpy ready(m_service.get(), &NotificationService::initFinished);
    m_service->init();
    if (!ready.wait() || !m_service->isInitialized())
        return false;
    m_f->notifications = m_service.get();
    m_f->prefs->setBool(QStringLiteral("clock_in_reminder"), clockIn);
    m_f->prefs->setBool(QStringLiteral("clock_out_reminder"), clockOut);
    QStringList stored;
    for (const int day : daysOf(days))
        stored.append(QString::number(day));
    m_f->prefs->setStringList(QStringLiteral("reminder_days"), stored);
    m_f->start(language);
    m_service->setLocale(m_f->locale.get());
    m_reminders = std::make_unique<ClockReminders>(
        ClockReminders::Deps{&m_f->clock, m_f->app.get(), m_f->settings.get(), m_service.get()});
    return m_f->app->isLoaded();
}

void TestClockReminders::sendMarker()
{
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    QDBusMessage notify = QDBusMessage::createMethodCall(
        name, QStringLiteral("/org/freedesktop/Notifications"), name, QStringLiteral("Notify"));
    notify << QStringLiteral("test") << quint32(0) << QString() << QStringLiteral("marker")
           << QString() << QStringList() << QVariantMap() << qint32(-1);
    QDBusConnection(m_clientName).asyncCall(notify);
}

void TestClockReminders::ringsOnlyWhenWanted_data()
{
    QTest::addColumn<QString>("kind"); // "in" or "out"; the other reminder is off
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QString>("before");  // what the user did at now: "", work, slack, workedOut
    QTest::addColumn<QDateTime>("armed"); // the next instant at now; invalid: none
    QTest::addColumn<QDateTime>("checkAt");
    QTest::addColumn<bool>("rings");

    // Work from 09:00 to 18:00 (the default configuration), Monday to Friday.
    const QString week = QStringLiteral("12345");
    const QDateTime none;
    QTest::newRow("clock-in on a work day")
        << "in" << at(4, 8, 0) << week << true << "" << at(4, 8, 55) << at(4, 8, 55) << true;
    QTest::newRow("clock-in: Saturday is a day off")
        << "in" << at(8, 8, 0) << week << true << "" << at(10, 8, 55) << at(8, 8, 55) << false;
    QTest::newRow("clock-in on the one chosen Saturday")
        << "in" << at(4, 8, 0) << "6" << true << "" << at(8, 8, 55) << at(8, 8, 55) << true;
    QTest::newRow("clock-in: no day chosen")
        << "in" << at(4, 8, 0) << "" << true << "" << none << at(4, 8, 55) << false;
    QTest::newRow("clock-in: past it today")
        << "in" << at(4, 8, 56) << week << true << "" << at(5, 8, 55) << at(5, 8, 55) << true;
    QTest::newRow("clock-in: Friday evening to Monday")
        << "in" << at(7, 19, 0) << week << true << "" << at(10, 8, 55) << at(10, 8, 55) << true;
    QTest::newRow("clock-in: notifications off")
        << "in" << at(4, 8, 0) << week << false << "" << none << at(4, 8, 55) << false;
    QTest::newRow("clock-in: already working")
        << "in" << at(4, 8, 0) << week << true << "work" << at(4, 8, 55) << at(4, 8, 55) << false;
    QTest::newRow("clock-in: already slacking")
        << "in" << at(4, 8, 0) << week << true << "slack" << at(4, 8, 55) << at(4, 8, 55) << false;
    QTest::newRow("clock-in: worked and clocked out")
        << "in" << at(4, 8, 0) << week << true << "workedOut" << at(4, 8, 55) << at(4, 8, 55)
        << false;
    QTest::newRow("clock-out while working")
        << "out" << at(4, 9, 0) << week << true << "work" << at(4, 18, 0) << at(4, 18, 0) << true;
    QTest::newRow("clock-out while slacking")
        << "out" << at(4, 9, 0) << week << true << "slack" << at(4, 18, 0) << at(4, 18, 0) << true;
    QTest::newRow("clock-out: already clocked out")
        << "out" << at(4, 9, 0) << week << true << "workedOut" << at(4, 18, 0) << at(4, 18, 0)
        << false;
    QTest::newRow("clock-out: never clocked in")
        << "out" << at(4, 9, 0) << week << true << "" << at(4, 18, 0) << at(4, 18, 0) << false;
    QTest::newRow("clock-out: working on a Saturday")
        << "out" << at(8, 9, 0) << week << true << "work" << at(10, 18, 0) << at(8, 18, 0) << false;
    QTest::newRow("clock-out: notifications off")
        << "out" << at(4, 9, 0) << week << false << "work" << none << at(4, 18, 0) << false;
}

void TestClockReminders::ringsOnlyWhenWanted()
{
    QFETCH(QString, kind);
    QFETCH(QDateTime, now);
    QFETCH(QString, days);
    QFETCH(bool, notifications);
    QFETCH(QString, before);
    QFETCH(QDateTime, armed);
    QFETCH(QDateTime, checkAt);
    QFETCH(bool, rings);
    QVERIFY(start(now, kind == u"in", kind == u"out", days));
    AppProvider &app = *m_f->app;
    if (!before.isEmpty())
        app.startWork();
    if (before == u"slack")
        app.startFishing();
    if (before == u"workedOut") {
        m_f->clock.advance(20);
        app.finishWork();
    }
    m_f->settings->setNotificationsEnabled(notifications);
    QCOMPARE(m_reminders->next(kindOf(kind)),
             armed.isValid() ? std::optional(armed) : std::nullopt);
    const ClockReminders::Kind other =
        kind == u"in" ? ClockReminders::ClockOut : ClockReminders::ClockIn;
    QCOMPARE(m_reminders->next(other), std::nullopt);

    // A step before the instant: nothing yet, nothing moves.
    m_f->clock.set(checkAt.addSecs(-1));
    m_reminders->check();
    QCOMPARE(m_reminders->next(kindOf(kind)),
             armed.isValid() ? std::optional(armed) : std::nullopt);
    m_f->clock.set(checkAt);
    m_reminders->check();
    if (rings) {
        QTRY_COMPARE(m_server->calls.size(), 1);
        QCOMPARE(m_server->calls[0].summary,
                 kind == u"in" ? QStringLiteral("Clock in soon") : "Time to clock out");
    }
    // A silent reminder is not merely late: the server has answered everything sent before.
    sendMarker();
    QTRY_COMPARE(m_server->calls.size(), rings ? 2 : 1);
    QCOMPARE(m_server->calls.last().summary, QStringLiteral("marker"));
    if (armed.isValid() && armed == checkAt) {
        // Armed again for the next chosen day, whether it rang or not.
        QVERIFY(m_reminders->next(kindOf(kind)) > checkAt);
    }
}

void TestClockReminders::wokenLate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDateTime>("wokenAt");
    QTest::addColumn<QString>("body"); // empty: stale, silent
    QTest::addColumn<QDateTime>("after");

    // Armed on Tuesday for 08:55 and 18:00; the machine slept through the instant.
    QTest::newRow("clock-in a little late")
        << "in" << at(4, 8, 57, 30) << "Work starts at 09:00: 3 min to go" << at(5, 8, 55);
    QTest::newRow("clock-in when work has started") << "in" << at(4, 9, 0) << "" << at(5, 8, 55);
    QTest::newRow("clock-in a day late") << "in" << at(5, 8, 56) << "" << at(6, 8, 55);
    QTest::newRow("clock-in woken on Saturday") << "in" << at(8, 10, 0) << "" << at(10, 8, 55);
    QTest::newRow("clock-out 20 min late")
        << "out" << at(4, 18, 20) << "Work ended at 18:00: don't forget to clock out"
        << at(5, 18, 0);
    QTest::newRow("clock-out 30 min late") << "out" << at(4, 18, 30) << "" << at(5, 18, 0);
}

// After a suspend the timer fires at once: the reminder rings only while it is still of use,
// and the next one is for the next chosen day after the waking.
void TestClockReminders::wokenLate()
{
    QFETCH(QString, kind);
    QFETCH(QDateTime, wokenAt);
    QFETCH(QString, body);
    QFETCH(QDateTime, after);
    QVERIFY(start(at(4, 8, 0), kind == u"in", kind == u"out"));
    if (kind == u"out")
        m_f->app->startWork(); // still running when the machine wakes

    m_f->clock.set(wokenAt);
    m_reminders->check();
    QCOMPARE(m_reminders->next(kindOf(kind)), after);
    sendMarker();
    QTRY_COMPARE(m_server->calls.size(), body.isEmpty() ? 1 : 2);
    if (!body.isEmpty())
        QCOMPARE(m_server->calls[0].body, body);
}

// A new configuration, switch, set of days or notification switch moves the reminders at once.
void TestClockReminders::rearmsOnChanges()
{
    QVERIFY(start(at(4, 8, 0), true, false));
    UserSettings &settings = *m_f->settings;
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), at(4, 8, 55));

    ConfigModel later;
    later.workStartTime = QStringLiteral("10:00");
    later.workEndTime = QStringLiteral("19:30");
    QVERIFY(m_f->app->saveConfig(later));
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), at(4, 9, 55));

    settings.setReminderDays({3, 6});
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), at(5, 9, 55));
    settings.setNotificationsEnabled(false);
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), std::nullopt);
    settings.setNotificationsEnabled(true);
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), at(5, 9, 55));
    settings.setClockOutReminder(true);
    QCOMPARE(m_reminders->next(ClockReminders::ClockOut), at(5, 19, 30));
    settings.setClockInReminder(false);
    QCOMPARE(m_reminders->next(ClockReminders::ClockIn), std::nullopt);

    // A Wednesday reminder switched to Thursday before it is due is not shown on Wednesday.
    m_f->app->startWork();
    settings.setReminderDays({4});
    QCOMPARE(m_reminders->next(ClockReminders::ClockOut), at(6, 19, 30));
    m_f->clock.set(at(5, 19, 30));
    m_reminders->check();
    QCOMPARE(m_reminders->next(ClockReminders::ClockOut), at(6, 19, 30));

    // Once the day has rolled over the reminder rings as armed.
    m_f->clock.set(at(6, 19, 30));
    m_reminders->check();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].body,
             QStringLiteral("Work ended at 19:30: don't forget to clock out"));
    QCOMPARE(m_reminders->next(ClockReminders::ClockOut), at(13, 19, 30));
}

void TestClockReminders::inTheCurrentLanguage_data()
{
    QTest::addColumn<QString>("armedIn");
    QTest::addColumn<QString>("shownIn");      // the language when they go out
    QTest::addColumn<QStringList>("clockIn");  // title, body
    QTest::addColumn<QStringList>("clockOut"); // title, body

    const QStringList zhIn{QStringLiteral("快到上班时间了"),
                           QStringLiteral("09:00 上班，还有 5 分钟，记得打卡")};
    const QStringList zhOut{QStringLiteral("该下班打卡了"),
                            QStringLiteral("18:00 已到下班时间，别忘了打卡下班")};
    const QStringList enIn{QStringLiteral("Clock in soon"),
                           QStringLiteral("Work starts at 09:00: 5 min to go")};
    const QStringList enOut{QStringLiteral("Time to clock out"),
                            QStringLiteral("Work ended at 18:00: don't forget to clock out")};
    QTest::newRow("zh") << "zh"
                        << "zh" << zhIn << zhOut;
    QTest::newRow("en") << "en"
                        << "en" << enIn << enOut;
    QTest::newRow("switched to zh after arming") << "en"
                                                 << "zh" << zhIn << zhOut;
}

void TestClockReminders::inTheCurrentLanguage()
{
    QFETCH(QString, armedIn);
    QFETCH(QString, shownIn);
    QFETCH(QStringList, clockIn);
    QFETCH(QStringList, clockOut);
    QVERIFY(start(at(4, 8, 0), true, true, QStringLiteral("12345"), armedIn));
    m_f->locale->setLocale(shownIn);

    m_f->clock.set(at(4, 8, 55));
    m_reminders->check();
    QTRY_COMPARE(m_server->calls.size(), 1);
    m_f->app->startWork();
    m_f->clock.set(at(4, 18, 0));
    m_reminders->check();
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE((QStringList{m_server->calls[0].summary, m_server->calls[0].body}), clockIn);
    QCOMPARE((QStringList{m_server->calls[1].summary, m_server->calls[1].body}), clockOut);
    // Each kind is its own alert: the clock-out one does not replace the clock-in one.
    QCOMPARE(m_server->calls[1].replacesId, 0u);
}

int main(int argc, char **argv)
{
    qputenv("TZ", kTestZone);
    tzset();
    QCoreApplication app(argc, argv);
    TestClockReminders test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clockreminders.moc"
